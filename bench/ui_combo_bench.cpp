// One immediate-mode frame with a combo's list open, at 100 and at 1000 items:
// idle, and with a key that moves the choice. A frame should cost what the
// list shows, not how many items lie behind it.
#include "bench/fixed_advance_text.hpp"
#include "core/canvas.hpp"
#include "core/input.hpp"
#include "core/theme.hpp"
#include "core/ui.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace veyra::ui;

namespace {

class OpenCombo {
public:
    explicit OpenCombo(int count) {
        for (int i = 0; i < count; ++i)
            items.push_back("Item " + std::to_string(i));
        Input press;
        press.pointer = {50, 30};
        press.down = press.pressed = true;
        run(press);
        Input release;
        release.pointer = press.pointer;
        release.released = true;
        run(release);
        choice = count / 2;
    }

    void run(const Input& input) {
        canvas.begin(1280, 800, theme);
        canvas.renderer = &glyphs;
        ui.begin(canvas, input);
        ui.combo("combo", {20, 20, 240, 36}, items, choice);
        ui.end();
    }

    int choice = 0;

private:
    std::vector<std::string> items;
    bench::FixedAdvanceText glyphs;
    Canvas canvas;
    Ui ui;
    Theme theme;
};

void BM_OpenComboIdle(benchmark::State& state) {
    OpenCombo combo(static_cast<int>(state.range(0)));
    Input idle;
    idle.pointer = {50, 120}; // over a row of the list
    for (auto _ : state)
        combo.run(idle);
}

// Down and Up in turn, so that the choice stays in the middle of the items.
void BM_OpenComboKeys(benchmark::State& state) {
    OpenCombo combo(static_cast<int>(state.range(0)));
    Input down;
    down.pointer = {50, 120};
    down.arrow_down = true;
    Input up = down;
    up.arrow_down = false;
    up.arrow_up = true;
    bool going_down = true;
    for (auto _ : state) {
        combo.run(going_down ? down : up);
        going_down = !going_down;
    }
}

BENCHMARK(BM_OpenComboIdle)->Arg(100)->Arg(1000);
BENCHMARK(BM_OpenComboKeys)->Arg(100)->Arg(1000);

} // namespace
