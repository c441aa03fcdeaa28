#pragma once

namespace veyra::ui::detail {

// A region of the frame in logical units.
struct logical_area {
    double left;
    double top;
    double right;
    double bottom;
};

// The programs evaluate a shape in single precision from its rectangle, so
// a huge rectangle loses its edges. Moves every edge that lies more than
// `margin` outside `area` to that distance from it, which leaves the shape
// inside `area` as it was; edges closer in keep their exact values.
// Returns false when nothing of the rectangle comes within the margin.
bool clamp_to_area(const float* rect, const logical_area& area, double margin, float* clamped);

} // namespace veyra::ui::detail
