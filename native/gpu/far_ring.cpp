#include "native/gpu/far_ring.hpp"

#include "native/gpu/double_double.hpp"

#include <algorithm>
#include <cmath>
#include <numbers>

namespace veyra::ui::detail {
namespace {

exact absolute(exact a) {
    return a.hi < 0 ? negate(a) : a;
}

// from - (origin + half) along one axis, exactly.
exact offset_from_centre(double from, float origin, float size) {
    return add(two_sum(from, -double(origin)), {-0.5 * double(size), 0});
}

} // namespace

bool is_far_ring(const float* rect) {
    const double half_w = 0.5 * double(rect[2]);
    const double half_h = 0.5 * double(rect[3]);
    const double centre_x = double(rect[0]) + half_w;
    const double centre_y = double(rect[1]) + half_h;
    // NaN compares false and keeps a broken ring on the plain path.
    return std::fabs(centre_x) > far_reach || std::fabs(centre_y) > far_reach ||
           std::min(half_w, half_h) > far_reach;
}

bool view_ring(const float* c, const logical_area& area, double margin, ring_view& view) {
    const double thickness = c[10];
    const double amount = c[11];
    const double start = c[12];
    const double origin_x = std::floor(0.5 * (area.left + area.right));
    const double origin_y = std::floor(0.5 * (area.top + area.bottom));

    // The band's middle radius, min(w, h) / 2 - thickness / 2 - 1, exactly.
    const double half_side = 0.5 * std::min(double(c[3]), double(c[4]));
    const exact radius = add(two_sum(half_side, -0.5 * thickness), {-1, 0});

    const exact ex = offset_from_centre(origin_x, c[1], c[3]);
    const exact ey = offset_from_centre(origin_y, c[2], c[4]);
    // |e| - radius = (big - radius) + small^2 / (|e| + big): no huge squares
    // cancel, so the band stays exact where the view looks along an axis.
    const bool x_larger = std::fabs(ex.hi) >= std::fabs(ey.hi);
    const exact big = absolute(x_larger ? ex : ey);
    const exact small = x_larger ? ey : ex;
    const double reach = std::hypot(ex.hi, ey.hi);
    const exact offset = add(add(big, negate(radius)),
                             divide(multiply(small, small), reach + big.hi));

    const double half_diagonal =
        0.5 * std::hypot(area.right - area.left, area.bottom - area.top);
    if (!(std::fabs(offset.hi) - 0.5 * thickness <= half_diagonal + margin)) {
        return false;
    }
    view.origin[0] = static_cast<float>(origin_x);
    view.origin[1] = static_cast<float>(origin_y);
    view.offset = static_cast<float>(offset.hi);
    // The origin is at least the band's middle radius less the view's reach
    // from the centre, which is far for a ring that needs a view.
    const double safe_reach = std::max(reach, 1.0);
    view.reach = static_cast<float>(safe_reach);
    view.normal[0] = static_cast<float>(ex.hi / safe_reach);
    view.normal[1] = static_cast<float>(ey.hi / safe_reach);

    // Arcs: turns clockwise from the top, as the plain path measures them.
    constexpr double turn = 2 * std::numbers::pi;
    const double turns = std::atan2(ex.hi, -ey.hi) / turn - start;
    const double past_start = turns - std::floor(turns);
    const double arc[4] = {past_start, past_start - amount, past_start - 1,
                           past_start - 1 - amount};
    for (int i = 0; i < 4; ++i) {
        view.arc[i] = static_cast<float>(arc[i]);
    }
    const double ends[2] = {start, start + amount};
    for (int i = 0; i < 2; ++i) {
        view.caps[2 * i] = static_cast<float>(radius.hi * std::sin(turn * ends[i]) - ex.hi);
        view.caps[2 * i + 1] = static_cast<float>(-radius.hi * std::cos(turn * ends[i]) - ey.hi);
    }
    return true;
}

} // namespace veyra::ui::detail
