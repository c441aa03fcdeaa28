#pragma once

#include <cmath>
#include <cstddef>
#include <stdexcept>

namespace veyra::ui::detail {

// Text sizes run from 1 to 256 logical units.
inline void require_text_size(float size) {
    if (!(std::isfinite(size) && size >= 1 && size <= 256))
        throw std::invalid_argument("text size");
}

// The width of a text without a renderer: 0.6 of the size per code point,
// multiplied in this order.
inline float estimated_text_width(std::size_t code_points, float size) {
    return size * static_cast<float>(code_points) * 0.6f;
}

} // namespace veyra::ui::detail
