#pragma once

#include <algorithm>

namespace veyra::ui {

// A point or a size in logical pixels.
struct Vec2 {
    float x = 0;
    float y = 0;
};

// x, y is the top-left corner; nothing is enforced here, the canvas validates.
// The two tests are inline: every hit test of every control runs them.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    // Half-open: left and top edges inside, right and bottom edges outside.
    bool contains(Vec2 p) const { return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h; }

    // Sizes that do not come out positive (NaN included) become 0. The calls
    // are parenthesised against the min and max macros of <windows.h>.
    Rect intersect(Rect other) const {
        const float left = (std::max)(x, other.x);
        const float top = (std::max)(y, other.y);
        const float width = (std::min)(x + w, other.x + other.w) - left;
        const float height = (std::min)(y + h, other.y + other.h) - top;
        return {left, top, width > 0 ? width : 0, height > 0 ? height : 0};
    }
};

} // namespace veyra::ui
