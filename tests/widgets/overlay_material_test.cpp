// What floats over the page paints with a material of its own; the page
// keeps the material as set.
#include "scene_fixture.hpp"

#include "widgets/notification.hpp"
#include "widgets/popup_menu.hpp"

#include <gtest/gtest.h>

#include <memory>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Matches only glass commands; every other recorded command is skipped by the count below.
bool is_glass(const Command& c) {
    return static_cast<int>(c.kind) == static_cast<int>(CommandKind::glass);
}

TEST(OverlayMaterial, ThePageKeepsItsMaterialAndWhatFloatsIsNeverClear) {
    const Theme clear_frost = [] {
        Theme theme;
        theme.tint = 0;
        return theme;
    }();
    // The third theme has tint 0, so the card must keep a zero tint while the overlays must still
    // report a tint above 0.5.
    const Theme materials[] = {Theme::liquid(), Theme::light(), clear_frost};
    for (const Theme& material : materials) {
        SceneFixture f;
        f.scene.theme = material;
        auto card = f.add<Panel>("Card");
        card->bounds = {20, 20, 300, 200};
        card->glass = true;
        f.frame();
        auto menu = std::make_shared<PopupMenu>();
        menu->item("Run", {});
        menu->open(f.scene, {40, 40}, false);
        f.scene.notify(std::make_shared<Notification>("Saved", "body"), 10);
        // The second frame draws the card together with the menu and the notification opened after
        // the first frame.
        f.frame();

        const Rect page_card = card->absolute_rect;
        int page_glass = 0;
        int floating_glass = 0;
        for (const Command& c : f.canvas.commands) {
            if (!is_glass(c))
                continue;
            // A glass command is taken as the card's own when its x and width equal the card's
            // absolute rect; any other glass command counts as floating.
            const bool on_page = c.rect[0] == page_card.x && c.rect[2] == page_card.w;
            if (on_page) {
                ++page_glass;
                EXPECT_EQ(c.material[0], material.blur);
                EXPECT_EQ(c.material[3], material.tint);
            } else {
                ++floating_glass;
                EXPECT_GT(c.material[3], 0.5f) << "tint of an overlay";
                EXPECT_EQ(c.material[0], 1.0f) << "all the frost the frame has";
                EXPECT_EQ(c.color[3], 1.0f) << "an overlay is whole glass";
            }
        }
        // Each theme must give exactly one card pass and two overlay passes, whatever its blur and
        // tint.
        EXPECT_EQ(page_glass, 1);
        EXPECT_EQ(floating_glass, 2); // the menu and the notification
    }
}

} // namespace
