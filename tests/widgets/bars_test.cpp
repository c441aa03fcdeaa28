/*
 * Checks StatusBar and Breadcrumb in a scene: their defaults, where they paint their texts when
 * the recorder measures 10 px per byte, and how Breadcrumb turns clicks and keys into item
 * indices. Breadcrumb hit-testing uses the item_edges that its last paint recorded. The tests
 * therefore run f.frame() before clicking. They also check what a click or Enter does once the
 * items have changed since that paint.
 */
#include "scene_fixture.hpp"

#include "widgets/breadcrumb.hpp"
#include "widgets/status_bar.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Key codes passed to key_event. Any other code, such as 65 below, is expected to go unhandled.
constexpr int enter = 13, space = 32, left = 37, right = 39;

} // namespace

// The bar is expected to take 400 x 32 on its own. Because it is hit_transparent, a hover over it
// lands on the Probe behind it.
TEST(StatusBar, DefaultsAndPointerPassThrough) {
    SceneFixture f;
    auto behind = f.add<Probe>(Rect{0, 0, 400, 100});
    auto bar = f.add<StatusBar>();
    EXPECT_EQ(bar->kind(), ControlKind::StatusBar);
    EXPECT_STREQ(bar->class_name(), "StatusBar");
    EXPECT_EQ(bar->text, "Ready");
    EXPECT_TRUE(bar->right_text.empty());
    EXPECT_FLOAT_EQ(bar->bounds.w, 400);
    EXPECT_FLOAT_EQ(bar->bounds.h, 32);
    EXPECT_TRUE(bar->hit_transparent);
    f.hover({10, 10});
    EXPECT_EQ(f.scene.hovered, behind);
}

TEST(StatusBar, TextsAtBothEnds) {
    struct Case {
        const char* right;
        float right_x; // relative to the bar
    };
    // 10 px per byte: "v1" ends 10 px before the edge; a text too wide starts at the left inset.
    const Case cases[] = {{"v1", 300 - 20 - 10}, {"a right text far too wide for the bar", 10}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.right);
        SceneFixture f;
        TextRecorder recorder;
        f.canvas.renderer = &recorder;
        auto bar = f.add<StatusBar>("Left", c.right);
        bar->bounds = {50, 500, 300, 32};
        f.frame();

        // Exactly one rect command is expected: the bar's background, spanning the bar's x of 50
        // and width of 300 with corner radius 5.
        const auto fills = commands_of(f.canvas, CommandKind::rect);
        ASSERT_EQ(fills.size(), 1u);
        EXPECT_FLOAT_EQ(fills[0].rect[0], 50);
        EXPECT_FLOAT_EQ(fills[0].rect[2], 300);
        EXPECT_FLOAT_EQ(fills[0].radius, 5);

        const auto* left_text = recorder.find("Left");
        ASSERT_NE(left_text, nullptr);
        // The left text starts at 50 + 10, the same inset that the too-wide right text falls back
        // to.
        EXPECT_FLOAT_EQ(left_text->position.x, 60);
        EXPECT_FLOAT_EQ(left_text->position.y, 509);
        EXPECT_FLOAT_EQ(left_text->size, 12);
        EXPECT_EQ(left_text->color, f.scene.theme.text_muted);
        const auto* right_text = recorder.find(c.right);
        ASSERT_NE(right_text, nullptr);
        EXPECT_FLOAT_EQ(right_text->position.x, 50 + c.right_x);
        EXPECT_FLOAT_EQ(right_text->position.y, 509);
    }
}

// The default path "Home" / "Project" at (100, 50); with 10 px per byte the
// items span [100, 170) and [170, 258).
class BreadcrumbTest : public ::testing::Test {
protected:
    // The fixture owns the scene. Members are built in declaration order, so crumb is added to it
    // before SetUp runs.
    SceneFixture f;
    TextRecorder recorder;
    // Added to the scene root with its default items, Home and Project.
    std::shared_ptr<Breadcrumb> crumb = f.add<Breadcrumb>();
    std::vector<int> selections;
    int changes = 0;

    void SetUp() override {
        f.canvas.renderer = &recorder;
        crumb->bounds = {100, 50, 400, 36};
        // Records every index that on_select reports, in order, so tests can compare whole
        // sequences.
        crumb->on_select = [this](int index) { selections.push_back(index); };
        crumb->on_change = [this](Widget&) { ++changes; };
    }

    // Moves the clock by 1 before each click, so consecutive clicks are never paired into a double
    // click.
    void click(float x) {
        f.now += 1;
        f.click({x, 60});
    }
};

TEST_F(BreadcrumbTest, Defaults) {
    EXPECT_EQ(crumb->kind(), ControlKind::Breadcrumb);
    EXPECT_STREQ(crumb->class_name(), "Breadcrumb");
    EXPECT_EQ(crumb->items, (std::vector<std::string>{"Home", "Project"}));
    EXPECT_TRUE(crumb->focusable);
    EXPECT_EQ(crumb->current, 0);
    EXPECT_TRUE(crumb->text.empty());
    // A Breadcrumb that was never added or painted still has its 400 x 36 size, and it has no
    // edges until a paint records them.
    const Breadcrumb fresh;
    EXPECT_FLOAT_EQ(fresh.bounds.w, 400);
    EXPECT_FLOAT_EQ(fresh.bounds.h, 36);
    EXPECT_TRUE(fresh.item_edges.empty());
}

TEST_F(BreadcrumbTest, PaintLaysOutItemsAndSeparators) {
    f.frame();
    // There is one edge per item start plus one closing edge. Releases are mapped to an item by
    // these three values.
    EXPECT_EQ(crumb->item_edges, (std::vector<float>{100, 170, 258}));
    const Theme& theme = f.scene.theme;
    ASSERT_EQ(recorder.lines.size(), 3u);
    EXPECT_EQ(recorder.lines[0].text, "Home");
    // With current at 0, Home is still drawn muted, while Project takes the plain text colour.
    EXPECT_EQ(recorder.lines[0].color, theme.text_muted);
    EXPECT_FLOAT_EQ(recorder.lines[0].position.y, 61);
    EXPECT_EQ(recorder.lines[1].text, "/");
    // The separator sits at 148, inside Home's span and before Project begins at 170.
    EXPECT_FLOAT_EQ(recorder.lines[1].position.x, 148);
    EXPECT_EQ(recorder.lines[2].text, "Project");
    EXPECT_EQ(recorder.lines[2].color, theme.text);
    EXPECT_FLOAT_EQ(recorder.lines[2].position.x, 170);
}

TEST_F(BreadcrumbTest, ClicksUseTheEdgesOfTheLastPaint) {
    // Before any paint item_edges is empty. So even with absolute_rect set by hand, this release
    // at x 120 selects nothing and stays unhandled.
    Event before_paint = pointer_event(EventType::release, {120, 60});
    crumb->absolute_rect = {100, 50, 400, 36};
    crumb->event(before_paint);
    EXPECT_FALSE(before_paint.handled);
    EXPECT_TRUE(selections.empty());

    f.frame();
    // 165 lies in [100, 170), so item 0 is reported and on_change fires once.
    click(165); // past the end of "Home" but before "Project"
    EXPECT_EQ(selections, std::vector<int>{0});
    EXPECT_EQ(changes, 1);
    // 200 lies in [170, 258), so the current item becomes 1.
    click(200);
    EXPECT_EQ(crumb->current, 1);
    click(210); // already current: reported again
    EXPECT_EQ(selections, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(changes, 3);
    // 300 is at or past the closing edge 258, so no index is added.
    click(300); // right of the last item
    EXPECT_EQ(selections.size(), 3u);
}

TEST_F(BreadcrumbTest, EdgesOfRemovedItemsSelectNothing) {
    crumb->items = {"a", "b", "c"};
    f.frame();
    // One pixel past the third item's start edge, inside that item as last painted.
    const float third = crumb->item_edges[2] + 1;
    // The items shrink without a repaint, so item_edges still holds edges for b and c.
    crumb->items.resize(1);
    Event release = pointer_event(EventType::release, {third, 60});
    crumb->event(release);
    // The stale edge points at index 2, which no longer exists, so the release is left unhandled
    // and current stays 0.
    EXPECT_FALSE(release.handled);
    EXPECT_TRUE(selections.empty());
    EXPECT_EQ(crumb->current, 0);
}

TEST_F(BreadcrumbTest, KeysMoveTheCurrentItemAndEnterReportsIt) {
    struct Step {
        int key;
        bool handled;
        int current;
    };
    // left at 0 stays at 0, right at the last item stays at 1, and both count as handled. Enter
    // and space report current without moving it. Code 65 is not handled. The three reports make
    // the expected selections {1, 0, 0}.
    const Step steps[] = {{left, true, 0}, {right, true, 1}, {right, true, 1},  {enter, true, 1},
                          {left, true, 0}, {enter, true, 0}, {space, true, 0},  {65, false, 0}};
    for (const Step& s : steps) {
        Event key = key_event(s.key);
        crumb->event(key);
        EXPECT_EQ(key.handled, s.handled) << s.key;
        EXPECT_EQ(crumb->current, s.current) << s.key;
    }
    EXPECT_EQ(selections, (std::vector<int>{1, 0, 0}));
    // Key navigation and reports never fire on_change; only the clicks in the test above do.
    EXPECT_EQ(changes, 0);

    // With no items, Enter, left and right all go unhandled and report nothing.
    crumb->items.clear();
    for (const int code : {enter, left, right}) {
        Event key = key_event(code);
        crumb->event(key);
        EXPECT_FALSE(key.handled) << code;
    }
    EXPECT_EQ(selections.size(), 3u);
}

TEST_F(BreadcrumbTest, EnterNeverReportsAnItemThatIsGone) {
    crumb->items = {"a", "b", "c"};
    // current points at "c" and is then left past the end by the resize to two items.
    crumb->current = 2;
    crumb->items.resize(2);
    Event key = key_event(enter);
    crumb->event(key);
    // Enter reports 1, the last remaining index, rather than the stale 2.
    EXPECT_EQ(selections, std::vector<int>{1});
}
