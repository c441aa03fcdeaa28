#pragma once

#include "native/gpu/visible_rect.hpp"

namespace veyra::ui::detail {

// A line command's segment: its start (x, y) and its delta (dx, dy). The
// programs measure a pixel's distance to it in single precision, which loses
// the line when an endpoint lies far away. A segment that reaches beyond
// far_reach of `area` is cut, in double precision, to the part within
// `margin` of it, which leaves every pixel of `area` at the distance it had;
// any other keeps its exact values. Returns false when no part of the segment
// comes that close.
bool cut_segment(const float* segment, const logical_area& area, double margin, float* cut);

} // namespace veyra::ui::detail
