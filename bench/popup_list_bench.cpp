// Popup lists with real amounts of data, each at n and 10n choices: a
// ComboSelect with its list open (idle under the pointer, a key, the wheel,
// and building the control with its list) and a CommandPalette (building n
// commands, idle open, a key). Frames should cost the same at both sizes and
// building n times one.
#include "bench/fixed_advance_text.hpp"

#include "catalogue/combo_select.hpp"
#include "core/canvas.hpp"
#include "core/input.hpp"
#include "widgets/command_palette.hpp"
#include "core/key_codes.hpp"
#include "widgets/panel.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/scene.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;

namespace {

constexpr float page_width = 1280;
constexpr float page_height = 800;

std::vector<std::string> choices(benchmark::State& state) {
    std::vector<std::string> all;
    for (long i = 0; i < state.range(0); ++i)
        all.push_back("Choice " + std::to_string(i));
    return all;
}

// A scene framed with text drawn at a fixed advance.
class Stage {
public:
    Scene scene;
    Canvas canvas;
    veyra::ui::bench::FixedAdvanceText glyphs;
    long index = 0;

    void frame(const Input& input) {
        canvas.begin(page_width, page_height, scene.theme);
        canvas.renderer = &glyphs;
        scene.frame(canvas, input, static_cast<double>(index++) / 60);
    }
};

// A ComboSelect near the top of the window with its list open and focused.
class OpenCombo : public Stage {
public:
    std::shared_ptr<ComboSelect> combo;

    explicit OpenCombo(std::vector<std::string> items) {
        combo = scene.root().emplace<ComboSelect>(std::move(items));
        combo->bounds = {40, 20, 300, 36};
        frame({});
        combo->open_menu();
        frame({});
    }

    PopupMenu& list() const { return static_cast<PopupMenu&>(*scene.overlays.back().widget); }
};

void BM_ComboSelectListOpenIdle(benchmark::State& state) {
    OpenCombo stage(choices(state));
    Input input;
    input.pointer = {150, 200}; // resting over the list
    for (auto _ : state)
        stage.frame(input);
    state.counters["commands"] = static_cast<double>(stage.canvas.commands.size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComboSelectListOpenIdle)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Down then Up, frame after frame.
void BM_ComboSelectListKey(benchmark::State& state) {
    OpenCombo stage(choices(state));
    Input input;
    input.pointer = {600, 600}; // beside the list
    for (auto _ : state) {
        input.key = stage.index % 2 == 0 ? key_down : key_up;
        stage.frame(input);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComboSelectListKey)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The wheel over the list, down a page's worth of notches and back.
void BM_ComboSelectListWheel(benchmark::State& state) {
    OpenCombo stage(choices(state));
    Input input;
    input.pointer = {150, 200};
    for (auto _ : state) {
        input.wheel = (stage.index / 12) % 2 == 0 ? -1.0f : 1.0f;
        stage.frame(input);
    }
    benchmark::DoNotOptimize(stage.list().scroll_top);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ComboSelectListWheel)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// The control made with its choices and its list opened, as a program does
// the first time the user opens it.
void BM_ComboSelectBuildAndOpen(benchmark::State& state) {
    const std::vector<std::string> items = choices(state);
    for (auto _ : state) {
        Scene scene;
        auto combo = scene.root().emplace<ComboSelect>(items);
        combo->bounds = {40, 20, 300, 36};
        scene.layout(page_width, page_height); // places the combo in its scene
        combo->open_menu();
        benchmark::DoNotOptimize(scene.overlays.back().widget.get());
    }
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_ComboSelectBuildAndOpen)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

std::shared_ptr<CommandPalette> palette_of(const std::vector<std::string>& names) {
    auto palette = std::make_shared<CommandPalette>();
    for (const auto& name : names)
        palette->command(name, [] {});
    return palette;
}

void BM_CommandPaletteBuild(benchmark::State& state) {
    const std::vector<std::string> names = choices(state);
    for (auto _ : state)
        benchmark::DoNotOptimize(palette_of(names).get());
    state.SetItemsProcessed(state.iterations() * state.range(0));
}
BENCHMARK(BM_CommandPaletteBuild)->Arg(500)->Arg(5000)->Unit(benchmark::kMillisecond);

// The palette opened with Ctrl+K over an empty page.
class OpenPalette : public Stage {
public:
    explicit OpenPalette(const std::vector<std::string>& names) {
        scene.palette = palette_of(names);
        Input shortcut;
        shortcut.ctrl = true;
        shortcut.key = key_k;
        frame(shortcut);
        frame({});
    }
};

void BM_CommandPaletteOpenIdle(benchmark::State& state) {
    OpenPalette stage(choices(state));
    Input input;
    input.pointer = {640, 500}; // over the list
    for (auto _ : state)
        stage.frame(input);
    state.counters["commands"] = static_cast<double>(stage.canvas.commands.size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommandPaletteOpenIdle)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

// Down then Up in the query, which steers the list.
void BM_CommandPaletteKey(benchmark::State& state) {
    OpenPalette stage(choices(state));
    Input input;
    input.pointer = {640, 500};
    for (auto _ : state) {
        input.key = stage.index % 2 == 0 ? key_down : key_up;
        stage.frame(input);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_CommandPaletteKey)->Arg(500)->Arg(5000)->Unit(benchmark::kMicrosecond);

} // namespace
