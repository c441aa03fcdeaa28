// Which queued message still fits the frame. The Input record holds one key
// press, one edge per button, one wheel sum and the pointer's last position,
// and a frame handles what it holds in an order of its own: the scene routes
// the pointer, then the wheel, then keys, then text, while immediate-mode
// controls read it all at once, each in its turn. A message that would
// overwrite what the frame holds, or be handled before something made ahead
// of it, waits for the next frame, so a burst of input faster than frames
// arrives as if made slowly. What changes nothing on its own shares a frame:
// moves with no button change between them, turns of the wheel one way, and
// a modifier's press before the key it modifies; so a program far behind its
// input catches up in about a frame per click, chord or wheel run.
#include "native/window_impl.hpp"

namespace veyra::ui {

namespace {

bool is_modifier(WPARAM key) {
    return key == VK_SHIFT || key == VK_CONTROL || key == VK_MENU ||
           (key >= VK_LSHIFT && key <= VK_RMENU);
}

bool is_key_message(UINT message) {
    return message == WM_KEYDOWN || message == WM_KEYUP || message == WM_SYSKEYDOWN ||
           message == WM_SYSKEYUP;
}

bool is_primary_button(UINT message) {
    return message == WM_LBUTTONDOWN || message == WM_LBUTTONUP;
}

} // namespace

bool Window::Impl::moves_pointer(const MSG& message) const {
    return !detail::same(pointer_at(message.lParam), input.pointer) ||
           !detail::same(client_size_at(message.time), input.client_size);
}

bool Window::Impl::takes(const MSG& message) const {
    // A modifier's own press acts on nothing; the key it modifies may take its
    // place, with the modifiers held then.
    const bool key_taken = input.key != 0 && !is_modifier(static_cast<WPARAM>(input.key));
    const bool text_taken = !input.text.empty() || !input.paste.empty();
    const bool primary_changed = input.pressed || input.released;
    const bool secondary_changed = input.secondary_pressed || input.secondary_released;
    const bool button_changed = primary_changed || secondary_changed;
    const bool wheel_turned = input.wheel != 0;

    // A held modifier's repeats carry nothing new: they share its frame, so
    // that holding one does not queue a frame per repeat.
    const bool key_down = message.message == WM_KEYDOWN || message.message == WM_SYSKEYDOWN;
    if (key_down && is_modifier(message.wParam) && input.key == static_cast<int>(message.wParam) &&
        !button_changed)
        return true;
    // A chord keeps the modifiers it was pressed with, and a click or a wheel
    // turn the modifiers it was made with.
    if (is_key_message(message.message) && is_modifier(message.wParam) &&
        (key_taken || button_changed || wheel_turned))
        return false;
    switch (message.message) {
    case WM_KEYDOWN:
    case WM_SYSKEYDOWN:
        // One key per frame; text typed before it would be handled after it.
        // A click may move the focus, and a control may read its keys before
        // the click reaches the control clicked: keys after a click, like keys
        // after a wheel turn, wait for the next frame.
        return !key_taken && !text_taken && !button_changed && !wheel_turned;
    case WM_CHAR:
    case WM_IME_CHAR:
    case WM_IME_COMPOSITION: // may carry the input method's result text
        return !button_changed && !wheel_turned;
    case WM_MOUSEWHEEL: {
        // The wheel is handled after buttons and before keys and text. Turns
        // one way add up; a turn back waits, or a view that the first turns
        // stopped at its end would move by the sum of both.
        const auto turn = static_cast<short>(HIWORD(message.wParam));
        const bool turns_back = (turn > 0 && input.wheel < 0) || (turn < 0 && input.wheel > 0);
        return !button_changed && !key_taken && !text_taken && !turns_back;
    }
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
    case WM_LBUTTONUP:
    case WM_RBUTTONUP: {
        // A press and its release may share a frame, at one place; a second
        // press may not, nor the other button.
        const bool press = message.message == WM_LBUTTONDOWN || message.message == WM_RBUTTONDOWN;
        const bool primary = is_primary_button(message.message);
        const bool same_changed = primary ? primary_changed : secondary_changed;
        const bool other_changed = primary ? secondary_changed : primary_changed;
        // Elsewhere also in a window of another size: the same spot of the
        // client area then shows another place of a scaled design.
        const bool elsewhere = moves_pointer(message);
        // The pointer is routed before the wheel, keys and text, so a click
        // after them would move the focus or the view under them. After the
        // moves of a drag a release would hide the drag's last position, but
        // moves with no button held only bring the pointer where the press
        // lands (moves after a press wait, so the frame's moves came before).
        const bool moves_were_hover = press ? !input.down && !elsewhere : same_changed;
        return !(press && same_changed) && !other_changed && !(same_changed && elsewhere) &&
               !key_taken && !text_taken && !wheel_turned && (!pointer_moved || moves_were_hover);
    }
    case WM_MOUSEMOVE:
        // A press or a wheel turn lands where it happened, and keys and text
        // meet the pointer where it was when they were made.
        return !moves_pointer(message) ||
               (!button_changed && !wheel_turned && !key_taken && !text_taken);
    default:
        return true;
    }
}

} // namespace veyra::ui
