/*
 * Clamps a rectangle command, one axis at a time in double precision, to an area widened by a
 * margin. An axis that needs no cut keeps its original float values bit for bit. A rectangle that
 * is not finite or has a negative size is copied unchanged and reported as drawable.
 */
#include "native/gpu/visible_rect.hpp"

#include <cmath>

namespace veyra::ui::detail {
namespace {

// One axis: origin and size, clamped to low .. high. False when empty.
bool clamp_axis(float origin, float size, double low, double high, float& new_origin,
                float& new_size) {
    new_origin = origin;
    new_size = size;
    double start = origin;
    double end = start + size;
    // Example: origin -100000, size 200000, bounds -20 .. 820. Both ends are cut, giving origin
    // -20 and size 840.
    const bool cut_start = start < low;
    const bool cut_end = end > high;
    if (cut_start) {
        start = low;
    }
    if (cut_end) {
        end = high;
    }
    // Only an inverted range counts as empty. If end equals start, the result has zero size and is
    // kept.
    if (end < start) {
        return false;
    }
    // The values are written back only when an end moved, so a rectangle already in range avoids
    // the double-to-float round trip.
    if (cut_start || cut_end) {
        new_origin = static_cast<float>(start);
        new_size = static_cast<float>(end - start);
    }
    return true;
}

} // namespace

bool clamp_to_area(const float* rect, const logical_area& area, double margin, float* clamped) {
    for (int i = 0; i < 4; ++i) {
        clamped[i] = rect[i];
    }
    const bool regular = std::isfinite(rect[0]) && std::isfinite(rect[1]) &&
                         std::isfinite(rect[2]) && std::isfinite(rect[3]) && rect[2] >= 0 &&
                         rect[3] >= 0 && std::isfinite(margin);
    // Anything else draws as it always did.
    if (!regular) {
        // Non-finite values or a negative size skip clamping, and the copy made above stands.
        return true;
    }
    // The && skips the y axis once x is empty. clamped then keeps the input's y values, which the
    // false result tells the caller to ignore.
    return clamp_axis(rect[0], rect[2], area.left - margin, area.right + margin, clamped[0],
                      clamped[2]) &&
           clamp_axis(rect[1], rect[3], area.top - margin, area.bottom + margin, clamped[1],
                      clamped[3]);
}

} // namespace veyra::ui::detail
