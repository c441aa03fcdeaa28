// Editing a text field that holds close to its 64 KiB limit: typing, erasing
// and moving the caret, one frame per edit.
#include "core/canvas.hpp"
#include "core/input.hpp"
#include "core/theme.hpp"
#include "core/ui.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace veyra::ui;

namespace {

// Mixed one- and three-byte code points, just under the limit.
std::string large_text() {
    std::string text;
    while (text.size() + 4 <= 65000)
        text += "ab\xE4\xB8\xAD"; // "ab中"
    return text;
}

class Editor {
public:
    std::string text = large_text();

    Editor() {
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
        ui.begin(canvas, input);
        ui.text_field("editor", {10, 10, 600, 36}, text, "");
        ui.end();
    }

    void caret_to_middle() { ui.states["editor"].caret = text.size() / 2 / 5 * 5; }

private:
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

void BM_OneLineField64KiBIdleFrame(benchmark::State& state) {
    Editor editor;
    editor.caret_to_middle();
    const Input idle = with_key(&Input::shift);
    for (auto _ : state)
        editor.run(idle);
    benchmark::DoNotOptimize(editor.text.data());
}

BENCHMARK(BM_OneLineField64KiBIdleFrame);

} // namespace
