#pragma once

#include "core/geometry.hpp"
#include "core/key_codes.hpp"

#include <string>

namespace veyra::ui {

// One frame's snapshot of pointer, buttons, keys and text. Edge flags hold for
// exactly one frame; pointer and down carry over.
struct Input {
    Vec2 pointer{-1, -1};
    // The window's client size, in the pointer's units, when the pointer's
    // last message was made: a program that scales a fixed design to the
    // window scales the pointer with it, so that a click lands where it was
    // made even when the window changed size before the frame took it.
    Vec2 client_size{0, 0};
    bool down = false;
    bool pressed = false;
    bool released = false;
    bool backspace = false;
    bool delete_key = false;
    bool arrow_left = false;
    bool arrow_right = false;
    bool home = false;
    bool end = false;
    bool enter = false;
    bool escape = false;
    bool tab = false;
    bool shift = false;
    bool ctrl = false;
    bool select_all = false;
    bool arrow_up = false;
    bool arrow_down = false;
    bool page_up = false;
    bool page_down = false;
    bool space = false;
    bool alt = false;
    // Ctrl without Alt at the last key press: the key is a shortcut, not typed
    // (Windows reports AltGr as Ctrl+Alt). Word moves and word erases read it.
    bool chord = false;
    bool copy = false;
    bool cut = false;
    bool undo = false;
    bool redo = false;
    bool secondary_pressed = false;
    bool secondary_released = false;
    bool focus_lost = false;
    int key = 0;       // Windows virtual-key code of the last key press
    float wheel = 0;   // notches, positive away from the user
    std::string text;  // typed UTF-8, control characters excluded
    std::string paste; // clipboard text pasted with Ctrl+V
};

// The modifiers held at a key press.
struct Modifiers {
    bool ctrl = false;
    bool shift = false;
    bool alt = false;
};

constexpr bool is_chord(Modifiers held) {
    return held.ctrl && !held.alt;
}

// Records one key press (a Windows virtual-key code) as the window reports it:
// the code, the modifiers, whether Ctrl makes it a chord, and the key flag or
// edit command it stands for. Shift+Delete is the cut command and no Delete,
// Ctrl+Insert copies. Returns true when the key pastes (Ctrl+V, Shift+Insert):
// the clipboard's text then belongs in `paste`.
bool record_key(Input& input, int virtual_key, Modifiers held);

// A key code and the flag its press sets for the frame.
struct KeyFlag {
    int key;
    bool Input::*flag;
};

} // namespace veyra::ui
