// The one reading of a key press: which flag it sets and which edit command it
// is. The window and programs that script their input both go through it.
#include "core/input.hpp"

namespace veyra::ui {

namespace {

// The keys that set one flag for the frame.
constexpr KeyFlag key_flags[] = {
    {key_backspace, &Input::backspace}, {key_tab, &Input::tab},
    {key_enter, &Input::enter},         {key_escape, &Input::escape},
    {key_space, &Input::space},         {key_page_up, &Input::page_up},
    {key_page_down, &Input::page_down}, {key_end, &Input::end},
    {key_home, &Input::home},           {key_left, &Input::arrow_left},
    {key_up, &Input::arrow_up},         {key_right, &Input::arrow_right},
    {key_down, &Input::arrow_down},     {key_delete, &Input::delete_key}};

// The edit keys of every Windows edit control do what the Ctrl chords do:
// Shift+Delete cuts (and does not delete), Ctrl+Insert copies, Shift+Insert
// pastes. Returns whether the key was one of them; `pastes` says if it pastes.
bool edit_key(Input& input, int key, Modifiers held, bool& pastes) {
    const bool shift_alone = held.shift && !held.ctrl && !held.alt;
    if (key == key_delete && shift_alone)
        input.cut = true;
    else if (key == key_insert && is_chord(held) && !held.shift)
        input.copy = true;
    else if (key == key_insert && shift_alone)
        pastes = true;
    else
        return false;
    return true;
}

// Letter shortcuts assign rather than set, so a plain letter after its
// shortcut in the same frame clears it.
bool letter_shortcut(Input& input, int key, bool chord, bool shift) {
    switch (key) {
    case key_a:
        input.select_all = chord;
        return false;
    case key_c:
        input.copy = chord;
        return false;
    case key_v:
        return chord;
    case key_x:
        input.cut = chord;
        return false;
    case key_y:
        input.redo = chord;
        return false;
    case key_z:
        input.undo = chord && !shift;
        input.redo = chord && shift;
        return false;
    default:
        return false;
    }
}

} // namespace

bool record_key(Input& input, int virtual_key, Modifiers held) {
    input.key = virtual_key;
    input.ctrl = held.ctrl;
    input.shift = held.shift;
    input.alt = held.alt;
    input.chord = is_chord(held);
    bool pastes = false;
    if (edit_key(input, virtual_key, held, pastes))
        return pastes;
    for (const KeyFlag& entry : key_flags) {
        if (entry.key == virtual_key) {
            input.*entry.flag = true;
            return false;
        }
    }
    return letter_shortcut(input, virtual_key, input.chord, held.shift);
}

} // namespace veyra::ui
