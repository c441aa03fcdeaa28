#pragma once

#include "native/png.hpp"

#include <cstdint>

namespace gallery {

// Pixels of the refraction card's region (rows 180 to 849, columns 1080 to
// 1779) whose colour moved by 21 or more (sum over R, G and B). Throws
// std::runtime_error when an image is smaller than that region or the two
// differ in size.
std::uint64_t refraction_changed_pixels(const veyra::ui::Pixels& a, const veyra::ui::Pixels& b);

} // namespace gallery
