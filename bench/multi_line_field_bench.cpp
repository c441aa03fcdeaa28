// A focused multi-line TextField holding close to 64 KiB in a retained scene:
// one character typed and erased per frame in the middle of the text, with and
// without glyphs recorded.
#include "bench/fixed_advance_text.hpp"
#include "core/canvas.hpp"
#include "core/input.hpp"
#include "widgets/panel.hpp"
#include "widgets/scene.hpp"
#include "widgets/text_field.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace veyra::ui;

namespace {

// Lines of about 60 bytes, mixed one- and three-byte code points.
std::string many_lines(std::size_t limit) {
    const std::string line =
        "The quick brown fox jumps over the lazy dog \xE4\xB8\xAD\xE6\x96\x87 0123\n";
    std::string text;
    while (text.size() + line.size() <= limit)
        text += line;
    return text;
}

// Without a text renderer the canvas records no glyphs and estimates widths.
void type_and_erase(benchmark::State& state, TextRenderer* glyphs) {
    constexpr std::size_t limit = 65536;
    Scene scene;
    auto field = scene.root().emplace<TextField>(many_lines(limit - 16));
    field->multi_line = true;
    field->max_length = limit;
    field->bounds = {20, 20, 800, 600};
    scene.focus(field);
    field->select(field->text.size() / 2, field->text.size() / 2);

    Canvas canvas;
    Input type;
    type.pointer = {900, 700};
    type.text.push_back('x');
    Input erase;
    erase.pointer = type.pointer;
    erase.backspace = true;
    bool typing = true;
    double time = 0;
    for (auto _ : state) {
        canvas.begin(1280, 800, scene.theme);
        canvas.renderer = glyphs;
        scene.frame(canvas, typing ? type : erase, time += 1.0 / 60);
        typing = !typing;
        benchmark::DoNotOptimize(canvas.commands.data());
    }
    state.counters["bytes"] = static_cast<double>(field->text.size());
}

void BM_MultiLineField64KiBTypeAndErase(benchmark::State& state) {
    type_and_erase(state, nullptr);
}

void BM_MultiLineField64KiBTypeAndEraseWithText(benchmark::State& state) {
    bench::FixedAdvanceText glyphs;
    type_and_erase(state, &glyphs);
}

} // namespace

BENCHMARK(BM_MultiLineField64KiBTypeAndErase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultiLineField64KiBTypeAndEraseWithText)->Unit(benchmark::kMicrosecond);
