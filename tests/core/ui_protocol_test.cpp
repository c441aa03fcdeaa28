// The Ui frame protocol: begin/end, IDs, pointer capture, keyboard focus and Tab order.
#include "ui_fixture.hpp"

#include <stdexcept>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

using ProtocolTest = UiTest;

// A finished frame counts as closed, so end() after frame() is refused with the same message as
// end() before any frame.
TEST_F(ProtocolTest, EndWithoutBeginIsRefused) {
    EXPECT_EQ(message_of<std::logic_error>([&] { ui.end(); }), "Ui::begin() missing");
    frame([] {});
    EXPECT_EQ(message_of<std::logic_error>([&] { ui.end(); }), "Ui::begin() missing");
}

// The frame is opened by hand and never ended, so the second begin() must report the missing
// end().
TEST_F(ProtocolTest, BeginWhileAFrameRunsIsRefused) {
    canvas.begin(640, 480, theme);
    ui.begin(canvas, Input{});
    EXPECT_EQ(message_of<std::logic_error>([&] { ui.begin(canvas, Input{}); }),
              "Ui::end() missing");
}

// Every control refuses to run outside a frame, before it touches the canvas.
TEST_F(ProtocolTest, ControlsOutsideAFrameAreRefused) {
    // These locals are throwaway targets for the controls' out-parameters; none is read
    // afterwards.
    bool flag = false;
    int index = 0;
    float number = 0.5f;
    std::string text;
    Theme edited;
    const std::vector<std::string> items{"a", "b"};
    const Rect r{0, 0, 300, 600};
    const std::vector<std::function<void()>> calls{
        [&] { ui.label(r, "x", 0); },
        [&] { ui.panel(r, "x", true); },
        [&] { ui.button("b", r, "x"); },
        [&] { ui.checkbox("c", r, "x", flag); },
        [&] { ui.toggle("t", r, "x", flag); },
        [&] { ui.radio("r", r, "x", 1, index); },
        [&] { ui.slider("s", r, number, 0, 1); },
        [&] { ui.tabs("tabs", r, items, index); },
        [&] { ui.progress(r, 0.5f); },
        [&] { ui.separator(r); },
        [&] { ui.badge(r, "x"); },
        [&] { ui.tooltip(r, "x"); },
        [&] { ui.text_field("f", r, text, ""); },
        [&] { ui.number_field("n", r, number, 0, 1, 0.1f); },
        [&] { ui.combo("combo", r, items, index); },
        [&] { ui.list("l", r, items, index, 34); },
        [&] { ui.material_settings("m", r, edited); },
    };
    // The index in the failure message tells which control in the list failed to throw.
    for (std::size_t i = 0; i < calls.size(); ++i)
        EXPECT_EQ(message_of<std::logic_error>(calls[i]), "Controls require Ui::begin()")
            << "call " << i;
    // Nothing was recorded, so every refusal came before any drawing.
    EXPECT_TRUE(canvas.commands.empty());
}

// Outside a frame hit() answers false instead of throwing.
TEST_F(ProtocolTest, HitIsFalseOutsideAFrame) {
    EXPECT_FALSE(ui.hit({0, 0, 10, 10}));
}

// An empty ID is an invalid argument, not a protocol error, so it throws std::invalid_argument.
TEST_F(ProtocolTest, EmptyIdIsRefused) {
    frame([&] {
        EXPECT_EQ(message_of<std::invalid_argument>([&] {
                      ui.button("", {0, 0, 40, 40}, "A");
                  }),
                  "Empty widget ID");
    });
}

// IDs are checked per frame only: the same ID in the next frame is accepted.
TEST_F(ProtocolTest, DuplicateIdInOneFrameIsRefusedButFineAcrossFrames) {
    frame([&] {
        ui.button("same", {0, 0, 40, 40}, "A");
        bool value = false;
        EXPECT_EQ(message_of<std::logic_error>([&] {
                      ui.checkbox("same", {40, 0, 40, 40}, "B", value);
                  }),
                  "Duplicate widget ID: same");
    });
    EXPECT_NO_THROW(frame([&] { ui.button("same", {0, 0, 40, 40}, "A"); }));
}

// A progress value of 2 is refused, yet the frame stays open: ui.canvas still points at the
// canvas, a nested begin() still reports the missing end(), and end() succeeds.
TEST_F(ProtocolTest, AFailedControlLeavesTheFrameRunning) {
    canvas.begin(640, 480, theme);
    ui.begin(canvas, Input{});
    EXPECT_THROW(ui.progress({0, 0, 10, 10}, 2), std::invalid_argument);
    EXPECT_EQ(ui.canvas, &canvas);
    EXPECT_EQ(message_of<std::logic_error>([&] { ui.begin(canvas, Input{}); }),
              "Ui::end() missing");
    EXPECT_NO_THROW(ui.end());
}

// With the pointer at (50, 50) a rect ending at 51 contains it but one ending at 50 does not,
// since right and bottom edges are excluded; a 40 x 40 clip hides it even inside a large rect, and
// disabled makes every hit false.
TEST_F(ProtocolTest, HitRespectsTheClipAndHalfOpenEdges) {
    Input input;
    input.pointer = {50, 50};
    frame(input, [&] {
        EXPECT_TRUE(ui.hit({0, 0, 51, 51}));
        EXPECT_FALSE(ui.hit({0, 0, 50, 50}));
        canvas.push_clip({0, 0, 40, 40}, 0);
        EXPECT_FALSE(ui.hit({0, 0, 100, 100}));
        canvas.pop_clip();
        ui.disabled = true;
        EXPECT_FALSE(ui.hit({0, 0, 100, 100}));
    });
}

// ---- pointer capture -----------------------------------------------------

class CaptureTest : public UiTest {
protected:
    // clicked holds the button's result from the most recent frame.
    const Rect area{10, 10, 100, 40};
    bool clicked = false;

    void button_frame(const Input& input) {
        frame(input, [&] { clicked = ui.button("button", area, "Click"); });
    }
};

// The press captures the button (active) and focuses it but does not click; the release inside
// clicks and ends the capture.
TEST_F(CaptureTest, PressAndReleaseInsideClickOnTheRelease) {
    button_frame(pressed_at({20, 20}));
    EXPECT_FALSE(clicked);
    EXPECT_EQ(ui.active, "button");
    EXPECT_EQ(ui.focus, "button");
    button_frame(released_at({20, 20}));
    EXPECT_TRUE(clicked);
    EXPECT_EQ(ui.active, "");
}

// Press inside then release outside, and press outside then release inside, both give no click,
// and the capture is cleared either way.
TEST_F(CaptureTest, OnlyPressAndReleaseBothInsideClick) {
    struct Case {
        Vec2 press;
        Vec2 release;
    };
    for (const Case& c : {Case{{20, 20}, {200, 200}}, Case{{200, 200}, {20, 20}}}) {
        button_frame(pressed_at(c.press));
        button_frame(released_at(c.release));
        EXPECT_FALSE(clicked) << c.press.x << " -> " << c.release.x;
        EXPECT_EQ(ui.active, "");
    }
}

// Both buttons cover the same area; the first one called takes the press, so only it reports the
// click on release.
TEST_F(CaptureTest, TheFirstControlUnderThePointerTakesThePress) {
    bool first = false;
    bool second = false;
    const auto body = [&] {
        first = ui.button("first", area, "A");
        second = ui.button("second", area, "B");
    };
    frame(pressed_at({20, 20}), body);
    EXPECT_EQ(ui.active, "first");
    frame(released_at({20, 20}), body);
    EXPECT_TRUE(first);
    EXPECT_FALSE(second);
}

// The first recorded command's fourth material value is the face tint: hovering adds 0.025 to
// theme.tint, holding the press adds 0.06.
TEST_F(CaptureTest, HeldButtonIsDrawnPressedOnlyWhileDown) {
    const auto tint_of_face = [&] { return canvas.commands.front().material[3]; };
    Input hover;
    hover.pointer = {20, 20};
    button_frame(hover);
    EXPECT_FLOAT_EQ(tint_of_face(), theme.tint + 0.025f);
    button_frame(pressed_at({20, 20}));
    EXPECT_FLOAT_EQ(tint_of_face(), theme.tint + 0.06f);
}

// ---- keyboard focus ------------------------------------------------------

class FocusTest : public UiTest {
protected:
    // Buttons are laid out left to right at x = 10, 120, 230, each 100 wide, in the order of
    // shown; results keeps each button's return for the last frame.
    std::vector<std::string> shown{"a", "b", "c"};
    std::vector<bool> results;

    void buttons(const Input& input) {
        frame(input, [&] {
            results.clear();
            float x = 10;
            for (const std::string& id : shown) {
                results.push_back(ui.button(id, {x, 10, 100, 40}, id));
                x += 110;
            }
        });
    }
};

// The order comes from the frame before: Tab from no focus goes to a, Tab from c wraps to a, and
// Shift+Tab from a wraps back to c.
TEST_F(FocusTest, TabWalksThePreviousFrameOrderAndWraps) {
    buttons(Input{});
    const Input tab = keys({&Input::tab});
    const Input back = keys({&Input::tab, &Input::shift});
    const std::vector<std::pair<Input, std::string>> steps{{tab, "a"}, {tab, "b"},  {tab, "c"},
                                                           {tab, "a"}, {back, "c"}, {back, "b"}};
    for (const auto& [input, expected] : steps) {
        buttons(input);
        EXPECT_EQ(ui.focus, expected);
    }
}

// With nothing focused, Shift+Tab starts from the end of the order.
TEST_F(FocusTest, ShiftTabWithoutFocusGoesToTheLast) {
    buttons(Input{});
    buttons(keys({&Input::tab, &Input::shift}));
    EXPECT_EQ(ui.focus, "c");
}

// No frame has run yet, so the order is empty and Tab leaves focus empty.
TEST_F(FocusTest, TabBeforeAnyFrameDoesNothing) {
    buttons(keys({&Input::tab}));
    EXPECT_EQ(ui.focus, "");
}

// Escape is applied first, so Tab starts from no focus and lands on a rather than c.
TEST_F(FocusTest, EscapeAndTabTogetherClearThenMove) {
    buttons(Input{});
    buttons(keys({&Input::tab}));
    buttons(keys({&Input::tab}));
    ASSERT_EQ(ui.focus, "b");
    buttons(keys({&Input::escape, &Input::tab}));
    EXPECT_EQ(ui.focus, "a");
}

// Enter clicks only the focused button, a; once Escape clears focus, Enter clicks nothing.
TEST_F(FocusTest, EnterClicksTheFocusedButtonAndEscapeClearsFocus) {
    buttons(Input{});
    buttons(keys({&Input::tab}));
    buttons(keys({&Input::enter}));
    EXPECT_EQ(results, (std::vector<bool>{true, false, false}));
    buttons(keys({&Input::escape}));
    EXPECT_EQ(ui.focus, "");
    buttons(keys({&Input::enter}));
    EXPECT_EQ(results, (std::vector<bool>{false, false, false}));
}

// (20, 20) lies inside a and focuses it; (300, 300) is below every button (y 10 to 50), so no
// control claims the press and focus clears.
TEST_F(FocusTest, AnUnclaimedPressClearsFocus) {
    buttons(pressed_at({20, 20}));
    ASSERT_EQ(ui.focus, "a");
    buttons(pressed_at({300, 300}));
    EXPECT_EQ(ui.focus, "");
}

// (130, 20) lies inside b (x 120 to 220); when b is not called in the next frame, the frame drops
// its focus.
TEST_F(FocusTest, AFocusedControlThatIsNotCalledLosesFocus) {
    buttons(pressed_at({130, 20}));
    ASSERT_EQ(ui.focus, "b");
    shown = {"a", "c"};
    buttons(Input{});
    EXPECT_EQ(ui.focus, "");
}

// A disabled call drops focus and does not enter the Tab order, so the recorded order stays empty.
TEST_F(FocusTest, AFocusedControlCalledWhileDisabledLosesFocus) {
    buttons(pressed_at({20, 20}));
    ASSERT_EQ(ui.focus, "a");
    frame([&] {
        ui.disabled = true;
        ui.button("a", {10, 10, 100, 40}, "a");
    });
    EXPECT_EQ(ui.focus, "");
    EXPECT_TRUE(ui.previous_focus_order.empty());
}

// disabled set during one frame is reset by the next begin().
TEST_F(FocusTest, BeginResetsDisabled) {
    frame([&] { ui.disabled = true; });
    frame([&] { EXPECT_FALSE(ui.disabled); });
}

} // namespace
