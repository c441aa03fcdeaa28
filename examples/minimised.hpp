#pragma once

#include "native/window.hpp"

#include <chrono>
#include <thread>

// True, after a short wait, while the window has no client area: minimised
// there is nothing to draw, and polling at once again would spin a core
// until the window is restored.
inline bool waited_while_minimised(const veyra::ui::Window& window) {
    if (window.width() >= 1 && window.height() >= 1)
        return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(20));
    return true;
}
