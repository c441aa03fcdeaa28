#pragma once

namespace veyra::ui::detail {

// A region of the frame in logical units.
struct logical_area {
    double left;
    double top;
    double right;
    double bottom;

    bool holds(double x, double y, double margin) const {
        return x >= left - margin && x <= right + margin && y >= top - margin &&
               y <= bottom + margin;
    }
};

// Within this reach of the frame single precision places a line, a ring or a
// colour plane to a thousandth of a unit; only shapes that reach further are
// brought closer, so every other one draws exactly as recorded.
inline constexpr double far_reach = 16384;

// The programs evaluate a shape in single precision from its rectangle, so
// a huge rectangle loses its edges. Moves every edge that lies more than
// `margin` outside `area` to that distance from it, which leaves the shape
// inside `area` as it was; edges closer in keep their exact values.
// Returns false when nothing of the rectangle comes within the margin.
bool clamp_to_area(const float* rect, const logical_area& area, double margin, float* clamped);

} // namespace veyra::ui::detail
