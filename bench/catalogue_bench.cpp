// The data views and the catalogue through the paths a program runs every
// frame or at start-up: a 1000-row table framed under a moving pointer, a
// 10000-node expanded tree wheeled end to end, and the catalogue built and
// used to create every kind.
#include "bench/page_frame.hpp"

#include "catalogue/control_catalogue.hpp"
#include "catalogue/table.hpp"
#include "catalogue/tree_node.hpp"
#include "catalogue/tree_view.hpp"
#include "core/canvas.hpp"
#include "core/input.hpp"
#include "widgets/panel.hpp"
#include "widgets/scene.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;

namespace {

using bench::frame;

void BM_TableFrame(benchmark::State& state) {
    Scene scene;
    Canvas canvas;
    auto table = scene.root().emplace<Table>();
    table->columns = {"名称", "值", "类型", "备注"};
    table->bounds = {20, 20, 1000, 760};
    for (int i = 0; i < 1000; ++i)
        table->row({"Item " + std::to_string(i), std::to_string(i * 7 % 1000), "文本", "Note"});
    table->select(10);
    Input input;
    long index = 0;
    for (auto _ : state) {
        input.pointer = {500, 40 + static_cast<float>(index % 700)};
        frame(scene, canvas, input, index++);
    }
    state.counters["commands"] = static_cast<double>(canvas.commands.size());
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableFrame);

// 100 expanded roots of 99 children each: 10000 visible rows.
void BM_TreeWheel(benchmark::State& state) {
    Scene scene;
    Canvas canvas;
    auto tree = scene.root().emplace<TreeView>();
    tree->bounds = {20, 20, 600, 760};
    for (int r = 0; r < 100; ++r) {
        auto root = std::make_shared<TreeNode>("Root " + std::to_string(r));
        for (int c = 0; c < 99; ++c)
            root->node(std::make_shared<TreeNode>("Node " + std::to_string(c)));
        tree->root(root);
    }
    const float end = 34.0f * static_cast<float>(tree->visible_rows()) - tree->bounds.h;
    Input input;
    input.pointer = {300, 400};
    float direction = -1; // positive notches scroll towards the top
    long index = 0;
    for (auto _ : state) {
        if (tree->scroll >= end)
            direction = 1;
        else if (tree->scroll <= 0)
            direction = -1;
        input.wheel = 3 * direction;
        frame(scene, canvas, input, index++);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TreeWheel);

void BM_MakeEveryControl(benchmark::State& state) {
    for (auto _ : state) {
        for (const auto& row : control_registry())
            benchmark::DoNotOptimize(make_control(row.kind));
    }
    state.SetItemsProcessed(state.iterations() * 68);
}
BENCHMARK(BM_MakeEveryControl);

} // namespace
