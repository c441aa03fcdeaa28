// The edit keys as the window reads them, through an immediate-mode field and a
// retained one: both make the same edit of the same key.
#include "scene_fixture.hpp"

#include "core/canvas.hpp"
#include "core/theme.hpp"
#include "core/ui.hpp"
#include "core/key_codes.hpp"
#include "widgets/text_field.hpp"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

constexpr std::uint64_t all = UINT64_MAX; // the whole text selected

struct Press {
    int key;
    Modifiers held;
};

struct Outcome {
    std::string text;
    std::uint64_t caret;
    std::string clipboard;
};

Input input_of(const Press& press, const std::string& clipboard) {
    Input input;
    if (record_key(input, press.key, press.held))
        input.paste = clipboard;
    return input;
}

// An immediate-mode field with the focus, its caret at `caret` (or all selected).
Outcome through_ui(const std::string& text, std::uint64_t caret, const Press& press) {
    Canvas canvas;
    const Theme theme;
    Ui ui;
    std::string edited = text;
    ui.focus = "field";
    Ui::State& state = ui.states["field"];
    state.caret = caret == all ? text.size() : caret;
    state.all_selected = caret == all;
    state.was_focused = true; // it held the focus already, so the caret stays
    canvas.begin(800, 600, theme);
    ui.begin(canvas, input_of(press, "P"));
    ui.text_field("field", {10, 10, 300, 36}, edited, "");
    ui.end();
    return {edited, ui.states["field"].caret, "KEEP"}; // it has no clipboard to write
}

// A focused retained field in a scene with a clipboard.
Outcome through_scene(const std::string& text, std::uint64_t caret, const Press& press) {
    SceneFixture fixture;
    std::string clipboard = "KEEP";
    fixture.scene.clipboard = [&](const std::string& copied) { clipboard = copied; };
    const auto field = fixture.add<TextField>(text);
    fixture.frame();
    fixture.scene.focus(field);
    if (caret == all)
        field->select(0, text.size());
    else
        field->select(caret, caret);
    fixture.frame(input_of(press, "P"));
    return {field->text, field->caret, clipboard};
}

constexpr Modifiers none{};
constexpr Modifiers ctrl{true, false, false};
constexpr Modifiers shift{false, true, false};
constexpr Modifiers ctrl_shift{true, true, false};
constexpr Modifiers altgr{true, false, true}; // Windows reports AltGr as Ctrl+Alt

} // namespace

TEST(EditKeys, BothModesMakeTheSameEdit) {
    const std::string text = "foo bar baz";
    const struct {
        const char* name;
        Press press;
        std::uint64_t caret;
        std::string expected;
        std::uint64_t expected_caret;
    } cases[] = {
        {"Backspace", {key_backspace, none}, 7, "foo ba baz", 6},
        {"Shift+Backspace", {key_backspace, shift}, 7, "foo ba baz", 6},
        {"Ctrl+Backspace", {key_backspace, ctrl}, 7, "foo  baz", 4},
        {"Ctrl+Backspace after the spaces", {key_backspace, ctrl}, 8, "foo baz", 4},
        {"Ctrl+Backspace at the start", {key_backspace, ctrl}, 0, text, 0},
        {"AltGr+Backspace", {key_backspace, altgr}, 7, "foo ba baz", 6},
        {"Delete", {key_delete, none}, 4, "foo ar baz", 4},
        {"Ctrl+Delete", {key_delete, ctrl}, 4, "foo baz", 4},
        {"Ctrl+Shift+Delete", {key_delete, ctrl_shift}, 4, "foo baz", 4},
        {"Ctrl+Delete at the end", {key_delete, ctrl}, 11, text, 11},
        {"AltGr+Delete", {key_delete, altgr}, 4, "foo ar baz", 4},
        {"Ctrl+Backspace over everything", {key_backspace, ctrl}, all, "", 0},
        {"Ctrl+Shift+Delete over everything", {key_delete, ctrl_shift}, all, "", 0},
        {"Left", {key_left, none}, 5, text, 4},
        {"Ctrl+Left", {key_left, ctrl}, 11, text, 8},
        {"Ctrl+Left inside a word", {key_left, ctrl}, 6, text, 4},
        {"Ctrl+Left after the spaces", {key_left, ctrl}, 4, text, 0},
        {"AltGr+Left", {key_left, altgr}, 7, text, 6},
        {"Ctrl+Right", {key_right, ctrl}, 0, text, 4},
        {"Ctrl+Right inside a word", {key_right, ctrl}, 5, text, 8},
        {"Ctrl+Right at the end", {key_right, ctrl}, 11, text, 11},
        {"Home", {key_home, none}, 5, text, 0},
        {"Ctrl+End", {key_end, ctrl}, 5, text, 11},
        {"Left over everything", {key_left, none}, all, text, 0},
        {"Right over everything", {key_right, none}, all, text, 11},
        {"Ctrl+Left over everything", {key_left, ctrl}, all, text, 0},
        {"Ctrl+Right over everything", {key_right, ctrl}, all, text, 11},
        {"End over everything", {key_end, none}, all, text, 11},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Outcome ui = through_ui(text, c.caret, c.press);
        const Outcome scene = through_scene(text, c.caret, c.press);
        EXPECT_EQ(ui.text, c.expected);
        EXPECT_EQ(ui.caret, c.expected_caret);
        EXPECT_EQ(scene.text, c.expected);
        EXPECT_EQ(scene.caret, c.expected_caret);
    }
}

// Shift+Delete, Ctrl+Insert and Shift+Insert are the cut, copy and paste
// commands in either mode: each does what Ctrl+X, Ctrl+C and Ctrl+V do there,
// and Shift+Delete never deletes as Delete does. The immediate-mode field
// cannot write the clipboard, so there a cut keeps the text.
TEST(EditKeys, TheWindowsEditKeysAreTheirChords) {
    const struct {
        const char* name;
        Press key, chord;
    } pairs[] = {
        {"Shift+Delete", {key_delete, shift}, {key_x, ctrl}},
        {"Ctrl+Insert", {key_insert, ctrl}, {key_c, ctrl}},
        {"Shift+Insert", {key_insert, shift}, {'V', ctrl}},
    };
    for (const auto& pair : pairs) {
        for (const std::uint64_t caret : {all, std::uint64_t{0}}) {
            SCOPED_TRACE(std::string(pair.name) + (caret == all ? ", all selected" : ", at 0"));
            for (const auto mode : {through_ui, through_scene}) {
                const Outcome by_key = mode("abc", caret, pair.key);
                const Outcome by_chord = mode("abc", caret, pair.chord);
                EXPECT_EQ(by_key.text, by_chord.text);
                EXPECT_EQ(by_key.caret, by_chord.caret);
                EXPECT_EQ(by_key.clipboard, by_chord.clipboard);
            }
        }
    }
    EXPECT_EQ(through_scene("abc", all, {key_delete, shift}).text, "");
    EXPECT_EQ(through_scene("abc", all, {key_delete, shift}).clipboard, "abc");
    EXPECT_EQ(through_ui("abc", 0, {key_delete, shift}).text, "abc");
}

// AltGr is Ctrl+Alt to Windows: with an arrow it moves as the bare arrow does.
TEST(EditKeys, AltGrArrowsMoveByCodePoints) {
    const struct {
        const char* name;
        Press press;
        std::uint64_t expected_caret;
    } cases[] = {
        {"Ctrl+Left", {key_left, ctrl}, 4},
        {"AltGr+Left", {key_left, altgr}, 6},
        {"Left", {key_left, none}, 6},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(through_scene("foo bar", 7, c.press).caret, c.expected_caret);
    }
}

// Typing over the selection what it holds changes no text and reports no
// change, and the next character goes after it.
TEST(EditKeys, RetypingTheSelectionInImmediateModeIsNoChange) {
    Canvas canvas;
    const Theme theme;
    Ui ui;
    std::string text = "ab";
    ui.focus = "field";
    ui.states["field"].caret = 2;
    ui.states["field"].all_selected = true;
    const auto frame = [&](const Input& input) {
        canvas.begin(800, 600, theme);
        ui.begin(canvas, input);
        const bool changed = ui.text_field("field", {10, 10, 300, 36}, text, "");
        ui.end();
        return changed;
    };
    Input pasted;
    pasted.paste = "ab";
    EXPECT_FALSE(frame(pasted));
    EXPECT_EQ(text, "ab");
    Input typed;
    typed.text = "c";
    EXPECT_TRUE(frame(typed));
    EXPECT_EQ(text, "abc");
}
