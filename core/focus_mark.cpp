#include "core/focus_mark.hpp"

#include "core/canvas.hpp"

#include <algorithm>

namespace veyra::ui {

namespace {

constexpr float ring_gap = 2;   // between the shape and the ring
constexpr float ring_width = 2; // a stroke lies inside its rectangle

} // namespace

float focus_mark_reach() {
    return ring_gap + ring_width;
}

void paint_focus_mark(Canvas& canvas, const Theme& theme, FocusShape shape) {
    const float reach = focus_mark_reach();
    const Rect ring{shape.rect.x - reach, shape.rect.y - reach, shape.rect.w + 2 * reach,
                    shape.rect.h + 2 * reach};
    canvas.stroke(ring, theme.accent, ring_width, std::max(shape.radius, 0.0f) + reach);
}

} // namespace veyra::ui
