// One frame of a 1280 x 800 retained page, as the benchmarks of controls run it.
#pragma once

#include "core/canvas.hpp"
#include "core/input.hpp"
#include "widgets/scene.hpp"

namespace veyra::ui::bench {

inline constexpr float page_width = 1280;
inline constexpr float page_height = 800;

inline void frame(Scene& scene, Canvas& canvas, const Input& input, long index) {
    canvas.begin(page_width, page_height, scene.theme);
    scene.frame(canvas, input, static_cast<double>(index) / 60);
}

} // namespace veyra::ui::bench
