// Per-page frame figures of the component gallery on a real renderer: the
// draw commands of each page's frames and the time a frame takes. Run by
// tools/gallery-timing.sh beside a timed render-all run.
#include "gallery/stage.hpp"

#include "widgets/scroll_pane.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>

using namespace gallery;

namespace {

// Each page is shot at scroll offsets 540 px apart, and each offset is drawn five times.
constexpr float scroll_step = 540;
constexpr int repeats = 5;

struct PageFigures {
    int steps = 0;
    // Holds the largest command count of any frame on the page.
    std::size_t most_commands = 0;
    double milliseconds = 0; // mean over every frame drawn
};

PageFigures measure(Stage& stage, int page) {
    stage.lab.select(page);
    // One untimed frame draws the newly selected page before its scroll range is read.
    draw_frame(stage, {}, 1.0);
    const float range = stage.lab.content->max_scroll();
    PageFigures figures;
    // One shot per step plus the top. A range of 1200 gives ceil(2.22) + 1 = 4 steps, at 0, 540,
    // 1080 and 1200, the last clamped by min; a page that does not scroll gets one.
    figures.steps = static_cast<int>(std::ceil(range / scroll_step)) + 1;
    int frames = 0;
    const auto start = std::chrono::steady_clock::now();
    for (int s = 0; s < figures.steps; ++s) {
        stage.lab.content->scroll(std::min(static_cast<float>(s) * scroll_step, range));
        for (int r = 0; r < repeats; ++r, ++frames) {
            draw_frame(stage, {}, 1.0);
            stage.renderer.read_pixels(1, 1); // waits for the GPU
            figures.most_commands = std::max(figures.most_commands, stage.canvas.commands.size());
        }
    }
    const std::chrono::duration<double, std::milli> spent =
        std::chrono::steady_clock::now() - start;
    // The mean covers steps x 5 frames and includes the scroll calls and the pixel read after each
    // frame. frames is at least 5, so the division is never by zero.
    figures.milliseconds = spent.count() / frames;
    return figures;
}

} // namespace

int main() {
    try {
        veyra::ui::Window window({"gallery-frames", 1920, 1200, false});
        veyra::ui::Renderer renderer;
        veyra::ui::Canvas canvas;
        Gallery lab;
        Stage stage{window, renderer, canvas, lab};
        std::printf("%-6s %-12s %6s %10s %10s\n", "page", "name", "shots", "commands", "ms/frame");
        // Pages are printed numbered from 1.
        for (int page = 0; page < static_cast<int>(lab.pages.size()); ++page) {
            const PageFigures figures = measure(stage, page);
            std::printf("%-6d %-12s %6d %10zu %10.1f\n", page + 1,
                        lab.pages[static_cast<std::size_t>(page)].c_str(), figures.steps,
                        figures.most_commands, figures.milliseconds);
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
