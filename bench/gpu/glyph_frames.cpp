// Times frames that each draw the same distinct glyphs, run by hand under
// Wine: a few big CJK glyphs, and ten times as many, more than half of what
// the glyph cache holds. Once the first frame has rasterised them, recording
// a frame should cost what looking its glyphs up costs; drawing them is timed
// apart, as it costs what filling their pixels costs.
#include "native/renderer.hpp"
#include "native/window.hpp"

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <exception>
#include <string>
#include <vector>

using namespace veyra::ui;

namespace {

constexpr int window_width = 1280;
constexpr int window_height = 800;
constexpr float glyph_size = 192;

std::string utf8(unsigned code_point) {
    return {static_cast<char>(0xE0 | (code_point >> 12)),
            static_cast<char>(0x80 | ((code_point >> 6) & 0x3F)),
            static_cast<char>(0x80 | (code_point & 0x3F))};
}

struct FrameTimes {
    double record_ms; // begin and the text calls, where glyphs are rasterised
    double draw_ms;   // render and the read-back that waits for the GPU
};

FrameTimes frame(Renderer& renderer, Canvas& canvas, int glyphs) {
    using Clock = std::chrono::steady_clock;
    const Theme theme;
    const auto start = Clock::now();
    renderer.begin(canvas, window_width, window_height, window_width, window_height, theme);
    for (int i = 0; i < glyphs; ++i)
        canvas.text(utf8(0x4E00 + static_cast<unsigned>(i)),
                    {static_cast<float>(i % 6) * 200, static_cast<float>(i / 6 % 4) * 200},
                    glyph_size, 0xFFFFFFFF, 400);
    const auto recorded = Clock::now();
    renderer.render(canvas, window_width, window_height, {0, 0});
    (void)renderer.read_pixels(1, 1);
    const std::chrono::duration<double, std::milli> record = recorded - start;
    const std::chrono::duration<double, std::milli> draw = Clock::now() - recorded;
    return {record.count(), draw.count()};
}

double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

} // namespace

int main() {
    try {
        Window window({"glyph frames", window_width, window_height, false});
        Renderer renderer;
        Canvas canvas;
        for (const int glyphs : {80, 800}) {
            const FrameTimes first = frame(renderer, canvas, glyphs);
            std::vector<double> records;
            std::vector<double> draws;
            for (int run = 0; run < 5; ++run) {
                const FrameTimes times = frame(renderer, canvas, glyphs);
                records.push_back(times.record_ms);
                draws.push_back(times.draw_ms);
            }
            std::printf("%4d distinct glyphs of size %.0f: first frame records in %8.1f ms; "
                        "then (median of 5) %8.3f ms recording, %8.1f ms drawing\n",
                        glyphs, glyph_size, first.record_ms, median(records), median(draws));
        }
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
    return 0;
}
