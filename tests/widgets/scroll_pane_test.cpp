#include "scene_fixture.hpp"

#include "widgets/button.hpp"
#include "widgets/drag_bar.hpp"
#include "widgets/panel.hpp"
#include "widgets/scroll_pane.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// A 300 x 180 pane of 36-px buttons, laid out by the scene.
struct ButtonPane : SceneFixture {
    std::shared_ptr<ScrollPane> pane = add<ScrollPane>();

    ButtonPane(LayoutMode mode, int buttons) {
        pane->layout_mode = mode;
        for (int i = 0; i < buttons; ++i)
            pane->emplace<Button>("Item " + std::to_string(i));
        frame();
    }

    // Every button lies across the clip's width: none reaches into the
    // scrollbar strip or past the left rim.
    void expect_inside_clip_width() const {
        const Rect clip = pane->children_clip();
        for (const auto& child : pane->children) {
            const Rect r = child->absolute_rect;
            EXPECT_GE(r.x, clip.x) << child->text;
            EXPECT_LE(r.x + r.w, clip.x + clip.w) << child->text;
        }
    }
};

TEST(ScrollPaneLayout, ChildrenStayClearOfTheScrollbarStripAtEveryOffset) {
    const struct {
        LayoutMode mode;
        int buttons;
    } cases[] = {
        {LayoutMode::column, 3},  // fits: no strip
        {LayoutMode::column, 10}, // 460 px of content in a 180-px pane
        {LayoutMode::grid, 4},
        {LayoutMode::grid, 12},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(::testing::Message()
                     << "mode " << static_cast<int>(c.mode) << ", " << c.buttons << " buttons");
        ButtonPane f(c.mode, c.buttons);
        f.expect_inside_clip_width();
        f.pane->scroll(f.pane->max_scroll());
        f.frame();
        f.expect_inside_clip_width();
    }
}

TEST(ScrollPaneLayout, ContentThatFitsKeepsTheFullInnerWidth) {
    ButtonPane f(LayoutMode::column, 10);
    ASSERT_GT(f.pane->max_scroll(), 0);
    EXPECT_FLOAT_EQ(f.pane->children[0]->bounds.w, 300 - 2 * 10 - 13);
    // Once the content fits again the strip is gone and the width comes back.
    while (f.pane->children.size() > 3) {
        const auto last = f.pane->children.back();
        f.pane->remove(last);
    }
    f.frame();
    EXPECT_FLOAT_EQ(f.pane->max_scroll(), 0);
    EXPECT_FLOAT_EQ(f.pane->children[0]->bounds.w, 300 - 2 * 10);
}

} // namespace

// A card dragged up from the bottom of a scrolled pane takes its height off
// the content; the pane keeps its scroll position through the drag and its
// release, so the bar stays under the pointer. Scrolling up gives the
// room back.
TEST(ScrollPaneDrag, ADraggedBarStaysUnderThePointerThroughTheRelease) {
    SceneFixture f;
    auto pane = f.add<ScrollPane>();
    pane->bounds = {0, 0, 400, 300};
    pane->padding = 0;
    pane->emplace<Panel>()->bounds = {10, 0, 300, 600};
    auto card = pane->emplace<Panel>();
    card->bounds = {10, 560, 300, 200};
    auto bar = card->emplace<DragBar>();
    bar->bounds = {10, 150, 280, 36};
    bar->target = card;
    f.frame();
    pane->scroll(pane->max_scroll());
    f.frame();
    ASSERT_FLOAT_EQ(pane->scroll(), 460);
    Vec2 pointer{50, bar->absolute_rect.y + 18};
    const float grip = pointer.y - bar->absolute_rect.y;
    f.press(pointer);
    for (int step = 0; step < 6; ++step) {
        pointer.y -= 25;
        f.drag(pointer);
        EXPECT_FLOAT_EQ(bar->absolute_rect.y + grip, pointer.y) << "step " << step;
    }
    EXPECT_FLOAT_EQ(pane->scroll(), 460);
    f.release(pointer);
    f.frame();
    EXPECT_FLOAT_EQ(card->bounds.y, 410);
    EXPECT_TRUE(bar->absolute_rect.contains(pointer));
    EXPECT_FLOAT_EQ(pane->scroll(), 460);

    Input wheel = SceneFixture::at(pointer);
    wheel.wheel = 1; // one notch up: the held room below shrinks with the view
    f.frame(wheel);
    f.frame();
    EXPECT_FLOAT_EQ(pane->scroll(), 422);
    EXPECT_FLOAT_EQ(pane->max_scroll(), 422);
    pane->scroll(0);
    f.frame();
    EXPECT_FLOAT_EQ(pane->max_scroll(), 310); // the content as it now is
}
