#include "native/gpu/visible_line.hpp"

#include "native/gpu/double_double.hpp"

#include <cmath>

namespace veyra::ui::detail {
namespace {

// Where the segment crosses one side of the area: the parameter along it, the side's
// coordinate and whether that side is an x (vertical) one.
struct crossing {
    double t;
    double side;
    bool vertical;
};

// The part of the segment's parameter range 0 .. 1 that the area's sides keep.
struct parameter_range {
    crossing enter{0, 0, false};
    crossing leave{1, 0, false};

    // Keeps the t where from + rate x t lies on the inner side of `side`:
    // above it for a lower side, below it for an upper one.
    bool keep(double from, double rate, double side, bool lower, bool vertical) {
        const double sign = lower ? -1 : 1;
        const double p = sign * rate;
        if (p == 0) {
            return sign * (side - from) >= 0;
        }
        const double t = (side - from) / rate;
        if (p < 0 && t > enter.t) {
            enter = {t, side, vertical};
        }
        if (p > 0 && t < leave.t) {
            leave = {t, side, vertical};
        }
        return enter.t <= leave.t;
    }
};

// The point where the segment meets a side: that side's coordinate exactly,
// the other from the line's slope in double-double, since both endpoints may
// lie far from the side.
void point_on_side(const float* s, const crossing& at, double& x, double& y) {
    const int along = at.vertical ? 0 : 1;
    const int other = 1 - along;
    const exact from_start = two_sum(at.side, -double(s[along]));
    const exact moved = divide(multiply(from_start, {double(s[2 + other]), 0}), s[2 + along]);
    const double crossed = add(moved, {double(s[other]), 0}).hi;
    x = at.vertical ? at.side : crossed;
    y = at.vertical ? crossed : at.side;
}

} // namespace

bool cut_segment(const float* segment, const logical_area& area, double margin, float* cut) {
    for (int i = 0; i < 4; ++i) {
        cut[i] = segment[i];
    }
    const bool regular = std::isfinite(segment[0]) && std::isfinite(segment[1]) &&
                         std::isfinite(segment[2]) && std::isfinite(segment[3]) &&
                         std::isfinite(margin);
    // Anything else draws as it always did.
    if (!regular) {
        return true;
    }
    const double x = segment[0];
    const double y = segment[1];
    const double dx = segment[2];
    const double dy = segment[3];
    if (area.holds(x, y, far_reach) && area.holds(x + dx, y + dy, far_reach)) {
        return true;
    }
    parameter_range range;
    if (!range.keep(x, dx, area.left - margin, true, true) ||
        !range.keep(x, dx, area.right + margin, false, true) ||
        !range.keep(y, dy, area.top - margin, true, false) ||
        !range.keep(y, dy, area.bottom + margin, false, false)) {
        return false;
    }
    double start_x = x;
    double start_y = y;
    double end_x = x + dx;
    double end_y = y + dy;
    if (range.enter.t > 0) {
        point_on_side(segment, range.enter, start_x, start_y);
    }
    if (range.leave.t < 1) {
        point_on_side(segment, range.leave, end_x, end_y);
    }
    cut[0] = static_cast<float>(start_x);
    cut[1] = static_cast<float>(start_y);
    cut[2] = static_cast<float>(end_x - double(cut[0]));
    cut[3] = static_cast<float>(end_y - double(cut[1]));
    return true;
}

} // namespace veyra::ui::detail
