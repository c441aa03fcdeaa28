/*
 * Out-of-line bodies of Rect's half-open point test and its intersection.
 */
#include "core/geometry.hpp"

#include <algorithm>

namespace veyra::ui {

bool Rect::contains(Vec2 p) const {
    return p.x >= x && p.y >= y && p.x < x + w && p.y < y + h;
}

Rect Rect::intersect(Rect other) const {
    const float left = std::max(x, other.x);
    const float top = std::max(y, other.y);
    const float width = std::min(x + w, other.x + other.w) - left;
    const float height = std::min(y + h, other.y + other.h) - top;
    // Disjoint rectangles give a zero size at the later corner: {0,0,10,10} with {20,0,5,5} gives
    // {20,0,0,5}.
    return {left, top, width > 0 ? width : 0, height > 0 ? height : 0};
}

} // namespace veyra::ui
