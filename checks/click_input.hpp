#pragma once

// The two frames of a scripted click, as the check programs hand them to a
// frame: the press with the button going down, then the release.

#include "core/geometry.hpp"
#include "core/input.hpp"

namespace checks {

inline veyra::ui::Input pressed_at(veyra::ui::Vec2 point) {
    veyra::ui::Input input;
    input.pointer = point;
    input.down = true;
    input.pressed = true;
    return input;
}

inline veyra::ui::Input released_at(veyra::ui::Vec2 point) {
    veyra::ui::Input input;
    input.pointer = point;
    input.released = true;
    return input;
}

} // namespace checks
