// Retained-mode frames through Scene::frame (tick, layout, routing, paint into
// the canvas): a page of about 60 mixed controls under a pointer that moves
// every frame, with and without text drawn, a 10000-row list box scrolled
// by the wheel, and idle frames under shown notices.
#include "bench/fixed_advance_text.hpp"

#include "core/canvas.hpp"
#include "core/input.hpp"
#include "widgets/button.hpp"
#include "widgets/check_box.hpp"
#include "widgets/combo_box.hpp"
#include "widgets/label.hpp"
#include "widgets/list_box.hpp"
#include "widgets/list_item.hpp"
#include "widgets/notification.hpp"
#include "widgets/panel.hpp"
#include "widgets/progress_bar.hpp"
#include "widgets/radio_button.hpp"
#include "widgets/scene.hpp"
#include "widgets/scroll_pane.hpp"
#include "widgets/slider.hpp"
#include "widgets/spinner.hpp"
#include "widgets/switch.hpp"
#include "widgets/tab_page.hpp"
#include "widgets/tabs.hpp"
#include "widgets/text_field.hpp"
#include "widgets/toggle_button.hpp"

#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;

namespace {

constexpr float page_width = 1280;
constexpr float page_height = 800;

// One control of each kind in turn, so every kind appears several times.
void add_control(Panel& panel, int i) {
    const std::string name = "Control " + std::to_string(i);
    switch (i % 12) {
    case 0:
        panel.emplace<Button>(name);
        break;
    case 1:
        panel.emplace<CheckBox>(name);
        break;
    case 2:
        panel.emplace<Switch>(name);
        break;
    case 3:
        panel.emplace<Slider>(0.4);
        break;
    case 4:
        panel.emplace<TextField>("Editable " + name);
        break;
    case 5:
        panel.emplace<ProgressBar>(0.3);
        break;
    case 6:
        panel.emplace<Label>(name);
        break;
    case 7:
        panel.emplace<RadioButton>(name);
        break;
    case 8:
        panel.emplace<ToggleButton>(name);
        break;
    case 9:
        panel.emplace<ComboBox>();
        break;
    case 10:
        panel.emplace<Spinner>(3);
        break;
    default:
        panel.emplace<ListItem>(name);
    }
}

// Three columns of controls: two grid panels and a scrolling pane inside a tab.
class MixedPage {
public:
    Scene scene;
    Canvas canvas;

    MixedPage() {
        int made = 0;
        for (int column = 0; column < 2; ++column) {
            auto panel = scene.root().emplace<Panel>("Column");
            panel->bounds = {10 + column * 420.0f, 10, 410, 780};
            panel->layout_mode = LayoutMode::grid;
            panel->spacing = 8;
            for (int i = 0; i < 22; ++i)
                add_control(*panel, made++);
        }
        auto tabs = scene.root().emplace<Tabs>();
        tabs->bounds = {850, 10, 420, 780};
        auto page = tabs->emplace<TabPage>("Scrolling");
        tabs->emplace<TabPage>("Other");
        auto pane = page->emplace<ScrollPane>();
        pane->bounds = {0, 0, 420, 720};
        pane->layout_mode = LayoutMode::column;
        for (int i = 0; i < 16; ++i)
            add_control(*pane, made++);
    }

    void frame(const Input& input, double time, TextRenderer* text) {
        canvas.begin(page_width, page_height, scene.theme);
        canvas.renderer = text;
        scene.frame(canvas, input, time);
    }
};

// A slow sweep over the whole page, so hover moves from control to control.
Vec2 sweep(long frame) {
    const auto t = static_cast<float>(frame) * 0.01f;
    return {page_width * (0.5f + 0.48f * std::sin(t * 1.3f)),
            page_height * (0.5f + 0.48f * std::sin(t * 0.7f))};
}

void mixed_page_frames(benchmark::State& state, bool with_text) {
    MixedPage page;
    veyra::ui::bench::FixedAdvanceText glyphs;
    long frame = 0;
    Input input;
    for (auto _ : state) {
        input.pointer = sweep(frame);
        page.frame(input, static_cast<double>(frame) / 60, with_text ? &glyphs : nullptr);
        ++frame;
    }
    state.counters["commands"] = static_cast<double>(page.canvas.commands.size());
    state.SetItemsProcessed(state.iterations());
}

void BM_MixedPageFrame(benchmark::State& state) {
    mixed_page_frames(state, false);
}
BENCHMARK(BM_MixedPageFrame);

void BM_MixedPageFrameWithText(benchmark::State& state) {
    mixed_page_frames(state, true);
}
BENCHMARK(BM_MixedPageFrameWithText);

// A list box that fills the window, wheeled down to its end and back.
void BM_LongListWheel(benchmark::State& state) {
    Scene scene;
    Canvas canvas;
    std::vector<std::string> rows;
    rows.reserve(10000);
    for (int i = 0; i < 10000; ++i)
        rows.push_back("Row " + std::to_string(i));
    auto list = scene.root().emplace<ListBox>(std::move(rows));
    list->bounds = {20, 20, 600, 760};

    Input input;
    input.pointer = {300, 400};
    float direction = -1; // positive notches scroll towards the top
    long frame = 0;
    const float end = list->items.size() * list->item_height;
    for (auto _ : state) {
        if (list->scroll_offset >= end - list->bounds.h)
            direction = 1;
        else if (list->scroll_offset <= 0)
            direction = -1;
        input.wheel = 3 * direction;
        canvas.begin(page_width, page_height, scene.theme);
        scene.frame(canvas, input, static_cast<double>(frame++) / 60);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_LongListWheel);

// Idle frames of an empty page under three notices, one of them wrapped to
// several lines: a frame lays out twice and must not wrap their texts again.
void BM_ShownNoticesIdleFrame(benchmark::State& state) {
    Scene scene;
    Canvas canvas;
    veyra::ui::bench::FixedAdvanceText glyphs;
    std::string details;
    for (int i = 0; i < 40; ++i)
        details += "detail " + std::to_string(i) + " ";
    std::make_shared<Notification>("保存失败", details)->show(scene, 1e9);
    std::make_shared<Notification>()->show(scene, 1e9);
    std::make_shared<Notification>("Build finished", "All 68 controls passed")->show(scene, 1e9);
    const Input input;
    for (auto _ : state) {
        canvas.begin(page_width, page_height, scene.theme);
        canvas.renderer = &glyphs;
        scene.frame(canvas, input, 1.0);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_ShownNoticesIdleFrame);

} // namespace
