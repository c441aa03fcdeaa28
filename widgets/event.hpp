#pragma once

#include "core/geometry.hpp"
#include "core/input.hpp"

#include <string>

namespace veyra::ui {

enum class EventType : int {
    press = 0,
    move = 1,
    release = 2,
    wheel = 3,
    key = 4,
    text = 5,
    focus = 6,
    blur = 7,
};

// One event handed to Widget::event. The scene overwrites `input` with the
// frame's input before every handler call; a handler sets `handled` to stop
// the event from bubbling to the ancestors.
struct Event {
    EventType type{};
    Vec2 pos{};
    Input input{};
    int key = 0; // Windows virtual-key code; 0 when only editing shortcuts are carried
    int clicks = 1;
    float wheel = 0;
    std::string text{};
    bool handled = false;
};

} // namespace veyra::ui
