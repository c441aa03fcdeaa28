#pragma once

#include <cmath>

namespace veyra::ui {

// A fraction as a truncated whole percent. Values reached in steps of 0.01
// land a hair below their percent in floating point (0.29 * 100 is
// 28.999...), so a value within float rounding of a whole percent reads as
// that percent; anything else truncates (0.999 reads 99).
inline long whole_percent(double fraction) {
    const double scaled = fraction * 100;
    const double nearest = std::round(scaled);
    constexpr double rounding_slack = 1e-3; // percent points: far above float error, far below 0.1
    if (std::fabs(scaled - nearest) <= rounding_slack)
        return static_cast<long>(nearest);
    return static_cast<long>(std::trunc(scaled));
}

} // namespace veyra::ui
