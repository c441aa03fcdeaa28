/*
 * A read-only text field that turns a key press into shortcut text. Text events are dropped, so
 * typing never edits it. A key event other than a lone modifier is recorded. That sets `key_code`,
 * the modifier bits and the text, then places the caret at the end and calls `changed`. All other
 * events go to TextField. `key_name` checks the named table first, then function keys, then
 * letters and digits, then falls back to "Key" and the number.
 */
#include "widgets/key_binding_field.hpp"
#include "core/key_codes.hpp"

#include <map>
#include <string>
#include <string_view>

namespace veyra::ui {

namespace {

constexpr int first_function_key = 112; // F1
constexpr int last_function_key = 135;  // F24

// Code 0 counts here, so key events without a virtual key pass on to TextField instead of being
// recorded.
bool modifier_only(int code) {
    return code == 0 || code == key_shift || code == key_ctrl || code == key_alt;
}

// Virtual-key codes name keys, not characters: only letters and digits share
// their number with ASCII, so every other key is named here.
const std::map<int, std::string_view>& named_keys() {
    static const std::map<int, std::string_view> names{
        {8, "Backspace"}, {13, "Enter"},    {27, "Escape"},   {32, "Space"},    {33, "PageUp"},
        {34, "PageDown"}, {35, "End"},      {36, "Home"},     {37, "Left"},     {38, "Up"},
        {39, "Right"},    {40, "Down"},     {45, "Insert"},   {46, "Delete"},   {96, "Numpad0"},
        {97, "Numpad1"},  {98, "Numpad2"},  {99, "Numpad3"},  {100, "Numpad4"}, {101, "Numpad5"},
        {102, "Numpad6"}, {103, "Numpad7"}, {104, "Numpad8"}, {105, "Numpad9"}, {106, "Numpad*"},
        {107, "Numpad+"}, {109, "Numpad-"}, {110, "Numpad."}, {111, "Numpad/"},
    };
    return names;
}

bool letter_or_digit(int code) {
    return (code >= '0' && code <= '9') || (code >= 'A' && code <= 'Z');
}

// Appended rather than concatenated: GCC 12 warns falsely about
// `const char* + std::string&&` at -O3.
std::string numbered(std::string_view prefix, int number) {
    std::string name(prefix);
    name += std::to_string(number);
    return name;
}

} // namespace

KeyBindingField::KeyBindingField() {
    read_only = true;
    placeholder = "点击后按快捷键";
}

ControlKind KeyBindingField::kind() const {
    return ControlKind::KeyBindingField;
}

const char* KeyBindingField::class_name() const {
    return "KeyBindingField";
}

void KeyBindingField::event(Event& event) {
    if (event.type == EventType::text)
        return;
    if (event.type == EventType::key && !modifier_only(event.key)) {
        record(event);
        event.handled = true;
        return;
    }
    TextField::event(event);
}

std::string KeyBindingField::key_name(int code) {
    const auto& names = named_keys();
    if (const auto found = names.find(code); found != names.end())
        return std::string(found->second);
    if (code >= first_function_key && code <= last_function_key)
        return numbered("F", code - first_function_key + 1);
    if (letter_or_digit(code))
        return std::string(1, static_cast<char>(code));
    // Any other key keeps its number, as in "Key188".
    return numbered("Key", code);
}

void KeyBindingField::record(const Event& event) {
    const Input& input = event.input;
    key_code = event.key;
    // Bits add up: Ctrl with Shift gives 1 + 2 = 3.
    modifiers = (input.alt ? 4 : 0) + (input.shift ? 2 : 0) + (input.ctrl ? 1 : 0);
    // Set directly: a recording is no edit, so no history and no read-only stop.
    text.clear();
    // The prefix order is always Ctrl, Shift, Alt, whatever order the keys were pressed in.
    if (input.ctrl)
        text += "Ctrl+";
    if (input.shift)
        text += "Shift+";
    if (input.alt)
        text += "Alt+";
    text += key_name(event.key);
    // Caret and anchor both go to the end, leaving no selection.
    caret = anchor = text.size();
    ensure_caret();
    changed();
}

} // namespace veyra::ui
