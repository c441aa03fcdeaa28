/*
 * Tests the catalogue's tree node and tree view widgets: adding children with cycle and depth
 * checks, the view's depth-first listing of expanded rows, selection, keys, wheel, presses and
 * painting, and a lone node's own input and paint. The helpers at the top build fresh nodes,
 * single-child chains, a fixed four-row forest and flat lists of leaf roots, so each test starts
 * from new state. Events go through send, which reports whether the widget marked the event
 * handled. Refused operations are checked through expect_invalid against the exact
 * std::invalid_argument message. Paint checks run a SceneFixture frame and read the text that a
 * TextRecorder captured.
 */
#include "paint_reader.hpp"
#include "scene_fixture.hpp"

#include "catalogue/table.hpp"
#include "catalogue/tree_node.hpp"
#include "catalogue/tree_view.hpp"
#include "widgets/list_box.hpp"
#include "widgets/scroll_pane.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Key codes handed to key_event; the tests refer to them only by these names.
constexpr int enter = 13, page_up = 33, page_down = 34, end = 35, home = 36, left = 37, up = 38,
              right = 39, down = 40;
// Prefix painted before an expanded node that has children. The paint tests show that a collapsed
// node with children gets "+  " and a node with no children gets three spaces.
const std::string minus = "\u2212  ";

// Nodes are always built as shared pointers, because node() and root() take them in that form.
std::shared_ptr<TreeNode> make(const std::string& label) {
    return std::make_shared<TreeNode>(label);
}

// A chain of `levels` nodes, each the only child of the one above it.
std::shared_ptr<TreeNode> chain(int levels) {
    // Builds from the bottom up: the deepest node is made first and then wrapped in parents. For
    // example, chain(3) makes "level 2", puts it under "level 1", puts that under "level 0", and
    // returns "level 0". chain(1) skips the loop and returns a single node.
    auto top = make("level " + std::to_string(levels - 1));
    for (int level = levels - 2; level >= 0; --level) {
        auto parent = make("level " + std::to_string(level));
        parent->node(top);
        top = parent;
    }
    return top;
}

// root > (a > a1, b); the view shows four rows.
struct Forest {
    // Members are built in declaration order, so all four nodes exist before the constructor links
    // them.
    std::shared_ptr<TreeNode> root = make("root");
    std::shared_ptr<TreeNode> a = make("a");
    std::shared_ptr<TreeNode> a1 = make("a1");
    std::shared_ptr<TreeNode> b = make("b");
    TreeView view;
    // Counts on_change calls. The handler captures this, so a copied Forest would still count into
    // the original.
    int changes = 0;

    Forest() {
        a->node(a1);
        root->node(a);
        root->node(b);
        // Each call to root() appends a root, and flat relies on this. Here the view gets its only
        // root.
        view.root(root);
        view.on_change = [this](Widget&) { ++changes; };
    }
};

// A view with `count` leaf roots, so row i shows root i.
std::vector<std::shared_ptr<TreeNode>> flat(TreeView& view, int count) {
    // Row i is root i because each root() call appends. The nodes are returned so that tests can
    // compare selected() by pointer.
    std::vector<std::shared_ptr<TreeNode>> nodes;
    for (int i = 0; i < count; ++i) {
        nodes.push_back(make("row " + std::to_string(i)));
        view.root(nodes.back());
    }
    return nodes;
}

// Formats each listed row as "text@depth", so comparisons check both order and depth. Calling it
// also forces a listing, which the tests use to prime the view before a change.
std::vector<std::string> labels(const TreeView& view) {
    std::vector<std::string> found;
    for (const auto& row : view.rows())
        found.push_back(row.node->text + "@" + std::to_string(row.depth));
    return found;
}

// The event is taken by value, so the flag returned is the one the widget left on this copy.
bool send(Widget& widget, Event event) {
    widget.event(event);
    return event.handled;
}

// Fails when the action returns normally. Any other exception type is not caught here and fails
// the test outright. The message must match exactly.
void expect_invalid(const std::function<void()>& action, const std::string& message) {
    try {
        action();
        ADD_FAILURE() << "no exception, expected " << message;
    } catch (const std::invalid_argument& error) {
        EXPECT_EQ(error.what(), message);
    }
}

} // namespace

// A default node reads "Node", starts expanded and unselected, and is 160 by 34. A default view is
// 260 by 220 with no roots, no selection and no rows.
TEST(TreeConstruction, CatalogueDefaults) {
    TreeNode node;
    EXPECT_EQ(node.kind(), ControlKind::TreeNode);
    EXPECT_STREQ(node.class_name(), "TreeNode");
    EXPECT_EQ(node.text, "Node");
    EXPECT_TRUE(node.focusable);
    EXPECT_TRUE(node.expanded);
    EXPECT_FALSE(node.selected);
    EXPECT_TRUE(node.children.empty());
    EXPECT_FLOAT_EQ(node.bounds.w, 160);
    EXPECT_FLOAT_EQ(node.bounds.h, 34);

    TreeView view;
    EXPECT_EQ(view.kind(), ControlKind::TreeView);
    EXPECT_STREQ(view.class_name(), "TreeView");
    EXPECT_EQ(view.text, "");
    EXPECT_TRUE(view.focusable);
    expect_rect(view.bounds, {0, 0, 260, 220});
    EXPECT_TRUE(view.roots.empty());
    EXPECT_EQ(view.selected(), nullptr);
    EXPECT_EQ(view.visible_rows(), 0);
}

// Checks on the added node itself (null or self) report "Tree cycle". Checks that walk the added
// subtree report "Tree cycle/depth". Every case also confirms that a refused add leaves the
// parent's children as they were.
TEST(TreeNodeAdd, RefusesCyclesAndLeavesChildrenUnchanged) {
    auto root = make("root");
    auto child = make("child");
    auto grandchild = make("grandchild");
    child->node(grandchild);
    root->node(child);

    // broken and repeats are filled through children directly, which bypasses node()'s checks, so
    // their bad subtrees reach the check only when they are added below another node.
    auto broken = make("broken");
    broken->children.push_back(nullptr);
    auto shared = make("shared");
    auto repeats = make("repeats");
    repeats->children = {shared, shared};

    struct Case {
        const char* name;
        std::shared_ptr<TreeNode> parent;
        std::shared_ptr<TreeNode> child;
        const char* message;
    };
    const Case cases[] = {
        {"null child", grandchild, nullptr, "Tree cycle"},
        {"self", grandchild, grandchild, "Tree cycle"},
        {"ancestor", grandchild, root, "Tree cycle/depth"},
        {"parent below child", child, root, "Tree cycle/depth"},
        {"null below child", grandchild, broken, "Tree cycle/depth"},
        {"node twice below child", grandchild, repeats, "Tree cycle/depth"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Taken as a copy, so the comparison after the refused add sees any change.
        const std::vector<std::shared_ptr<TreeNode>> before = c.parent->children;
        expect_invalid([&] { c.parent->node(c.child); }, c.message);
        EXPECT_EQ(c.parent->children, before);
    }
}

// node() accepts the same child twice under one parent. The view refuses only when both places
// appear in a listing. A collapsed parent lists one row, but once it is expanded, both rows() and
// key handling throw.
TEST(TreeNodeAdd, DuplicatesPassUntilBothPlacesAreVisible) {
    auto parent = make("parent");
    auto twice = make("twice");
    parent->node(twice);
    parent->node(twice);
    EXPECT_EQ(parent->children.size(), 2u);

    TreeView view;
    parent->expanded = false;
    view.root(parent);
    EXPECT_EQ(view.visible_rows(), 1);
    parent->expanded = true;
    expect_invalid([&] { view.rows(); }, "Tree cycle/depth");
    Event key = key_event(down);
    expect_invalid([&] { view.event(key); }, "Tree cycle/depth");
}

TEST(TreeDepth, ChildAndRowLimitsAre128LevelsBelowTheTop) {
    auto holder = make("holder");
    // Accepted: the chain's deepest node sits 128 levels below the added child. One level more is
    // refused.
    holder->node(chain(129)); // depths 0 to 128 below the added child
    expect_invalid([&] { make("holder")->node(chain(130)); }, "Tree cycle/depth");

    TreeView view;
    // A root chain of 129 lists 129 rows, the last at depth 128. A chain of 130 is refused by
    // root() itself.
    view.root(chain(129));
    const auto rows = view.rows();
    ASSERT_EQ(rows.size(), 129u);
    EXPECT_EQ(rows.back().depth, 128);

    TreeView deep;
    expect_invalid([&] { deep.root(chain(130)); }, "Tree cycle/depth");
}

// a's child a1 is listed before a's sibling b. Collapsing a hides only a1. A second root is
// appended at depth 0, and collapsing the first root hides its whole subtree.
TEST(TreeRows, ListsExpandedNodesDepthFirst) {
    Forest f;
    EXPECT_EQ(labels(f.view), (std::vector<std::string>{"root@0", "a@1", "a1@2", "b@1"}));
    f.a->expanded = false;
    EXPECT_EQ(labels(f.view), (std::vector<std::string>{"root@0", "a@1", "b@1"}));
    EXPECT_EQ(f.view.visible_rows(), 3);

    auto second = make("second");
    f.view.root(second);
    f.root->expanded = false;
    EXPECT_EQ(labels(f.view), (std::vector<std::string>{"root@0", "second@0"}));
}

// Every kind of change made straight on the nodes, after the view has listed
// its rows (and after a frame), shows in the next listing and the next paint.
TEST(TreeRows, FollowEveryChangeMadeOnTheNodes) {
    // Each case builds a fresh Forest, then lists and paints it once before the change. So a
    // change made directly on children, expanded, text or view.roots must still reach the next
    // listing and the next frame.
    struct Case {
        const char* name;
        std::function<void(Forest&)> change;
        std::vector<std::string> rows;
    };
    const Case cases[] = {
        {"collapse", [](Forest& f) { f.a->expanded = false; }, {"root@0", "a@1", "b@1"}},
        {"expand again",
         [](Forest& f) { f.a->expanded = false, f.a->expanded = true; },
         {"root@0", "a@1", "a1@2", "b@1"}},
        {"collapse a node seen only deep down",
         [](Forest& f) { f.a1->node(make("a11")), f.a1->expanded = false; },
         {"root@0", "a@1", "a1@2", "b@1"}},
        {"add a grandchild",
         [](Forest& f) { f.a1->node(make("new")); },
         {"root@0", "a@1", "a1@2", "new@3", "b@1"}},
        {"push a child",
         [](Forest& f) { f.b->children.push_back(make("new")); },
         {"root@0", "a@1", "a1@2", "b@1", "new@2"}},
        {"insert a child first",
         [](Forest& f) { f.root->children.insert(f.root->children.begin(), make("new")); },
         {"root@0", "new@1", "a@1", "a1@2", "b@1"}},
        {"erase a child",
         [](Forest& f) { f.root->children.erase(f.root->children.begin()); },
         {"root@0", "b@1"}},
        {"pop a child", [](Forest& f) { f.root->children.pop_back(); }, {"root@0", "a@1", "a1@2"}},
        {"clear children", [](Forest& f) { f.a->children.clear(); }, {"root@0", "a@1", "b@1"}},
        {"assign children",
         [](Forest& f) {
             // Swapping the order moves a's subtree along with a, after b.
             f.root->children = {f.b, f.a};
         },
         {"root@0", "b@1", "a@1", "a1@2"}},
        {"rename",
         [](Forest& f) { f.a1->text = "renamed"; },
         {"root@0", "a@1", "renamed@2", "b@1"}},
        {"reparent",
         [](Forest& f) {
             // a1 leaves a through the vector and is then re-added under b through node(), so it
             // is listed after b at depth 2.
             f.a->children.clear();
             f.b->node(f.a1);
         },
         {"root@0", "a@1", "b@1", "a1@2"}},
        {"reparent under a collapsed node",
         [](Forest& f) {
             // b is collapsed first, so a hides under it. Erasing root's first child removes a's
             // old place, which leaves only root and b visible.
             f.b->expanded = false;
             f.b->node(f.a);
             f.root->children.erase(f.root->children.begin());
         },
         {"root@0", "b@1"}},
        {"add a root",
         [](Forest& f) { f.view.roots.push_back(make("second")); },
         {"root@0", "a@1", "a1@2", "b@1", "second@0"}},
        {"remove the root", [](Forest& f) { f.view.roots.clear(); }, {}},
        {"edit a node no longer in the forest",
         [](Forest& f) {
             // gone keeps a alive after the erase, so the edits below run on a live node outside
             // the forest and must not show in the view.
             auto gone = f.a;
             f.root->children.erase(f.root->children.begin());
             gone->children.clear();
             gone->expanded = false;
         },
         {"root@0", "b@1"}},
    };
    for (const Case& c : cases) {
        Forest f;
        SceneFixture fixture;
        TextRecorder recorder;
        fixture.canvas.renderer = &recorder;
        // Tall enough that every listed row is painted, so the painted lines can be compared with
        // the whole listing.
        f.view.bounds = {0, 0, 260, 400};
        // A no-op deleter lets the scene hold the view that f owns. fixture is declared after f,
        // so it is destroyed first and releases the view before f goes away.
        fixture.scene.root().add(std::shared_ptr<TreeView>(&f.view, [](TreeView*) {}));
        labels(f.view);
        fixture.frame();
        c.change(f);
        EXPECT_EQ(labels(f.view), c.rows) << c.name;
        EXPECT_EQ(f.view.visible_rows(), static_cast<int>(c.rows.size())) << c.name;
        // Cleared so that only the lines from the frame after the change are compared.
        recorder.lines.clear();
        fixture.frame();
        std::vector<std::string> painted;
        for (const auto& line : recorder.lines)
            painted.push_back(line.text);
        std::vector<std::string> expected;
        for (const auto& row : f.view.rows())
            expected.push_back(detail::tree_prefix(*row.node) + row.node->text);
        EXPECT_EQ(painted, expected) << c.name;
    }
}

// Cycles made straight on the nodes are refused by the next listing, as by the first.
TEST(TreeRows, CycleMadeAfterListingThrowsUntilUndone) {
    // The cycle is made after a good listing. Both the next listing and key handling throw.
    // Clearing a1's children brings the four rows back.
    Forest f;
    EXPECT_EQ(f.view.visible_rows(), 4);
    f.a1->children.push_back(f.root);
    expect_invalid([&] { f.view.rows(); }, "Tree cycle/depth");
    expect_invalid([&] { send(f.view, key_event(down)); }, "Tree cycle/depth");
    f.a1->children.clear();
    EXPECT_EQ(f.view.visible_rows(), 4);

    // a1 is now reachable through both a and b, so select throws while both places are visible.
    // Collapsing b hides the second place, and listing works again.
    f.b->children.push_back(f.a1); // a1 reached twice
    expect_invalid([&] { f.view.select(f.b); }, "Tree cycle/depth");
    f.b->expanded = false;
    EXPECT_EQ(labels(f.view), (std::vector<std::string>{"root@0", "a@1", "a1@2", "b@1"}));
}

// One node shown by two views: a change through either shows in both.
TEST(TreeRows, SharedNodeChangesShowInEveryView) {
    // Both views read the same node objects, so an added grandchild or a collapse shows at once in
    // each view's row count.
    Forest f;
    TreeView other;
    other.root(f.a);
    EXPECT_EQ(other.visible_rows(), 2);
    f.a1->node(make("new"));
    EXPECT_EQ(other.visible_rows(), 3);
    EXPECT_EQ(f.view.visible_rows(), 5);
    f.a->expanded = false;
    EXPECT_EQ(other.visible_rows(), 1);
    EXPECT_EQ(f.view.visible_rows(), 3);
}

// root(nullptr) is refused outright. Adding the existing root again, or a node already under it,
// is refused as a cycle. After these refusals the view still has its one root, four rows and
// working keys.
TEST(TreeRoot, InvalidRootIsRefusedAndTheViewKeepsWorking) {
    Forest f;
    expect_invalid([&] { f.view.root(nullptr); }, "Null tree root");
    expect_invalid([&] { f.view.root(f.root); }, "Tree cycle/depth");
    expect_invalid([&] { f.view.root(f.a1); }, "Tree cycle/depth");
    EXPECT_EQ(f.view.roots.size(), 1u);
    EXPECT_EQ(f.view.visible_rows(), 4);
    EXPECT_TRUE(send(f.view, key_event(down)));
    EXPECT_EQ(f.view.selected(), f.a);

    SceneFixture fixture;
    auto view = fixture.add<TreeView>();
    // A refused second root() on a view inside a scene must not stop the next frame from painting
    // the four rows.
    view->root(f.root);
    EXPECT_THROW(view->root(f.root), std::invalid_argument);
    EXPECT_NO_THROW(fixture.frame());
    EXPECT_EQ(view->visible_rows(), 4);
}

// select notifies even when the node is already selected, so two selects of a give two changes.
// Moving the selection clears the old node's flag, and select(nullptr) clears both the selection
// and the flag.
TEST(TreeSelect, MovesTheFlagAndNotifiesEveryTime) {
    Forest f;
    f.view.select(f.a);
    EXPECT_EQ(f.view.selected(), f.a);
    EXPECT_TRUE(f.a->selected);
    f.view.select(f.a);
    EXPECT_EQ(f.changes, 2);

    f.view.select(f.b);
    EXPECT_FALSE(f.a->selected);
    EXPECT_TRUE(f.b->selected);

    f.view.select(nullptr);
    EXPECT_EQ(f.view.selected(), nullptr);
    EXPECT_FALSE(f.b->selected);
    EXPECT_EQ(f.changes, 4);
}

// select accepts only a node in the current listing. A node under a collapsed parent and a node
// outside the forest are both refused, and a refused select neither notifies nor moves the flag,
// so changes stays at the first select's 1.
TEST(TreeSelect, HiddenOrForeignNodeChangesNothing) {
    Forest f;
    f.view.select(f.b);
    f.a->expanded = false;
    expect_invalid([&] { f.view.select(f.a1); }, "Node not visible in tree");
    expect_invalid([&] { f.view.select(make("stranger")); }, "Node not visible in tree");
    EXPECT_EQ(f.view.selected(), f.b);
    EXPECT_TRUE(f.b->selected);
    EXPECT_FALSE(f.a1->selected);
    EXPECT_EQ(f.changes, 1);

    // The selection outlives the visibility of its node.
    f.root->expanded = false;
    EXPECT_EQ(f.view.selected(), f.b);
}

// Every way a selected node can leave the forest deselects it once, at the change.
TEST(TreeSelect, ARemovedNodeIsNoLongerSelected) {
    // Each removal must clear the selection and its flag with exactly one notification, counted
    // from zero after the select.
    struct Case {
        const char* name;
        std::function<void(Forest&)> remove;
    };
    const Case cases[] = {
        {"erase the leaf", [](Forest& f) { f.a->children.erase(f.a->children.begin()); }},
        {"clear its parent", [](Forest& f) { f.a->children.clear(); }},
        {"assign its parent", [](Forest& f) { f.a->children = {make("other")}; }},
        {"erase an ancestor", [](Forest& f) { f.root->children.erase(f.root->children.begin()); }},
        {"erase it while hidden",
         [](Forest& f) {
             f.a->expanded = false;
             f.a->children.pop_back();
         }},
        {"drop the root", [](Forest& f) { f.view.roots.clear(); }},
    };
    for (const Case& c : cases) {
        Forest f;
        f.view.select(f.a1);
        f.changes = 0;
        c.remove(f);
        EXPECT_EQ(f.view.selected(), nullptr) << c.name;
        EXPECT_FALSE(f.a1->selected) << c.name;
        EXPECT_EQ(f.changes, 1) << c.name;
    }

    // A node that stays in the forest stays selected: moved, reordered, or held twice.
    Forest f;
    f.view.select(f.a1);
    f.changes = 0;
    // a1 is briefly held under both a and b, but nothing lists the forest in that state. Once it
    // has moved and root's children have been reordered, a1 is still in the forest, so it stays
    // selected with no notification.
    f.b->node(f.a1);
    f.a->children.clear();
    f.root->children = {f.b, f.a};
    EXPECT_EQ(f.view.selected(), f.a1);
    EXPECT_EQ(f.changes, 0);
}

TEST(TreeKeys, AfterTheSelectedNodeIsRemovedKeysActAsWithoutSelection) {
    // The selected a1 is removed and root is collapsed. With no selection, right acts on the first
    // row, root, and expands it without selecting. down then moves from root to a.
    Forest f;
    f.view.select(f.a1);
    f.a->children.clear();
    f.root->expanded = false;
    EXPECT_TRUE(send(f.view, key_event(right)));
    EXPECT_TRUE(f.root->expanded);
    EXPECT_EQ(f.view.selected(), nullptr);
    EXPECT_TRUE(send(f.view, key_event(down)));
    EXPECT_EQ(f.view.selected(), f.a);
}

// A collapse that hides the selection leaves it selected; the collapsed node
// stands for it, so the keys go on from there and the view stays where it was.
TEST(TreeKeys, AHiddenSelectionActsFromItsCollapsedAncestor) {
    // Forty leaf roots, with row 30 holding one child. Scrolled to 34 x 26, rows are well down the
    // list. After row 30 is collapsed over the selection, down goes to row 31, up goes to row 29,
    // and right re-expands row 30 while keeping hidden selected.
    TreeView view;
    view.bounds.h = 220;
    const auto nodes = flat(view, 40);
    auto hidden = make("hidden");
    nodes[30]->node(hidden);
    view.select(hidden);
    view.scroll = 34 * 26;
    nodes[30]->expanded = false;
    EXPECT_TRUE(send(view, key_event(down)));
    EXPECT_EQ(view.selected(), nodes[31]);
    // The view is not thrown back toward the top: it stays past row 25's top.
    EXPECT_GT(view.scroll, 34.0f * 25);

    nodes[30]->expanded = true;
    view.select(hidden);
    nodes[30]->expanded = false;
    EXPECT_TRUE(send(view, key_event(up)));
    EXPECT_EQ(view.selected(), nodes[29]);

    nodes[30]->expanded = true;
    view.select(hidden);
    nodes[30]->expanded = false;
    EXPECT_TRUE(send(view, key_event(right)));
    EXPECT_TRUE(nodes[30]->expanded);
    EXPECT_EQ(view.selected(), hidden);
}

// left collapses the selected root to one row, right expands it again, and down moves to the leaf.
// A leaf that tries to take its own root is refused as a cycle.
TEST(TreeKeys, CollapseExpandAndStepAsTheChecksDo) {
    auto root = make("root");
    auto leaf = make("leaf");
    root->node(leaf);
    TreeView view;
    view.root(root);
    EXPECT_EQ(view.visible_rows(), 2);
    view.select(root);
    EXPECT_TRUE(send(view, key_event(left)));
    EXPECT_EQ(view.visible_rows(), 1);
    EXPECT_TRUE(send(view, key_event(right)));
    EXPECT_TRUE(send(view, key_event(down)));
    EXPECT_EQ(view.selected(), leaf);
    expect_invalid([&] { leaf->node(root); }, "Tree cycle/depth");
}

// With no selection the first row is current. down moves to a, up stays on root, home gives root
// and end gives the last row b, and each one selects and notifies once.
TEST(TreeKeys, WithoutSelectionTheFirstRowIsCurrent) {
    struct Case {
        int key;
        const char* selected;
    };
    const Case cases[] = {{down, "a"}, {up, "root"}, {home, "root"}, {end, "b"}};
    for (const Case& c : cases) {
        Forest f;
        EXPECT_TRUE(send(f.view, key_event(c.key))) << c.key;
        ASSERT_NE(f.view.selected(), nullptr) << c.key;
        EXPECT_EQ(f.view.selected()->text, c.selected) << c.key;
        EXPECT_EQ(f.changes, 1) << c.key;
    }

    // right on the collapsed first row expands it without selecting anything, and still notifies
    // once.
    Forest f;
    f.root->expanded = false;
    EXPECT_TRUE(send(f.view, key_event(right)));
    EXPECT_TRUE(f.root->expanded);
    EXPECT_EQ(f.view.selected(), nullptr);
    EXPECT_EQ(f.changes, 1);
}

// b has no children, yet left and right still set its flag. changes is 3: one for the select and
// one for each key.
TEST(TreeKeys, LeftAndRightSetTheFlagEvenOnLeaves) {
    Forest f;
    f.view.select(f.b);
    EXPECT_TRUE(send(f.view, key_event(left)));
    EXPECT_FALSE(f.b->expanded);
    EXPECT_TRUE(send(f.view, key_event(right)));
    EXPECT_TRUE(f.b->expanded);
    EXPECT_EQ(f.changes, 3);
}

// A view with no rows handles no navigation key. enter is not handled even when rows exist, and it
// does not notify.
TEST(TreeKeys, UnhandledWithoutRowsOrForOtherKeys) {
    TreeView empty;
    for (const int key : {down, up, home, end, page_up, page_down, left, right})
        EXPECT_FALSE(send(empty, key_event(key))) << key;
    Forest f;
    EXPECT_FALSE(send(f.view, key_event(enter)));
    EXPECT_EQ(f.changes, 0);
}

TEST(TreeKeys, SelectionScrollsIntoView) {
    TreeView view;
    flat(view, 10);
    EXPECT_TRUE(send(view, key_event(end)));
    // Ten rows of 34 plus the 12 px inset give 352 px, and the 220-px view leaves 132 to scroll.
    EXPECT_FLOAT_EQ(view.scroll, 132); // 34 x 10 + 12 - 220
    send(view, key_event(up));
    // Row 8 spans 272 to 306, which is inside the visible 132 to 340, so the scroll stays put.
    EXPECT_FLOAT_EQ(view.scroll, 132);
    send(view, key_event(home));
    EXPECT_FLOAT_EQ(view.scroll, 0);
}

// A 220-px view draws six rows whole (208 px inside the inset).
TEST(TreeKeys, PagesMoveBySixRowsAndKeepTheRowInView) {
    struct Case {
        std::vector<int> keys;
        int selected;
        float scroll;
    };
    const Case cases[] = {
        {{page_down}, 6, 30},              // from the first row, unselected; 34 x 7 - 208
        {{page_down, page_down}, 12, 234}, // 34 x 13 - 208
        {{end, page_up}, 13, 442},         // scrolled up to row 13's top
        {{end, page_up, page_up}, 7, 238},
        {{end, page_down}, 19, 472}, // stays on the last row
        {{page_down, page_up, page_up}, 0, 0},
    };
    // Each case builds a fresh 20-row view. The last row's deepest scroll is 34 x 20 + 12 - 220 =
    // 472. page_down from row 19 stays there, and page_up clamps at row 0.
    for (const Case& c : cases) {
        TreeView view;
        const auto nodes = flat(view, 20);
        for (const int key : c.keys)
            EXPECT_TRUE(send(view, key_event(key))) << c.selected;
        EXPECT_EQ(view.selected(), nodes[static_cast<std::size_t>(c.selected)]) << c.selected;
        EXPECT_FLOAT_EQ(view.scroll, c.scroll) << c.selected;
    }
}

TEST(TreeWheel, ScrollsTwoRowsPerNotchWithinTheRange) {
    TreeView view;
    flat(view, 10);
    struct Case {
        float notches;
        float scroll;
        bool handled; // false when the view cannot scroll that way
    };
    // Cases run in order on one view, so each starts from the previous scroll. One notch is two
    // rows, 68 px, and a negative count scrolls down. The steps are 0 to 68, then 136 clamped to
    // 132, then stuck at the end and unhandled, then 132 - 68 = 64, then 64 - 204 clamped to 0,
    // then stuck at the top. A NaN count is unhandled and leaves the scroll unchanged.
    const Case cases[] = {{-1, 68, true},
                          {-1, 132, true},
                          {-1, 132, false},
                          {1, 64, true},
                          {3, 0, true},
                          {1, 0, false},
                          {std::numeric_limits<float>::quiet_NaN(), 0, false}};
    for (const Case& c : cases) {
        EXPECT_EQ(send(view, wheel_event({}, c.notches)), c.handled) << c.notches;
        EXPECT_FLOAT_EQ(view.scroll, c.scroll) << c.notches;
    }

    // Three rows take 34 x 3 + 12 = 114 px, less than 220, so there is nothing to scroll and the
    // wheel is unhandled.
    TreeView short_view;
    flat(short_view, 3);
    EXPECT_FALSE(send(short_view, wheel_event({}, -1)));
    EXPECT_FLOAT_EQ(short_view.scroll, 0);
}

// Lists, trees and tables in a page that scrolls: a view keeps the wheel only
// while it can scroll itself, else the page scrolls.
TEST(DataViewWheel, AViewWithNothingToScrollLeavesTheWheelToItsPane) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Widget>(int rows)> make;
        std::function<float(const Widget&)> scroll;
    };
    const Case cases[] = {
        {"list",
         [](int rows) {
             std::vector<std::string> items;
             for (int i = 0; i < rows; ++i)
                 items.push_back(std::to_string(i));
             return std::make_shared<ListBox>(std::move(items));
         },
         [](const Widget& w) { return static_cast<const ListBox&>(w).scroll_offset; }},
        {"tree",
         [](int rows) {
             auto view = std::make_shared<TreeView>();
             flat(*view, rows);
             return view;
         },
         [](const Widget& w) { return static_cast<const TreeView&>(w).scroll; }},
        {"table",
         [](int rows) {
             auto table = std::make_shared<Table>();
             for (int i = 0; i < rows; ++i)
                 table->row({std::to_string(i)});
             return table;
         },
         [](const Widget& w) { return static_cast<const Table&>(w).scroll; }},
    };
    for (const Case& c : cases) {
        for (const int rows : {3, 20}) {
            SCOPED_TRACE(std::string(c.name) + " of " + std::to_string(rows) + " rows");
            SceneFixture f;
            // The view sits in a 400 by 300 pane, and the wheel at (100, 100) falls inside the
            // view. With 20 rows the view takes the wheel and the pane stays at 0. With 3 rows the
            // view cannot scroll, so the pane moves by its own step.
            auto pane = f.add<ScrollPane>();
            pane->bounds = {0, 0, 400, 300};
            auto view = c.make(rows);
            view->bounds = {10, 10, 260, 220};
            pane->add(view);
            pane->emplace<Probe>(Rect{0, 240, 100, 400}); // makes the page taller than the pane
            f.frame();
            ASSERT_GT(pane->max_scroll(), 0);
            Input wheel = SceneFixture::at({100, 100});
            wheel.wheel = -1;
            f.frame(wheel);
            const bool view_scrolls = rows == 20;
            EXPECT_EQ(c.scroll(*view) > 0, view_scrolls);
            EXPECT_FLOAT_EQ(pane->scroll(), view_scrolls ? 0 : 38);
        }
    }
}

TEST(TreePress, ExpanderFlipsOnlyNodesWithChildren) {
    struct Case {
        const char* name;
        Vec2 pos; // the view's absolute rectangle starts at (100, 50)
        const char* selected;
        bool a_expanded;
    };
    // Rows: root (top 56), a (90), a1 (124), b (158); a's expander ends at x 156.
    const Case cases[] = {
        {"expander of a", {150, 100}, "a", false},
        {"label of a", {160, 100}, "a", true},
        {"expander of leaf b", {110, 160}, "b", true},
        {"just above the first row", {300, 54}, "root", true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Forest f;
        f.view.absolute_rect = {100, 50, 260, 220};
        EXPECT_TRUE(send(f.view, pointer_event(EventType::press, c.pos)));
        ASSERT_NE(f.view.selected(), nullptr);
        EXPECT_EQ(f.view.selected()->text, c.selected);
        EXPECT_EQ(f.a->expanded, c.a_expanded);
        EXPECT_TRUE(f.b->expanded);
        EXPECT_EQ(f.changes, 1);
    }
}

TEST(TreePress, BelowTheRowsIsHandledAndChangesNothing) {
    Forest f;
    f.view.absolute_rect = {0, 0, 260, 220};
    // The four rows end at 6 + 34 x 4 = 142, so a press at y 200 is handled but selects nothing.
    EXPECT_TRUE(send(f.view, pointer_event(EventType::press, {50, 200})));
    EXPECT_EQ(f.view.selected(), nullptr);
    EXPECT_EQ(f.changes, 0);
}

TEST(TreePress, ScrolledViewHitsTheShiftedRow) {
    TreeView view;
    const auto nodes = flat(view, 10);
    view.absolute_rect = {0, 0, 260, 220};
    view.scroll = 68;
    // Scrolled by two rows, y 10 becomes 10 - 6 + 68 = 72 in the content, inside row 2's span of
    // 68 to 102.
    send(view, pointer_event(EventType::press, {100, 10}));
    EXPECT_EQ(view.selected(), nodes[2]);
}

TEST(TreePress, ChangeHandlerMayRebuildTheForest) {
    Forest f;
    f.view.absolute_rect = {0, 0, 260, 220};
    // The handler empties root and drops the test's hold on a. The press at y 45 hits row 1, which
    // is a, so after the handler runs the view must end with no selection and a single row.
    f.view.on_change = [&f](Widget&) {
        f.root->children.clear();
        f.a.reset();
    };
    EXPECT_TRUE(send(f.view, pointer_event(EventType::press, {100, 45})));
    EXPECT_EQ(f.view.selected(), nullptr); // it left the forest and is gone
    EXPECT_EQ(f.view.visible_rows(), 1);
}

TEST(TreePaint, RowsShowPrefixDepthAndSelection) {
    SceneFixture fixture;
    TextRecorder recorder;
    fixture.canvas.renderer = &recorder;
    auto view = fixture.add<TreeView>();
    view->bounds = {10, 20, 260, 220};
    auto root = make("root");
    auto a = make("a");
    auto b = make("b");
    a->node(make("a1"));
    a->expanded = false;
    root->node(a);
    root->node(b);
    // a is collapsed, so three rows are painted. The inner area starts at (16, 26). Text sits 8 px
    // past the inner left edge plus 20 per level: 24 for root and 44 for a. It sits 10 px below
    // the row top, so 36 for root and 36 + 68 = 104 for b.
    view->root(root);
    view->select(b);
    fixture.frame();

    ASSERT_EQ(recorder.lines.size(), 3u);
    const Theme& theme = fixture.scene.theme;
    const auto* root_line = recorder.find(minus + "root");
    const auto* a_line = recorder.find("+  a");
    const auto* b_line = recorder.find("   b");
    ASSERT_TRUE(root_line && a_line && b_line);
    EXPECT_FLOAT_EQ(root_line->position.x, 24);
    EXPECT_FLOAT_EQ(root_line->position.y, 36);
    EXPECT_FLOAT_EQ(a_line->position.x, 44);
    EXPECT_FLOAT_EQ(b_line->position.y, 104);
    EXPECT_EQ(b_line->color, theme.on_accent);
    EXPECT_EQ(a_line->color, theme.text);

    const auto fills = fills_of(fixture.canvas);
    ASSERT_EQ(fills.size(), 1u);
    // The selection fill covers the inner width, 260 - 12 = 248, at b's row top of 26 + 68 = 94.
    expect_rect(fills[0].rect, {16, 94, 248, 34});
    EXPECT_EQ(fills[0].color, theme.selection);
    const auto clips = shapes_of(fixture.canvas, CommandKind::push_clip);
    ASSERT_FALSE(clips.empty());
    // The last clip is the inner area, 248 by 220 - 12 = 208.
    expect_rect(clips.back().rect, {16, 26, 248, 208});
}

TEST(TreePaint, DrawsOnlyTheWindowOfRowsAndStoresTheClampedScroll) {
    SceneFixture fixture;
    TextRecorder recorder;
    fixture.canvas.renderer = &recorder;
    auto view = fixture.add<TreeView>();
    flat(*view, 20);
    // An oversized scroll is clamped during the frame to 472. The painted window starts at row 13
    // and is cut at row 20, which leaves 7 lines.
    view->scroll = 1e6f;
    fixture.frame();
    EXPECT_FLOAT_EQ(view->scroll, 34 * 20 + 12 - 220);
    // first = trunc(472 / 34) = 13; up to 13 + 6 + 2, cut at the row count.
    ASSERT_EQ(recorder.lines.size(), 7u);
    EXPECT_EQ(recorder.lines.front().text, "   row 13");

    recorder.lines.clear();
    // A non-finite scroll is stored as 0, and rows 0 to 7 are painted, 0 + 6 + 2 = 8 lines.
    view->scroll = std::numeric_limits<float>::infinity();
    fixture.frame();
    EXPECT_FLOAT_EQ(view->scroll, 0);
    EXPECT_EQ(recorder.lines.size(), 8u);
}

TEST(TreePaint, TinySelectedViewPaintsWithoutNegativeSizes) {
    SceneFixture fixture;
    auto view = fixture.add<TreeView>();
    // An 8-px view is narrower than its 12-px inset. The selection fill is clamped to width 0
    // rather than a negative width.
    view->bounds = {0, 0, 8, 8};
    const auto nodes = flat(*view, 2);
    view->select(nodes[0]);
    EXPECT_NO_THROW(fixture.frame());
    const auto fills = fills_of(fixture.canvas);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_FLOAT_EQ(fills[0].rect.w, 0);
}

TEST(TreeNodeAlone, ClickTogglesNearTheLeftEdgeAndActivates) {
    struct Case {
        const char* name;
        bool has_child;
        Vec2 pos;
        bool handled;
        bool expanded;
    };
    // The node's absolute rectangle is (10, 10, 160, 34).
    const Case cases[] = {
        {"expander", true, {20, 20}, true, false},
        {"label", true, {60, 20}, true, true},
        {"expander without children", false, {20, 20}, true, true},
        {"outside", true, {200, 20}, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto node = make("node");
        if (c.has_child)
            node->node(make("child"));
        node->absolute_rect = {10, 10, 160, 34};
        int changes = 0, activations = 0;
        node->on_change = [&](Widget&) { ++changes; };
        node->on_activate = [&](Widget&) { ++activations; };
        EXPECT_EQ(send(*node, pointer_event(EventType::press, c.pos)), c.handled);
        EXPECT_EQ(send(*node, pointer_event(EventType::release, c.pos)), c.handled);
        EXPECT_EQ(node->expanded, c.expanded);
        EXPECT_EQ(node->selected, c.handled);
        EXPECT_EQ(changes, c.handled ? 1 : 0);
        EXPECT_EQ(activations, c.handled ? 1 : 0);
    }
}

TEST(TreeNodeAlone, KeysSetExpandedAndSelect) {
    struct Case {
        int key;
        bool start;
        bool handled;
        bool expanded;
    };
    // right expands, left collapses and enter flips the flag. A handled key also selects the node
    // and notifies once. down is not handled and changes nothing.
    const Case cases[] = {{right, false, true, true},
                          {left, true, true, false},
                          {enter, true, true, false},
                          {enter, false, true, true},
                          {down, true, false, true}};
    for (const Case& c : cases) {
        TreeNode node; // no children: the keys act regardless
        node.expanded = c.start;
        int changes = 0;
        node.on_change = [&](Widget&) { ++changes; };
        EXPECT_EQ(send(node, key_event(c.key)), c.handled) << c.key;
        EXPECT_EQ(node.expanded, c.expanded) << c.key;
        EXPECT_EQ(node.selected, c.handled) << c.key;
        EXPECT_EQ(changes, c.handled ? 1 : 0) << c.key;
    }
}

TEST(TreeNodeAlone, PaintsSelectionAndPrefixedLabel) {
    SceneFixture fixture;
    TextRecorder recorder;
    fixture.canvas.renderer = &recorder;
    // A lone node paints its own selection fill over its bounds. Its text starts with the expanded
    // prefix because it has a child, and sits at (10 + 8, 10 + 10) in the on-accent colour. The
    // non-ASCII label checks that the prefix is joined to the text unchanged.
    auto node = fixture.add<TreeNode>("组件根节点");
    node->bounds.x = 10;
    node->bounds.y = 10;
    node->node(make("Child"));
    node->selected = true;
    fixture.frame();
    ASSERT_EQ(recorder.lines.size(), 1u);
    EXPECT_EQ(recorder.lines[0].text, minus + "组件根节点");
    EXPECT_FLOAT_EQ(recorder.lines[0].position.x, 18);
    EXPECT_FLOAT_EQ(recorder.lines[0].position.y, 20);
    EXPECT_EQ(recorder.lines[0].color, fixture.scene.theme.on_accent);
    const auto fills = fills_of(fixture.canvas);
    ASSERT_EQ(fills.size(), 1u);
    expect_rect(fills[0].rect, {10, 10, 160, 34});
    EXPECT_TRUE(fixture.scene.painted_classes.count("TreeNode"));
}
