#pragma once

#include "native/gpu/visible_rect.hpp"

namespace veyra::ui::detail {

// A ring whose centre or radius is too large for single precision, seen from
// a point near the pixels drawn: the programs evaluate the band relative to
// that point, where every number they need is small or needs no precision.
struct ring_view {
    float origin[2]; // a point near the visible area, in logical units
    float offset;    // its distance from the centre less the band's middle radius
    float reach;     // its distance from the centre
    float normal[2]; // the unit direction from the centre to it
    float arc[4];    // its angle past the arc's start in turns, less 0, amount, 1 and 1 + amount
    float caps[4];   // the two cap centres, less the origin
};

// Whether a ring command with this rectangle needs a ring_view.
bool is_far_ring(const float* rect);

// The view of ring command c (rectangle at c + 1, thickness c[10], amount
// c[11], start c[12]) from the middle of `area`; false when no part of its
// band comes within `margin` of the area.
bool view_ring(const float* c, const logical_area& area, double margin, ring_view& view);

} // namespace veyra::ui::detail
