/*
 * Tests KeyBindingField, a read-only field that records the last key chord pressed into it as a
 * key code, a modifier bitmask and a displayed name. Each recording test builds a fresh field and
 * sends one event, so no earlier chord leaks into the case. Key names are checked through the
 * static key_name without a field. Selection and copy go through a SceneFixture, so focus, the
 * click and the clipboard pass through the scene as they would for a user.
 */
#include "scene_fixture.hpp"
#include "text_helpers.hpp"

#include "widgets/key_binding_field.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Ctrl and Shift are filled by key_event, and Alt is set on the input afterwards, so one helper
// covers every combination.
Event chord(int code, bool ctrl, bool shift, bool alt) {
    Event key = key_event(code, ctrl, shift);
    key.input.alt = alt;
    return key;
}

} // namespace

TEST(KeyBindingField, DefaultsAndIdentity) {
    KeyBindingField field;
    EXPECT_EQ(field.kind(), ControlKind::KeyBindingField);
    EXPECT_STREQ(field.class_name(), "KeyBindingField");
    EXPECT_TRUE(field.read_only);
    EXPECT_FALSE(field.text_input());
    EXPECT_EQ(field.placeholder, "点击后按快捷键");
    EXPECT_EQ(field.key_code, 0);
    EXPECT_EQ(field.modifiers, 0);
}

TEST(KeyBindingField, RecordsKeysWithTheirModifiers) {
    struct Case {
        int code;
        bool ctrl, shift, alt;
        const char* text;
        int modifiers;
    };
    // The modifier bitmask is Ctrl 1, Shift 2, Alt 4, so Ctrl+Shift+Alt gives 7. Codes 112 to 135
    // are named F1 to F24, while 136, 188, 31 and the negative -3 fall back to "Key" plus the
    // number.
    const Case cases[] = {
        {75, true, true, false, "Ctrl+Shift+K", 3},
        {65, false, false, true, "Alt+A", 4},
        {46, true, true, true, "Ctrl+Shift+Alt+Delete", 7},
        {116, false, false, false, "F5", 0},
        {112, false, false, false, "F1", 0},
        {135, false, false, false, "F24", 0},
        {136, false, false, false, "Key136", 0},
        {188, false, false, false, "Key188", 0},
        {-3, false, false, false, "Key-3", 0},
        {48, false, true, false, "Shift+0", 2},
        {32, false, false, false, "Space", 0},
        {13, false, false, false, "Enter", 0},
        {8, false, false, false, "Backspace", 0},
        {27, false, false, false, "Escape", 0},
        {37, false, false, false, "Left", 0},
        {38, false, false, false, "Up", 0},
        {39, false, false, false, "Right", 0},
        {40, false, false, false, "Down", 0},
        {90, false, false, false, "Z", 0},
        {111, false, false, false, "Numpad/", 0},
        {31, false, false, false, "Key31", 0},
    };
    for (const auto& c : cases) {
        KeyBindingField field;
        Event key = chord(c.code, c.ctrl, c.shift, c.alt);
        field.event(key);
        EXPECT_TRUE(key.handled);
        EXPECT_EQ(field.text, c.text) << c.code;
        EXPECT_EQ(field.key_code, c.code);
        EXPECT_EQ(field.modifiers, c.modifiers) << c.code;
        // Caret and anchor both sit at the end of the new text, leaving no selection, and a
        // recording pushes nothing on the undo stack.
        EXPECT_EQ(field.caret, field.text.size());
        EXPECT_EQ(field.anchor, field.text.size());
        EXPECT_TRUE(field.undo_stack.empty());
    }
}

// Virtual-key codes are keys, not characters: only letters and digits share
// their number with ASCII.
TEST(KeyBindingField, NamesKeysRatherThanCharacters) {
    struct Case {
        int code;
        const char* name;
    };
    const Case cases[] = {
        {33, "PageUp"},   {34, "PageDown"}, {35, "End"},      {36, "Home"},     {45, "Insert"},
        {96, "Numpad0"},  {97, "Numpad1"},  {105, "Numpad9"}, {106, "Numpad*"}, {107, "Numpad+"},
        {109, "Numpad-"}, {110, "Numpad."}, {111, "Numpad/"}, {48, "0"},        {57, "9"},
        {65, "A"},        {90, "Z"},        {41, "Key41"},    {44, "Key44"},    {47, "Key47"},
        {58, "Key58"},    {64, "Key64"},    {91, "Key91"},    {95, "Key95"},    {108, "Key108"},
        {93, "Key93"},    {186, "Key186"},  {189, "Key189"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(KeyBindingField::key_name(c.code), c.name) << c.code;
}

TEST(KeyBindingField, ModifierKeysAloneAndTextChangeNothing) {
    KeyBindingField field;
    // Ctrl+K is recorded first, so the test can show that the later events leave it in place.
    send(field, key_event(75, true));
    // Modifier-only codes and code 0 stay unhandled even with every modifier held, so they reach
    // whatever holds the field.
    for (int code : {16, 17, 18, 0}) {
        Event key = chord(code, true, true, true);
        field.event(key);
        EXPECT_FALSE(key.handled) << code;
    }
    Event typed = text_event("x");
    field.event(typed);
    EXPECT_FALSE(typed.handled);
    EXPECT_EQ(field.text, "Ctrl+K");
    EXPECT_EQ(field.key_code, 75);
    EXPECT_EQ(field.modifiers, 1);
}

TEST(KeyBindingField, NotifiesOnEveryRecording) {
    KeyBindingField field;
    int changes = 0;
    field.on_change = [&](Widget&) { ++changes; };
    // The same chord twice still notifies twice, because each recording counts as a change even
    // when the value repeats.
    send(field, key_event(75));
    send(field, key_event(75));
    EXPECT_EQ(changes, 2);
}

TEST(KeyBindingField, SelectionAndCopyStillWork) {
    SceneFixture fixture;
    std::string clipboard;
    fixture.scene.clipboard = [&](const std::string& text) { clipboard = text; };
    auto field = fixture.add<KeyBindingField>();
    field->bounds = {10, 10, 200, 36};
    fixture.frame();
    send(*field, key_event(75, true, true));
    // The field's left edge is at x 10, so a click at 15 lands before the first letter. Selection
    // therefore still works on the read-only text.
    fixture.click({15, 28}); // before the first letter
    EXPECT_TRUE(field->focused());
    EXPECT_EQ(field->caret, 0u);
    // Code 0 carries no key; the select_all and copy flags on the input are what the field acts
    // on.
    Event all = key_event(0);
    all.input.select_all = true;
    send(*field, all);
    Event copy = key_event(0);
    copy.input.copy = true;
    send(*field, copy);
    EXPECT_EQ(clipboard, "Ctrl+Shift+K");
    EXPECT_EQ(field->text, "Ctrl+Shift+K");
}
