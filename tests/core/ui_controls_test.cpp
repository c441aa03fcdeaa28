// The simple immediate-mode controls: what they report, what they change and draw.
#include "ui_fixture.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Used for the NaN and infinite ranges, values, widths and sizes the controls must refuse.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

using ControlsTest = UiTest;

// ---- checkbox, toggle, radio ---------------------------------------------

TEST_F(ControlsTest, CheckboxFlipsOncePerClickAndDrawsItsTick) {
    // The value flips on the release frame, not the press; reported is true only on the frame that
    // changed the value.
    bool value = false;
    bool reported = false;
    const auto body = [&] { reported = ui.checkbox("check", {10, 10, 140, 32}, "Box", value); };
    frame(pressed_at({30, 25}), body);
    EXPECT_FALSE(value);
    frame(released_at({30, 25}), body);
    EXPECT_TRUE(value);
    EXPECT_TRUE(reported);
    // The tick is drawn as two line commands, and an unchecked box draws none.
    ASSERT_EQ(commands_of(CommandKind::line).size(), 2u);
    frame(body);
    EXPECT_TRUE(value);
    EXPECT_FALSE(reported);
    click({30, 25}, body);
    EXPECT_FALSE(value);
    EXPECT_TRUE(commands_of(CommandKind::line).empty());
}

// The box is glass, which barely shows on a glass panel: unchecked, it keeps
// an edge in the text colour; checked, the tick marks it instead.
TEST_F(ControlsTest, AnUncheckedBoxHasAnEdgeAndACheckedOneItsTick) {
    // The box is 20 square, centred in the 32-high row at y 10 + 6 and at the row's left edge.
    const Rect box{10, 16, 20, 20};
    for (const bool value : {false, true}) {
        bool checked = value;
        frame([&] { ui.checkbox("check", {10, 10, 140, 32}, "Box", checked); });
        std::vector<Command> edges;
        // Only rect commands with a positive thickness count as outlines; fills have none.
        for (const Command& command : commands_of(CommandKind::rect))
            if (command.thickness > 0)
                edges.push_back(command);
        // Checked, the box has no outline; the two tick lines are what mark it.
        if (value) {
            EXPECT_TRUE(edges.empty());
            EXPECT_EQ(commands_of(CommandKind::line).size(), 2u);
            continue;
        }
        // Unchecked, exactly one outline is drawn over the box itself, 1.5 thick in the text
        // colour, with a radius of at most 4.
        ASSERT_EQ(edges.size(), 1u);
        const Rect drawn = rect_of(edges[0]);
        EXPECT_TRUE(drawn.x == box.x && drawn.y == box.y && drawn.w == box.w && drawn.h == box.h);
        EXPECT_EQ(argb(edges[0]), theme.text);
        EXPECT_FLOAT_EQ(edges[0].thickness, 1.5f);
        EXPECT_LE(edges[0].radius, 4.0f);
    }
}

// Rounded like a button (the themes' radius is about half its side), the box
// would read as a radio's ring; checked or not, it stays a rounded square.
TEST_F(ControlsTest, TheCheckboxStaysSquareUnderARoundTheme) {
    // Themes with a radius below, near and well above 4: every glass or rect shape of the box
    // keeps a radius no larger than the theme's or 4, whichever is smaller.
    for (const float theme_radius : {2.0f, 9.0f, 10.0f, 24.0f}) {
        theme.radius = theme_radius;
        for (const bool value : {false, true}) {
            bool checked = value;
            frame([&] { ui.checkbox("check", {10, 10, 140, 32}, "Box", checked); });
            std::vector<Command> box_shapes = commands_of(CommandKind::glass);
            for (const Command& command : commands_of(CommandKind::rect))
                box_shapes.push_back(command);
            ASSERT_FALSE(box_shapes.empty());
            for (const Command& shape : box_shapes)
                EXPECT_LE(shape.radius, std::min(theme_radius, 4.0f))
                    << "theme radius " << theme_radius << ", checked " << value;
        }
    }
}

// A disabled checkbox neither flips nor reports on a full click, and does not take focus.
TEST_F(ControlsTest, DisabledCheckboxIgnoresClicksAndIsDrawnDimmed) {
    bool value = false;
    bool reported = true;
    const auto body = [&] {
        ui.disabled = true;
        reported = ui.checkbox("check", {10, 10, 140, 32}, "Box", value);
    };
    click({30, 25}, body);
    EXPECT_FALSE(value);
    EXPECT_FALSE(reported);
    EXPECT_EQ(ui.focus, "");
    const auto glass = commands_of(CommandKind::glass);
    ASSERT_EQ(glass.size(), 1u);
    // 0.35 of 255 is 89.25, stored as 89 in the top byte.
    EXPECT_EQ(argb(glass[0]) >> 24, 89u); // 0.35 of full opacity
}

// A disabled toggle keeps its value through a full click.
TEST_F(ControlsTest, DisabledToggleIgnoresClicks) {
    bool value = true;
    click({30, 25}, [&] {
        ui.disabled = true;
        ui.toggle("toggle", {10, 10, 140, 32}, "Toggle", value);
    });
    EXPECT_TRUE(value);
}

// The toggle draws two commands, the track first and then the knob. The track is 44 by 24 at the
// right end of the row, x 150 - 44 = 106, centred at y 10 + (32 - 24) / 2 = 14. Off, the knob sits
// 3 in from the track's left; on, it sits at 23 and the colours change to accent and on_accent.
TEST_F(ControlsTest, ToggleMovesItsKnobAndColours) {
    bool value = false;
    const auto body = [&] { ui.toggle("toggle", {10, 10, 140, 32}, "Toggle", value); };
    frame(body);
    const Rect track{106, 14, 44, 24};
    ASSERT_EQ(canvas.commands.size(), 2u);
    EXPECT_EQ(argb(canvas.commands[0]), theme.track);
    EXPECT_FLOAT_EQ(rect_of(canvas.commands[1]).x, track.x + 3);
    click({30, 25}, body);
    EXPECT_TRUE(value);
    EXPECT_EQ(argb(canvas.commands[0]), theme.accent);
    EXPECT_EQ(argb(canvas.commands[1]), theme.on_accent);
    EXPECT_FLOAT_EQ(rect_of(canvas.commands[1]).x, track.x + 23);
}

// Clicking the already selected radio leaves the value as it is and reports false.
TEST_F(ControlsTest, RadioReportsOnlyARealChange) {
    int selected = 1;
    bool reported = false;
    const auto body = [&] {
        ui.radio("one", {10, 10, 140, 30}, "One", 1, selected);
        reported = ui.radio("two", {10, 50, 140, 30}, "Two", 2, selected);
    };
    click({20, 60}, body);
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(reported);
    click({20, 60}, body);
    EXPECT_EQ(selected, 2);
    EXPECT_FALSE(reported);
}

// Space and Enter act on the focused control as a click does, for every
// control that clicks.
TEST_F(ControlsTest, SpaceAndEnterActivateTheFocusedControl) {
    struct Case {
        const char* name;
        std::function<bool(Ui&)> call; // the control's result
    };
    // Shared by the cases below and reset before each, so one case's value cannot satisfy the
    // next.
    bool check = false, on = false;
    int chosen = 0;
    const std::vector<Case> cases{
        {"button",
         [](Ui& u) {
             return u.button("c", {10, 10, 100, 30}, "B");
         }},
        {"checkbox",
         [&](Ui& u) {
             return u.checkbox("c", {10, 10, 100, 30}, "C", check);
         }},
        {"toggle",
         [&](Ui& u) {
             return u.toggle("c", {10, 10, 100, 30}, "T", on);
         }},
        {"radio",
         [&](Ui& u) {
             return u.radio("c", {10, 10, 100, 30}, "R", 1, chosen);
         }},
    };
    for (const Case& control : cases) {
        for (bool Input::*key : {&Input::space, &Input::enter}) {
            SCOPED_TRACE(std::string(control.name) + (key == &Input::space ? " Space" : " Enter"));
            check = on = false;
            chosen = 0;
            bool result = false;
            const auto body = [&] { result = control.call(ui); };
            frame(body);
            // Tab moves focus to the only control; the focusing frame itself must not activate it.
            frame(keys({&Input::tab}), body);
            ASSERT_EQ(ui.focus, "c");
            EXPECT_FALSE(result);
            frame(keys({key}), body);
            EXPECT_TRUE(result);
            // A button holds no value, so only its result is checked.
            EXPECT_TRUE(check || on || chosen == 1 || control.name == std::string("button"));
            // Escape clears focus before the next control and key run.
            frame(keys({&Input::escape}), body); // the next case starts unfocused
        }
    }
}

// ---- slider --------------------------------------------------------------

class SliderTest : public UiTest {
protected:
    // The fixture slider is 100 wide at x 10 with a range of 0 to 1; its knob is 14 wide, leaving
    // an 86-pixel track, so the knob's left edge is at 10 + value * 86.
    float value = 0;
    bool reported = false;

    void slide(const Input& input) {
        frame(input, [&] { reported = ui.slider("slider", {10, 10, 100, 30}, value, 0, 1); });
    }
};

// A press at x 60 centres the knob on the pointer: (60 - 10 - 7) / 86 = 0.5. While the button is
// held the value follows the pointer and clamps to 0 and 1 however far the pointer goes.
TEST_F(SliderTest, DragFollowsThePointerAndClampsWhileCaptured) {
    slide(pressed_at({60, 25}));
    EXPECT_NEAR(value, 0.5f, 0.01f);
    EXPECT_TRUE(reported);
    Input drag;
    drag.pointer = {600, 25};
    drag.down = true;
    slide(drag);
    EXPECT_EQ(value, 1.0f);
    drag.pointer = {-50, 25};
    slide(drag);
    EXPECT_EQ(value, 0.0f);
    slide(released_at({60, 25})); // the release frame still moves the value
    EXPECT_NEAR(value, 0.5f, 0.01f);
    Input after;
    after.pointer = {100, 25};
    // A pointer move without the button down leaves the value alone and reports no change.
    slide(after);
    EXPECT_NEAR(value, 0.5f, 0.01f);
    EXPECT_FALSE(reported);
}

// Arrow keys step by a hundredth of the range; Left and Right in the same frame cancel, and Right
// at the top stays at 1 and reports nothing.
TEST_F(SliderTest, ArrowKeysStepByAHundredthWhileFocused) {
    slide(pressed_at({60, 25}));
    slide(released_at({60, 25}));
    const float start = value;
    slide(keys({&Input::arrow_right}));
    EXPECT_NEAR(value, start + 0.01f, 1e-6f);
    slide(keys({&Input::arrow_left, &Input::arrow_right}));
    EXPECT_NEAR(value, start + 0.01f, 1e-6f);
    value = 1;
    slide(keys({&Input::arrow_right}));
    EXPECT_EQ(value, 1.0f);
    EXPECT_FALSE(reported);
}

// The page keys move by a tenth of the range, Home and End to its ends, Up
// and Down as Right and Left; the value stays within the range.
TEST_F(SliderTest, PageHomeEndAndUpDownKeys) {
    // Each key is pressed alone from the given value; 0.95 plus a tenth and 0.05 minus a tenth are
    // clamped to the range.
    struct Case {
        bool Input::*key;
        float from;
        float expected;
    };
    const std::vector<Case> cases{
        {&Input::page_up, 0.5f, 0.6f},   {&Input::page_down, 0.5f, 0.4f},
        {&Input::page_up, 0.95f, 1.0f},  {&Input::page_down, 0.05f, 0.0f},
        {&Input::home, 0.5f, 0.0f},      {&Input::end, 0.5f, 1.0f},
        {&Input::arrow_up, 0.5f, 0.51f}, {&Input::arrow_down, 0.5f, 0.49f},
    };
    // One frame with no keys before Tab, so the slider is known when focus moves to it.
    slide(keys({}));
    slide(keys({&Input::tab}));
    ASSERT_EQ(ui.focus, "slider");
    for (const Case& c : cases) {
        value = c.from;
        slide(keys({c.key}));
        EXPECT_NEAR(value, c.expected, 1e-6f) << "from " << c.from;
        EXPECT_TRUE(reported);
    }
}

// A press on the knob, wherever on it, takes hold of it where it is: the value
// moves only as the pointer moves from there.
TEST_F(SliderTest, APressOnTheKnobKeepsTheValueUntilThePointerMoves) {
    // The press lands 2.8 pixels into the knob; holding the same spot keeps 0.2, and the value
    // changes only by the pointer's distance from there.
    value = 0.2f; // the knob spans x 27.2 to 41.2
    const Vec2 off_centre{30, 25};
    slide(pressed_at(off_centre));
    EXPECT_EQ(value, 0.2f);
    EXPECT_FALSE(reported);
    Input held;
    held.pointer = off_centre;
    held.down = true;
    slide(held);
    EXPECT_EQ(value, 0.2f);
    held.pointer.x += 8.6f; // a tenth of the 86-pixel track
    slide(held);
    EXPECT_NEAR(value, 0.3f, 1e-5f);
    // Back at the press point, the value returns to exactly 0.2.
    slide(released_at(off_centre));
    EXPECT_EQ(value, 0.2f);
}

// Without focus, arrow keys leave the value and report nothing.
TEST_F(SliderTest, KeysDoNothingWithoutFocus) {
    value = 0.5f;
    slide(keys({&Input::arrow_left}));
    EXPECT_EQ(value, 0.5f);
    EXPECT_FALSE(reported);
}

// A value outside the range is clamped on the first frame with no input, and that change is
// reported.
TEST_F(SliderTest, OutOfRangeValueIsClampedAndReported) {
    value = 2;
    slide(Input{});
    EXPECT_EQ(value, 1.0f);
    EXPECT_TRUE(reported);
}

// The slider draws three commands: track, fill and knob. At 0.25 the fill is 0.25 * 86 = 21.5 wide
// and the knob starts at 10 + 21.5 = 31.5.
TEST_F(SliderTest, FillAndKnobFollowTheValue) {
    value = 0.25f;
    slide(Input{});
    ASSERT_EQ(canvas.commands.size(), 3u);
    EXPECT_FLOAT_EQ(rect_of(canvas.commands[1]).w, 0.25f * 86);
    EXPECT_FLOAT_EQ(rect_of(canvas.commands[2]).x, 10 + 0.25f * 86);
    EXPECT_EQ(argb(canvas.commands[1]), theme.accent);
}

// Ranges whose span passes the float limit, or whose ends do not add up
// exactly in float: dragging and stepping stay finite and within the range.
TEST_F(SliderTest, ExtremeRangesKeepTheValueWithinThem) {
    // Spans that overflow or reach the float limit, and ends such as 0.7 and 1.9 whose difference
    // is inexact in float.
    const float most = std::numeric_limits<float>::max();
    const struct {
        float min, max;
    } ranges[] = {{-3e38f, 3e38f}, {-most, most}, {0, most}, {0.7f, 1.9f}};
    Input drag_right;
    drag_right.pointer = {600, 25};
    drag_right.down = true;
    Input drag_left = drag_right;
    drag_left.pointer.x = -50;
    const struct {
        const char* name;
        Input input;
    } steps[] = {{"press", pressed_at({60, 25})},
                 {"drag right", drag_right},
                 {"drag left", drag_left},
                 {"release at the right", released_at({600, 25})},
                 {"Right", keys({&Input::arrow_right})},
                 {"Left", keys({&Input::arrow_left})}};
    for (const auto& range : ranges) {
        // A fresh Ui for each range, so capture and focus from the previous range do not carry
        // over.
        ui = Ui{};
        value = range.min;
        for (const auto& step : steps) {
            EXPECT_NO_THROW(
                frame(step.input,
                      [&] {
                          ui.slider("slider", {10, 10, 100, 30}, value, range.min, range.max);
                      }))
                << range.min << " to " << range.max << ", " << step.name;
            // After every step the value must be finite and within the range, including at its
            // ends.
            EXPECT_TRUE(std::isfinite(value) && value >= range.min && value <= range.max)
                << range.min << " to " << range.max << " after " << step.name << ": " << value;
            if (ui.canvas)
                break; // the frame threw and is still running
        }
    }
}

// Refused are an empty or reversed range, non-finite ends or value, and a width below 16; each
// throws std::invalid_argument with the message "Slider range/width".
TEST_F(SliderTest, BadRangeValueOrWidthIsRefused) {
    struct Case {
        float min, max, value, width;
    };
    const Case cases[] = {{1, 1, 1, 100},   {2, 1, 1, 100},    {nan, 1, 0, 100},
                          {0, nan, 0, 100}, {-inf, 1, 0, 100}, {0, inf, 0, 100},
                          {0, 1, nan, 100}, {0, 1, inf, 100},  {0, 1, 0, 15.9f}};
    frame([&] {
        for (const Case& c : cases) {
            float v = c.value;
            EXPECT_EQ(message_of<std::invalid_argument>([&] {
                          ui.slider("slider", {0, 0, c.width, 20}, v, c.min, c.max);
                      }),
                      "Slider range/width")
                << c.min << " " << c.max << " " << c.value << " " << c.width;
        }
        float v = 0;
        // A width of exactly 16 is accepted.
        EXPECT_NO_THROW(ui.slider("narrowest", {0, 0, 16, 20}, v, 0, 1));
    });
}

// The slider's own check lets a NaN width through, and the canvas then refuses it with "Invalid
// rectangle".
TEST_F(SliderTest, NanWidthReachesTheCanvas) {
    frame([&] {
        EXPECT_EQ(message_of<std::invalid_argument>([&] {
                      ui.slider("slider", {0, 0, nan, 20}, value, 0, 1);
                  }),
                  "Invalid rectangle");
    });
}

// ---- tabs ----------------------------------------------------------------

TEST_F(ControlsTest, TabsRegisterOneChildPerLabelAndSelectByClick) {
    // Three labels split the 300-wide strip into 100-wide tabs, so x 266 falls in the third, from
    // 210 to 310. Each tab registers its own id under the strip's id.
    int selected = 0;
    bool reported = false;
    const std::vector<std::string> labels{"A", "B", "C"};
    const auto body = [&] { reported = ui.tabs("tabs", {10, 10, 300, 40}, labels, selected); };
    click({266, 25}, body);
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(reported);
    EXPECT_EQ(ui.frame_ids, (std::vector<std::string>{"tabs/0", "tabs/1", "tabs/2"}));
    // Only the selected tab has a face: the strip, then the tab's glass and fill.
    ASSERT_EQ(commands_of(CommandKind::glass).size(), 1u);
    // The selected tab's glass is inset 3 from its left edge: 10 + 2 * 100 + 3.
    EXPECT_FLOAT_EQ(rect_of(commands_of(CommandKind::glass)[0]).x, 10 + 200 + 3);
}

TEST_F(ControlsTest, TabsTakeEnterWhenFocused) {
    int selected = 0;
    const std::vector<std::string> labels{"A", "B"};
    const auto body = [&] { ui.tabs("tabs", {10, 10, 300, 40}, labels, selected); };
    frame(body);
    // The first Tab focuses tabs/0 and the second tabs/1, so focus moves tab by tab rather than
    // onto the strip as a whole.
    frame(keys({&Input::tab}), body);
    frame(keys({&Input::tab}), body);
    ASSERT_EQ(ui.focus, "tabs/1");
    frame(keys({&Input::enter}), body);
    EXPECT_EQ(selected, 1);
}

// With no labels nothing is registered or drawn, and even a selection of 3, past any tab, is left
// untouched.
TEST_F(ControlsTest, TabsWithoutLabelsDoNothing) {
    int selected = 3;
    frame([&] { EXPECT_FALSE(ui.tabs("tabs", {10, 10, 300, 40}, {}, selected)); });
    EXPECT_TRUE(ui.frame_ids.empty());
    EXPECT_TRUE(canvas.commands.empty());
    EXPECT_EQ(selected, 3);
}

// ---- display controls ----------------------------------------------------

TEST_F(ControlsTest, ProgressRejectsValuesOutsideZeroToOne) {
    // Values outside 0 to 1 and non-finite values throw "progress" before anything is drawn.
    frame([&] {
        for (float bad : {1.5f, -0.1f, nan, inf})
            EXPECT_EQ(message_of<std::invalid_argument>([&] {
                          ui.progress({0, 0, 100, 8}, bad);
                      }),
                      "progress")
                << bad;
        EXPECT_TRUE(canvas.commands.empty());
        // At 0 the bar still draws a track and a fill, the fill zero wide with a radius of 4, half
        // the 8-pixel height.
        ui.progress({0, 0, 100, 8}, 0);
    });
    ASSERT_EQ(canvas.commands.size(), 2u);
    EXPECT_EQ(rect_of(canvas.commands[1]).w, 0.0f);
    EXPECT_EQ(canvas.commands[1].radius, 4.0f);
}

// A size of 0 or NaN falls back to the theme's font size; a bad rectangle or a size of 300 throws,
// so only the three valid labels reach the renderer. Text is drawn at the rectangle's origin.
TEST_F(ControlsTest, LabelFallsBackToTheThemeSizeAndChecksItsArguments) {
    record_text();
    frame([&] {
        ui.label({5, 6, 100, 20}, "zero", 0);
        ui.label({5, 6, 100, 20}, "nan", nan);
        ui.label({5, 6, 100, 20}, "big", 30);
        EXPECT_EQ(message_of<std::invalid_argument>([&] {
                      ui.label({0, 0, -1, 20}, "x", 12);
                  }),
                  "Invalid rectangle");
        EXPECT_EQ(message_of<std::invalid_argument>([&] {
                      ui.label({0, 0, nan, 20}, "x", 12);
                  }),
                  "Invalid rectangle");
        EXPECT_EQ(message_of<std::invalid_argument>([&] {
                      ui.label({0, 0, 10, 20}, "x", 300);
                  }),
                  "text size");
    });
    ASSERT_EQ(text_renderer.calls.size(), 3u);
    EXPECT_EQ(text_renderer.calls[0].size, theme.font_size);
    EXPECT_EQ(text_renderer.calls[1].size, theme.font_size);
    EXPECT_EQ(text_renderer.calls[2].size, 30.0f);
    EXPECT_EQ(text_renderer.calls[0].position.x, 5.0f);
    EXPECT_EQ(text_renderer.calls[0].position.y, 6.0f);
}

// The width is estimated as characters * size * 0.6; at a size of 14, "ab" is 16.8 wide, so x =
// (100 - 16.8) / 2 = 41.6 and y = (40 - 14) / 2 - 1 = 12. "abcdefgh" is wider than its 40-pixel
// button, so its x stops at 8.
TEST_F(ControlsTest, ButtonLabelIsCentredButNeverCloserThanEightPixels) {
    record_text();
    frame([&] {
        ui.button("short", {0, 0, 100, 40}, "ab");
        ui.button("long", {0, 50, 40, 40}, "abcdefgh");
    });
    const float width = 2 * theme.font_size * 0.6f;
    EXPECT_FLOAT_EQ(text_renderer.find("ab")->position.x, (100 - width) * 0.5f);
    EXPECT_FLOAT_EQ(text_renderer.find("ab")->position.y, (40 - theme.font_size) * 0.5f - 1);
    EXPECT_FLOAT_EQ(text_renderer.find("abcdefgh")->position.x, 8.0f);
}

// A glass panel and a surface-filled panel draw one command each, the fill using the surface
// colour and the panel radius; only the non-empty title is drawn, at weight 600 and size 20.
TEST_F(ControlsTest, PanelIsGlassOrASurfaceFillWithItsTitle) {
    record_text();
    frame([&] {
        ui.panel({0, 0, 200, 100}, "Title", true);
        ui.panel({0, 0, 200, 100}, "", false);
    });
    ASSERT_EQ(canvas.commands.size(), 2u);
    EXPECT_TRUE(is(canvas.commands[0], CommandKind::glass));
    EXPECT_TRUE(is(canvas.commands[1], CommandKind::rect));
    EXPECT_EQ(argb(canvas.commands[1]), theme.surface);
    EXPECT_EQ(canvas.commands[1].radius, theme.panel_radius);
    ASSERT_EQ(text_renderer.calls.size(), 1u);
    EXPECT_EQ(text_renderer.calls[0].weight, 600);
    EXPECT_EQ(text_renderer.calls[0].size, 20.0f);
}

// ---- tooltip -------------------------------------------------------------

class TooltipTest : public UiTest {
protected:
    // Hovers a tooltip covering the whole canvas and returns its one fill, or an empty Rect when
    // none was drawn.
    Rect bubble_at(Vec2 pointer) {
        Input input;
        input.pointer = pointer;
        frame(input, [&] { ui.tooltip({0, 0, 640, 480}, "Tip"); });
        const auto fills = commands_of(CommandKind::rect);
        EXPECT_EQ(fills.size(), 1u);
        return fills.empty() ? Rect{} : rect_of(fills.back());
    }
};

// The bubble sits 12 right of and 22 below the pointer, 32 high and as wide as the text estimate
// plus 24. Near the right edge it shifts left so that it ends at 640; near the bottom it moves up
// to y 446.
TEST_F(TooltipTest, BubbleFollowsThePointerInsideTheCanvas) {
    const float width = 3 * theme.font_size * 0.6f + 24;
    const Rect normal = bubble_at({100, 100});
    EXPECT_FLOAT_EQ(normal.x, 112);
    EXPECT_FLOAT_EQ(normal.y, 122);
    EXPECT_FLOAT_EQ(normal.w, width);
    EXPECT_FLOAT_EQ(normal.h, 32);
    EXPECT_FLOAT_EQ(bubble_at({630, 100}).x + width, 640);
    EXPECT_FLOAT_EQ(bubble_at({100, 470}).y, 446);
}

// Tooltips are drawn at ui.end, after later controls, and only the last one requested in a frame
// shows: its width is that of "second", 6 characters.
TEST_F(TooltipTest, IsDrawnAtEndAndOnlyTheLastOneShows) {
    Input input;
    input.pointer = {50, 50};
    frame(input, [&] {
        ui.tooltip({0, 0, 100, 100}, "first");
        ui.tooltip({0, 0, 100, 100}, "second");
        ui.button("after", {300, 300, 50, 50}, "x");
        EXPECT_TRUE(commands_of(CommandKind::rect).empty());
    });
    const auto fills = commands_of(CommandKind::rect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_FLOAT_EQ(rect_of(fills[0]).w, 6 * theme.font_size * 0.6f + 24);
    EXPECT_EQ(fills[0].radius, 8.0f);
}

// The pointer is outside the first area and the second tooltip is disabled, so nothing is drawn at
// all.
TEST_F(TooltipTest, NothingWhenDisabledOrNotHovered) {
    Input input;
    input.pointer = {150, 50};
    frame(input, [&] {
        ui.tooltip({0, 0, 100, 100}, "outside");
        ui.disabled = true;
        ui.tooltip({100, 0, 100, 100}, "disabled");
    });
    EXPECT_TRUE(canvas.commands.empty());
}

} // namespace
