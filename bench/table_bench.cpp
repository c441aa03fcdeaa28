// A Table of 8 columns at a real tool's size and at a tenth of it: what an
// idle frame and a key frame cost, what building the rows costs, and how many
// heap bytes one cell of about 8 bytes of text holds. Frames should cost the
// same at both sizes and building should grow with the rows.
#include "catalogue/table.hpp"
#include "core/canvas.hpp"
#include "core/input.hpp"
#include "core/key_codes.hpp"
#include "widgets/panel.hpp"
#include "widgets/scene.hpp"

#include <benchmark/benchmark.h>

#include <malloc.h>

#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;

namespace {

constexpr float page_width = 1280;
constexpr float page_height = 800;
constexpr int column_count = 8;

void fill(Table& table, int rows) {
    table.columns = {"名称", "值", "类型", "备注", "大小", "日期", "作者", "状态"};
    for (int i = 0; i < rows; ++i) {
        std::vector<std::string> cells;
        cells.reserve(column_count);
        for (int j = 0; j < column_count; ++j)
            cells.push_back("c" + std::to_string(i * column_count + j)); // about 8 bytes
        table.row(std::move(cells));
    }
}

// A scene holding one focused table of `rows` rows filling the page.
struct TablePage {
    Scene scene;
    Canvas canvas;
    std::shared_ptr<Table> table = scene.root().emplace<Table>();
    long index = 0;

    explicit TablePage(int rows) {
        table->bounds = {20, 20, page_width - 40, page_height - 40};
        fill(*table, rows);
        table->select(rows / 2);
        scene.focus(table);
        frame(Input{});
    }

    void frame(const Input& input) {
        canvas.begin(page_width, page_height, scene.theme);
        scene.frame(canvas, input, static_cast<double>(index++) / 60);
    }
};

void BM_TableIdleFrame(benchmark::State& state) {
    TablePage page(static_cast<int>(state.range(0)));
    Input input;
    input.pointer = {400, 300};
    for (auto _ : state)
        page.frame(input);
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableIdleFrame)->Arg(2000)->Arg(20000);

// Down and Up by turns: every frame moves the selection and scrolls it into view.
void BM_TableKeyFrame(benchmark::State& state) {
    TablePage page(static_cast<int>(state.range(0)));
    Input input;
    bool down = true;
    for (auto _ : state) {
        input.key = down ? key_down : key_up;
        down = !down;
        page.frame(input);
    }
    state.SetItemsProcessed(state.iterations());
}
BENCHMARK(BM_TableKeyFrame)->Arg(2000)->Arg(20000);

std::size_t heap_in_use() {
    return mallinfo2().uordblks;
}

// Building the rows of a fresh table; bytes_per_cell is the heap the built
// table holds, malloc's own overhead included, over its cells. malloc keeps
// what a table freed, so that every iteration builds into memory already
// faulted in rather than into pages the system hands out again (a cost that
// follows malloc's trimming, not the table).
void BM_TableBuild(benchmark::State& state) {
    mallopt(M_TRIM_THRESHOLD, 1 << 30);
    mallopt(M_MMAP_THRESHOLD, 1 << 30);
    const int rows = static_cast<int>(state.range(0));
    double bytes_per_cell = 0;
    for (auto _ : state) {
        state.PauseTiming(); // reading the heap walks malloc's free lists
        const std::size_t before = heap_in_use();
        state.ResumeTiming();
        auto table = std::make_unique<Table>();
        fill(*table, rows);
        state.PauseTiming();
        bytes_per_cell = static_cast<double>(heap_in_use() - before) / (rows * column_count);
        table.reset();
        state.ResumeTiming();
    }
    state.counters["bytes_per_cell"] = bytes_per_cell;
    state.SetItemsProcessed(state.iterations() * rows);
}
BENCHMARK(BM_TableBuild)->Arg(2000)->Arg(20000)->Unit(benchmark::kMillisecond);

} // namespace
