/*
 * Blends packed 32-bit colours, one byte channel at a time.
 */
#include "core/color.hpp"

#include <cmath>
#include <stdexcept>

namespace veyra::ui {

// With t = 0.5, channels 0x00 and 0xFF give 127.5, which rounds to 128. A t that is NaN or outside
// 0..1 throws.
unsigned mix(unsigned a, unsigned b, float t) {
    if (!(std::isfinite(t) && t >= 0 && t <= 1))
        throw std::invalid_argument("Color interpolation");
    unsigned result = 0;
    for (int shift = 0; shift < 32; shift += 8) {
        const float from = static_cast<float>((a >> shift) & 0xFFu);
        const float to = static_cast<float>((b >> shift) & 0xFFu);
        const float blended = (1 - t) * from + t * to;
        result |= static_cast<unsigned>(std::lround(blended)) << shift;
    }
    return result;
}

} // namespace veyra::ui
