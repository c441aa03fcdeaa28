// Tab scrolls what it focuses into view with its focus mark whole, for every
// catalogue control in a scrolling pane.
#include "paint_reader.hpp"
#include "scene_fixture.hpp"

#include "catalogue/control_catalogue.hpp"
#include "catalogue/property_grid.hpp"
#include "core/focus_mark.hpp"
#include "widgets/dialog.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/scroll_pane.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

Rect grown(Rect r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

bool within(Rect inner, Rect outer) {
    constexpr float slack = 0.01f;
    return inner.x >= outer.x - slack && inner.y >= outer.y - slack &&
           inner.x + inner.w <= outer.x + outer.w + slack &&
           inner.y + inner.h <= outer.y + outer.h + slack;
}

// The last outline drawn where the focus mark of `widget` goes, or null.
const Command* focus_mark(const Canvas& canvas, const Widget& widget, const Theme& theme) {
    const Rect ring = grown(widget.focus_shape(theme).rect, focus_mark_reach());
    for (auto c = canvas.commands.rbegin(); c != canvas.commands.rend(); ++c) {
        const Rect r{c->rect[0], c->rect[1], c->rect[2], c->rect[3]};
        if (static_cast<int>(c->kind) == static_cast<int>(CommandKind::rect) && c->thickness > 0 &&
            std::abs(r.x - ring.x) < 0.01f && std::abs(r.y - ring.y) < 0.01f &&
            std::abs(r.w - ring.w) < 0.01f && std::abs(r.h - ring.h) < 0.01f)
            return &*c;
    }
    return nullptr;
}

// A pane scrolled away from the control, which lies between two tall spacers.
struct PaneAroundControl {
    SceneFixture fixture;
    std::shared_ptr<ScrollPane> pane = fixture.add<ScrollPane>();
    std::shared_ptr<Widget> control;

    explicit PaneAroundControl(std::shared_ptr<Widget> shown) : control(std::move(shown)) {
        const float h = control->bounds.h;
        pane->bounds = {20, 20, 600, h + 60};
        pane->emplace<Widget>()->bounds = {10, 10, 100, 400};
        control->bounds.x = 16;
        control->bounds.y = 420;
        pane->add(control);
        pane->emplace<Widget>()->bounds = {10, 440 + h, 100, 400};
        fixture.frame();
    }

    // Tabs through the control; answers how many of its stops were checked.
    int check_each_stop(bool backwards) {
        int checked = 0;
        for (int step = 0; step < 40; ++step) {
            fixture.tab(backwards);
            fixture.frame();
            const auto focused = fixture.scene.focused;
            if (!focused || !focused->descendant_of(control.get()))
                break;
            SCOPED_TRACE(std::string(focused->class_name()) + " stop " + std::to_string(step));
            const Command* mark = focus_mark(fixture.canvas, *focused, fixture.scene.theme);
            if (!mark)
                continue; // a stop that hands its mark to a part of it
            ++checked;
            const Rect ring{mark->rect[0], mark->rect[1], mark->rect[2], mark->rect[3]};
            EXPECT_TRUE(within(ring, {mark->clip[0], mark->clip[1], mark->clip[2], mark->clip[3]}))
                << "the mark is cut";
            EXPECT_TRUE(within(ring, pane->visible_rect)) << "the mark is out of the pane";
        }
        return checked;
    }
};

bool opens_as_overlay(const Widget& control) {
    return dynamic_cast<const Dialog*>(&control) || dynamic_cast<const PopupMenu*>(&control);
}

} // namespace

TEST(FocusReveal, TabShowsEveryCatalogueControlWithItsWholeMark) {
    int checked = 0;
    for (const ControlDescriptor& row : control_registry()) {
        const auto control = row.factory();
        if (opens_as_overlay(*control) || !control->visible)
            continue;
        for (const bool backwards : {false, true}) {
            SCOPED_TRACE(std::string(row.name) + (backwards ? ", Shift+Tab" : ", Tab"));
            PaneAroundControl around(row.factory());
            if (backwards) {
                around.pane->scroll(around.pane->max_scroll());
                around.fixture.frame();
            }
            checked += around.check_each_stop(backwards);
        }
    }
    EXPECT_GT(checked, 80); // most controls take the focus, some at several stops
}

// The rows of a grid longer than its view: each editor Tab reaches is shown
// with its mark inside the grid.
TEST(FocusReveal, TabThroughAPropertyGridKeepsEachMarkWhole) {
    SceneFixture fixture;
    auto grid = fixture.add<PropertyGrid>();
    grid->bounds = {20, 20, 420, 240};
    for (int i = 0; i < 12; ++i)
        grid->property("p" + std::to_string(i), i % 2 == 0);
    fixture.frame();
    int checked = 0;
    for (int step = 0; step < 12; ++step) {
        fixture.tab();
        fixture.frame();
        const auto focused = fixture.scene.focused;
        ASSERT_TRUE(focused && focused->descendant_of(grid.get()));
        const Command* mark = focus_mark(fixture.canvas, *focused, fixture.scene.theme);
        ASSERT_NE(mark, nullptr);
        const Rect ring{mark->rect[0], mark->rect[1], mark->rect[2], mark->rect[3]};
        EXPECT_TRUE(within(ring, {mark->clip[0], mark->clip[1], mark->clip[2], mark->clip[3]}))
            << "row " << step;
        ++checked;
    }
    EXPECT_EQ(checked, 12);
}
