// The message procedure: turns Windows messages into the frame's Input.
#include "core/utf8.hpp"
#include "native/wide.hpp"
#include "native/window_impl.hpp"

namespace veyra::ui {

namespace {

// WM_MOUSEWHEEL reports its delta in multiples of 120 per notch, so dividing gives notches. For
// example, a delta of -240 adds -2.0 to input.wheel, and a finer wheel's delta of 40 adds one
// third.
constexpr float wheel_notch = 120.0f;
// WM_GETMINMAXINFO below raises the largest size the user can drag the window to, to 32768 pixels
// per side, in place of the system's default limit.
constexpr int max_track_size = 32768;
// Cap on client_sizes: resized drops the oldest entry when the cap is reached. A message older
// than every kept entry is then given the oldest kept size.
constexpr std::size_t kept_client_sizes = 16;

// GetKeyState sets the high bit of its SHORT while a key is down, so a negative value means held.
// It gives the state as of the message being handled, not the state of the keyboard at this
// moment.
bool held(int virtual_key) {
    return GetKeyState(virtual_key) < 0;
}

// The Alt chords that the system acts on: Alt+F4 closes, Alt+Space opens
// the system menu.
bool reserved_for_system(WPARAM key) {
    // Only these two chords go on to DefWindowProcW from WM_SYSKEYDOWN. Every other Alt chord is
    // kept as a key for the frame.
    return held(VK_MENU) && (key == VK_F4 || key == VK_SPACE);
}

// Alt is read through VK_MENU, which covers either Alt key.
Modifiers held_modifiers() {
    return {held(VK_CONTROL), held(VK_SHIFT), held(VK_MENU)};
}

} // namespace

// Ties each HWND to its Impl. The Impl pointer arrives as the creation parameter and becomes
// reachable at WM_NCCREATE, where it is stored in GWLP_USERDATA for every later message.
LRESULT CALLBACK Window::Impl::procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
    if (message == WM_NCCREATE) {
        const auto* create = reinterpret_cast<const CREATESTRUCTW*>(lparam);
        auto* impl = static_cast<Impl*>(create->lpCreateParams);
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(impl));
        // Set here, not after window creation returns, so that handle can already use hwnd for the
        // messages sent while the window is being created.
        impl->hwnd = hwnd;
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
    // A message that arrives before WM_NCCREATE finds no pointer yet and gets the default
    // handling.
    auto* impl = reinterpret_cast<Impl*>(GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (!impl)
        return DefWindowProcW(hwnd, message, wparam, lparam);
    return impl->handle(message, wparam, lparam);
}

// The coordinates are signed 16-bit values, so the cast through short keeps the negative positions
// a captured pointer reports left of or above the client area. For example, x = -6 px at a scale
// of 1.5 gives -4 logical units.
Vec2 Window::Impl::pointer_at(LPARAM lparam) const {
    const auto x = static_cast<short>(LOWORD(lparam));
    const auto y = static_cast<short>(HIWORD(lparam));
    return {static_cast<float>(x) / dpi_scale, static_cast<float>(y) / dpi_scale};
}

// Pairs the pointer with the client size the window had when the message was posted. A click
// queued before a resize is then read against the size it was made in, not the newer one.
void Window::Impl::take_pointer(LPARAM lparam) {
    input.pointer = pointer_at(lparam);
    input.client_size = client_size_at(GetMessageTime());
    pointer_message = true;
}

// GetClientRect gives physical pixels, and dividing by dpi_scale gives logical units. For example,
// a client 1500 px wide at scale 1.5 is 1000 units wide.
Vec2 Window::Impl::client_size_now() const {
    RECT client{};
    GetClientRect(hwnd, &client);
    return {static_cast<float>(client.right - client.left) / dpi_scale,
            static_cast<float>(client.bottom - client.top) / dpi_scale};
}

// Walks from the newest entry to the oldest and returns the first one that started strictly before
// the given time. With entries {1000: 800x600} and {2000: 1000x600}, time 2000 gives a difference
// of 0, which is not greater than 0, so the result is 800x600. Time 2500 gives 1000x600.
Vec2 Window::Impl::client_size_at(DWORD time) const {
    if (client_sizes.empty())
        return client_size_now();
    for (auto size = client_sizes.rbegin(); size != client_sizes.rend(); ++size) {
        // Ticks wrap around: the difference tells which came first.
        if (static_cast<LONG>(time - size->since) > 0)
            return size->size;
    }
    // The time is older than every kept entry, so the oldest size known is used.
    return client_sizes.front().size;
}

// A WM_SIZE that leaves the logical size unchanged adds no entry. This keeps the capped history
// for real changes.
void Window::Impl::resized() {
    const Vec2 size = client_size_now();
    if (!client_sizes.empty() && detail::same(client_sizes.back().size, size))
        return;
    if (client_sizes.size() == kept_client_sizes)
        client_sizes.erase(client_sizes.begin());
    client_sizes.push_back({GetTickCount(), size});
}

// Re-read from the key state, not toggled, so the flags match the keys held at this message's time
// even if an earlier key-up was missed.
void Window::Impl::refresh_modifiers() {
    input.ctrl = held(VK_CONTROL);
    input.shift = held(VK_SHIFT);
}

LRESULT Window::Impl::handle(UINT message, WPARAM wparam, LPARAM lparam) {
    switch (message) {
    // Focus leaving while the button is held ends the press as a release, so no control stays
    // pressed. A pending high surrogate is dropped so that it cannot pair with a low half typed
    // after focus returns.
    case WM_KILLFOCUS:
        input.down = false;
        input.released = true;
        input.focus_lost = true;
        high_surrogate = 0;
        return 0;
    case WM_CLOSE:
        open = false;
        return 0;
    // A nonzero result reports the background as erased, so the system does not fill it with the
    // class brush.
    case WM_ERASEBKGND:
        return 1;
    case WM_GETMINMAXINFO: {
        auto* info = reinterpret_cast<MINMAXINFO*>(lparam);
        info->ptMaxTrackSize = {max_track_size, max_track_size};
        return 0;
    }
    case WM_KEYDOWN:
        key_down(wparam);
        return 0;
    case WM_KEYUP:
        refresh_modifiers();
        return 0;
    case WM_SYSKEYDOWN:
        // Alt chords and F10 are keys like any other, but the system keeps
        // Alt+F4 and Alt+Space.
        if (reserved_for_system(wparam))
            return DefWindowProcW(hwnd, message, wparam, lparam);
        key_down(wparam);
        return 0;
    case WM_SYSKEYUP:
        // Not passed on: releasing Alt or F10 would enter the menu mode,
        // which takes the keys that follow.
        refresh_modifiers();
        return 0;
    case WM_SYSCHAR:
        // Alt+Space opens the system menu; other Alt characters would only
        // look for a menu mnemonic and beep.
        if (wparam == L' ')
            return DefWindowProcW(hwnd, message, wparam, lparam);
        return 0;
    case WM_CHAR:
        // A chord's character is not typed.
        if (text_enabled && !is_chord(held_modifiers()))
            character(static_cast<wchar_t>(wparam));
        return 0;
    case WM_IME_CHAR:
        // Taken here rather than reposted as WM_CHAR behind later messages.
        if (text_enabled)
            character(static_cast<wchar_t>(wparam));
        return 0;
    case WM_MOUSEMOVE: {
        const Vec2 before = input.pointer;
        const Vec2 size_before = input.client_size;
        take_pointer(lparam);
        pointer_moved = pointer_moved || !detail::same(before, input.pointer) ||
                        !detail::same(size_before, input.client_size);
        return 0;
    }
    // Capture makes the button-up arrive even when the pointer is released outside the window.
    case WM_LBUTTONDOWN:
        take_pointer(lparam);
        input.down = true;
        input.pressed = true;
        SetCapture(hwnd);
        return 0;
    case WM_LBUTTONUP:
        take_pointer(lparam);
        input.down = false;
        input.released = true;
        ReleaseCapture();
        return 0;
    // The right button takes no capture and keeps no held state; only its press and release edges
    // are recorded.
    case WM_RBUTTONDOWN:
        take_pointer(lparam);
        input.secondary_pressed = true;
        return 0;
    case WM_RBUTTONUP:
        take_pointer(lparam);
        input.secondary_released = true;
        return 0;
    case WM_SIZE:
        resized();
        return 0;
    case WM_MOUSEWHEEL:
        // HIWORD is cast through short because a turn towards the user gives a negative delta.
        input.wheel += static_cast<float>(static_cast<short>(HIWORD(wparam))) / wheel_notch;
        return 0;
    // Another window taking the capture while the button is down counts as a release. When
    // ReleaseCapture in WM_LBUTTONUP sends this message, down is already false, so no second
    // release is recorded.
    case WM_CAPTURECHANGED:
        if (input.down) {
            input.down = false;
            input.released = true;
        }
        return 0;
    case WM_DPICHANGED: {
        // HIWORD of wparam is the new vertical DPI, and 96 is scale 1. For example, 144 gives 1.5.
        dpi_scale = static_cast<float>(HIWORD(wparam)) / 96.0f;
        const auto* suggested = reinterpret_cast<const RECT*>(lparam);
        SetWindowPos(hwnd, nullptr, suggested->left, suggested->top,
                     suggested->right - suggested->left, suggested->bottom - suggested->top,
                     SWP_NOACTIVATE | SWP_NOZORDER);
        resized(); // the size in logical units changes with the scale alone, too
        return 0;
    }
    default:
        return DefWindowProcW(hwnd, message, wparam, lparam);
    }
}

// When record_key reports the key as a paste, the clipboard text is added to the frame.
void Window::Impl::key_down(WPARAM key) {
    if (record_key(input, static_cast<int>(key), held_modifiers()))
        paste();
}

// Appends, not assigns, so several pastes within one frame are all kept.
void Window::Impl::paste() {
    if (text_enabled)
        input.paste += detail::clipboard(hwnd);
}

// Converts UTF-16 units to UTF-8, holding a high half until its low half arrives. For example,
// D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x1F600.
void Window::Impl::character(wchar_t unit) {
    // A second high half replaces a waiting one, so an unpaired high half is lost.
    if (unit >= 0xD800 && unit <= 0xDBFF) {
        high_surrogate = unit;
        return;
    }
    // A low half with no high half waiting is dropped.
    if (unit >= 0xDC00 && unit <= 0xDFFF) {
        if (high_surrogate) {
            const char32_t code = 0x10000 +
                                  ((static_cast<char32_t>(high_surrogate) - 0xD800) << 10) +
                                  (static_cast<char32_t>(unit) - 0xDC00);
            detail::append_utf8(input.text, code);
        }
        high_surrogate = 0;
        return;
    }
    high_surrogate = 0;
    // C0 control units, such as backspace, tab and carriage return, and DEL are not text. Those
    // keys reach the frame through key_down instead.
    if (unit < 0x20 || unit == 0x7F)
        return;
    detail::append_utf8(input.text, static_cast<char32_t>(unit));
}

} // namespace veyra::ui
