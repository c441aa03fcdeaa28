#pragma once

// Test helpers that feed a window the messages Windows would send it.

#include "native/window.hpp"

#include <windows.h>

#include <chrono>
#include <functional>
#include <thread>

namespace veyra::ui::testing {

inline HWND handle(Window& window) {
    return static_cast<HWND>(window.native_handle());
}

inline LPARAM point(int x, int y) {
    return MAKELPARAM(x, y);
}

// Posts one message and runs the frame that picks it up.
inline const Input& post_and_poll(Window& window, UINT message, WPARAM wparam = 0,
                                  LPARAM lparam = 0) {
    PostMessageW(handle(window), message, wparam, lparam);
    window.poll();
    return window.input();
}

// Pretends Ctrl, Shift (and Alt) are held for the key-state queries of this thread.
inline void hold_modifiers(bool ctrl, bool shift, bool alt = false) {
    BYTE keys[256]{};
    GetKeyboardState(keys);
    keys[VK_CONTROL] = keys[VK_LCONTROL] = ctrl ? 0x80 : 0;
    keys[VK_SHIFT] = keys[VK_LSHIFT] = shift ? 0x80 : 0;
    keys[VK_MENU] = keys[VK_LMENU] = alt ? 0x80 : 0;
    SetKeyboardState(keys);
}

// Polls frames until one satisfies the condition; false after the time limit.
inline bool poll_until(Window& window, const std::function<bool(const Input&)>& condition,
                       std::chrono::milliseconds limit = std::chrono::seconds(10)) {
    const auto deadline = std::chrono::steady_clock::now() + limit;
    while (std::chrono::steady_clock::now() < deadline) {
        window.poll();
        if (condition(window.input()))
            return true;
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return false;
}

} // namespace veyra::ui::testing
