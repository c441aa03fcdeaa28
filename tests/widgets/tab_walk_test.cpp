// Tab walks the tree from the focused widget; what it reaches must be what
// the listed Tab order gives, over trees of every shape.
#include "scene_fixture.hpp"

#include "widgets/panel.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <random>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// While folded is set the panel reports its children inactive, so the random trees hold subtrees
// that the listed order and the Tab walk must both pass over in the same way.
class Foldable : public Panel {
public:
    bool folded = false;
    bool children_active() const override { return !folded; }
};

// One seeded generator feeds every draw, so the 300 rounds come out the same on each run and a
// failing round can be found again from its traced number.
struct TreeMaker {
    std::mt19937 random;

    // Draws from 0 to 99 and compares, so chance(10) is true for the ten draws 0 to 9, about one
    // time in ten.
    bool chance(int percent) { return std::uniform_int_distribution<int>(0, 99)(random) < percent; }

    // The three flags are drawn independently, so trees mix hidden, disabled and focusable widgets
    // in every combination.
    void flags(Widget& widget) {
        widget.visible = !chance(10);
        widget.enabled = !chance(10);
        widget.focusable = chance(50);
    }

    void fill(Widget& parent, int depth) {
        // At depth 0 the count is drawn from 0 to 0, so nothing is added; fill(root, 3) nests
        // panels at most three deep, and the innermost ones, filled at depth 0, stay empty.
        const int count = std::uniform_int_distribution<int>(0, depth > 0 ? 5 : 0)(random);
        for (int i = 0; i < count; ++i) {
            if (depth > 0 && chance(40)) {
                auto panel = parent.emplace<Foldable>();
                flags(*panel);
                panel->folded = chance(15);
                fill(*panel, depth - 1);
            } else {
                flags(*parent.emplace<Probe>(Rect{0, 0, 40, 20}, false));
            }
        }
    }
};

} // namespace

TEST(TabWalk, ReachesWhatTheListedOrderGivesOverRandomTrees) {
    TreeMaker maker{std::mt19937(46)};
    for (int round = 0; round < 300; ++round) {
        SCOPED_TRACE(round);
        SceneFixture f;
        // One frame runs after filling, as other tests here do to let new widgets join the scene,
        // before the order is read.
        maker.fill(f.scene.root(), 3);
        f.frame();
        const int overlay_count = std::uniform_int_distribution<int>(0, 3)(maker.random);
        for (int i = 0; i < overlay_count; ++i) {
            auto layer = std::make_shared<Foldable>();
            maker.fill(*layer, 2);
            const bool popup = maker.chance(40);
            // The second flag can be set only for a non-popup and the fifth only for a popup, so
            // no layer gets both.
            f.scene.show(layer, !popup && maker.chance(30), popup, {0, 0}, popup && maker.chance(50));
        }
        // Only the top layer is checked; passive layers lower down stay in the round.
        if (!f.scene.overlays.empty() && f.scene.overlays.back().passive)
            f.scene.close_top(); // Tab would close it first and then walk another order
        const auto order = f.scene.focus_order();
        for (std::size_t i = 0; i < order.size(); ++i) {
            for (const bool back : {false, true}) {
                SCOPED_TRACE(back ? "Shift+Tab" : "Tab");
                // Each check starts from an explicit focus, so one step's result never feeds the
                // next.
                f.scene.focus(order[i]);
                f.tab(back);
                const std::size_t n = order.size();
                // With n = 4, Tab from index 3 expects index 0, and Shift+Tab from index 0 expects
                // (0 + 4 - 1) % 4 = 3; adding n first keeps the unsigned index from wrapping below
                // zero. An empty order skips the loop, so such a round checks nothing.
                EXPECT_EQ(f.scene.focused, order[back ? (i + n - 1) % n : (i + 1) % n]);
            }
        }
    }
}
