// Times frames of many backdrop commands with sigma 32, run by hand under
// Wine: captures with nothing drawn between them, captures that each follow a
// fill and are read by one glass at the end, and storms of tiny fills and
// backdrops at 1920 x 1200 with or without a glass to read them.
#include "native/renderer.hpp"
#include "native/window.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <vector>

using namespace veyra::ui;

namespace {

constexpr int window_width = 1920;
constexpr int window_height = 1200;

Theme frosted() {
    Theme theme;
    theme.sigma = 32;
    return theme;
}

struct Case {
    const char* name;
    int width;
    int height;
    int backdrops;
    bool fill_between;
    bool tiny_fills; // 1 x 1 fills and no orange square
    bool glass;
};

void record(Canvas& canvas, const Case& c) {
    if (!c.tiny_fills) {
        canvas.fill({100, 100, 200, 200}, 0xFFFF8000, 8);
    }
    for (int i = 0; i < c.backdrops; ++i) {
        if (c.tiny_fills) {
            canvas.fill({float(i % 900), 10, 1, 1}, 0xFF2080FF, 0);
        } else if (c.fill_between) {
            canvas.fill({float(i % 900), 10, 20, 20}, 0xFF2080FF, 4);
        }
        canvas.backdrop();
    }
    if (c.glass) {
        canvas.glass({50, 50, 600, 400}, canvas.theme, 24);
    }
}

// The median of a few frames, in milliseconds; reading a pixel back waits
// for the GPU to finish.
double frame_ms(Renderer& renderer, Canvas& canvas, const Case& c) {
    std::vector<double> runs;
    for (int run = 0; run < 3; ++run) {
        renderer.begin(canvas, c.width, c.height, float(c.width), float(c.height), frosted());
        record(canvas, c);
        const auto start = std::chrono::steady_clock::now();
        renderer.render(canvas, c.width, c.height, {0, 0});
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
        Window window({"backdrop frames", window_width, window_height, false});
        Renderer renderer;
        Canvas canvas;
        const Case cases[] = {
            {"one backdrop", 1024, 1024, 1, false, false, true},
            {"backdrops with nothing drawn between", 1024, 1024, 1000, false, false, true},
            {"backdrops each after a fill", 1024, 1024, 100, true, false, true},
            {"1 x 1 fill, backdrop; no glass", window_width, window_height, 10, false, true,
             false},
            {"1 x 1 fill, backdrop; no glass", window_width, window_height, 100, false, true,
             false},
            {"1 x 1 fill, backdrop; one glass", window_width, window_height, 100, false, true,
             true},
        };
        for (const Case& c : cases) {
            const double ms = frame_ms(renderer, canvas, c);
            std::printf("%-38s %4d x %4d %5d backdrops: %9.1f ms per frame, %7.3f ms per backdrop\n",
                        c.name, c.width, c.height, c.backdrops, ms, ms / c.backdrops);
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
