// Frames of the same page of mixed controls under a moving pointer: immediate
// mode with 200 and 60 controls, with and without text drawn, 2000 with text,
// and the 200 as a retained Scene with and without text. The 60- and
// 2000-control frames show how the cost grows with the count.
#include "bench/control_mix.hpp"
#include "bench/fixed_advance_text.hpp"

#include "core/canvas.hpp"
#include "core/input.hpp"
#include "core/theme.hpp"
#include "core/ui.hpp"
#include "widgets/button.hpp"
#include "widgets/check_box.hpp"
#include "widgets/combo_box.hpp"
#include "widgets/list_box.hpp"
#include "widgets/panel.hpp"
#include "widgets/scene.hpp"
#include "widgets/slider.hpp"
#include "widgets/text_field.hpp"

#include <benchmark/benchmark.h>

#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::bench;

namespace {

// The program's side of an immediate-mode page: IDs and values kept across frames.
class ImmediatePage {
public:
    // Every control gets its own ID and state slot at the same index, so the 2000-control mix
    // holds 2000 IDs and 2000 of each value. The list rows number 16, twice the eight that a list
    // area shows.
    explicit ImmediatePage(const ControlMix& mix) : mix_(mix) {
        for (int i = 0; i < mix.controls(); ++i)
            ids_.push_back("control " + std::to_string(i));
        // Checkboxes start cleared, sliders at 0.5 in their 0..1 range, text fields with the same
        // text, and combos and lists at selection 0.
        checks_.assign(ids_.size(), false);
        values_.assign(ids_.size(), 0.5f);
        texts_.assign(ids_.size(), "Editable text");
        selections_.assign(ids_.size(), 0);
        for (int row = 0; row < 2 * ControlMix::list_rows; ++row)
            rows_.push_back("Entry " + std::to_string(row));
    }

    // Bands are drawn top to bottom; grid_cell and list_area shift each band down by 800 px.
    void draw(Ui& ui) {
        for (int band = 0; band < mix_.bands; ++band)
            draw_band(ui, band);
    }

private:
    void draw_band(Ui& ui, int band) {
        // first is the band's offset into the shared ID and state vectors. With 200 controls per
        // band, band 3 uses indices 600 to 799, and next() adds the running cell so IDs follow the
        // draw order.
        const int first = band * mix_.band_controls();
        int cell = 0;
        const auto next = [&] { return at(first + cell); };
        for (int k = 0; k < mix_.buttons; ++k, ++cell)
            ui.button(ids_[next()], grid_cell(cell, band), "Apply");
        for (int k = 0; k < mix_.checkboxes; ++k, ++cell) {
            // vector<bool> hands out proxies rather than bool references, so the value is copied
            // into a plain bool, handed to checkbox and written back.
            bool value = checks_[next()];
            ui.checkbox(ids_[next()], grid_cell(cell, band), "Option", value);
            checks_[next()] = value;
        }
        for (int k = 0; k < mix_.sliders; ++k, ++cell)
            ui.slider(ids_[next()], grid_cell(cell, band), values_[next()], 0, 1);
        for (int k = 0; k < mix_.text_fields; ++k, ++cell)
            ui.text_field(ids_[next()], grid_cell(cell, band), texts_[next()], "Name");
        for (int k = 0; k < mix_.combos; ++k, ++cell)
            ui.combo(ids_[next()], grid_cell(cell, band), sizes_, selections_[next()]);
        // Lists take their place from list_area by k rather than from the grid, but they still
        // advance cell, so their IDs and selections come after the combos'.
        for (int k = 0; k < mix_.lists; ++k, ++cell)
            ui.list(ids_[next()], list_area(k, band), rows_, selections_[next()],
                    ControlMix::list_row_height);
    }

    static std::size_t at(int index) { return static_cast<std::size_t>(index); }

    ControlMix mix_;
    std::vector<std::string> ids_;
    std::vector<bool> checks_;
    std::vector<float> values_;
    std::vector<std::string> texts_;
    std::vector<int> selections_;
    // These four choices are shared by every combo, and each combo keeps its own selection slot.
    std::vector<std::string> sizes_{"Small", "Medium", "Large", "Huge"};
    std::vector<std::string> rows_;
};

// Page state, canvas and Ui live across iterations. Each frame begins the canvas at 1280 x
// frame_height (8000 high for ten bands), then runs ui.begin, the page and ui.end in that order.
void immediate_frames(benchmark::State& state, const ControlMix& mix, bool with_text) {
    ImmediatePage page(mix);
    FixedAdvanceText glyphs;
    Canvas canvas;
    Ui ui;
    const Theme theme;
    Input input;
    long frame = 0;
    for (auto _ : state) {
        canvas.begin(page_width, mix.frame_height(), theme);
        // with_text picks the fixed-advance renderer or none, and it is set in each frame after
        // begin.
        canvas.renderer = with_text ? &glyphs : nullptr;
        // sweep keeps y within 16..784, inside the first 800 px, so in the ten-band mix the
        // pointer only ever hovers band 0.
        input.pointer = sweep(frame++);
        ui.begin(canvas, input);
        page.draw(ui);
        ui.end();
        benchmark::DoNotOptimize(canvas.commands.data());
    }
    state.counters["controls"] = mix.controls();
    // This counter is the command count of the last frame drawn.
    state.counters["commands"] = static_cast<double>(canvas.commands.size());
}

void BM_Immediate200Controls(benchmark::State& state) {
    immediate_frames(state, two_hundred_controls, false);
}
void BM_Immediate60Controls(benchmark::State& state) {
    immediate_frames(state, sixty_controls, false);
}
void BM_Immediate200ControlsWithText(benchmark::State& state) {
    immediate_frames(state, two_hundred_controls, true);
}
void BM_Immediate60ControlsWithText(benchmark::State& state) {
    immediate_frames(state, sixty_controls, true);
}
void BM_Immediate2000ControlsWithText(benchmark::State& state) {
    immediate_frames(state, two_thousand_controls, true);
}

// The same controls as widgets of a retained scene, placed where the
// immediate page draws them.
void build_scene(Scene& scene, const ControlMix& mix) {
    // Widgets are emplaced in the same kind order as the immediate page draws them and placed at
    // grid_cell(next) in band 0, so the mix's bands field is not used here.
    Panel& root = scene.root();
    int next = 0;
    const auto place = [&](auto widget) { widget->bounds = grid_cell(next++); };
    for (int k = 0; k < mix.buttons; ++k)
        place(root.emplace<Button>("Apply"));
    for (int k = 0; k < mix.checkboxes; ++k)
        place(root.emplace<CheckBox>("Option"));
    for (int k = 0; k < mix.sliders; ++k)
        place(root.emplace<Slider>(0.5));
    for (int k = 0; k < mix.text_fields; ++k)
        place(root.emplace<TextField>("Editable text"));
    for (int k = 0; k < mix.combos; ++k)
        place(root.emplace<ComboBox>(std::vector<std::string>{"Small", "Medium", "Large"}));
    for (int k = 0; k < mix.lists; ++k) {
        std::vector<std::string> rows;
        for (int row = 0; row < ControlMix::list_rows; ++row)
            rows.push_back("Entry " + std::to_string(row));
        auto list = root.emplace<ListBox>(std::move(rows));
        // A row height of 16 makes the eight rows fill the 128 px list area.
        list->item_height = ControlMix::list_row_height;
        list->bounds = list_area(k);
    }
}

// The scene is built once, outside timing. Each frame begins the canvas with the scene's own theme
// and passes frame / 60 as the time, so frame 90 runs at 1.5.
void retained_frames(benchmark::State& state, bool with_text) {
    Scene scene;
    build_scene(scene, two_hundred_controls);
    FixedAdvanceText glyphs;
    Canvas canvas;
    Input input;
    long frame = 0;
    for (auto _ : state) {
        canvas.begin(page_width, page_height, scene.theme);
        canvas.renderer = with_text ? &glyphs : nullptr;
        input.pointer = sweep(frame);
        scene.frame(canvas, input, static_cast<double>(frame++) / 60);
        benchmark::DoNotOptimize(canvas.commands.data());
    }
    state.counters["commands"] = static_cast<double>(canvas.commands.size());
}

void BM_RetainedScene200Controls(benchmark::State& state) {
    retained_frames(state, false);
}
void BM_RetainedScene200ControlsWithText(benchmark::State& state) {
    retained_frames(state, true);
}

} // namespace

BENCHMARK(BM_Immediate200Controls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Immediate60Controls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Immediate200ControlsWithText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Immediate60ControlsWithText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_Immediate2000ControlsWithText)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RetainedScene200Controls)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RetainedScene200ControlsWithText)->Unit(benchmark::kMicrosecond);
