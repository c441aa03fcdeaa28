// A focused multi-line TextField holding close to 64 KiB in a retained scene:
// one character typed and erased per frame in the middle of the text, with and
// without glyphs recorded. Then long lines scrolled to the caret at the end of
// the middle one: idle and typing frames with glyphs, at line lengths and line
// counts ten times apart.
#include "bench/fixed_advance_text.hpp"
#include "bench/glyph_scene.hpp"
#include "core/canvas.hpp"
#include "core/input.hpp"
#include "widgets/panel.hpp"
#include "widgets/scene.hpp"
#include "widgets/text_field.hpp"
#include "widgets/text_lines.hpp"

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

// `lines` lines of `bytes` bytes each, mixed one- and three-byte code points.
std::string long_lines(std::size_t bytes, std::size_t lines) {
    std::string line;
    while (line.size() + 5 <= bytes)
        line += "ab \xE4\xB8\xAD";
    std::string text;
    for (std::size_t k = 0; k < lines; ++k)
        text += line + (k + 1 < lines ? "\n" : "");
    return text;
}

class LongLines {
public:
    LongLines(std::size_t bytes, std::size_t lines) {
        field = view.scene.root().emplace<TextField>(long_lines(bytes, lines));
        field->multi_line = true;
        field->max_length = 65536;
        field->bounds = {20, 20, 800, 200}; // 8 lines, fewer than the text has
        view.scene.focus(field);
        const std::uint64_t middle = field->text.find('\n', field->text.size() / 2);
        field->move(detail::line_start(field->text, middle), false);
        view.frame({});
        Input end; // to the line's end as the window reports the key
        end.end = true;
        view.frame(end);
    }

    void frame(const Input& input) { view.frame(input); }

private:
    bench::GlyphScene view;
    std::shared_ptr<TextField> field;
};

void BM_MultiLineFieldLongLinesIdleFrame(benchmark::State& state) {
    LongLines field(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    for (auto _ : state)
        field.frame({});
}

void BM_MultiLineFieldLongLinesTypeAndErase(benchmark::State& state) {
    LongLines field(static_cast<std::size_t>(state.range(0)), static_cast<std::size_t>(state.range(1)));
    Input type;
    type.text = "x";
    Input erase;
    erase.backspace = true;
    bool typing = true;
    for (auto _ : state) {
        field.frame(typing ? type : erase);
        typing = !typing;
    }
}

} // namespace

BENCHMARK(BM_MultiLineFieldLongLinesIdleFrame)->Args({600, 10})->Args({6000, 10})->Args({600, 100});
BENCHMARK(BM_MultiLineFieldLongLinesTypeAndErase)->Args({600, 10})->Args({6000, 10})->Args({600, 100});
BENCHMARK(BM_MultiLineField64KiBTypeAndErase)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_MultiLineField64KiBTypeAndEraseWithText)->Unit(benchmark::kMicrosecond);
