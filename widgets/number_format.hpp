#pragma once

#include <string>

namespace veyra::ui::detail {

// `x` in fixed notation with `decimals` digits after the point, then without
// trailing zeros or a trailing point: 2.50 reads 2.5, 3.00 reads 3. Negative
// zero keeps its sign; with 0 decimals nothing is trimmed.
std::string number(double x, int decimals);

} // namespace veyra::ui::detail
