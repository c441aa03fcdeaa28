#pragma once

namespace veyra::ui {

// Blends two 0xAARRGGBB colours byte by byte; t must be finite and within 0..1.
unsigned mix(unsigned a, unsigned b, float t);

} // namespace veyra::ui
