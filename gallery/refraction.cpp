/*
 * Compares two RGBA frames over one fixed rectangle. It first checks that each buffer holds
 * exactly width × height × 4 bytes and reaches past the rectangle, so indexing inside the loop
 * stays in bounds.
 */
#include "gallery/refraction.hpp"

#include <cstddef>
#include <cstdlib>
#include <stdexcept>

namespace gallery {

namespace {

constexpr int first_row = 180;
constexpr int last_row = 849;
constexpr int first_column = 1080;
constexpr int last_column = 1779;
constexpr int threshold = 21;

// Needs a width of at least 1780 and a height of at least 850. The 1920 by 1200 render-all window
// passes.
bool covers_region(const veyra::ui::Pixels& image) {
    const auto bytes =
        static_cast<std::size_t>(image.width) * static_cast<std::size_t>(image.height) * 4;
    return image.width > last_column && image.height > last_row && image.rgba.size() == bytes;
}

} // namespace

std::uint64_t refraction_changed_pixels(const veyra::ui::Pixels& a, const veyra::ui::Pixels& b) {
    if (!covers_region(a) || !covers_region(b))
        throw std::runtime_error("Refraction images smaller than the compared region");
    if (a.width != b.width || a.height != b.height)
        throw std::runtime_error("Refraction images differ in size");
    // With width 1920 the stride is 7680, so pixel (1080, 180) starts at byte 180 × 7680 + 1080 ×
    // 4 = 1386720.
    const auto stride = static_cast<std::size_t>(a.width) * 4;
    std::uint64_t count = 0;
    for (int y = first_row; y <= last_row; ++y) {
        for (int x = first_column; x <= last_column; ++x) {
            const std::size_t at =
                static_cast<std::size_t>(y) * stride + static_cast<std::size_t>(x) * 4;
            int distance = 0;
            // Alpha is ignored. Channel differences of 10, 5 and 7 sum to 22 and count as changed;
            // a sum of 20 does not.
            for (std::size_t c = 0; c < 3; ++c)
                distance += std::abs(int(a.rgba[at + c]) - int(b.rgba[at + c]));
            if (distance >= threshold)
                ++count;
        }
    }
    return count;
}

} // namespace gallery
