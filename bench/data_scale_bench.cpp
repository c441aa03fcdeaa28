// The data controls at n and 10n items: an idle frame, a frame with a key or
// a wheel notch, and building the control. A frame should cost the same at
// both sizes, and building ten times the items about ten times as much.
#include "bench/page_frame.hpp"

#include "catalogue/property_grid.hpp"
#include "catalogue/tree_node.hpp"
#include "catalogue/tree_view.hpp"
#include "core/canvas.hpp"
#include "core/input.hpp"
#include "core/key_codes.hpp"
#include "widgets/panel.hpp"
#include "widgets/scene.hpp"
#include "widgets/wrapped_label.hpp"

#include <benchmark/benchmark.h>

#include <memory>
#include <string>

using namespace veyra::ui;

namespace {

using bench::frame;

// Frames without input.
template <class Page> void idle_frames(benchmark::State& state, Page& page) {
    const Input input;
    long index = 0;
    for (auto _ : state)
        frame(page.scene, page.canvas, input, index++);
}

// Frames each with a wheel notch over the control, down and up in turn.
template <class Page> void wheel_frames(benchmark::State& state, Page& page) {
    Input input;
    input.pointer = {300, 400};
    long index = 0;
    for (auto _ : state) {
        input.wheel = index % 2 == 0 ? -1.0f : 1.0f;
        frame(page.scene, page.canvas, input, index++);
    }
}

// About `nodes` nodes, all expanded: a quarter under one root, the rest in
// chains ten deep below their own roots.
void fill_tree(TreeView& tree, int nodes) {
    auto big = std::make_shared<TreeNode>("Big");
    for (int c = 0; c < nodes / 4; ++c)
        big->node(std::make_shared<TreeNode>("Leaf " + std::to_string(c)));
    tree.root(big);
    for (int r = 0; r < nodes * 3 / 40; ++r) {
        auto top = std::make_shared<TreeNode>("Chain " + std::to_string(r));
        auto below = top;
        for (int level = 1; level < 10; ++level) {
            auto next = std::make_shared<TreeNode>("Level " + std::to_string(level));
            below->node(next);
            below = next;
        }
        tree.root(top);
    }
}

struct TreePage {
    Scene scene;
    Canvas canvas;
    std::shared_ptr<TreeView> tree = scene.root().emplace<TreeView>();

    explicit TreePage(int nodes) {
        tree->bounds = {20, 20, 600, 760};
        fill_tree(*tree, nodes);
        tree->select(tree->roots.front());
        scene.focus(tree);
    }
};

void BM_TreeIdleFrame(benchmark::State& state) {
    TreePage page(static_cast<int>(state.range(0)));
    idle_frames(state, page);
    state.counters["rows"] = page.tree->visible_rows();
}
BENCHMARK(BM_TreeIdleFrame)->Arg(2000)->Arg(20000);

void BM_TreeKeyFrame(benchmark::State& state) {
    TreePage page(static_cast<int>(state.range(0)));
    Input input;
    long index = 0;
    for (auto _ : state) {
        input.key = index % 2 == 0 ? key_down : key_up;
        frame(page.scene, page.canvas, input, index++);
    }
}
BENCHMARK(BM_TreeKeyFrame)->Arg(2000)->Arg(20000);

void BM_TreeWheelFrame(benchmark::State& state) {
    TreePage page(static_cast<int>(state.range(0)));
    wheel_frames(state, page);
}
BENCHMARK(BM_TreeWheelFrame)->Arg(2000)->Arg(20000);

void BM_TreeBuild(benchmark::State& state) {
    for (auto _ : state) {
        TreeView tree;
        fill_tree(tree, static_cast<int>(state.range(0)));
        benchmark::DoNotOptimize(tree.visible_rows());
    }
}
BENCHMARK(BM_TreeBuild)->Arg(2000)->Arg(20000);

// Every third property of each kind of value.
void fill_grid(PropertyGrid& grid, int properties) {
    for (int i = 0; i < properties; ++i) {
        const std::string name = "Property " + std::to_string(i);
        switch (i % 3) {
        case 0:
            grid.property(name, i % 2 == 0);
            break;
        case 1:
            grid.property(name, static_cast<double>(i));
            break;
        default:
            grid.property(name, std::string("Value ") + std::to_string(i));
            break;
        }
    }
}

struct GridPage {
    Scene scene;
    Canvas canvas;
    std::shared_ptr<PropertyGrid> grid = scene.root().emplace<PropertyGrid>();

    explicit GridPage(int properties) {
        grid->bounds = {20, 20, 600, 760};
        fill_grid(*grid, properties);
    }
};

void BM_PropertyGridIdleFrame(benchmark::State& state) {
    GridPage page(static_cast<int>(state.range(0)));
    idle_frames(state, page);
}
BENCHMARK(BM_PropertyGridIdleFrame)->Arg(50)->Arg(500);

void BM_PropertyGridWheelFrame(benchmark::State& state) {
    GridPage page(static_cast<int>(state.range(0)));
    wheel_frames(state, page);
}
BENCHMARK(BM_PropertyGridWheelFrame)->Arg(50)->Arg(500);

// The focused editor of the first row: an idle frame, then a key typed and erased.
void BM_PropertyGridFocusedIdleFrame(benchmark::State& state) {
    GridPage page(static_cast<int>(state.range(0)));
    page.scene.focus(page.grid->editor("Property 2"));
    idle_frames(state, page);
}
BENCHMARK(BM_PropertyGridFocusedIdleFrame)->Arg(50)->Arg(500);

void BM_PropertyGridTypingFrame(benchmark::State& state) {
    GridPage page(static_cast<int>(state.range(0)));
    page.scene.focus(page.grid->editor("Property 2"));
    Input typed;
    typed.text = "x";
    Input erased;
    erased.key = key_backspace;
    long index = 0;
    for (auto _ : state) {
        frame(page.scene, page.canvas, index % 2 == 0 ? typed : erased, index);
        ++index;
    }
}
BENCHMARK(BM_PropertyGridTypingFrame)->Arg(50)->Arg(500);

// Tab and Shift+Tab in turn from the first row's editor.
void BM_PropertyGridTabFrame(benchmark::State& state) {
    GridPage page(static_cast<int>(state.range(0)));
    page.scene.focus(page.grid->editor("Property 2"));
    Input input;
    input.tab = true;
    long index = 0;
    for (auto _ : state) {
        input.shift = index % 2 != 0;
        frame(page.scene, page.canvas, input, index++);
    }
}
BENCHMARK(BM_PropertyGridTabFrame)->Arg(50)->Arg(500);

void BM_PropertyGridBuild(benchmark::State& state) {
    for (auto _ : state) {
        GridPage page(static_cast<int>(state.range(0)));
        frame(page.scene, page.canvas, Input{}, 0); // the labels are made by the first layout
    }
}
BENCHMARK(BM_PropertyGridBuild)->Arg(50)->Arg(500);

// A paragraph of about `length` bytes: words, a long word and CJK text.
std::string paragraph(int length) {
    const std::string pieces[] = {"wrapping ", "text ", "組件與佈局的說明文字 ",
                                  "averyveryverylongwordwithoutanyspace ", "and more "};
    std::string text;
    for (int i = 0; static_cast<int>(text.size()) < length; ++i)
        text += pieces[i % 5];
    return text;
}

struct LabelPage {
    Scene scene;
    Canvas canvas;
    std::shared_ptr<WrappedLabel> label;

    explicit LabelPage(int length) : label(scene.root().emplace<WrappedLabel>(paragraph(length))) {
        label->bounds = {20, 20, 600, 760};
    }
};

void BM_WrappedLabelIdleFrame(benchmark::State& state) {
    LabelPage page(static_cast<int>(state.range(0)));
    idle_frames(state, page);
}
BENCHMARK(BM_WrappedLabelIdleFrame)->Arg(1000)->Arg(10000);

// A resize: the label wraps again in every frame.
void BM_WrappedLabelResizeFrame(benchmark::State& state) {
    LabelPage page(static_cast<int>(state.range(0)));
    const Input input;
    long index = 0;
    for (auto _ : state) {
        page.label->bounds.w = index % 2 == 0 ? 600.0f : 590.0f;
        frame(page.scene, page.canvas, input, index++);
    }
}
BENCHMARK(BM_WrappedLabelResizeFrame)->Arg(1000)->Arg(10000);

void wrap_frames(benchmark::State& state, const std::string& text, float width) {
    Canvas canvas;
    const Theme theme;
    canvas.begin(bench::page_width, bench::page_height, theme);
    for (auto _ : state) {
        WrappedLabel label(text);
        benchmark::DoNotOptimize(label.wrap(canvas, width));
    }
}

void BM_WrappedLabelWrap(benchmark::State& state) {
    wrap_frames(state, paragraph(static_cast<int>(state.range(0))), 600);
}
BENCHMARK(BM_WrappedLabelWrap)->Arg(1000)->Arg(10000);

// One line that holds the whole paragraph: every code point lengthens the line.
void BM_WrappedLabelWrapOneLine(benchmark::State& state) {
    const std::string text = paragraph(static_cast<int>(state.range(0)));
    wrap_frames(state, text, 14 * 0.6f * static_cast<float>(text.size()));
}
BENCHMARK(BM_WrappedLabelWrapOneLine)->Arg(1000)->Arg(10000);

} // namespace
