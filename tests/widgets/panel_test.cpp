/*
 * Tests Panel layout modes, panel dragging, the glass clip radius, ScrollPane scrolling and its
 * thumb, and the paint of Callout and Tooltip. The layout tests run layout against a throwaway
 * Scene and read the child bounds back. The other tests drive a SceneFixture through frames and
 * pointer input and inspect the recorded canvas commands or texts. The expected numbers follow the
 * default 16-pixel padding and the 10-pixel gap shown by the row and column layouts.
 */
#include "scene_fixture.hpp"

#include "core/focus_mark.hpp"
#include "widgets/button.hpp"
#include "widgets/callout.hpp"
#include "widgets/scroll_pane.hpp"
#include "widgets/split_pane.hpp"
#include "widgets/tooltip.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <limits>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// A fresh Scene is enough for layout; the rects come back in child order, hidden children
// included.
std::vector<Rect> layout_of(Panel& panel) {
    Scene scene;
    panel.layout(scene);
    std::vector<Rect> placed;
    for (const auto& child : panel.children)
        placed.push_back(child->bounds);
    return placed;
}

void expect_rect(Rect actual, Rect expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
    EXPECT_FLOAT_EQ(actual.h, expected.h);
}

} // namespace

TEST(PanelLayout, NoneLeavesChildrenAlone) {
    Panel panel;
    panel.emplace<Widget>()->bounds = {7, 8, 9, 10};
    expect_rect(layout_of(panel)[0], {7, 8, 9, 10});
}

TEST(PanelLayout, RowsNeverWrap) {
    Panel panel;
    panel.layout_mode = LayoutMode::row;
    panel.bounds.w = 200;
    for (int i = 0; i < 3; ++i)
        panel.emplace<Widget>()->bounds = {0, 0, 100, 20};
    const auto placed = layout_of(panel);
    // Each child keeps its width and starts 10 px after the one before, even past the 200 width:
    // 16, 126, 236.
    expect_rect(placed[0], {16, 16, 100, 20});
    expect_rect(placed[1], {126, 16, 100, 20});
    expect_rect(placed[2], {236, 16, 100, 20});
}

TEST(PanelLayout, ColumnsStretchToTheInnerWidthAndSkipHiddenChildren) {
    Panel panel;
    panel.layout_mode = LayoutMode::column;
    panel.bounds.w = 300;
    panel.emplace<Widget>()->bounds = {50, 50, 10, 30};
    auto hidden = panel.emplace<Widget>();
    hidden->bounds = {1, 2, 3, 4};
    hidden->visible = false;
    panel.emplace<Widget>()->bounds = {0, 0, 10, 40};
    const auto placed = layout_of(panel);
    // The inner width is 300 - 2 * 16 = 268. The hidden child keeps its bounds and takes no room,
    // so the third child starts at 16 + 30 + 10 = 56.
    expect_rect(placed[0], {16, 16, 268, 30});
    expect_rect(placed[1], {1, 2, 3, 4});
    expect_rect(placed[2], {16, 56, 268, 40});

    // Width 10 would give an inner width of 10 - 32; it is clamped to 0.
    panel.bounds.w = 10; // inner width never negative
    EXPECT_FLOAT_EQ(layout_of(panel)[0].w, 0);
}

TEST(PanelLayout, GridRowsAreAsTallAsTheirTallestCell) {
    Panel panel;
    panel.layout_mode = LayoutMode::grid;
    panel.columns = 3;
    panel.padding = 10;
    panel.bounds.w = 340; // inner 320, cells (320 - 20) / 3 = 100
    const float heights[] = {20, 50, 30, 10, 10};
    for (const float h : heights)
        panel.emplace<Widget>()->bounds = {0, 0, 5, h};
    const auto placed = layout_of(panel);
    expect_rect(placed[0], {10, 10, 100, 20});
    expect_rect(placed[1], {120, 10, 100, 50});
    expect_rect(placed[2], {230, 10, 100, 30});
    // Row one is as tall as its tallest cell, 50, so row two starts at 10 + 50 + 10 = 70.
    expect_rect(placed[3], {10, 70, 100, 10});
    expect_rect(placed[4], {120, 70, 100, 10});
}

TEST(PanelLayout, GridWithFewerThanTwoColumnsIsOneColumn) {
    // Zero, one and negative counts all fall back to a single column: the default width less 32
    // gives 288, and the rows sit at 16 and 16 + 20 + 10 = 46.
    for (const int columns : {0, 1, -4}) {
        Panel panel;
        panel.layout_mode = LayoutMode::grid;
        panel.columns = columns;
        for (int i = 0; i < 2; ++i)
            panel.emplace<Widget>()->bounds = {0, 0, 5, 20};
        const auto placed = layout_of(panel);
        expect_rect(placed[0], {16, 16, 288, 20});
        expect_rect(placed[1], {16, 46, 288, 20});
    }
}

TEST(PanelLayout, ContentTopIsAVirtualStart) {
    class Headed : public Panel {
    public:
        // Overriding content_top puts the first child at y 50 in place of the top padding.
        float content_top() const override { return 50; }
    };
    Headed panel;
    panel.layout_mode = LayoutMode::column;
    panel.emplace<Widget>();
    EXPECT_FLOAT_EQ(layout_of(panel)[0].y, 50);
}

TEST(PanelDrag, UnhandledChildPressesMoveADraggablePanel) {
    SceneFixture f;
    auto panel = f.add<Panel>();
    panel->bounds = {100, 100, 200, 200};
    panel->draggable = true;
    auto child = panel->emplace<Probe>(Rect{10, 10, 50, 50}, false);
    f.frame();
    // The press on the non-focusable child is not handled, so the panel drags, and moving to (150,
    // 90) shifts it by (30, -20).
    f.press({120, 120});
    f.drag({150, 90});
    EXPECT_FLOAT_EQ(panel->bounds.x, 130);
    EXPECT_FLOAT_EQ(panel->bounds.y, 70);
    f.release({150, 90});
    // The child still gets the release once, and after it hovers no longer move the panel.
    EXPECT_EQ(child->count(EventType::release), 1);
    f.hover({200, 200});
    EXPECT_FLOAT_EQ(panel->bounds.x, 130);
}

// A button takes the release but not the press, so the press starts its
// container's drag; the drag must end with the release all the same, or the
// container follows the pointer once the button is up.
TEST(PanelDrag, AReleaseTakenByAChildStillEndsTheDrag) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<Panel>(SceneFixture&)> make;
        Vec2 hover_spot; // where the container itself is the pointer target afterwards
    };
    const Case cases[] = {
        {"draggable panel",
         [](SceneFixture& f) {
             auto panel = f.add<Panel>();
             panel->draggable = true;
             return panel;
         },
         {290, 290}},
        // A press off the divider leaves it at x 200; the button, a third
        // child, keeps its own bounds.
        {"split pane",
         [](SceneFixture& f) {
             auto split = f.add<SplitPane>();
             split->emplace<Widget>();
             split->emplace<Widget>();
             return split;
         },
         {202, 200}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        auto container = c.make(f);
        container->bounds = {100, 100, 200, 200};
        auto button = container->emplace<Button>("Inside");
        button->bounds = {0, 0, 60, 36};
        int activations = 0;
        button->on_activate = [&](Widget&) { ++activations; };
        f.frame();
        f.press({110, 110});
        // The click activates the button once; its release must also end the drag that the press
        // started in the container.
        f.release({110, 110});
        ASSERT_EQ(activations, 1);
        const Rect before = container->bounds;
        const auto* split = dynamic_cast<SplitPane*>(container.get());
        const float ratio = split ? split->ratio() : 0;
        f.hover(c.hover_spot);
        // Two hovers on the container's own area must leave its bounds, and a split pane's ratio,
        // unchanged.
        f.hover({c.hover_spot.x - 3, c.hover_spot.y + 5});
        EXPECT_EQ(f.scene.hovered.get(), container.get());
        EXPECT_FLOAT_EQ(container->bounds.x, before.x);
        EXPECT_FLOAT_EQ(container->bounds.y, before.y);
        EXPECT_FLOAT_EQ(split ? split->ratio() : 0, ratio);
    }
}

TEST(PanelDrag, AFixedPanelHandlesNothing) {
    Panel panel;
    // Without draggable no pointer event is handled; with it, the release is still left unhandled
    // so it bubbles on.
    for (const auto type : {EventType::press, EventType::move, EventType::release}) {
        Event e = pointer_event(type, {10, 10});
        panel.event(e);
        EXPECT_FALSE(e.handled);
    }
    panel.draggable = true;
    Event release = pointer_event(EventType::release, {10, 10});
    panel.event(release);
    EXPECT_FALSE(release.handled); // the release bubbles on
}

TEST(PanelPaint, GlassDecidesBackgroundAndClipRadius) {
    Panel panel;
    const Theme theme;
    // A default panel clips with the theme's panel radius; once glass is off it clips with none.
    EXPECT_FLOAT_EQ(panel.clip_radius(theme), theme.panel_radius);
    panel.glass = false;
    EXPECT_FLOAT_EQ(panel.clip_radius(theme), 0);
}

namespace {

// A 300 x 180 pane at (0, 0) in a scene, holding content of a given height.
class PaneFixture : public SceneFixture {
public:
    // The pane is added with its default size, 300 x 180 at the origin.
    std::shared_ptr<ScrollPane> pane = add<ScrollPane>();
    std::shared_ptr<Probe> content;

    explicit PaneFixture(float content_height) {
        // The content is made content_height - 10 tall, and the pane measures it 10 taller, as the
        // 1000 case shows.
        content = pane->emplace<Probe>(Rect{0, 0, 300, content_height - 10});
        frame();
    }
};

} // namespace

TEST(ScrollPane, ContentThatFitsHasNoStripAndPassesTheWheelOn) {
    PaneFixture f(100);
    // Content 100 tall fits in 180, so max_scroll is 0 and the clip is the pane inset 1 px on
    // every side, 298 x 178.
    EXPECT_FLOAT_EQ(f.pane->max_scroll(), 0);
    expect_rect(f.pane->children_clip(), {1, 1, 298, 178});
    Event wheel = wheel_event({50, 50}, -1);
    f.pane->event(wheel);
    EXPECT_FALSE(wheel.handled);
    EXPECT_EQ(f.pane->hit({295, 50}), f.content); // no strip: the content is hit
    f.frame();
    EXPECT_TRUE(commands_of(f.canvas, CommandKind::rect).empty()); // no thumb
}

TEST(ScrollPane, TallContentScrollsAndShowsAThumb) {
    PaneFixture f(1000);
    EXPECT_FLOAT_EQ(f.pane->content_height, 1000);
    // max_scroll is 1000 - 180 = 820, and the strip narrows the clip to 287.
    EXPECT_FLOAT_EQ(f.pane->max_scroll(), 820);
    expect_rect(f.pane->children_clip(), {1, 1, 287, 178});
    const Rect thumb = f.pane->thumb();
    // The thumb height is the 172-px track times the visible fraction 180 / 1000, which is 30.96.
    // The thumb starts 4 px down at x 290 and is 6 wide.
    EXPECT_FLOAT_EQ(thumb.h, 172.0f * 180 / 1000);
    expect_rect(thumb, {290, 4, 6, 30.96f});
    // Points in the strip hit the pane itself, and points left of it reach the content.
    EXPECT_EQ(f.pane->hit({295, 50}), f.pane);
    EXPECT_EQ(f.pane->hit({280, 50}), f.content);
    const auto fills = commands_of(f.canvas, CommandKind::rect);
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_FLOAT_EQ(fills[0].rect[3], thumb.h);
}

TEST(ScrollPane, WheelNotchesMove38PixelsAndClamp) {
    PaneFixture f(1000);
    Event down = wheel_event({50, 50}, -3);
    f.pane->event(down);
    EXPECT_TRUE(down.handled);
    // Each notch moves 38 px: -3 gives 114, -100 clamps to 820, and +100 clamps back to 0.
    EXPECT_FLOAT_EQ(f.pane->scroll(), 114);
    Event far = wheel_event({50, 50}, -100);
    f.pane->event(far);
    EXPECT_FLOAT_EQ(f.pane->scroll(), 820);
    Event back = wheel_event({50, 50}, 100);
    f.pane->event(back);
    EXPECT_FLOAT_EQ(f.pane->scroll(), 0);
}

TEST(ScrollPane, TheSceneWheelReachesThePaneThroughItsContent) {
    PaneFixture f(1000);
    // The scene delivers the wheel at (50, 50) to the content, which counts it, and the pane then
    // scrolls 38, so the content's absolute y becomes -38.
    Input input = SceneFixture::at({50, 50});
    input.wheel = -1;
    f.frame(input);
    EXPECT_FLOAT_EQ(f.pane->scroll(), 38);
    EXPECT_EQ(f.content->count(EventType::wheel), 1);
    EXPECT_FLOAT_EQ(f.content->absolute_rect.y, -38);
}

TEST(ScrollPane, ScrollSettlesNonFiniteAndOutOfRangeValues) {
    PaneFixture f(1000);
    int changes = 0;
    f.pane->on_change = [&](Widget&) { ++changes; };
    // 100000 clamps to 820 and counts one change. 900 clamps to 820 again and counts none.
    // Infinity settles to 0 and is the second change.
    f.pane->scroll(100000);
    EXPECT_FLOAT_EQ(f.pane->scroll(), 820);
    f.pane->scroll(900);
    EXPECT_EQ(changes, 1);
    f.pane->scroll(std::numeric_limits<float>::infinity());
    EXPECT_FLOAT_EQ(f.pane->scroll(), 0);
    EXPECT_EQ(changes, 2);

    f.pane->scroll(800);
    // Content 290 + 10 = 300 tall gives max_scroll 120. Setting 800 was the third change, and the
    // layout's clamp to 120 is the fourth.
    f.content->bounds.h = 290; // the content shrinks: the next layout re-clamps
    f.frame();
    EXPECT_FLOAT_EQ(f.pane->scroll(), 120);
    EXPECT_EQ(changes, 4);
}

TEST(ScrollPane, DraggingTheThumbScrollsProportionally) {
    PaneFixture f(1000);
    const Rect thumb = f.pane->thumb();
    f.press({293, thumb.y + 10}); // grabbed 10 px below its top
    ASSERT_TRUE(f.pane->thumb_dragging);
    EXPECT_FLOAT_EQ(f.pane->thumb_grab, 10);
    // free is the thumb's travel; moving the grab point by half of it scrolls to half of 820,
    // which is 410.
    const float free = 172 - thumb.h;
    f.drag({293, 4 + 10 + free * 0.5f});
    EXPECT_NEAR(f.pane->scroll(), 410, 0.01);
    f.release({293, 100});
    EXPECT_FALSE(f.pane->thumb_dragging);
}

TEST(ScrollPane, APressBesideTheThumbCentresItOnThePointer) {
    PaneFixture f(1000);
    f.press({293, 150});
    // A press in the strip but off the thumb grabs the thumb at its middle, half its height.
    EXPECT_FLOAT_EQ(f.pane->thumb_grab, f.pane->thumb().h * 0.5f);
}

TEST(ScrollPane, RevealBringsNestedDescendantsIntoView) {
    SceneFixture f;
    auto pane = f.add<ScrollPane>();
    auto inner = pane->emplace<Panel>();
    inner->bounds = {0, 400, 200, 400};
    auto deep = inner->emplace<Probe>(Rect{0, 100, 50, 30});
    auto outsider = f.add();
    f.frame();
    // The focus mark and the pane's 1-px clip inset show too.
    const float margin = focus_mark_reach() + 1;
    pane->reveal(*deep); // 400 + 100 + 30 - 180
    EXPECT_FLOAT_EQ(pane->scroll(), 350 + margin);
    deep->bounds.y = 0;
    pane->reveal(*deep);
    EXPECT_FLOAT_EQ(pane->scroll(), 350 + margin); // 400 .. 430 is in view already
    inner->bounds.y = 10;
    pane->reveal(*deep);
    // The deep widget now starts at 10, above the view, so the pane scrolls to its top less the
    // margin.
    EXPECT_FLOAT_EQ(pane->scroll(), 10 - margin);
    // Neither a widget outside the pane nor the pane itself changes the scroll.
    pane->reveal(*outsider);
    pane->reveal(*pane);
    EXPECT_FLOAT_EQ(pane->scroll(), 10 - margin);
}

TEST(CalloutPaint, LaysOutTitleBodyAndAccentBar) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    auto callout = f.add<Callout>();
    callout->bounds.x = 10;
    callout->bounds.y = 20;
    f.frame();
    const auto* title = recorder.find("提示");
    const auto* body = recorder.find("操作已完成");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(body, nullptr);
    // With the callout at (10, 20), the title sits at (35, 37) with weight 600 and the body at y
    // 63; the only rect is the 3 x 56 accent bar at (22, 34).
    EXPECT_FLOAT_EQ(title->position.x, 35);
    EXPECT_FLOAT_EQ(title->position.y, 37);
    EXPECT_EQ(title->weight, 600);
    EXPECT_FLOAT_EQ(body->position.y, 63);
    EXPECT_FLOAT_EQ(body->size, 12);
    const auto bars = commands_of(f.canvas, CommandKind::rect);
    ASSERT_EQ(bars.size(), 1u);
    expect_rect({bars[0].rect[0], bars[0].rect[1], bars[0].rect[2], bars[0].rect[3]},
                {22, 34, 3, 56});

    callout->bounds.h = 10; // too short for the bar: drawn empty, not refused
    EXPECT_NO_THROW(f.frame());
}

TEST(TooltipPaint, CentresItsText) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    auto tip = f.add<Tooltip>("abc");
    f.frame();
    const auto* line = recorder.find("abc");
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->position.x, 115); // (260 - 30) / 2
    // The text's vertical position and size of 12 come from the tooltip's default layout.
    EXPECT_FLOAT_EQ(line->position.y, 11);
    EXPECT_FLOAT_EQ(line->size, 12);
}
