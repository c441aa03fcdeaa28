// Times frames of many backdrop commands at 1024 x 1024 with sigma 32, run by
// hand under Wine: captures with nothing drawn between them, against
// captures that each follow a fill and so must copy and blur again.
#include "native/renderer.hpp"
#include "native/window.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <vector>

using namespace veyra::ui;

namespace {

constexpr int side = 1024;

Theme frosted() {
    Theme theme;
    theme.sigma = 32;
    return theme;
}

// The median of a few frames, in milliseconds; reading a pixel back waits
// for the GPU to finish.
double frame_ms(Renderer& renderer, Canvas& canvas, int backdrops, bool fill_between) {
    std::vector<double> runs;
    for (int run = 0; run < 3; ++run) {
        renderer.begin(canvas, side, side, side, side, frosted());
        canvas.fill({100, 100, 200, 200}, 0xFFFF8000, 8);
        for (int i = 0; i < backdrops; ++i) {
            if (fill_between)
                canvas.fill({float(i % 900), 10, 20, 20}, 0xFF2080FF, 4);
            canvas.backdrop();
        }
        canvas.glass({50, 50, 600, 400}, canvas.theme, 24);
        const auto start = std::chrono::steady_clock::now();
        renderer.render(canvas, side, side, {0, 0});
        (void)renderer.read_pixels(1, 1);
        const std::chrono::duration<double, std::milli> spent =
            std::chrono::steady_clock::now() - start;
        runs.push_back(spent.count());
    }
    std::sort(runs.begin(), runs.end());
    return runs[1];
}

} // namespace

int main() {
    try {
        Window window({"backdrop frames", side, side, false});
        Renderer renderer;
        Canvas canvas;
        const struct {
            const char* name;
            int backdrops;
            bool fill_between;
        } cases[] = {{"one backdrop", 1, false},
                     {"backdrops with nothing drawn between", 1000, false},
                     {"backdrops each after a fill", 100, true}};
        for (const auto& c : cases) {
            const double ms = frame_ms(renderer, canvas, c.backdrops, c.fill_between);
            std::printf("%-40s %5d backdrops: %9.1f ms per frame, %7.3f ms per backdrop\n", c.name,
                        c.backdrops, ms, ms / c.backdrops);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
