/*
 * Checks the range-style controls, slider, scroll bar, range slider, progress bar and ring,
 * spinner indicator and drag bar: defaults, value rules, keys, pointer drags, focus loss and
 * painting. Value and key cases call a widget's event() directly, with a hand-set absolute_rect
 * and no scene. Capture, focus and paint cases go through SceneFixture frames, then read the
 * canvas's fills, strokes and ring shapes or a TextRecorder's lines. The helpers turn a thrown
 * invalid_argument into its message, count on_change calls and build key, drag and focus-loss
 * input; keyed_controls reruns one set of key cases on every control handled as a Slider. Most
 * slider geometry follows one rule: the track starts 9 px inside the widget and spans its width
 * minus 18, so a 200 px slider has a 182 px track.
 */
#include "paint_reader.hpp"
#include "scene_fixture.hpp"

#include "core/key_codes.hpp"
#include "widgets/drag_bar.hpp"
#include "widgets/panel.hpp"
#include "widgets/progress_bar.hpp"
#include "widgets/range_slider.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/slider.hpp"
#include "widgets/spinner_indicator.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();
constexpr double positive_infinity = std::numeric_limits<double>::infinity();
constexpr double largest = std::numeric_limits<double>::max();

// Returns the message of an invalid_argument thrown by action, or the fixed text no
// invalid_argument when it returns normally; any other exception type passes through and fails the
// case.
template <class F> std::string message_of(F&& action) {
    try {
        action();
    } catch (const std::invalid_argument& error) {
        return error.what();
    }
    return "no invalid_argument";
}

// Replaces the widget's on_change with a counter held by reference, so counter must outlive every
// change the widget reports; the return value is just the count at hook-up.
int watch_changes(Widget& widget, int& counter) {
    widget.on_change = [&counter](Widget&) { ++counter; };
    return counter;
}

// Hands a key to a widget and tells whether it was handled.
bool press_key(Widget& widget, int code) {
    // The event goes straight to the widget, with no scene routing or focus check.
    Event event = key_event(code);
    widget.event(event);
    return event.handled;
}

// A press, a held move and a release at canvas positions, as a scene delivers them.
void drag_by_hand(Widget& widget, Vec2 from, Vec2 to) {
    // Each event is copied into the loop variable, so handled flags are lost; with no scene there
    // is no capture, and the widget sees the move and the release wherever they fall.
    for (Event event : {pointer_event(EventType::press, from), pointer_event(EventType::move, to),
                        pointer_event(EventType::release, to)})
        widget.event(event);
}

// A frame in which the window loses focus while the button is still down.
Input focus_lost_at(Vec2 point) {
    // down stays true so the frame reads as the button still held when focus goes.
    Input input = SceneFixture::at(point);
    input.down = true;
    input.focus_lost = true;
    return input;
}

} // namespace

// Each case builds its widget fresh through make and checks kind, class name, default bounds,
// focusability and hit transparency; the three indicators are neither focusable nor hit, while
// DragBar is neither focusable nor hit transparent.
TEST(RangeIdentity, DefaultsKindsAndNames) {
    struct Case {
        std::function<std::shared_ptr<Widget>()> make;
        ControlKind kind;
        const char* name;
        Rect bounds;
        bool focusable;
        bool hit_transparent;
    };
    const Case cases[] = {
        {[] { return std::make_shared<Slider>(); },
         ControlKind::Slider,
         "Slider",
         {0, 0, 160, 36},
         true,
         false},
        {[] { return std::make_shared<ScrollBar>(); },
         ControlKind::ScrollBar,
         "ScrollBar",
         {0, 0, 260, 18},
         true,
         false},
        {[] { return std::make_shared<ScrollBar>(true); },
         ControlKind::ScrollBar,
         "ScrollBar",
         {0, 0, 18, 180},
         true,
         false},
        {[] { return std::make_shared<RangeSlider>(); },
         ControlKind::RangeSlider,
         "RangeSlider",
         {0, 0, 160, 36},
         true,
         false},
        {[] { return std::make_shared<ProgressBar>(); },
         ControlKind::ProgressBar,
         "ProgressBar",
         {0, 0, 160, 24},
         false,
         true},
        {[] { return std::make_shared<RingProgress>(); },
         ControlKind::RingProgress,
         "RingProgress",
         {0, 0, 84, 84},
         false,
         true},
        {[] { return std::make_shared<SpinnerIndicator>(); },
         ControlKind::SpinnerIndicator,
         "SpinnerIndicator",
         {0, 0, 36, 36},
         false,
         true},
        {[] { return std::make_shared<DragBar>(); },
         ControlKind::DragBar,
         "DragBar",
         {0, 0, 280, 36},
         false,
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto widget = c.make();
        EXPECT_EQ(widget->kind(), c.kind);
        EXPECT_STREQ(widget->class_name(), c.name);
        expect_rect(widget->bounds, c.bounds);
        EXPECT_EQ(widget->focusable, c.focusable);
        EXPECT_EQ(widget->hit_transparent, c.hit_transparent);
    }
    // Default values: a slider runs 0 to 1 with a 0.01 step, a vertical scroll bar steps 0.05 with
    // a 0.3 page, and a range slider's value() equals its low thumb while thumb 0 is active.
    const Slider slider;
    EXPECT_EQ(slider.value(), 0);
    EXPECT_EQ(slider.minimum(), 0);
    EXPECT_EQ(slider.maximum(), 1);
    EXPECT_EQ(slider.step(), 0.01);
    const ScrollBar bar(true);
    EXPECT_TRUE(bar.vertical);
    EXPECT_EQ(bar.step(), 0.05);
    EXPECT_FLOAT_EQ(bar.page, 0.3f);
    EXPECT_FALSE(ScrollBar().vertical);
    const RangeSlider range;
    EXPECT_EQ(range.low(), 0.25);
    EXPECT_EQ(range.high(), 0.75);
    EXPECT_EQ(range.value(), 0.25);
    EXPECT_EQ(range.active_thumb(), 0);
    EXPECT_EQ(ProgressBar().value(), 0.65);
    EXPECT_TRUE(ProgressBar().show_percentage);
    EXPECT_EQ(RingProgress().value(), 0.65);
    EXPECT_FLOAT_EQ(SpinnerIndicator().speed, 1);
    EXPECT_EQ(DragBar().text, "拖动此条");
    // An empty target means the bar moves its own parent, as the drag cases further down show.
    EXPECT_TRUE(DragBar().target.expired());
}

TEST(SliderValue, ConstructionClampsAndRejectsNonFinite) {
    // Construction clamps into the default 0 to 1 range: 2 becomes 1 and −1 becomes 0.
    EXPECT_EQ(Slider(2).value(), 1);
    EXPECT_EQ(Slider(-1).value(), 0);
    EXPECT_EQ(Slider(0.3).value(), 0.3);
    EXPECT_EQ(message_of([] { Slider slider(not_a_number); }), "Non-finite value");
    EXPECT_EQ(message_of([] { Slider slider(-positive_infinity); }), "Non-finite value");
}

TEST(SliderValue, SetterClampsAndNotifiesOnlyOnChange) {
    Slider slider(0.5);
    int changes = 0;
    watch_changes(slider, changes);
    // Setting the value it already has reports no change.
    slider.value(0.5);
    EXPECT_EQ(changes, 0);
    slider.value(7);
    EXPECT_EQ(slider.value(), 1);
    // 9 clamps to the 1 already held, so the count stays at the one change made by 7.
    slider.value(9);
    EXPECT_EQ(changes, 1);
    // A rejected value leaves both the value and the change count as they were.
    EXPECT_EQ(message_of([&] { slider.value(not_a_number); }), "Non-finite value");
    EXPECT_EQ(message_of([&] { slider.value(positive_infinity); }), "Non-finite value");
    EXPECT_EQ(slider.value(), 1);
    EXPECT_EQ(changes, 1);
}

TEST(SliderValue, RangeRejectsEmptyReversedAndNonFinite) {
    // Equal ends, reversed ends and any non-finite end all fail; each failure leaves minimum,
    // maximum and value untouched.
    const std::pair<double, double> bad[] = {
        {1, 1}, {2, 1}, {0, positive_infinity}, {not_a_number, 1}, {0, not_a_number}};
    Slider slider(0.5);
    for (const auto& [low, high] : bad) {
        SCOPED_TRACE(::testing::PrintToString(low) + " .. " + ::testing::PrintToString(high));
        EXPECT_EQ(message_of([&] { slider.range(low, high); }), "Slider range");
        EXPECT_EQ(slider.minimum(), 0);
        EXPECT_EQ(slider.maximum(), 1);
        EXPECT_EQ(slider.value(), 0.5);
    }
}

TEST(SliderValue, RangeKeepsOrMovesTheValue) {
    Slider slider(0.5);
    int changes = 0;
    watch_changes(slider, changes);
    // 0.5 lies inside 0 to 10 and stays put silently; the narrower 2 to 3 pushes it up to 2 and
    // reports that one change.
    slider.range(0, 10);
    EXPECT_EQ(slider.value(), 0.5);
    EXPECT_EQ(changes, 0);
    slider.range(2, 3);
    EXPECT_EQ(slider.value(), 2);
    EXPECT_EQ(changes, 1);
}

TEST(SliderValue, StepMustBeFiniteAndPositive) {
    Slider slider;
    // Zero, negatives, infinity and NaN are refused and the 0.01 step is kept; any finite positive
    // step is taken, down to the smallest subnormal double.
    for (double bad : {0.0, -1.0, positive_infinity, not_a_number}) {
        SCOPED_TRACE(bad);
        EXPECT_EQ(message_of([&] { slider.step(bad); }), "Slider step");
        EXPECT_EQ(slider.step(), 0.01);
    }
    slider.step(std::numeric_limits<double>::denorm_min());
    EXPECT_EQ(slider.step(), std::numeric_limits<double>::denorm_min());
}

TEST(SliderDrag, SnapsToTheStepGridFromTheMinimum) {
    struct Case {
        const char* name;
        double minimum;
        double maximum;
        double step;
        float pointer_x; // relative to the slider's left edge
        double value;
    };
    // The value comes from the pointer's share of the 182 px track from x + 9, snapped to the step
    // grid counted from the minimum: a share of 0.44 on 0.05 to 1.05 is 0.49, which lands on 0.45;
    // on a 0.3 grid the far right gives 0.9, the last grid point below 1.
    const Case cases[] = {
        {"0.44 snaps down", 0, 1, 0.1, 9 + 0.44f * 182, 0.4},
        {"far right", 0, 1, 0.1, 500, 1},
        {"left of the track", 0, 1, 0.1, -50, 0},
        {"not a number counts as the start", 0, 1, 0.1, std::nanf(""), 0},
        {"grid starts at the minimum", 0.05, 1.05, 0.1, 9 + 0.44f * 182, 0.45},
        {"coarse grid below the end", 0, 1, 0.3, 500, 0.9},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slider slider(0.5);
        slider.range(c.minimum, c.maximum);
        slider.step(c.step);
        // absolute_rect is set by hand, so drag reads positions without any scene layout.
        slider.absolute_rect = {10, 20, 200, 36};
        slider.drag({10 + c.pointer_x, 30});
        EXPECT_NEAR(slider.value(), c.value, 1e-12);
    }
}

TEST(SliderDrag, AnOverflowingGridThrowsAndKeepsTheValue) {
    Slider slider(0.5);
    slider.step(std::numeric_limits<double>::denorm_min());
    slider.absolute_rect = {0, 0, 200, 36};
    // A subnormal step turns the grid index into infinity, so drag throws and leaves 0.5 in place.
    EXPECT_EQ(message_of([&] { slider.drag({150, 10}); }), "Non-finite value");
    EXPECT_EQ(slider.value(), 0.5);
}

TEST(SliderKeys, MoveByStepAndGoToTheEnds) {
    struct Case {
        const char* name;
        double start;
        int key;
        double value;
    };
    // Arrows move by the 0.3 step and clamp at the ends without snapping to the grid: 0.35 down
    // gives 0.05, not a multiple of 0.3; Home and End are handled even when nothing moves.
    const Case cases[] = {
        {"right clamps at the maximum", 0.9, key_right, 1},
        {"up adds a step", 0.1, key_up, 0.4},
        {"left clamps at the minimum", 0.05, key_left, 0},
        {"down is not snapped", 0.35, key_down, 0.05},
        {"end", 0.2, key_end, 1},
        {"home", 0.2, key_home, 0},
        {"home at the minimum is still handled", 0, key_home, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Slider slider(c.start);
        slider.step(0.3);
        EXPECT_TRUE(press_key(slider, c.key));
        EXPECT_NEAR(slider.value(), c.value, 1e-12);
    }
    Slider slider;
    // Space and the wheel are left unhandled by a plain slider.
    EXPECT_FALSE(press_key(slider, key_space));
    Event wheel = wheel_event({10, 10}, 1);
    slider.event(wheel);
    EXPECT_FALSE(wheel.handled);
}

TEST(SliderKeys, StepsOnAWideRange) {
    Slider slider(0.5);
    slider.range(0, 10);
    slider.step(2);
    int changes = 0;
    watch_changes(slider, changes);
    // 0.5 plus the step of 2 gives 2.5; End goes to 10, and a second End changes nothing, so two
    // changes are counted.
    press_key(slider, key_right);
    EXPECT_EQ(slider.value(), 2.5);
    press_key(slider, key_end);
    EXPECT_EQ(slider.value(), 10);
    press_key(slider, key_end);
    EXPECT_EQ(changes, 2);
}

TEST(SliderKeys, AStepPastTheLargestDoubleThrows) {
    Slider slider;
    slider.range(0, largest);
    slider.value(largest);
    slider.step(largest);
    // largest plus a step of largest overflows, so the key throws and the value stays at largest.
    EXPECT_EQ(message_of([&] { press_key(slider, key_right); }), "Non-finite value");
    EXPECT_EQ(slider.value(), largest);
}

namespace {

// A range control as the keys see it: its value is the one the keys move.
struct KeyedControl {
    // The three controls are each handled through a shared_ptr to Slider; value reads the number
    // the keys move.
    const char* name;
    std::function<std::shared_ptr<Slider>(double minimum, double maximum, double start)> make;
    std::function<double(const Slider&)> value;
};

// Sets the range before the value, so start is clamped into the new range: the other order would
// clamp 11.5 to 1 in the default range, then range(2, 12) would raise it to 2.
std::shared_ptr<Slider> ranged(std::shared_ptr<Slider> control, double minimum, double maximum,
                               double start) {
    control->range(minimum, maximum);
    control->value(start);
    return control;
}

const KeyedControl keyed_controls[] = {
    {"Slider",
     [](double minimum, double maximum, double start) {
         return ranged(std::make_shared<Slider>(), minimum, maximum, start);
     },
     [](const Slider& s) { return s.value(); }},
    {"ScrollBar",
     [](double minimum, double maximum, double start) {
         return ranged(std::make_shared<ScrollBar>(true), minimum, maximum, start);
     },
     [](const Slider& s) { return s.value(); }},
    {"RangeSlider (low thumb)",
     [](double minimum, double maximum, double start) {
         auto range = std::make_shared<RangeSlider>();
         range->range(minimum, maximum);
         // High sits at the maximum, so the keys move the active low thumb and can carry it all
         // the way to the top end.
         range->values(start, maximum);
         return range;
     },
     [](const Slider& s) { return static_cast<const RangeSlider&>(s).low(); }},
};

} // namespace

// Every range control pages by a tenth of its range, stopping at the ends,
// besides stepping with the arrows and going to the ends with Home and End.
TEST(RangeKeys, PagesStepsAndEndsInEveryRangeControl) {
    struct Case {
        const char* name;
        int key;
        double start;
        double value;
    };
    // On 2 to 12 a tenth of the range is 1, so page keys move by 1 and the arrows by the 0.5 step,
    // each clamped: 11.5 pages up to 12, not 12.5.
    const Case cases[] = {
        {"page up", key_page_up, 5, 6},
        {"page down", key_page_down, 5, 4},
        {"page up stops at the maximum", key_page_up, 11.5, 12},
        {"page down stops at the minimum", key_page_down, 2.5, 2},
        {"right", key_right, 5, 5.5},
        {"left", key_left, 5, 4.5},
        {"home", key_home, 5, 2},
        {"end", key_end, 5, 12},
    };
    for (const KeyedControl& control : keyed_controls) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(control.name) + ", " + c.name);
            const auto widget = control.make(2, 12, c.start);
            widget->step(0.5);
            EXPECT_TRUE(press_key(*widget, c.key));
            EXPECT_NEAR(control.value(*widget), c.value, 1e-12);
        }
    }
}

// A tenth of a range as wide as the doubles is no overflow: the page stops at the end.
TEST(RangeKeys, PagesOnARangeAsWideAsTheDoubles) {
    for (const KeyedControl& control : keyed_controls) {
        SCOPED_TRACE(control.name);
        // The span from −largest to largest is 2 × largest, a tenth of which is 0.2 × largest;
        // from 0.95 × largest a page up stops at largest instead of overflowing.
        const auto up = control.make(-largest, largest, largest * 0.95);
        EXPECT_NO_THROW(press_key(*up, key_page_up));
        EXPECT_EQ(control.value(*up), largest);
        const auto down = control.make(-largest, largest, -largest * 0.95);
        EXPECT_NO_THROW(press_key(*down, key_page_down));
        EXPECT_EQ(control.value(*down), -largest);
        EXPECT_NO_THROW(press_key(*down, key_page_up));
        EXPECT_NEAR(control.value(*down), -largest * 0.8, largest * 1e-12); // a fifth of largest
    }
}

TEST(SliderDrag, FollowsThePointerWhileCaptured) {
    SceneFixture f;
    auto slider = f.add<Slider>();
    slider->bounds = {10, 20, 200, 36};
    f.frame();
    // The press lands at a quarter of the track, so it takes focus and capture and sets 0.25 at
    // once.
    f.press({10 + 9 + 0.25f * 182, 30});
    EXPECT_TRUE(slider->dragging());
    EXPECT_TRUE(slider->focused());
    EXPECT_NEAR(slider->value(), 0.25, 1e-12);
    // Capture keeps the slider following the pointer far outside its bounds, where the share
    // clamps to 1.
    f.drag({700, 300}); // far outside: still captured
    EXPECT_EQ(slider->value(), 1);
    f.release({700, 300});
    EXPECT_FALSE(slider->dragging());
    // After release a hover no longer moves the value.
    f.hover({10, 30});
    EXPECT_EQ(slider->value(), 1);
}

TEST(SliderDrag, FocusLossEndsTheDrag) {
    SceneFixture f;
    auto slider = f.add<Slider>();
    slider->bounds = {10, 20, 200, 36};
    f.frame();
    f.press({19, 30});
    // The focus-loss frame arrives while the button is still down and must end the drag.
    f.frame(focus_lost_at({19, 30}));
    EXPECT_FALSE(slider->dragging());
    Event stale = pointer_event(EventType::move, {300, 30});
    // Even a move sent straight to the slider is not handled once the drag has ended.
    slider->event(stale);
    EXPECT_FALSE(stale.handled);
    f.drag({300, 30});
    f.release({300, 30});
    // Only the press at x 19, the track's start, took effect, so the value is 0.
    EXPECT_EQ(slider->value(), 0);
}

TEST(SliderPaint, TrackFillKnobAndFocusRing) {
    SceneFixture f;
    auto slider = f.add<Slider>(0.5);
    slider->bounds = {10, 20, 200, 36};
    f.frame();
    f.scene.focus(slider);
    f.frame();
    const Theme& theme = f.scene.theme;
    const auto fills = fills_of(f.canvas);
    ASSERT_EQ(fills.size(), 3u);
    // Track on the centre line: x 19 = 10 + 9, y 36 = 20 + 16, 182 by 4; the accent fill covers
    // half of it, 91 px, for the value 0.5.
    expect_rect(fills[0].rect, {19, 36, 182, 4});
    EXPECT_EQ(fills[0].color, theme.track);
    EXPECT_FLOAT_EQ(fills[0].radius, 2);
    expect_rect(fills[1].rect, {19, 36, 91, 4});
    EXPECT_EQ(fills[1].color, theme.accent);
    // The 16 px knob is centred on 110, 38, where 110 = 19 + 91.
    expect_rect(fills[2].rect, {102, 30, 16, 16});
    EXPECT_EQ(fills[2].color, theme.text);
    EXPECT_FLOAT_EQ(fills[2].radius, 8);
    const auto strokes = strokes_of(f.canvas); // the focus mark rings the knob
    ASSERT_EQ(strokes.size(), 1u);
    const float reach = focus_mark_reach();
    // The single stroke is the focus mark, grown by its reach on every side of the knob.
    expect_rect(strokes[0].rect, {102 - reach, 30 - reach, 16 + 2 * reach, 16 + 2 * reach});
    EXPECT_FLOAT_EQ(strokes[0].radius, 8 + reach);
    EXPECT_EQ(strokes[0].color, theme.accent);
}

TEST(SliderPaint, NarrowSliderHasAnEmptyTrack) {
    SceneFixture f;
    auto slider = f.add<Slider>(1);
    slider->bounds = {10, 20, 12, 36};
    f.frame();
    const auto fills = fills_of(f.canvas);
    ASSERT_EQ(fills.size(), 3u);
    // A 12 px slider leaves 12 − 18 = −6 px of track, painted as 0 wide.
    EXPECT_FLOAT_EQ(fills[0].rect.w, 0);
    // Value 1 on an empty track puts the knob's centre at the track's start, x 19, so its left
    // edge is at 11.
    EXPECT_FLOAT_EQ(fills[2].rect.x, 19 - 8);
}

TEST(ScrollBarThumb, LengthAndPosition) {
    struct Case {
        const char* name;
        float page;
        double value;
        Rect thumb;
    };
    const float nan_page = std::nanf("");
    // On an 18 by 180 bar the thumb is 12 wide, inset 3, and page × 180 long, held between 18 and
    // 180: a 0.3 page gives 54 and leaves 126 px of travel, so 0.5 puts it at 63; 0.05 would give
    // 9 and NaN gives nothing, both raised to 18.
    const Case cases[] = {
        {"a third of the track", 0.3f, 0, {3, 0, 12, 54}},
        {"at the end", 0.3f, 1, {3, 126, 12, 54}},
        {"halfway", 0.3f, 0.5, {3, 63, 12, 54}},
        {"never shorter than 18", 0.05f, 0, {3, 0, 12, 18}},
        {"not a number is the smallest page", nan_page, 0, {3, 0, 12, 18}},
        {"never longer than the track", 2, 0, {3, 0, 12, 180}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ScrollBar bar(true);
        bar.page = c.page;
        bar.value(c.value);
        bar.absolute_rect = {0, 0, 18, 180};
        expect_rect(bar.thumb(), c.thumb);
    }
    ScrollBar across;
    across.absolute_rect = {10, 20, 260, 18};
    across.value(1);
    // A horizontal bar swaps the axes: a 0.3 page of 260 is 78 px, and value 1 puts it flush with
    // the right end.
    expect_rect(across.thumb(), {10 + 260 - 78, 23, 78, 12});
}

TEST(ScrollBarDrag, PressOnTheTrackCentresTheThumb) {
    ScrollBar bar(true);
    bar.absolute_rect = {0, 0, 18, 180};
    Event press = pointer_event(EventType::press, {9, 117});
    bar.event(press);
    EXPECT_TRUE(press.handled);
    const Rect thumb = bar.thumb();
    // The thumb's centre moves to the press: 117 − 27 gives a top of 90, about 0.714 of the 126 px
    // travel.
    EXPECT_NEAR(thumb.y + thumb.h / 2, 117, 1e-3);
}

TEST(ScrollBarDrag, PressOnTheThumbKeepsTheGrip) {
    ScrollBar bar(true);
    bar.absolute_rect = {0, 0, 18, 180};
    int changes = 0;
    watch_changes(bar, changes);
    // The press at y 10 lands on the thumb, which covers 0 to 54, so the grip offset is kept and
    // only the pointer's travel counts.
    drag_by_hand(bar, {9, 10}, {9, 73});
    EXPECT_NEAR(bar.value(), 0.5, 1e-6); // the thumb moved by the pointer's 63 px of 126
    EXPECT_EQ(changes, 1);
    EXPECT_FALSE(bar.dragging());
}

// Along its own axis: a vertical bar held still on its thumb keeps the value.
TEST(ScrollBarDrag, AThumbHeldStillKeepsTheValue) {
    ScrollBar bar(true);
    bar.absolute_rect = {0, 0, 18, 180};
    bar.value(0.333);
    int changes = 0;
    watch_changes(bar, changes);
    const Rect thumb = bar.thumb();
    // A press and release on the same spot of the thumb must leave 0.333 exactly, with no change
    // reported.
    drag_by_hand(bar, {9, thumb.y + 3}, {9, thumb.y + 3});
    EXPECT_EQ(bar.value(), 0.333);
    EXPECT_EQ(changes, 0);
}

TEST(ScrollBarDrag, HorizontalBarFollowsX) {
    ScrollBar bar;
    bar.absolute_rect = {10, 0, 260, 18};
    bar.page = 0.5f;
    // A 0.5 page of 260 gives a 130 px thumb and 130 px of travel, so dragging 130 px takes the
    // value from 0 to 1.
    drag_by_hand(bar, {20, 9}, {20 + 130, 9});
    EXPECT_NEAR(bar.value(), 1, 1e-6);
}

TEST(ScrollBarDrag, AThumbAsLongAsTheTrackCannotMove) {
    ScrollBar bar(true);
    bar.page = 1;
    bar.value(0.4);
    bar.absolute_rect = {0, 0, 18, 180};
    // A full page fills the whole track, leaving no travel, so the value stays at 0.4 however far
    // the pointer goes.
    drag_by_hand(bar, {9, 10}, {9, 170});
    EXPECT_EQ(bar.value(), 0.4);
}

TEST(ScrollBarKeys, StepInEitherOrientation) {
    ScrollBar bar(true);
    bar.value(0.5);
    // On a vertical bar up and right both add the 0.05 step: two presses take 0.5 to 0.6, and down
    // takes it back to 0.55.
    EXPECT_TRUE(press_key(bar, key_up));
    EXPECT_TRUE(press_key(bar, key_right));
    EXPECT_NEAR(bar.value(), 0.6, 1e-12);
    EXPECT_TRUE(press_key(bar, key_down));
    EXPECT_NEAR(bar.value(), 0.55, 1e-12);
    EXPECT_TRUE(press_key(bar, key_end));
    EXPECT_EQ(bar.value(), 1);
}

TEST(ScrollBarDrag, FocusLossEndsTheDrag) {
    SceneFixture f;
    auto bar = f.add<ScrollBar>(true);
    bar->bounds = {10, 10, 18, 180};
    f.frame();
    // The press at y 20 falls on the thumb, which covers y 10 to 64 at value 0.
    f.press({19, 20});
    f.frame(focus_lost_at({19, 20}));
    EXPECT_FALSE(bar->dragging());
    f.drag({19, 150});
    // With the drag ended by focus loss, the later move leaves the value at 0.
    EXPECT_EQ(bar->value(), 0);
}

TEST(ScrollBarPaint, TrackAndThumbColours) {
    for (bool focused : {false, true}) {
        SCOPED_TRACE(focused);
        SceneFixture f;
        auto bar = f.add<ScrollBar>(true);
        bar->bounds = {10, 10, 18, 180};
        f.frame();
        if (focused)
            f.scene.focus(bar);
        f.frame();
        const auto fills = fills_of(f.canvas);
        ASSERT_EQ(fills.size(), 2u);
        // The track fills the whole bar with a radius of half its width; the thumb sits at x 13 =
        // 10 + 3, 12 by 54, and focus adds only the stroke.
        expect_rect(fills[0].rect, {10, 10, 18, 180});
        EXPECT_EQ(fills[0].color, f.scene.theme.track);
        EXPECT_FLOAT_EQ(fills[0].radius, 9);
        expect_rect(fills[1].rect, {13, 10, 12, 54});
        EXPECT_EQ(fills[1].color, f.scene.theme.selection);
        EXPECT_FLOAT_EQ(fills[1].radius, 8);
        EXPECT_EQ(strokes_of(f.canvas).size(), focused ? 1u : 0u); // the focus mark
    }
}

TEST(RangeSliderValues, NeverCross) {
    RangeSlider range;
    int changes = 0;
    watch_changes(range, changes);
    // Crossed values are pulled together: high is raised to meet the low 0.8, counted as one
    // change; the same pair again reports nothing.
    range.values(0.8, 0.2);
    EXPECT_EQ(range.low(), 0.8);
    EXPECT_EQ(range.high(), 0.8);
    EXPECT_EQ(changes, 1);
    range.values(0.8, 0.8);
    EXPECT_EQ(changes, 1);
    // Out-of-range ends clamp to 0 and 1, which counts as a second change.
    range.values(-3, 9);
    EXPECT_EQ(range.low(), 0);
    EXPECT_EQ(range.high(), 1);
    EXPECT_EQ(changes, 2);
    for (auto [low, high] : {std::pair{not_a_number, 0.5}, std::pair{0.5, positive_infinity}}) {
        // A non-finite end on either side throws and keeps both thumbs where they were.
        EXPECT_EQ(message_of([&] { range.values(low, high); }), "Range value");
        EXPECT_EQ(range.low(), 0);
        EXPECT_EQ(range.high(), 1);
    }
}

TEST(RangeSliderValues, RangeReclampsBothThumbs) {
    RangeSlider range;
    // The low thumb at 0.25 is raised to the new minimum 0.5, the high one at 0.75 stays inside,
    // and value() follows the low thumb.
    range.range(0.5, 2);
    EXPECT_EQ(range.low(), 0.5);
    EXPECT_EQ(range.high(), 0.75);
    EXPECT_EQ(range.value(), 0.5);
    // A failed range leaves the previous minimum.
    EXPECT_EQ(message_of([&] { range.range(3, 3); }), "Slider range");
    EXPECT_EQ(range.minimum(), 0.5);
}

TEST(RangeSliderPointer, PressTakesTheNearerThumb) {
    struct Case {
        const char* name;
        float fraction;
        int thumb;
        double low;
        double high;
    };
    // The press jumps the nearer thumb to the pointer: at 0.6 the high thumb is 0.15 away and the
    // low one 0.35, so high moves to 0.6; at 0.5 both are 0.25 away and the low thumb wins.
    const Case cases[] = {
        {"nearer the high thumb", 0.6f, 1, 0.25, 0.6},
        {"a tie takes the low thumb", 0.5f, 0, 0.5, 0.75},
        {"nearer the low thumb", 0.1f, 0, 0.1, 0.75},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangeSlider range;
        range.absolute_rect = {10, 20, 200, 36};
        Event press = pointer_event(EventType::press, {10 + 9 + c.fraction * 182, 30});
        range.event(press);
        EXPECT_TRUE(press.handled);
        EXPECT_TRUE(range.dragging());
        EXPECT_EQ(range.active_thumb(), c.thumb);
        EXPECT_NEAR(range.low(), c.low, 1e-12);
        EXPECT_NEAR(range.high(), c.high, 1e-12);
    }
}

// Thumbs that meet part towards whichever side is pressed.
TEST(RangeSliderPointer, ATieTakesTheThumbThatCanMoveTowardsThePointer) {
    struct Case {
        const char* name;
        double both; // where the two thumbs meet
        float press; // fractions of the track
        float drag_to;
        int thumb;
        double low;
        double high;
    };
    // When the thumbs meet, the press side picks the thumb: above them the high one, below or
    // exactly on them the low one; a press past the end of the track counts as above.
    const Case cases[] = {
        {"middle, pressed above", 0.5, 0.6f, 0.8f, 1, 0.5, 0.8},
        {"middle, pressed below", 0.5, 0.4f, 0.2f, 0, 0.2, 0.5},
        {"middle, pressed on them", 0.5, 0.5f, 0.3f, 0, 0.3, 0.5},
        {"minimum, pressed above", 0, 0.1f, 0.3f, 1, 0, 0.3},
        {"maximum, pressed below", 1, 0.9f, 0.7f, 0, 0.7, 1},
        {"maximum, pressed past the track", 1, 1.1f, 0.7f, 0, 0.7, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RangeSlider range;
        range.absolute_rect = {10, 20, 200, 36};
        range.values(c.both, c.both);
        drag_by_hand(range, {19 + c.press * 182, 30}, {19 + c.drag_to * 182, 30});
        EXPECT_EQ(range.active_thumb(), c.thumb);
        EXPECT_NEAR(range.low(), c.low, 1e-9);
        EXPECT_NEAR(range.high(), c.high, 1e-9);
    }
}

// Pressed on the knob of thumbs that meet, the drag's first move picks the
// thumb: towards the maximum the high one, towards the minimum the low one,
// whichever half of the knob was pressed; the thumb then moves by the drag's
// travel (40 px of the 182 px track from x 19: 0.22).
TEST(RangeSliderPointer, MeetingThumbsPartTheWayTheDragFirstMoves) {
    struct Case {
        double both;  // where the thumbs meet
        float offset; // the press, from the knob's centre
        float travel; // the drag, from the press
        double low;
        double high;
    };
    // Each case drags 40 px either way, which is 0.2198 of the track, brought to 0.22 by the
    // default 0.01 step; a thumb at 0 pulled down or at 1 pushed up cannot move, so both stay put.
    const Case cases[] = {
        {0.5, -5, 40, 0.5, 0.72}, {0.5, 5, 40, 0.5, 0.72}, {0.5, -5, -40, 0.28, 0.5},
        {0.5, 5, -40, 0.28, 0.5}, {0, -5, 40, 0, 0.22},    {0, 5, 40, 0, 0.22},
        {0, -5, -40, 0, 0},       {0, 5, -40, 0, 0},       {1, -5, -40, 0.78, 1},
        {1, 5, -40, 0.78, 1},     {1, -5, 40, 1, 1},       {1, 5, 40, 1, 1},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << "meeting at " << c.both << ", pressed " << c.offset
                                          << " px off, dragged " << c.travel << " px");
        SceneFixture f;
        auto range = f.add<RangeSlider>();
        range->bounds = {10, 20, 200, 36};
        range->values(c.both, c.both);
        f.frame();
        // y 38 is the track's centre line, 20 + 18, and offset keeps the press within 5 px of the
        // 8 px knob radius.
        const Vec2 from{19 + static_cast<float>(c.both) * 182 + c.offset, 38};
        f.press(from);
        EXPECT_EQ(range->low(), c.both) << "the press moves nothing";
        EXPECT_EQ(range->high(), c.both) << "the press moves nothing";
        // Four moves of a quarter of the travel each, 10 px apiece for 40.
        for (float step = 1; step <= 4; ++step) // the drag arrives in steps
            f.drag({from.x + c.travel * step / 4, from.y});
        f.release({from.x + c.travel, from.y});
        EXPECT_NEAR(range->low(), c.low, 1e-9);
        EXPECT_NEAR(range->high(), c.high, 1e-9);
    }
}

TEST(RangeSliderPointer, ADraggedThumbStopsAtTheOther) {
    RangeSlider range;
    range.absolute_rect = {10, 20, 200, 36};
    // The low thumb jumps to 0.2 and then is dragged far right, where it stops at the high thumb's
    // 0.75.
    drag_by_hand(range, {19 + 0.2f * 182, 30}, {400, 30});
    EXPECT_EQ(range.low(), 0.75);
    EXPECT_EQ(range.high(), 0.75);
    EXPECT_FALSE(range.dragging());
}

TEST(RangeSliderKeys, MoveTheActiveThumb) {
    RangeSlider range;
    // End moves only the active low thumb, and only as far as the high thumb.
    EXPECT_TRUE(press_key(range, key_end));
    EXPECT_EQ(range.low(), 0.75); // not beyond the high thumb
    // Space makes the other thumb active.
    EXPECT_TRUE(press_key(range, key_space));
    EXPECT_EQ(range.active_thumb(), 1);
    EXPECT_TRUE(press_key(range, key_end));
    EXPECT_EQ(range.high(), 1);
    EXPECT_TRUE(press_key(range, key_home));
    EXPECT_EQ(range.high(), 0.75); // not below the low thumb

    // The high thumb stays active, so left takes it down one 0.01 step to 0.79.
    range.values(0.2, 0.8);
    EXPECT_TRUE(press_key(range, key_left));
    EXPECT_NEAR(range.high(), 0.79, 1e-12);
    EXPECT_TRUE(press_key(range, key_space));
    EXPECT_TRUE(press_key(range, key_right));
    EXPECT_NEAR(range.low(), 0.21, 1e-12);
    EXPECT_TRUE(press_key(range, key_home));
    EXPECT_EQ(range.low(), 0);
    // Up, down and code 65 go unhandled by the range slider and move neither thumb, unlike the
    // plain slider, where up adds a step.
    for (int ignored : {key_up, key_down, 65}) {
        SCOPED_TRACE(ignored);
        EXPECT_FALSE(press_key(range, ignored));
    }
    EXPECT_EQ(range.low(), 0);
    EXPECT_NEAR(range.high(), 0.79, 1e-12);
}

TEST(RangeSliderPointer, FocusLossEndsTheDrag) {
    SceneFixture f;
    auto range = f.add<RangeSlider>();
    range->bounds = {10, 20, 200, 36};
    f.frame();
    f.press({19 + 0.25f * 182, 30});
    f.frame(focus_lost_at({19 + 0.25f * 182, 30}));
    EXPECT_FALSE(range->dragging());
    f.drag({19, 30});
    // Focus loss ended the drag, so the low thumb keeps the 0.25 it was pressed at.
    EXPECT_EQ(range->low(), 0.25);
}

TEST(RangeSliderPaint, FillBetweenTheThumbsAndOneRing) {
    SceneFixture f;
    auto range = f.add<RangeSlider>();
    range->bounds = {10, 20, 200, 36};
    f.frame();
    f.scene.focus(range);
    // Space makes the high thumb active, so the one focus ring goes to it.
    press_key(*range, key_space);
    f.frame();
    const auto fills = fills_of(f.canvas);
    ASSERT_EQ(fills.size(), 4u);
    // Fills are the track, the accent between the thumbs and two knobs: 0.25 × 182 = 45.5 and 0.75
    // × 182 = 136.5, so the fill is 91 wide.
    expect_rect(fills[1].rect, {19 + 45.5f, 36, 91, 4});
    EXPECT_EQ(fills[1].color, f.scene.theme.accent);
    EXPECT_FLOAT_EQ(fills[2].rect.x, 19 + 45.5f - 8);
    EXPECT_FLOAT_EQ(fills[3].rect.x, 19 + 136.5f - 8);
    const auto strokes = strokes_of(f.canvas);
    ASSERT_EQ(strokes.size(), 1u);
    EXPECT_FLOAT_EQ(strokes[0].rect.x, 19 + 136.5f - 8 - focus_mark_reach()); // the high thumb
}

TEST(ProgressValue, ClampsAndRejectsNonFinite) {
    EXPECT_EQ(ProgressBar(2).value(), 1);
    EXPECT_EQ(ProgressBar(-2).value(), 0);
    // Construction clamps like the slider but throws under its own message.
    EXPECT_EQ(message_of([] { ProgressBar bar(not_a_number); }), "Progress value");
    ProgressBar bar(0.65);
    int changes = 0;
    watch_changes(bar, changes);
    bar.value(2);
    EXPECT_EQ(bar.value(), 1);
    // 1.5 clamps to the 1 already held, so the count stays at the one change made by 2.
    bar.value(1.5);
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(message_of([&] { bar.value(-positive_infinity); }), "Progress value");
    EXPECT_EQ(bar.value(), 1);
}

TEST(ProgressPaint, PercentagesRoundOrTruncate) {
    struct Case {
        bool ring;
        double value;
        const char* text;
    };
    // The bar rounds to the nearest percent (0.655 reads 66%, 0.995 reads 100%); the ring
    // truncates (0.655 reads 65%, 0.999 reads 99%, 0.0999 reads 9%), and each needs exactly one
    // text line.
    const Case cases[] = {
        {false, 0.655, "66%"},
        {false, 0.004, "0%"},
        {false, 0.995, "100%"},
        {false, 0.29, "29%"},
        {false, 0.57, "57%"},
        {false, 0.999, "100%"},
        {true, 0.655, "65%"},
        {true, 0.999, "99%"},
        {true, 1, "100%"},
        // A whole percent that floating point puts a hair below (0.29 * 100 is
        // 28.999...) still reads that percent.
        {true, 0.29, "29%"},
        {true, 0.57, "57%"},
        {true, 0.0999, "9%"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.ring ? "ring " : "bar ") + c.text);
        SceneFixture f;
        TextRecorder recorder;
        f.canvas.renderer = &recorder;
        std::shared_ptr<ProgressBar> progress =
            c.ring ? std::make_shared<RingProgress>() : std::make_shared<ProgressBar>();
        progress->value(c.value);
        f.scene.root().add(progress);
        f.frame();
        ASSERT_EQ(recorder.lines.size(), 1u);
        EXPECT_EQ(recorder.lines[0].text, c.text);
        EXPECT_FLOAT_EQ(recorder.lines[0].size, c.ring ? 14 : 12);
        EXPECT_EQ(recorder.lines[0].weight, c.ring ? 600 : 400);
    }
}

TEST(ProgressPaint, BarFillsItsShareOfTheWidth) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    auto bar = f.add<ProgressBar>(0.25);
    bar->bounds = {10, 20, 200, 24};
    bar->show_percentage = false;
    f.frame();
    const auto fills = fills_of(f.canvas);
    ASSERT_EQ(fills.size(), 2u);
    // The 200 by 24 track has a radius of half its height; a value of 0.25 fills 50 px, and no
    // text is drawn with the percentage off.
    expect_rect(fills[0].rect, {10, 20, 200, 24});
    EXPECT_EQ(fills[0].color, f.scene.theme.track);
    EXPECT_FLOAT_EQ(fills[0].radius, 12);
    expect_rect(fills[1].rect, {10, 20, 50, 24});
    EXPECT_EQ(fills[1].color, f.scene.theme.selection);
    EXPECT_TRUE(recorder.lines.empty());
}

TEST(ProgressPaint, RingShowsItsTextWhateverTheFlag) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    auto ring = f.add<RingProgress>();
    ring->show_percentage = false;
    f.frame();
    EXPECT_NE(recorder.find("65%"), nullptr);
    const auto rings = shapes_of(f.canvas, CommandKind::ring);
    // Two ring commands: the full track, 5 thick, then the accent arc with an amount equal to the
    // value, 0.65.
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_EQ(rings[0].color, f.scene.theme.track);
    EXPECT_FLOAT_EQ(rings[0].amount, 1);
    EXPECT_FLOAT_EQ(rings[0].thickness, 5);
    EXPECT_EQ(rings[1].color, f.scene.theme.accent);
    EXPECT_FLOAT_EQ(rings[1].amount, 0.65f);
}

// The ring command counts its start in turns clockwise from the top: a
// quarter lit from there is the top-right quarter.
TEST(ProgressPaint, RingArcStartsAtTheTop) {
    SceneFixture f;
    auto ring = f.add<RingProgress>();
    ring->value(0.25);
    f.frame();
    const auto rings = shapes_of(f.canvas, CommandKind::ring);
    ASSERT_EQ(rings.size(), 2u);
    EXPECT_FLOAT_EQ(rings[0].start, 0); // the track
    EXPECT_FLOAT_EQ(rings[1].amount, 0.25f);
    // The lit arc starts from the same point as the track.
    EXPECT_FLOAT_EQ(rings[1].start, 0);
}

TEST(SpinnerPaint, ArcFollowsTheSceneTime) {
    struct Case {
        float speed;
        double time;
        float start;
    };
    // The arc's start is the fractional part of speed × time: 1 × 1.25 gives 0.25, 2 × 1.3 gives
    // 0.6, 0.5 × 7 gives 0.5 and 1 × 3 gives 0.
    const Case cases[] = {{1, 1.25, 0.25f}, {2, 1.3, 0.6f}, {0.5, 7, 0.5f}, {1, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.time);
        SceneFixture f;
        f.now = c.time;
        auto spinner = f.add<SpinnerIndicator>();
        spinner->speed = c.speed;
        f.frame();
        const auto rings = shapes_of(f.canvas, CommandKind::ring);
        ASSERT_EQ(rings.size(), 2u);
        EXPECT_FLOAT_EQ(rings[0].amount, 1);
        EXPECT_FLOAT_EQ(rings[0].thickness, 3);
        // The moving arc keeps a fixed length of 0.28 turns, over a full track 3 thick.
        EXPECT_FLOAT_EQ(rings[1].amount, 0.28f);
        EXPECT_NEAR(rings[1].start, c.start, 1e-5);
    }
}

TEST(DragBarDrag, MovesItsParentByThePointersTravel) {
    SceneFixture f;
    auto panel = f.add<Panel>();
    panel->bounds = {100, 100, 320, 220};
    auto bar = panel->emplace<DragBar>();
    bar->bounds = {20, 20, 280, 36};
    f.frame();
    // The bar spans x 120 to 400 and y 120 to 156, so the press at 130, 130 grabs it; the travel
    // of +50, −40 moves the panel from 100, 100 to 150, 60.
    f.press({130, 130});
    f.drag({180, 90});
    f.release({180, 90});
    expect_rect(panel->bounds, {150, 60, 320, 220});
    // The bar's own bounds stay relative to the panel and do not change.
    expect_rect(bar->bounds, {20, 20, 280, 36});
}

TEST(DragBarDrag, MovesItsTargetWhileTheTargetLives) {
    SceneFixture f;
    auto panel = f.add<Panel>();
    auto bar = panel->emplace<DragBar>();
    auto target = f.add<Panel>();
    target->bounds = {400, 300, 100, 100};
    bar->target = target;
    f.frame();
    // The press at 30, 30 lands on the bar; the travel of +10, +20 moves the target from 400, 300
    // to 410, 320 while the bar's own panel stays at 0, 0.
    f.press({30, 30});
    f.drag({40, 50});
    f.release({40, 50});
    expect_rect(target->bounds, {410, 320, 100, 100});
    expect_rect(panel->bounds, {0, 0, 320, 220});

    // Once the target is removed and the last local handle dropped, the bar falls back to moving
    // its own parent, here by 5 px.
    f.scene.root().remove(target);
    target.reset();
    f.frame();
    f.press({30, 30});
    f.drag({35, 30});
    f.release({35, 30});
    expect_rect(panel->bounds, {5, 0, 320, 220});
}

// A bar that moves the card it sits in keeps itself inside the area holding
// the card, so it can always be grabbed again.
TEST(DragBarDrag, TheBarStaysInsideTheAreaHoldingWhatItMoves) {
    struct Direction {
        const char* name;
        Vec2 travel;
    };
    // Each direction drags 5000 px, far past every edge of the 600 by 500 holder, which spans x
    // 100 to 700 and y 50 to 550.
    const Direction directions[] = {{"up", {0, -5000}},
                                    {"down", {0, 5000}},
                                    {"left", {-5000, 0}},
                                    {"right", {5000, 0}},
                                    {"down left", {-5000, 5000}}};
    for (const Direction& direction : directions) {
        SCOPED_TRACE(direction.name);
        SceneFixture f;
        auto holder = f.add<Panel>();
        holder->bounds = {100, 50, 600, 500};
        auto card = holder->emplace<Panel>();
        card->bounds = {40, 40, 320, 220};
        auto bar = card->emplace<DragBar>();
        bar->bounds = {20, 60, 280, 36};
        bar->target = card;
        f.frame();
        const auto bar_point = [&] {
            const Rect r = bar->absolute_rect;
            return Vec2{r.x + 10, r.y + 18};
        };
        const Vec2 from = bar_point();
        f.press(from);
        f.drag({from.x + direction.travel.x, from.y + direction.travel.y});
        f.release({from.x + direction.travel.x, from.y + direction.travel.y});
        f.frame();
        const Rect r = bar->absolute_rect;
        EXPECT_GE(r.x, 100);
        EXPECT_LE(r.x + r.w, 700);
        EXPECT_GE(r.y, 50);
        EXPECT_LE(r.y + r.h, 550);

        // The bar must still be the pointer target at its grab point, and a 25 px drag back must
        // move the card by exactly 25 px, with no offset left over from the clamped drag.
        const Rect kept = card->bounds;
        const Vec2 grab = bar_point();
        EXPECT_EQ(f.scene.pointer_target(grab), bar);
        // Back towards the middle of the holder, away from any edge.
        const Vec2 back{r.x + r.w / 2 < 400 ? 25.0f : -25.0f, r.y + r.h / 2 < 300 ? 25.0f : -25.0f};
        f.press(grab);
        f.drag({grab.x + back.x, grab.y + back.y});
        f.release({grab.x + back.x, grab.y + back.y});
        expect_rect(card->bounds, {kept.x + back.x, kept.y + back.y, 320, 220});
    }
}

TEST(DragBarDrag, WithNothingToMoveTheEventIsIgnored) {
    auto bar = std::make_shared<DragBar>();
    // With no target and no parent there is nothing to move, so neither event is handled and no
    // drag starts.
    for (Event event :
         {pointer_event(EventType::press, {10, 10}), pointer_event(EventType::release, {10, 10})}) {
        bar->event(event);
        EXPECT_FALSE(event.handled);
    }
    EXPECT_FALSE(bar->dragging());
}

TEST(DragBarDrag, FocusLossEndsTheDrag) {
    SceneFixture f;
    auto panel = f.add<Panel>();
    auto bar = panel->emplace<DragBar>();
    f.frame();
    f.press({30, 30});
    f.frame(focus_lost_at({30, 30}));
    EXPECT_FALSE(bar->dragging());
    f.drag({90, 90});
    f.release({90, 90});
    // Focus loss ended the drag, so the panel stays at its default bounds.
    expect_rect(panel->bounds, {0, 0, 320, 220});
}

TEST(DragBarPaint, GripSignBeforeTheText) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    f.add<DragBar>("move");
    f.frame();
    ASSERT_EQ(recorder.lines.size(), 1u);
    // The grip glyph and two spaces come before the text, drawn muted at 12 px over one glass
    // background shape.
    EXPECT_EQ(recorder.lines[0].text, "⠿  move");
    EXPECT_EQ(recorder.lines[0].color, f.scene.theme.text_muted);
    EXPECT_FLOAT_EQ(recorder.lines[0].size, 12);
    EXPECT_EQ(shapes_of(f.canvas, CommandKind::glass).size(), 1u);
}
