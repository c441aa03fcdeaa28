/*
 * Checks the picker's two static helpers, from_hsv and parse_hex, against tables of inputs and
 * expected ARGB values, then its defaults, change reporting, scene-less events and painting.
 * PopupFixture opens the popup with a click and picks its four children by position: hue slider,
 * alpha slider, hex field and status label. The popup tests drive those children directly or
 * through scene input. They then read back the picker's colour, the hex text, the status label and
 * the on_change count, which shows that loading a colour reports nothing and each real colour
 * change reports once.
 */
#include "paint_reader.hpp"
#include "scene_fixture.hpp"

#include "catalogue/color_picker.hpp"
#include "core/key_codes.hpp"
#include "widgets/label.hpp"
#include "widgets/slider.hpp"
#include "widgets/text_field.hpp"

#include <gtest/gtest.h>

#include <cstdio>
#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Non-finite inputs for the from_hsv table, which expects a NaN hue to land on red, a NaN
// saturation to give white, an infinite value black and a NaN alpha zero.
constexpr float not_a_number = std::numeric_limits<float>::quiet_NaN();
constexpr float infinite = std::numeric_limits<float>::infinity();

// A picker at (10, 10) in a scene, with its popup opened by a click.
class PopupFixture : public ::testing::Test {
protected:
    SceneFixture fixture;
    std::shared_ptr<ColorPicker> picker;
    // Counts on_change calls from the picker, so tests can tell edits that changed the colour from
    // loads and repeats that did not.
    int changes = 0;
    std::shared_ptr<Widget> popup;
    // Children of the popup, cast from popup->children by index; SetUp fails if any cast gives
    // null.
    std::shared_ptr<Slider> hue;
    std::shared_ptr<Slider> alpha;
    std::shared_ptr<TextField> hex;
    std::shared_ptr<Label> status;

    // The first frame lays the picker out so the click at (20, 20) lands inside it; a fatal ASSERT
    // here skips the test body.
    void SetUp() override {
        picker = fixture.add<ColorPicker>();
        picker->bounds = {10, 10, 160, 36};
        picker->on_change = [this](Widget&) { ++changes; };
        fixture.frame();
        fixture.click({20, 20});
        ASSERT_EQ(fixture.scene.overlays.size(), 1u);
        popup = fixture.scene.overlays.front().widget;
        ASSERT_EQ(popup->children.size(), 4u);
        hue = std::dynamic_pointer_cast<Slider>(popup->children[0]);
        alpha = std::dynamic_pointer_cast<Slider>(popup->children[1]);
        hex = std::dynamic_pointer_cast<TextField>(popup->children[2]);
        status = std::dynamic_pointer_cast<Label>(popup->children[3]);
        ASSERT_TRUE(hue && alpha && hex && status);
    }

    // The hue/value plane, inset 16 on each side from the popup's absolute rect, 278 wide and 184
    // tall; the sliders below start at 16 + 184 + 12 = 212.
    Rect plane() const {
        const Rect r = popup->absolute_rect;
        return {r.x + 16, r.y + 16, 278, 184};
    }

    // Enter goes to the focused widget, which SetUp leaves as the hex field; tests that click
    // elsewhere refocus it first.
    void submit(const std::string& text) {
        hex->value(text);
        fixture.key(key_enter);
    }
};

} // namespace

// Worked case (0.25, 0.5, 0.8): value 0.8 gives 0.8 * 255 = 204 = 0xcc, the minimum 0.4 gives 102
// = 0x66, and at 90 degrees red is 0.6 * 255 = 153 = 0x99. Hue 1/12 gives green 127.5, which
// rounds to 0x80, as does grey value 0.5.
TEST(ColorPicker, FromHsv) {
    struct Case {
        float h, s, v, a;
        unsigned argb;
    };
    // Out-of-range rows expect hue 2 to stay red and alpha 2 opaque, while negative value and
    // alpha give fully transparent black.
    const Case cases[] = {
        {0, 1, 1, 1, 0xffff0000},
        {1, 1, 1, 1, 0xffff0000},
        {0.5f, 1, 1, 1, 0xff00ffff},
        {1.0f / 3, 1, 1, 1, 0xff00ff00},
        {2.0f / 3, 1, 1, 1, 0xff0000ff},
        {5.0f / 6, 1, 1, 1, 0xffff00ff},
        {1.0f / 12, 1, 1, 1, 0xffff8000},
        {0, 0, 1, 0.5f, 0x80ffffff},
        {0, 0, 0.5f, 1, 0xff808080},
        {0.25f, 0.5f, 0.8f, 1, 0xff99cc66},
        {not_a_number, 1, 1, 1, 0xffff0000},
        {0.5f, not_a_number, 1, 1, 0xffffffff},
        {0.5f, 1, infinite, 1, 0xff000000},
        {0.5f, 1, 1, not_a_number, 0x0000ffff},
        {2, 1, 1, 2, 0xffff0000},
        {-1, 2, -3, -1, 0x00000000},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(ColorPicker::from_hsv(c.h, c.s, c.v, c.a), c.argb)
            << c.h << " " << c.s << " " << c.v << " " << c.a;
    }
}

// A leading # is optional, six digits get alpha 0xff, eight are read as AARRGGBB, and letter case
// does not matter.
TEST(ColorPicker, ParseHex) {
    struct Good {
        const char* text;
        unsigned argb;
    };
    const Good good[] = {{"123456", 0xff123456},    {"#123456", 0xff123456},
                         {"#80123456", 0x80123456}, {"#00FF00", 0xff00ff00},
                         {"#80224466", 0x80224466}, {"aBcDeF", 0xffabcdef}};
    for (const auto& c : good)
        EXPECT_EQ(ColorPicker::parse_hex(c.text), c.argb) << c.text;

    struct Bad {
        const char* text;
        const char* message;
    };
    // Length is judged after one # is removed: "##12345" leaves six characters, so it fails on the
    // second # as an invalid digit, while "##123456" leaves seven and gets the format message.
    const Bad bad[] = {
        {"##12345", "Invalid hex color"},       {"##123456", "Use #RRGGBB or #AARRGGBB"},
        {"#12345", "Use #RRGGBB or #AARRGGBB"}, {"", "Use #RRGGBB or #AARRGGBB"},
        {"#", "Use #RRGGBB or #AARRGGBB"},      {"#1234567", "Use #RRGGBB or #AARRGGBB"},
        {"#12345G", "Invalid hex color"},       {"#GGGGGG", "Invalid hex color"},
        {"12 456", "Invalid hex color"},        {"0x1234", "Invalid hex color"},
    };
    for (const auto& c : bad) {
        // ADD_FAILURE does not stop the loop, and only std::invalid_argument is caught, so any
        // other exception type fails the test.
        try {
            ColorPicker::parse_hex(c.text);
            ADD_FAILURE() << c.text << " accepted";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), c.message) << c.text;
        }
    }
}

// Setting the default colour again reports nothing. Hue 1 and hue 0 give the same red, so only the
// first hsv call and color(0) count.
TEST(ColorPicker, DefaultsAndSetters) {
    ColorPicker picker;
    EXPECT_EQ(picker.kind(), ControlKind::ColorPicker);
    EXPECT_STREQ(picker.class_name(), "ColorPicker");
    EXPECT_EQ(picker.text, "颜色");
    EXPECT_EQ(picker.color(), 0xff77b7ffu);

    int changes = 0;
    picker.on_change = [&](Widget&) { ++changes; };
    picker.color(0xff77b7ff);
    EXPECT_EQ(changes, 0);
    picker.hsv(0, 1, 1, 0.5f);
    EXPECT_EQ(picker.color(), 0x80ff0000u);
    EXPECT_EQ(changes, 1);
    picker.hsv(1, 1, 1, 0.5f); // the same colour
    EXPECT_EQ(changes, 1);
    picker.color(0);
    EXPECT_EQ(changes, 2);
}

// The release at y = 36 is on the bottom edge of a rect with height 36, so it counts as outside.
// No case here runs on_activate.
TEST(ColorPicker, EventsWithoutScene) {
    ColorPicker picker;
    picker.absolute_rect = {0, 0, 160, 36};
    int activations = 0;
    picker.on_activate = [&](Widget&) { ++activations; };
    struct Case {
        Event event;
        bool handled;
    };
    const Case cases[] = {
        {pointer_event(EventType::release, {20, 20}), true},
        {pointer_event(EventType::release, {20, 36}), false},
        {key_event(key_space), true},
        {key_event(key_enter), true},
        {key_event(key_down), false},
    };
    // Each case is copied because event() writes handled, and the array is const.
    for (auto c : cases) {
        picker.event(c.event);
        EXPECT_EQ(c.event.handled, c.handled)
            << static_cast<int>(c.event.type) << " " << c.event.key;
    }
    EXPECT_EQ(activations, 0);
}

// With no scene, open_popup does nothing. With a scene but a stack-owned picker, it throws
// std::bad_weak_ptr before any overlay is pushed.
TEST(ColorPicker, OpenNeedsSharedOwnership) {
    Scene scene;
    ColorPicker picker;
    picker.open_popup(); // no scene: nothing
    picker.scene = &scene;
    EXPECT_THROW(picker.open_popup(), std::bad_weak_ptr);
    EXPECT_TRUE(scene.overlays.empty());
}

// The hex text is uppercase with alpha. It is drawn at x = 10 + 44 = 54 and centred vertically, so
// y = 10 + (36 - 13) / 2 = 21.5 for size 13. The "颜色" label is not drawn.
TEST(ColorPicker, PaintsSwatchAndHexText) {
    SceneFixture fixture;
    TextRecorder recorder;
    fixture.canvas.renderer = &recorder;
    auto picker = fixture.add<ColorPicker>();
    picker->bounds = {10, 10, 160, 36};
    picker->color(0x0a0b0c0d);
    fixture.frame();
    const auto* line = recorder.find("#0A0B0C0D");
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->position.x, 54);
    EXPECT_FLOAT_EQ(line->position.y, 10 + (36 - 13) / 2.0f);
    EXPECT_EQ(line->size, 13);
    EXPECT_EQ(recorder.find("颜色"), nullptr);
    bool swatch = false;
    // The swatch sits 10 in and 8 down from the picker's corner, giving (20, 18, 22, 20) with
    // radius 5; its height is 36 - 2 * 8 = 20.
    for (const auto& fill : fills_of(fixture.canvas))
        swatch = swatch || (fill.color == 0x0a0b0c0du && fill.rect.x == 20 && fill.rect.y == 18 &&
                            fill.rect.w == 22 && fill.rect.h == 20 && fill.radius == 5);
    EXPECT_TRUE(swatch);
}

// A picker shorter than the swatch's margins draws an empty swatch instead of
// failing every frame.
TEST(ColorPicker, ShortPickerPaintsAnEmptySwatch) {
    SceneFixture fixture;
    auto picker = fixture.add<ColorPicker>();
    // With height 10, the two 8-pixel margins would leave -6; the expected swatch height is 0.
    picker->bounds = {10, 10, 160, 10};
    ASSERT_NO_THROW(fixture.frame());
    bool swatch = false;
    for (const auto& fill : fills_of(fixture.canvas))
        swatch = swatch || (fill.color == 0xff77b7ffu && fill.rect.h == 0);
    EXPECT_TRUE(swatch);
}

TEST(ColorPicker, DrawnAndNotHitOnceDisabled) {
    SceneFixture fixture;
    auto picker = fixture.add<ColorPicker>();
    picker->bounds.x = picker->bounds.y = 10;
    fixture.frame();
    EXPECT_TRUE(fixture.scene.painted_classes.count("ColorPicker"));
    picker->enabled = false;
    fixture.frame();
    // Only the first frame's paint is checked; once disabled, the picker gives no hit target.
    EXPECT_EQ(picker->hit({20, 20}), nullptr);
}

// The popup opens 4 below the picker: y = 10 + 36 + 4 = 50. For 0xff77b7ff, max 255 and min 119
// give delta 136, so hue = (4 + (119 - 183) / 136) / 6 = 10/17. Alpha 0xff gives slider value 1.
TEST_F(PopupFixture, OpensBelowWithTheColourLoaded) {
    const auto& overlay = fixture.scene.overlays.front();
    EXPECT_TRUE(overlay.popup);
    EXPECT_FALSE(overlay.modal);
    EXPECT_STREQ(popup->class_name(), "Panel");
    expect_rect(popup->bounds, {10, 50, 310, 340});
    EXPECT_EQ(fixture.scene.focused, hex);
    EXPECT_EQ(hex->text, "#FF77B7FF");
    EXPECT_EQ(status->text, "HSV · Alpha · #AARRGGBB");
    EXPECT_EQ(status->size, 11);
    EXPECT_NEAR(hue->value(), 10.0 / 17, 1e-6);
    EXPECT_DOUBLE_EQ(alpha->value(), 1);
    EXPECT_EQ(changes, 0); // loading reports nothing
    fixture.frame();
    // Child bounds are relative to the popup, with the same 16 inset and 278 width as the plane.
    expect_rect(hue->bounds, {16, 212, 278, 28});
    expect_rect(alpha->bounds, {16, 246, 278, 28});
    expect_rect(hex->bounds, {16, 282, 278, 34});
    expect_rect(status->bounds, {16, 320, 278, 16});
}

// Saturation 136 / 255 = 8/15 puts the 10-wide marker ring at plane x + 278 * 8/15 - 5. Value 1
// puts it at the plane's top edge minus 5, so it is centred on the point.
TEST_F(PopupFixture, PaintsThePlaneAndMarker) {
    fixture.frame();
    const Rect area = plane();
    const auto planes = shapes_of(fixture.canvas, CommandKind::color_plane);
    ASSERT_EQ(planes.size(), 1u);
    expect_rect(planes[0].rect, area);
    EXPECT_NEAR(planes[0].amount, 10.0f / 17, 1e-6);
    bool marker = false;
    for (const auto& stroke : strokes_of(fixture.canvas)) {
        if (stroke.color == 0xffffffff && stroke.thickness == 2 && stroke.rect.w == 10) {
            marker = true;
            EXPECT_NEAR(stroke.rect.x, area.x + 278 * 8.0f / 15 - 5, 1e-3);
            EXPECT_NEAR(stroke.rect.y, area.y - 5, 1e-3);
        }
    }
    EXPECT_TRUE(marker);
}

// A refused entry leaves colour, hex text and change count alone. An accepted entry is rewritten
// to #AARRGGBB, and an eight-digit entry also moves the alpha slider.
TEST_F(PopupFixture, SubmittingHex) {
    submit("12345");
    EXPECT_EQ(status->text, "格式错误：#RRGGBB / #AARRGGBB");
    EXPECT_EQ(picker->color(), 0xff77b7ffu);
    EXPECT_EQ(changes, 0);

    submit("#336699");
    EXPECT_EQ(picker->color(), 0xff336699u);
    EXPECT_EQ(status->text, "颜色已更新");
    EXPECT_EQ(hex->text, "#FF336699");
    EXPECT_EQ(changes, 1);

    submit("#40336699");
    EXPECT_EQ(picker->color(), 0x40336699u);
    EXPECT_NEAR(alpha->value(), 0x40 / 255.0, 1e-6);
    EXPECT_EQ(changes, 2);
}

// The format error belongs to the refused text: once anything replaces that
// text, the status must not blame the colour now shown.
// Once the refused text is gone, the status shows its hint again.
TEST_F(PopupFixture, FormatErrorLastsWhileTheRefusedTextStands) {
    const std::string error = "格式错误：#RRGGBB / #AARRGGBB";
    const std::string hint = "HSV · Alpha · #AARRGGBB";
    struct Step {
        const char* name;
        std::function<void()> act;
        std::string status;
    };
    // Each step starts from a freshly refused "zz12". A passing frame alone keeps the error; every
    // edit that replaces the refused text brings the hint back.
    const Step steps[] = {
        {"a frame passes", [this] { fixture.frame(); }, error},
        {"hue slider", [this] { hue->value(0.25); }, hint},
        {"alpha slider", [this] { alpha->value(0.5); }, hint},
        {"plane",
         [this] {
             // The point 50 in from the plane's corner is inside it, so the click sets a colour.
             fixture.click({plane().x + 50, plane().y + 50});
         },
         hint},
        {"typing over it",
         [this] {
             // Typing reaches the hex field only while it holds focus; the frame's input carries
             // the typed text.
             fixture.scene.focus(hex);
             Input typed;
             typed.text = "3";
             fixture.frame(typed);
         },
         hint},
    };
    fixture.frame();
    for (const Step& step : steps) {
        // Refocused each round because the plane click can move focus away from the hex field.
        fixture.scene.focus(hex);
        submit("zz12");
        ASSERT_EQ(status->text, error) << step.name;
        step.act();
        EXPECT_EQ(status->text, step.status) << step.name;
    }
    EXPECT_NE(changes, 0); // the slider and plane edits did set colours
}

// Reading a colour into HSV and writing it back must give the same colour.
TEST_F(PopupFixture, LoadAndApplyRoundTrips) {
    // Includes colours near channel edges and odd low bits, which must survive the trip to HSV and
    // back unchanged.
    const unsigned colours[] = {0xff77b7ff, 0x80123456, 0xff000000, 0xffffffff,
                                0x01fe0102, 0xffff0000, 0xff00ff01, 0xcc808081};
    for (const unsigned argb : colours) {
        char text[16];
        // Uppercase eight-digit text matches how the field rewrites accepted input, so the text
        // comparison below holds.
        std::snprintf(text, sizeof text, "#%08X", argb);
        submit(text);
        EXPECT_EQ(picker->color(), argb) << text;
        EXPECT_EQ(hex->text, text);
    }
    // 0xff77b7ff is already the picker's colour, so submitting it reports nothing.
    EXPECT_EQ(changes, static_cast<int>(std::size(colours)) - 1); // the first one is unchanged
}

// Alpha 0.5 gives 127.5, which rounds to 0x80. Hue 0 keeps saturation 8/15 and value 1, so red is
// 0xff and the other channels are 255 * 7/15 = 119 = 0x77.
TEST_F(PopupFixture, SlidersWriteThrough) {
    alpha->value(0.5);
    EXPECT_EQ(picker->color(), 0x8077b7ffu);
    EXPECT_EQ(hex->text, "#8077B7FF");
    hue->value(0);
    EXPECT_EQ(picker->color() & 0xffffffu, 0xff7777u);
    EXPECT_EQ(changes, 2);
}

TEST_F(PopupFixture, DraggingInThePlane) {
    fixture.frame();
    const Rect area = plane();
    // 139 / 278 and 92 / 184 are both one half, so saturation and value are 0.5, with value
    // falling as y grows.
    fixture.press({area.x + 139, area.y + 92});
    EXPECT_EQ(picker->color(), ColorPicker::from_hsv(10.0f / 17, 0.5f, 0.5f, 1));
    // Points dragged outside the plane are clamped to its edges: left and below give saturation 0
    // and value 0 (black), right and above give 1 and 1.
    fixture.drag({area.x - 100, area.y + 500});
    EXPECT_EQ(picker->color(), 0xff000000u);
    fixture.drag({area.x + 400, area.y - 50});
    EXPECT_EQ(picker->color(), ColorPicker::from_hsv(10.0f / 17, 1, 1, 1));
    fixture.release({area.x + 400, area.y - 50});
    const unsigned released = picker->color();
    // After release, hovering must not move the colour, and the popup stays open.
    fixture.hover({area.x + 10, area.y + 10});
    EXPECT_EQ(picker->color(), released);
    EXPECT_EQ(fixture.scene.overlays.size(), 1u);
}

TEST_F(PopupFixture, PressOutsideThePlaneIsNotADrag) {
    fixture.frame();
    // y + 190 is below the 184-tall plane, so the press does not start a drag, and the following
    // move is not handled.
    Event press = pointer_event(EventType::press, {plane().x + 10, plane().y + 190});
    popup->event(press);
    EXPECT_FALSE(press.handled);
    Event move = pointer_event(EventType::move, {plane().x + 10, plane().y + 10});
    popup->event(move);
    EXPECT_FALSE(move.handled);
    EXPECT_EQ(changes, 0);
}

// A press that ends without a release (here the scene drops the capture) must
// not leave the plane following the hovering pointer.
TEST_F(PopupFixture, DragEndsWithThePress) {
    fixture.frame();
    const Rect area = plane();
    fixture.press({area.x + 139, area.y + 92});
    const unsigned pressed = picker->color();
    // Ends the press with no release event; the hover that follows must leave the pressed colour
    // in place.
    fixture.scene.drop_capture();
    fixture.hover({area.x + 10, area.y + 10});
    EXPECT_EQ(picker->color(), pressed);
}

TEST_F(PopupFixture, PickerGoneLeavesEditsInThePopup) {
    // Clears every scene reference to the picker so that its weak pointer expires once the fixture
    // drops it.
    picker->on_change = nullptr;
    const std::weak_ptr<ColorPicker> watch = picker;
    fixture.scene.overlays.front().restore_focus = nullptr;
    fixture.scene.hovered = nullptr;
    fixture.scene.root().remove(picker);
    picker.reset();
    ASSERT_TRUE(watch.expired());
    // The popup keeps its own colour state, so the hex field still follows submits and slider
    // edits with the picker gone.
    submit("#336699");
    EXPECT_EQ(hex->text, "#FF336699");
    alpha->value(0);
    EXPECT_EQ(hex->text, "#00336699");
}

TEST_F(PopupFixture, SliderOutlivingThePopupCallsNothing) {
    // Only the hue slider stays alive. Setting its value after the popup closes must not reach the
    // picker.
    fixture.scene.close_top();
    popup.reset();
    hex.reset();
    status.reset();
    alpha.reset();
    hue->value(0.1);
    EXPECT_EQ(picker->color(), 0xff77b7ffu);
}
