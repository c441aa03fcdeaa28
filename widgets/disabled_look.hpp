#pragma once

#include <cstddef>

namespace veyra::ui {

class Canvas;

// How much of its colour a disabled control keeps: everything it draws, face,
// text and marks alike, fades towards what lies beneath it.
inline constexpr float disabled_opacity = 0.45f;

// Dims the commands recorded from `first` on, the drawing of a disabled
// subtree, once: clips and backdrop markers are left as they are.
void dim_disabled(Canvas& canvas, std::size_t first);

} // namespace veyra::ui
