// A retained scene framed at 1280 x 800, 60 frames a second, with its glyphs
// recorded at a fixed advance.
#pragma once

#include "bench/fixed_advance_text.hpp"
#include "core/canvas.hpp"
#include "core/input.hpp"
#include "widgets/scene.hpp"

#include <benchmark/benchmark.h>

namespace veyra::ui::bench {

class GlyphScene {
public:
    Scene scene;

    void frame(const Input& input) {
        canvas.begin(1280, 800, scene.theme);
        canvas.renderer = &glyphs;
        scene.frame(canvas, input, time += 1.0 / 60);
        benchmark::DoNotOptimize(canvas.commands.data());
    }

private:
    FixedAdvanceText glyphs;
    Canvas canvas;
    double time = 0;
};

} // namespace veyra::ui::bench
