// Which queued message still fits the frame. The Input record holds one key
// press, one edge per button and the pointer's last position, and the scene
// routes the pointer before keys and keys before text; a message that would
// overwrite or reorder what the frame holds waits for the next frame, and so
// does typing that the frame's click could still make a text field's, so a
// burst of input faster than frames arrives as if typed slowly.
#include "native/window_impl.hpp"

namespace veyra::ui {

namespace {

bool is_modifier(WPARAM key) {
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU ||
           (key >= VK_LSHIFT && key <= VK_RMENU);
}

// Whether the key's character would be typed: control characters and
// chords with Ctrl type nothing.
bool types(WPARAM key, bool ctrl) {
    return !ctrl && MapVirtualKeyW(static_cast<UINT>(key), MAPVK_VK_TO_CHAR) >= 0x20;
}

bool is_key_message(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP;
}

} // namespace

bool Window::Impl::takes(const MSG& message) const {
    const bool key_taken = input.key != 0;
    const bool text_taken = !input.text.empty() || !input.paste.empty();
    const bool primary_changed = input.pressed || input.released;
    const bool secondary_changed = input.secondary_pressed || input.secondary_released;
    const bool button_changed = primary_changed || secondary_changed;
    // The click may focus a text field, and the program turns text entry on
    // only after the frame: typing behind it waits, or its characters would
    // meet text entry still off.
    const bool typing_waits_for_click = button_changed && !text_enabled;

    // A held modifier's repeats carry nothing new: they share its frame, so
    // that holding one does not queue a frame per repeat.
    const bool key_down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    if (key_down && is_modifier(message.wParam) && input.key == static_cast<int>(message.wParam) &&
        !button_changed)
        return true;
    // A chord keeps the modifiers it was pressed with, and a click the
    // modifiers it was made with.
    if (is_key_message(message.message) && is_modifier(message.wParam) &&
        (key_taken || button_changed))
        return false;
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // One key per frame; text typed before it would be routed after it.
        return !key_taken && !text_taken &&
               !(typing_waits_for_click && types(message.wParam, input.ctrl));
    case WM_CHAR:
        return !(typing_waits_for_click && message.wParam >= 0x20);
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        // A press and its release may share a frame, a second press may not.
        const bool press = message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN;
        const bool changed =
            message.message == WM_LBUTTONDOWN || message.message == WM_LBUTTONUP
                ? primary_changed
                : secondary_changed;
        // The pointer is routed before keys and text, so a click after them
        // would move the focus under them; after moves it would hide the
        // drag's last position.
        return !(press && changed) && !key_taken && !text_taken && !pointer_moved;
    }
    case WM_MOUSEMOVE: {
        // A press or a wheel turn lands where it happened.
        const Vec2 to = pointer_at(message.lParam);
        const bool moves = to.x != input.pointer.x || to.y != input.pointer.y;
        return !moves || (!button_changed && input.wheel == 0);
    }
    default:
        return true;
    }
}

} // namespace veyra::ui
