// Every immediate-mode control shows the keyboard focus: the frame marks the
// focused control at end, so a control cannot forget to.
#include "ui_fixture.hpp"

#include "core/focus_mark.hpp"

#include <functional>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

constexpr Rect area{100, 100, 300, 40};

struct Control {
    const char* name;
    std::function<void(Ui&)> call;
};

bool within(Rect inner, Rect outer) {
    return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.w <= outer.x + outer.w &&
           inner.y + inner.h <= outer.y + outer.h;
}

Rect shrunk(Rect r, float by) {
    return {r.x + by, r.y + by, r.w - 2 * by, r.h - 2 * by};
}

} // namespace

class UiFocusMark : public UiTest {};

TEST_F(UiFocusMark, TheFocusedControlOfEveryKindIsMarked) {
    static bool flag = false;
    static int choice = 0;
    static float value = 0.5f;
    static std::string text = "abc";
    static const std::vector<std::string> items{"One", "Two", "Three"};
    const Control controls[] = {
        {"button", [](Ui& ui) { ui.button("c", area, "OK"); }},
        {"checkbox", [](Ui& ui) { ui.checkbox("c", area, "Sync", flag); }},
        {"toggle", [](Ui& ui) { ui.toggle("c", area, "Sync", flag); }},
        {"radio", [](Ui& ui) { ui.radio("c", area, "Local", 1, choice); }},
        {"slider", [](Ui& ui) { ui.slider("c", area, value, 0, 1); }},
        {"tabs", [](Ui& ui) { ui.tabs("c", area, items, choice); }},
        {"text field", [](Ui& ui) { ui.text_field("c", area, text, ""); }},
        {"number field", [](Ui& ui) { ui.number_field("c", area, value, 0, 1, 0.1f); }},
        {"combo", [](Ui& ui) { ui.combo("c", area, items, choice); }},
        {"list", [](Ui& ui) { ui.list("c", {100, 100, 300, 120}, items, choice, 32); }},
    };
    for (const Control& control : controls) {
        SCOPED_TRACE(control.name);
        ui = Ui{};
        const auto body = [&] { control.call(ui); };
        frame(body); // the Tab order comes from the frame before
        const Command unfocused = canvas.commands.back();
        frame(keys({&Input::tab}), body);
        ASSERT_FALSE(ui.focus.empty());
        const Command& mark = canvas.commands.back();
        EXPECT_EQ(argb(mark), theme.accent);
        EXPECT_NE(argb(unfocused), theme.accent);
        // The ring stands around a face of the control.
        const Rect face = shrunk(rect_of(mark), focus_mark_reach());
        const Rect control_area{100, 100, 300, 120};
        EXPECT_TRUE(within(face, control_area))
            << face.x << ", " << face.y << ", " << face.w << " x " << face.h;
        EXPECT_GT(face.w, 0);
    }
}

// The mark of a list's row is whole: around the row's part in sight, reaching
// past the list's rim, at the last row in sight too, and not beyond the rim
// further than the mark's own reach.
TEST_F(UiFocusMark, TheMarkOfAListRowIsWhole) {
    const std::vector<std::string> rows{"A", "B", "C", "D", "E", "F"};
    int selected = 0;
    const Rect list{100, 100, 200, 80};
    const auto body = [&] { ui.list("rows", list, rows, selected, 32); };
    const float reach = focus_mark_reach();
    const Rect rim{list.x - reach, list.y - reach, list.w + 2 * reach, list.h + 2 * reach};
    Input wheel;
    wheel.pointer = {150, 150};
    wheel.wheel = 1;
    const struct {
        const char* name;
        Input input;
    } steps[] = {{"Tab", keys({&Input::tab})},
                 {"Down", keys({&Input::arrow_down})},
                 {"Down to a row cut by the rim", keys({&Input::arrow_down})},
                 {"the wheel cuts it again", wheel}};
    frame(body);
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        frame(step.input, body);
        ASSERT_TRUE(ui.focus.starts_with("rows/row/"));
        const Command& mark = canvas.commands.back();
        ASSERT_EQ(argb(mark), theme.accent);
        const Rect ring = rect_of(mark);
        const Rect clip{mark.clip[0], mark.clip[1], mark.clip[2], mark.clip[3]};
        EXPECT_TRUE(within(ring, clip)) << "the ring is cut";
        EXPECT_TRUE(within(clip, rim));
    }
}

// Tab into a text field puts the caret at the end, as a click does, so
// typing goes after the text.
TEST_F(UiFocusMark, TabIntoATextFieldPutsTheCaretAtTheEnd) {
    std::string name = "你好";
    const auto body = [&] { ui.text_field("name", area, name, ""); };
    frame(body);
    frame(keys({&Input::tab}), body);
    ASSERT_EQ(ui.focus, "name");
    frame(typed("ab"), body);
    EXPECT_EQ(name, "你好ab");
}
