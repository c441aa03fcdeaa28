// Recording a full frame: 65536 mixed commands, the canvas's limit; and 65536
// fills beside the floor of writing the same records into a preallocated vector.
#include "core/canvas.hpp"

#include <benchmark/benchmark.h>

#include <cstdint>
#include <vector>

using namespace veyra::ui;

namespace {

// record_block makes eight recorder calls, so blocks holds max_commands / 8 blocks; with the 65536
// limit that is 8192 blocks, or 65536 calls a frame.
constexpr int commands_per_block = 8;
constexpr int blocks = static_cast<int>(Canvas::max_commands) / commands_per_block;

// One block of every recorder that a frame of controls uses, clip pair included.
void record_block(Canvas& canvas, const Theme& glass_theme, int index) {
    // The block's origin walks a 60 x 44 grid at a 10 px pitch, with x in 0..590 and y in 0..430.
    // Index 61 gives (10, 170), and because 60 and 44 differ, a pair repeats only every 660
    // blocks.
    const float x = static_cast<float>(index % 60) * 10;
    const float y = static_cast<float>(index % 44) * 10;
    canvas.fill({x, y, 40, 24}, 0xFF77B7FF, 6);
    canvas.stroke({x, y, 40, 24}, 0x247C7C7C, 1, 6);
    canvas.glass({x, y, 120, 60}, glass_theme, -1);
    canvas.line({x, y}, {x + 30, y + 12}, 0xFFF0F0F0, 1.5f);
    canvas.ring({x, y, 20, 20}, 0xFFE6E6E6, 2, 0.75f, 0.25f);
    // Each push_clip is matched by the pop_clip two calls below, so the clip is not carried into
    // the next block.
    canvas.push_clip({x, y, 80, 40}, 4);
    canvas.fill({x + 2, y + 2, 30, 10}, 0x8AE0E0E0, 2);
    canvas.pop_clip();
}

void BM_RecordFullFrame(benchmark::State& state) {
    Canvas canvas;
    const Theme frame_theme;
    const Theme glass_theme = Theme::liquid();
    for (auto _ : state) {
        // The canvas is reused. begin opens each timed frame at 1280 x 800 with the plain theme,
        // while the glass calls take the liquid theme passed in separately.
        canvas.begin(1280, 800, frame_theme);
        for (int block = 0; block < blocks; ++block)
            record_block(canvas, glass_theme, block);
        // DoNotOptimize on the buffer and ClobberMemory keep the recorded writes from being
        // dropped as unread.
        benchmark::DoNotOptimize(canvas.commands.data());
        benchmark::ClobberMemory();
    }
    // The per-iteration count is the size of the last frame's command list. It is taken for every
    // iteration because each frame records the same blocks, and the byte figure scales it by
    // sizeof(Command).
    const auto recorded = static_cast<std::int64_t>(canvas.commands.size());
    state.SetItemsProcessed(state.iterations() * recorded);
    state.SetBytesProcessed(state.iterations() * recorded *
                            static_cast<std::int64_t>(sizeof(Command)));
}

// Uses the same 60 x 44 grid as record_block, so fill, add and the floor write the same positions.
Vec2 fill_position(int index) {
    return {static_cast<float>(index % 60) * 10, static_cast<float>(index % 44) * 10};
}

void record_fills(Canvas& canvas, const Theme& theme) {
    canvas.begin(1280, 800, theme);
    for (int i = 0; i < static_cast<int>(Canvas::max_commands); ++i) {
        const Vec2 at = fill_position(i);
        canvas.fill({at.x, at.y, 40, 24}, 0xFF77B7FF, 6);
    }
}

void BM_CanvasFill65536(benchmark::State& state) {
    Canvas canvas;
    const Theme theme;
    record_fills(canvas, theme); // a program's canvas has grown in earlier frames
    for (auto _ : state) {
        record_fills(canvas, theme);
        benchmark::DoNotOptimize(canvas.commands.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Canvas::max_commands));
}

// The append alone, without the checks and the corner rounding of fill.
void BM_CanvasAdd65536(benchmark::State& state) {
    Canvas canvas;
    const Theme theme;
    const auto record_adds = [&] {
        canvas.begin(1280, 800, theme);
        for (int i = 0; i < static_cast<int>(Canvas::max_commands); ++i) {
            const Vec2 at = fill_position(i);
            canvas.add(static_cast<int>(CommandKind::rect), {at.x, at.y, 40, 24}, 0xFF77B7FF);
        }
    };
    record_adds();
    for (auto _ : state) {
        record_adds();
        benchmark::DoNotOptimize(canvas.commands.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Canvas::max_commands));
}

// What recording cannot beat: the records fill makes, written into place.
void BM_RecordingFloor65536(benchmark::State& state) {
    Canvas canvas;
    // One real fill is recorded outside the loop, so the floor copies exactly the record that fill
    // makes, rounding and all, and then only moves it.
    canvas.begin(1280, 800, Theme{});
    canvas.fill({0, 0, 40, 24}, 0xFF77B7FF, 6);
    const Command record = canvas.commands.front();
    // The vector is sized before timing, so each iteration only overwrites existing slots and
    // never grows it.
    std::vector<Command> records(Canvas::max_commands);
    for (auto _ : state) {
        for (int i = 0; i < static_cast<int>(Canvas::max_commands); ++i) {
            const Vec2 at = fill_position(i);
            Command& slot = records[static_cast<std::size_t>(i)];
            // Every field comes from the template record; only the first two rect fields, the
            // position, change per slot.
            slot = record;
            slot.rect[0] = at.x;
            slot.rect[1] = at.y;
        }
        benchmark::DoNotOptimize(records.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * static_cast<std::int64_t>(Canvas::max_commands));
}

} // namespace

BENCHMARK(BM_RecordFullFrame)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasFill65536)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_CanvasAdd65536)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RecordingFloor65536)->Unit(benchmark::kMicrosecond);
