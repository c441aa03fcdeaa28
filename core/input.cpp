// The one reading of a key press: which flag it sets and which edit command it
// is. The window and programs that script their input both go through it.
#include "core/input.hpp"

namespace veyra::ui {

namespace {

struct KeyFlag {
    int key;
    bool Input::*flag;
};

// Windows virtual-key codes of the keys that set one flag for the frame.
constexpr KeyFlag key_flags[] = {
    {8, &Input::backspace},   {9, &Input::tab},        {13, &Input::enter},
    {27, &Input::escape},     {32, &Input::space},     {33, &Input::page_up},
    {34, &Input::page_down},  {35, &Input::end},       {36, &Input::home},
    {37, &Input::arrow_left}, {38, &Input::arrow_up},  {39, &Input::arrow_right},
    {40, &Input::arrow_down}, {46, &Input::delete_key}};

constexpr int key_insert = 45;
constexpr int key_delete = 46;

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
    case 'A':
        input.select_all = chord;
        return false;
    case 'C':
        input.copy = chord;
        return false;
    case 'V':
        return chord;
    case 'X':
        input.cut = chord;
        return false;
    case 'Y':
        input.redo = chord;
        return false;
    case 'Z':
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
