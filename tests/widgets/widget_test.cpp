/*
 * Tests the widget tree and how a scene walks, places, hit-tests and draws it. Many tests build
 * widgets directly and call place, hit or draw on them. The others use SceneFixture: its frame
 * runs the tick, layout and paint walks, and its press, release and hover feed pointer events, so
 * focus, capture and hover state can be checked after the tree is edited. message_of turns a
 * thrown std::exception into its message, so each refused operation is matched by its exact text
 * while the tree is checked to be unchanged.
 */
#include "scene_fixture.hpp"

#include "widgets/callout.hpp"
#include "widgets/dialog.hpp"
#include "widgets/notification.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/scroll_pane.hpp"
#include "widgets/tooltip.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <set>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Runs action and returns the what() text of a thrown std::exception, or "no exception" if it
// returns normally; other thrown types are not caught here and fail the test.
template <class F> std::string message_of(F&& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "no exception";
}

} // namespace

TEST(WidgetTree, AddRefusesCycles) {
    auto parent = std::make_shared<Widget>();
    auto child = parent->emplace<Widget>();
    auto grandchild = child->emplace<Widget>();
    // A null child is refused with the same message as a real cycle.
    EXPECT_EQ(message_of([&] { child->add(nullptr); }), "Widget cycle");
    EXPECT_EQ(message_of([&] { child->add(child); }), "Widget cycle");
    // grandchild sits under child, which sits under parent, so adding parent under grandchild
    // would close a loop of three.
    EXPECT_EQ(message_of([&] { grandchild->add(parent); }), "Widget cycle");
    // None of the three refused adds may change the tree.
    EXPECT_EQ(child->children.size(), 1u);
    EXPECT_EQ(parent->parent, nullptr);
}

TEST(WidgetTree, AddTwiceKeepsOneEntry) {
    auto parent = std::make_shared<Widget>();
    auto child = std::make_shared<Widget>();
    parent->add(child);
    // A second add of the same child is a no-op: one entry, and the child's parent stays the raw
    // pointer of parent.
    parent->add(child);
    EXPECT_EQ(parent->children.size(), 1u);
    EXPECT_EQ(child->parent, parent.get());
}

TEST(WidgetTree, ReparentingNeedsDetaching) {
    auto first = std::make_shared<Widget>();
    auto second = std::make_shared<Widget>();
    auto child = first->emplace<Widget>();
    // A widget that already has a parent is refused by another one; after remove clears its
    // parent, the same add succeeds.
    EXPECT_EQ(message_of([&] { second->add(child); }), "Detach widget before reparenting");
    EXPECT_EQ(first->children.size(), 1u);
    EXPECT_TRUE(second->children.empty());
    EXPECT_EQ(child->parent, first.get());

    first->remove(child);
    second->add(child);
    EXPECT_EQ(child->parent, second.get());
}

TEST(WidgetTree, RemoveOfAStrangerDoesNothing) {
    auto parent = std::make_shared<Widget>();
    auto a = parent->emplace<Widget>("a");
    auto b = parent->emplace<Widget>("b");
    auto c = parent->emplace<Widget>("c");
    // Removing a widget that is not a child changes nothing; removing b keeps a and c in their
    // order and clears b's parent.
    parent->remove(std::make_shared<Widget>());
    EXPECT_EQ(parent->children.size(), 3u);
    parent->remove(b);
    ASSERT_EQ(parent->children.size(), 2u);
    EXPECT_EQ(parent->children[0], a);
    EXPECT_EQ(parent->children[1], c);
    EXPECT_EQ(b->parent, nullptr);
}

TEST(WidgetTree, ClearDetachesEveryChild) {
    auto parent = std::make_shared<Widget>();
    auto a = parent->emplace<Widget>();
    auto b = parent->emplace<Widget>();
    parent->clear();
    EXPECT_TRUE(parent->children.empty());
    EXPECT_EQ(a->parent, nullptr);
    EXPECT_EQ(b->parent, nullptr);
}

TEST(WidgetTree, ChildOutlivingItsParentBecomesARoot) {
    std::shared_ptr<Widget> child;
    {
        auto parent = std::make_shared<Widget>();
        child = parent->emplace<Widget>();
    }
    // Destroying the parent at the end of the block clears the child's parent pointer, so adding
    // the child elsewhere raises no reparenting error.
    EXPECT_EQ(child->parent, nullptr);
    EXPECT_NO_THROW(std::make_shared<Widget>()->add(child));
}

TEST(WidgetTree, DescendantOfIncludesItself) {
    auto root = std::make_shared<Widget>();
    auto child = root->emplace<Widget>();
    auto other = std::make_shared<Widget>();
    // descendant_of counts a widget as its own descendant and follows parent links upward only, so
    // a root is not a descendant of its child.
    EXPECT_TRUE(child->descendant_of(child.get()));
    EXPECT_TRUE(child->descendant_of(root.get()));
    EXPECT_FALSE(root->descendant_of(child.get()));
    EXPECT_FALSE(child->descendant_of(other.get()));
}

TEST(WidgetTree, RemovalInASceneDropsFocusHoverAndLinks) {
    SceneFixture f;
    auto group = f.add<Panel>();
    group->bounds = {0, 0, 400, 300};
    auto inner = group->emplace<Probe>(Rect{10, 10, 100, 40});
    f.frame();
    f.scene.focus(inner);
    f.hover({20, 20});
    ASSERT_TRUE(inner->hovered);

    // Removing a subtree from the scene root must unfocus a focused widget inside it with exactly
    // one blur, clear its hover, and detach the scene from every widget in the subtree.
    f.scene.root().remove(group);
    EXPECT_EQ(f.scene.focused, nullptr);
    EXPECT_EQ(inner->count(EventType::blur), 1);
    EXPECT_EQ(inner->scene, nullptr);
    EXPECT_EQ(group->scene, nullptr);
    EXPECT_FALSE(inner->hovered);
}

TEST(WidgetTree, RemovingTheCapturedWidgetSendsNoRelease) {
    SceneFixture f;
    auto probe = f.add(Rect{10, 10, 100, 40});
    f.frame();
    f.press({20, 20});
    ASSERT_EQ(f.scene.captured, probe);
    // Removing the captured widget drops the capture without sending a release, so the later
    // release at the same point reaches nothing.
    f.scene.root().remove(probe);
    EXPECT_EQ(f.scene.captured, nullptr);
    EXPECT_FALSE(probe->pressed);
    f.release({20, 20});
    EXPECT_EQ(probe->count(EventType::release), 0);
}

TEST(WidgetPlace, RejectsInvalidBounds) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each case has a negative size, a NaN coordinate or an infinite value, and each must make
    // place throw.
    const Rect cases[] = {{0, 0, -1, 10},   {0, 0, 10, -0.5f}, {nan, 0, 10, 10},
                          {0, nan, 10, 10}, {0, 0, inf, 10},   {-inf, 0, 1, 1}};
    Scene scene;
    for (const Rect bounds : cases) {
        auto widget = std::make_shared<Widget>();
        widget->bounds = bounds;
        EXPECT_EQ(message_of([&] {
                      widget->place(scene, {}, {0, 0, 800, 600});
                  }),
                  "Invalid widget bounds");
        // place has already set the scene before it checks the bounds, so the widget stays
        // attached even though it threw.
        EXPECT_EQ(widget->scene, &scene);
    }
}

TEST(WidgetPlace, AcceptsZeroSizesAndFarPositions) {
    Scene scene;
    auto widget = std::make_shared<Widget>();
    // Zero sizes and positions far outside the viewport pass; only negative sizes and non-finite
    // values fail.
    widget->bounds = {-5000, 90000, 0, 0};
    EXPECT_NO_THROW(widget->place(scene, {}, {0, 0, 800, 600}));
}

// A layout runs before the bounds test, so it may repair them.
class SelfRepairing : public Widget {
public:
    // Sets a valid width during layout, before place checks the bounds.
    void layout(Scene&) override { bounds.w = 20; }
};

TEST(WidgetPlace, LayoutRunsBeforeTheBoundsTest) {
    Scene scene;
    auto widget = std::make_shared<SelfRepairing>();
    widget->bounds.w = -1;
    EXPECT_NO_THROW(widget->place(scene, {}, {0, 0, 800, 600}));
    EXPECT_EQ(widget->absolute_rect.w, 20);
}

TEST(WidgetPlace, OnlyClippingParentsCutTheirChildren) {
    Scene scene;
    auto outer = std::make_shared<Widget>();
    outer->bounds = {100, 100, 50, 50};
    auto spill = outer->emplace<Widget>();
    spill->bounds = {40, 40, 100, 100};

    // spill's x is 10 + 100 + 40 = 150. Without clipping, its visible rect keeps its full width of
    // 100.
    outer->place(scene, {10, 0}, {0, 0, 800, 600});
    EXPECT_FLOAT_EQ(spill->absolute_rect.x, 150);
    EXPECT_FLOAT_EQ(spill->visible_rect.w, 100);

    outer->clips_children = true;
    // outer covers x 110 to 160 and y 100 to 150, so the clipped child keeps x 150 to 160 and y
    // 140 to 150, a 10 by 10 rect.
    outer->place(scene, {10, 0}, {0, 0, 800, 600});
    EXPECT_FLOAT_EQ(spill->visible_rect.x, 150);
    EXPECT_FLOAT_EQ(spill->visible_rect.w, 10);
    EXPECT_FLOAT_EQ(spill->visible_rect.h, 10);
}

TEST(WidgetPlace, HiddenChildrenKeepTheirOldPlace) {
    Scene scene;
    auto outer = std::make_shared<Widget>();
    auto child = outer->emplace<Widget>();
    child->visible = false;
    // place skips the hidden child: it gets no scene, and its absolute rect keeps its zero width.
    outer->place(scene, {}, {0, 0, 800, 600});
    EXPECT_EQ(child->scene, nullptr);
    EXPECT_EQ(child->absolute_rect.w, 0);
}

// Selects the walk on which a Walked logs and edits its parent.
enum class Walk { tick, layout, paint };

// Logs its name on each visit of one walk; on its first visit it may remove
// widgets from its parent and add one, as a handler run during the walk may.
class Walked : public Widget {
public:
    // log is held by reference, so the caller's vector must outlive the widget; the nonzero size
    // lets the paint walk draw it.
    Walked(std::string name, Walk walk, std::vector<std::string>& log)
        : name(std::move(name)), walk(walk), log(log) {
        bounds = {0, 0, 50, 20};
    }

    // Taken out of its parent on the first visit; a widget may list itself.
    std::vector<std::shared_ptr<Widget>> removes;
    std::shared_ptr<Widget> adds;

    void tick(Scene&) override { visit(Walk::tick); }
    void layout(Scene&) override { visit(Walk::layout); }
    void paint(PaintContext&) override { visit(Walk::paint); }

private:
    // std::exchange empties removes and adds, so any later visit, as in the second layout pass,
    // only logs. parent is read before the loop because removing itself clears this widget's
    // parent.
    void visit(Walk now) {
        if (now != walk)
            return;
        log.push_back(name);
        Widget* owner = parent;
        for (const auto& gone : std::exchange(removes, {}))
            owner->remove(gone);
        if (adds)
            owner->add(std::exchange(adds, nullptr));
    }

    std::string name;
    Walk walk;
    std::vector<std::string>& log;
};

// Every walk of a frame visits the children as they were when it began: a
// child removed meanwhile, even the one visited, is still visited and stays
// alive until the walk ends; one added is left to the next walk.
TEST(WidgetWalk, VisitsTheChildrenItBeganWithWhileHandlersEditThem) {
    struct Case {
        Walk walk;
        std::vector<std::string> visits;
    };
    // Layout runs twice: the first pass sees a, b and c, and the second sees the edited list of b
    // and d. Tick and paint see the first list only.
    const Case cases[] = {
        {Walk::tick, {"a", "b", "c"}},
        {Walk::layout, {"a", "b", "c", "b", "d"}}, // laid out twice a frame
        {Walk::paint, {"a", "b", "c"}},
    };
    for (const Case& c : cases) {
        SceneFixture f;
        std::vector<std::string> log;
        auto a = f.scene.root().emplace<Walked>("a", c.walk, log);
        auto b = f.scene.root().emplace<Walked>("b", c.walk, log);
        auto cc = f.scene.root().emplace<Walked>("c", c.walk, log);
        // a holds a pointer to itself in removes; emptying removes in visit drops it.
        a->removes = {a, cc};
        a->adds = std::make_shared<Walked>("d", c.walk, log);
        const std::weak_ptr<Widget> removed_a = a;
        const std::weak_ptr<Widget> removed_c = cc;
        // After these resets, the tree and a's removes list are the only owners, so the weak
        // pointers show whether a and c are freed once the frame ends.
        a.reset();
        cc.reset();

        f.frame();
        EXPECT_EQ(log, c.visits) << static_cast<int>(c.walk);
        EXPECT_TRUE(removed_a.expired());
        EXPECT_TRUE(removed_c.expired());
        // a and c are gone and d was added, so b and d remain.
        EXPECT_EQ(f.scene.root().children.size(), 2u);
    }
}

TEST(WidgetHit, LaterChildWinsAndTransparencyPassesThrough) {
    Scene scene;
    auto root = std::make_shared<Widget>();
    root->bounds = {0, 0, 200, 200};
    auto under = root->emplace<Widget>();
    under->bounds = {0, 0, 100, 100};
    auto over = root->emplace<Widget>();
    over->bounds = {50, 50, 100, 100};
    root->place(scene, {}, {0, 0, 800, 600});

    // (60, 60) lies in both children; over was added later and wins. (190, 10) lies only in root.
    EXPECT_EQ(root->hit({60, 60}), over);
    EXPECT_EQ(root->hit({10, 10}), under);
    EXPECT_EQ(root->hit({190, 10}), root);
    // x = 200 is the root's right edge, which is excluded.
    EXPECT_EQ(root->hit({200, 10}), nullptr); // half-open

    root->hit_transparent = true;
    // A transparent widget is never hit itself, though its children still are.
    EXPECT_EQ(root->hit({190, 10}), nullptr);
    over->enabled = false;
    // The disabled over is skipped as if it were absent: (120, 120) lies only in over and finds
    // nothing, while (60, 60) falls through to under.
    EXPECT_EQ(root->hit({120, 120}), nullptr);
    EXPECT_EQ(root->hit({60, 60}), under);
}

TEST(WidgetHit, AWidgetNotOwnedBySharedPointerCannotBeHit) {
    Scene scene;
    Widget local;
    local.place(scene, {}, {0, 0, 800, 600});
    // std::bad_weak_ptr is what shared_from_this throws when no shared_ptr owns the object, as
    // with this stack widget.
    EXPECT_THROW(local.hit({10, 10}), std::bad_weak_ptr);
}

TEST(WidgetDraw, RecordsClassesOfDrawnWidgetsOnly) {
    SceneFixture f;
    auto shown = f.add<Callout>();
    auto hidden = f.add<Tooltip>();
    hidden->visible = false;
    auto empty = f.add<Widget>();
    empty->bounds = {0, 0, 0, 30};
    // Cleared first, so only this frame's record is checked.
    f.scene.painted_classes.clear();
    f.frame();
    EXPECT_EQ(f.scene.painted_classes.count("Callout"), 1u);
    EXPECT_EQ(f.scene.painted_classes.count("Panel"), 1u); // the root paints nothing, yet counts
    EXPECT_EQ(f.scene.painted_classes.count("Tooltip"), 0u);
    // Neither the hidden Tooltip nor the zero-width Widget is recorded.
    EXPECT_EQ(f.scene.painted_classes.count("Widget"), 0u);
}

// A widget whose paint empties the scene's record of painted classes.
class RecordClearer : public Widget {
public:
    void paint(PaintContext& context) override { context.scene.painted_classes.clear(); }
};

TEST(WidgetDraw, ClassesAreRecordedAgainAfterTheProgramClearsThem) {
    SceneFixture f;
    f.add<Callout>();
    f.frame();
    f.scene.painted_classes.clear();
    // The record must be filled again on a later frame after the program empties it.
    f.frame();
    EXPECT_EQ(f.scene.painted_classes.count("Callout"), 1u);

    // Cleared halfway through a paint: what is painted after still counts.
    f.add<RecordClearer>();
    f.add<Callout>();
    f.frame();
    // The earlier Callout's entry is erased by RecordClearer, so only the Callout painted after it
    // is recorded.
    EXPECT_EQ(f.scene.painted_classes, (std::set<std::string, std::less<>>{"Callout"}));
}

TEST(WidgetDraw, ClippingChildrenPushesOneShapedClip) {
    SceneFixture f;
    auto panel = f.add<Panel>();
    panel->bounds = {10, 10, 200, 100};
    panel->emplace<Widget>()->bounds = {0, 0, 20, 20};
    f.frame();
    const auto pushes = commands_of(f.canvas, CommandKind::push_clip);
    // The root panel and the panel both clip their children.
    ASSERT_EQ(pushes.size(), 2u);
    // pushes[0] comes from the root panel and pushes[1] from this panel, shaped by its x of 10,
    // width of 200 and panel radius.
    EXPECT_FLOAT_EQ(pushes[1].rect[0], 10);
    EXPECT_FLOAT_EQ(pushes[1].rect[2], 200);
    EXPECT_FLOAT_EQ(pushes[1].radius, f.scene.theme.panel_radius);
    EXPECT_EQ(commands_of(f.canvas, CommandKind::pop_clip).size(), 2u);
    // Each push is matched by a pop, so no clip outlives the frame.
    EXPECT_TRUE(f.canvas.clip_stack.empty());
}

class Caption : public Widget {
public:
    float size = 0;
    Elide cut = Elide::end;
    void paint(PaintContext& context) override {
        // Draws the text centred in the widget's rect; a size of 0 takes the theme's font size.
        centered(context, text, absolute_rect, 0xFF112233, size, 400, cut);
    }
};

// A caption that fits is centred; one that does not keeps the inner margin
// and ends in "…" between code points, or, cut in the middle, keeps the end.
TEST(WidgetDraw, CenteredCaptionsKeepTheirMarginAndShowWhereTheyAreCut) {
    struct Case {
        const char* name;
        std::string text;
        float width;
        Elide cut;
        std::string shown;
        float x;
    };
    // 10 px per byte: "…" is 30 px, a Chinese character too.
    const Case cases[] = {
        {"fits", "ab", 100, Elide::end, "ab", 140},
        {"fits only without its margins", "abcdefghi", 100, Elide::end, "abcdefghi", 105},
        {"too wide", "much too wide", 100, Elide::end, "much …", 110},
        {"too wide, in characters of three bytes", "文件名很长", 100, Elide::end, "文…", 120},
        {"a file name cut in the middle", "report-2026.txt", 120, Elide::middle, "rep….txt", 110},
        {"a name without extension cut in the middle", "abcdefghij", 80, Elide::middle, "ab…j", 110},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        TextRecorder recorder;
        f.canvas.renderer = &recorder;
        auto caption = f.add<Caption>();
        caption->text = c.text;
        caption->cut = c.cut;
        caption->bounds = {100, 100, c.width, 30};
        f.frame();
        ASSERT_EQ(recorder.lines.size(), 1u);
        const auto& line = recorder.lines[0];
        EXPECT_EQ(line.text, c.shown);
        EXPECT_FLOAT_EQ(line.position.x, c.x);
        EXPECT_FLOAT_EQ(line.size, f.scene.theme.font_size); // size 0: the theme's
        // The line box is centred vertically in the 30-px height.
        EXPECT_FLOAT_EQ(line.position.y, 100 + (30 - f.scene.theme.font_size) * 0.5f);
        EXPECT_EQ(caption->text, c.text); // what is drawn is not the value
    }
}

TEST(WidgetSurface, FillFollowsSelectionPressAndHover) {
    struct Case {
        bool selected, pressed, hovered;
        bool fills;
        unsigned Theme::*color;
    };
    // Selection or a press fills with the selection colour, with press taking precedence over
    // hover. Hover alone fills with the hover colour, and no state draws no fill.
    const Case cases[] = {{true, false, false, true, &Theme::selection},
                          {false, true, true, true, &Theme::selection},
                          {false, false, true, true, &Theme::hover},
                          {false, false, false, false, nullptr}};
    class Face : public Widget {
    public:
        bool selected = false;
        void paint(PaintContext& context) override { surface(context, selected, -1); }
    };
    for (const Case& c : cases) {
        SceneFixture f;
        auto face = f.add<Face>();
        face->selected = c.selected;
        f.frame();
        face->pressed = c.pressed;
        face->hovered = c.hovered;
        // Drawn by hand on a freshly begun canvas, so only this one draw's commands are counted.
        f.canvas.begin(800, 600, f.scene.theme);
        PaintContext context{f.canvas, f.scene, f.scene.theme, 0};
        face->draw(context);
        const auto fills = commands_of(f.canvas, CommandKind::rect);
        ASSERT_EQ(fills.size(), c.fills ? 1u : 0u);
        // The glass layer is drawn once in every case, filled or not.
        ASSERT_EQ(commands_of(f.canvas, CommandKind::glass).size(), 1u);
        if (c.fills) {
            const unsigned color = f.scene.theme.*c.color;
            // The fill's alpha must match the colour's top byte scaled to 0 to 1.
            EXPECT_FLOAT_EQ(fills[0].color[3], static_cast<float>(color >> 24) / 255.0f);
            EXPECT_FLOAT_EQ(fills[0].radius, f.scene.theme.radius);
        }
    }
}

TEST(WidgetCallbacks, ActivateNeedsEnabledChangeDoesNot) {
    Widget widget;
    int activations = 0;
    int changes = 0;
    widget.on_activate = [&](Widget&) { ++activations; };
    widget.on_change = [&](Widget&) { ++changes; };
    widget.activate();
    widget.changed();
    widget.enabled = false;
    // A disabled widget ignores activate, but changed still reaches on_change, giving 1 activation
    // and 2 changes. Widgets without callbacks accept both calls.
    widget.activate();
    widget.changed();
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(changes, 2);
    Widget silent;
    EXPECT_NO_THROW(silent.activate());
    EXPECT_NO_THROW(silent.changed());
}

TEST(DefaultConstruction, KernelClassesMatchTheCatalogue) {
    struct Case {
        std::shared_ptr<Widget> widget;
        int kind;
        std::string name;
        Rect bounds;
        bool focusable;
        bool hit_transparent;
        std::string text;
    };
    const Case cases[] = {
        {std::make_shared<Widget>(), 0, "Widget", {0, 0, 160, 36}, false, false, ""},
        {std::make_shared<Panel>(), 29, "Panel", {0, 0, 320, 220}, false, false, ""},
        {std::make_shared<ScrollPane>(), 33, "ScrollPane", {0, 0, 300, 180}, false, false, ""},
        {std::make_shared<Callout>(), 23, "Callout", {0, 0, 340, 84}, false, true, "提示"},
        {std::make_shared<Notification>(),
         25,
         "Notification",
         {0, 0, 340, 84},
         false,
         true,
         "通知"},
        {std::make_shared<Tooltip>(), 24, "Tooltip", {0, 0, 260, 34}, false, true, "Tooltip"},
        {std::make_shared<PopupMenu>(), 66, "PopupMenu", {0, 0, 240, 44}, true, false, ""},
        {std::make_shared<RightClickMenu>(),
         20,
         "RightClickMenu",
         {0, 0, 240, 44},
         true,
         false,
         ""},
        {std::make_shared<Dialog>(), 26, "Dialog", {0, 0, 500, 300}, true, false, "Dialog"},
        {std::make_shared<Modal>(), 27, "Modal", {0, 0, 500, 300}, true, false, "Modal"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(static_cast<int>(c.widget->kind()), c.kind);
        EXPECT_EQ(std::string(c.widget->class_name()), c.name);
        // bounds.y is not compared.
        EXPECT_EQ(c.widget->bounds.x, c.bounds.x);
        EXPECT_EQ(c.widget->bounds.w, c.bounds.w);
        EXPECT_EQ(c.widget->bounds.h, c.bounds.h);
        EXPECT_EQ(c.widget->focusable, c.focusable);
        EXPECT_EQ(c.widget->hit_transparent, c.hit_transparent);
        EXPECT_EQ(c.widget->text, c.text);
        EXPECT_TRUE(c.widget->visible && c.widget->enabled);
    }
}

TEST(DefaultConstruction, PanelFieldsAndSubclassValues) {
    Panel panel;
    EXPECT_EQ(panel.layout_mode, LayoutMode::none);
    EXPECT_EQ(panel.padding, 16);
    EXPECT_EQ(panel.spacing, 10);
    EXPECT_EQ(panel.columns, 2);
    EXPECT_TRUE(panel.glass);
    EXPECT_FALSE(panel.draggable);
    EXPECT_TRUE(panel.clips_children);
    ScrollPane pane;
    EXPECT_EQ(pane.padding, 10);
    EXPECT_EQ(pane.content_height, 0);
    // A new pane starts unscrolled, with no content height and no thumb drag.
    EXPECT_EQ(pane.scroll(), 0);
    EXPECT_FALSE(pane.thumb_dragging);
    Callout callout;
    EXPECT_EQ(callout.body, "操作已完成");
    EXPECT_EQ(Notification().body, "操作已完成");
    PopupMenu menu;
    EXPECT_TRUE(menu.items.empty());
    // -1 means no row is highlighted.
    EXPECT_EQ(menu.active, -1);
    EXPECT_EQ(menu.scroll_top, 0);
    EXPECT_FALSE(Dialog().modal);
    EXPECT_TRUE(Modal().modal);
    EXPECT_EQ(Dialog().content_top(), 54);
}
