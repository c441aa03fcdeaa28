// Editing a text field that holds close to its 64 KiB limit: typing, erasing
// and moving the caret, one frame per edit. The idle frame also runs with
// glyphs recorded, at 64 KiB and at 100 bytes for comparison. The retained
// TextField's focused idle and arrow-key frames run at 1 KiB and at 10 KiB.
#include "bench/fixed_advance_text.hpp"
#include "bench/glyph_scene.hpp"
#include "core/canvas.hpp"
#include "core/input.hpp"
#include "core/theme.hpp"
#include "core/ui.hpp"
#include "widgets/panel.hpp"
#include "widgets/scene.hpp"
#include "widgets/text_field.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;

namespace {

// Mixed one- and three-byte code points, up to this many bytes.
std::string mixed_text(std::size_t limit) {
    std::string text;
    while (text.size() + 4 <= limit)
        text += "ab\xE4\xB8\xAD"; // "ab中"
    return text;
}

class Editor {
public:
    std::string text;

    // Without a text renderer the canvas records no glyphs and estimates widths.
    explicit Editor(TextRenderer* glyphs = nullptr, std::size_t bytes = 65000)
        : text(mixed_text(bytes)), glyphs(glyphs) {
        Input press;
        press.pointer = {20, 20};
        press.down = press.pressed = true;
        run(press);
        Input release;
        release.pointer = {20, 20};
        release.released = true;
        run(release);
    }

    void run(const Input& input) {
        canvas.begin(1280, 800, theme);
        canvas.renderer = glyphs;
        ui.begin(canvas, input);
        ui.text_field("editor", {10, 10, 600, 36}, text, "");
        ui.end();
    }

    void caret_to_middle() { ui.states["editor"].caret = text.size() / 2 / 5 * 5; }

private:
    TextRenderer* glyphs;
    Canvas canvas;
    Ui ui;
    Theme theme;
};

Input with_key(bool Input::*flag) {
    Input input;
    input.pointer = {20, 20};
    input.*flag = true;
    return input;
}

// Alternate frames insert and erase one character, so the size stays put.
void type_and_backspace(benchmark::State& state, Editor& editor, const char* typed) {
    Input type;
    type.pointer = {20, 20};
    type.text = typed;
    const Input erase = with_key(&Input::backspace);
    bool typing = true;
    for (auto _ : state) {
        editor.run(typing ? type : erase);
        typing = !typing;
    }
    benchmark::DoNotOptimize(editor.text.data());
}

void BM_TypeAndBackspaceInTheMiddle(benchmark::State& state) {
    Editor editor;
    editor.caret_to_middle();
    type_and_backspace(state, editor, "x");
}

BENCHMARK(BM_TypeAndBackspaceInTheMiddle);

void BM_TypeAndBackspaceAtTheEnd(benchmark::State& state) {
    Editor editor;
    type_and_backspace(state, editor, "\xE4\xB8\xAD");
}

BENCHMARK(BM_TypeAndBackspaceAtTheEnd);

void BM_CaretMoves(benchmark::State& state) {
    Editor editor;
    editor.caret_to_middle();
    const std::vector<Input> moves{with_key(&Input::arrow_left),  with_key(&Input::arrow_right),
                                   with_key(&Input::arrow_right), with_key(&Input::arrow_left),
                                   with_key(&Input::home),        with_key(&Input::end)};
    std::size_t next = 0;
    for (auto _ : state) {
        editor.run(moves[next]);
        next = (next + 1) % moves.size();
    }
    benchmark::DoNotOptimize(editor.text.data());
}

BENCHMARK(BM_CaretMoves);

void idle_frames(benchmark::State& state, Editor& editor) {
    editor.caret_to_middle();
    const Input idle = with_key(&Input::shift);
    for (auto _ : state)
        editor.run(idle);
    benchmark::DoNotOptimize(editor.text.data());
}

void BM_OneLineField64KiBIdleFrame(benchmark::State& state) {
    Editor editor;
    idle_frames(state, editor);
}

BENCHMARK(BM_OneLineField64KiBIdleFrame);

void BM_OneLineField64KiBIdleFrameWithText(benchmark::State& state) {
    bench::FixedAdvanceText glyphs;
    Editor editor(&glyphs);
    idle_frames(state, editor);
}

BENCHMARK(BM_OneLineField64KiBIdleFrameWithText);

void BM_OneLineField100BytesIdleFrameWithText(benchmark::State& state) {
    bench::FixedAdvanceText glyphs;
    Editor editor(&glyphs, 100);
    idle_frames(state, editor);
}

BENCHMARK(BM_OneLineField100BytesIdleFrameWithText);

// A focused one-line TextField in a scene, its caret in the middle of the text
// (scrolled out of the field's start), glyphs recorded.
class RetainedField {
public:
    explicit RetainedField(std::size_t bytes) {
        field = view.scene.root().emplace<TextField>(mixed_text(bytes));
        field->max_length = bytes;
        field->bounds = {10, 10, 600, 36};
        view.scene.focus(field);
        field->move(field->text.size() / 2 / 5 * 5, false);
    }

    void frame(const Input& input) { view.frame(input); }

private:
    bench::GlyphScene view;
    std::shared_ptr<TextField> field;
};

void BM_RetainedOneLineFieldIdleFrame(benchmark::State& state) {
    RetainedField field(static_cast<std::size_t>(state.range(0)));
    const Input idle;
    for (auto _ : state)
        field.frame(idle);
}

BENCHMARK(BM_RetainedOneLineFieldIdleFrame)->Arg(1024)->Arg(10240);

// Left and Right in turn, so the caret stays where it was.
void BM_RetainedOneLineFieldArrowFrame(benchmark::State& state) {
    RetainedField field(static_cast<std::size_t>(state.range(0)));
    Input left; // as the window reports the keys
    left.key = 37;
    left.arrow_left = true;
    Input right;
    right.key = 39;
    right.arrow_right = true;
    bool leftwards = true;
    for (auto _ : state) {
        field.frame(leftwards ? left : right);
        leftwards = !leftwards;
    }
}

BENCHMARK(BM_RetainedOneLineFieldArrowFrame)->Arg(1024)->Arg(10240);

} // namespace
