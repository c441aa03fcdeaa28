#include "scene_fixture.hpp"

#include "widgets/dialog.hpp"

#include <gtest/gtest.h>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// A dialog opened centred in an 800 x 600 scene: it spans (150, 150) to (650, 450).
class DialogFixture : public SceneFixture {
public:
    std::shared_ptr<Dialog> dialog = std::make_shared<Dialog>();

    DialogFixture() {
        frame();
        dialog->open(scene);
        frame();
    }
};

} // namespace

TEST(DialogOpen, CentresAndTakesTheFocusWithoutModality) {
    DialogFixture f;
    ASSERT_EQ(f.scene.overlays.size(), 1u);
    const auto& overlay = f.scene.overlays[0];
    EXPECT_FALSE(overlay.modal || overlay.popup || overlay.passive);
    EXPECT_FLOAT_EQ(f.dialog->bounds.x, 150);
    EXPECT_FLOAT_EQ(f.dialog->bounds.y, 150);
    EXPECT_EQ(f.scene.focused, f.dialog);

    auto modal = std::make_shared<Modal>();
    modal->open(f.scene);
    EXPECT_TRUE(f.scene.overlays.back().modal);
}

TEST(DialogOpen, NeedsASharedOwner) {
    SceneFixture f;
    Dialog local;
    EXPECT_THROW(local.open(f.scene), std::bad_weak_ptr);
    EXPECT_NO_THROW(local.close());
}

TEST(DialogDrag, TheTitleBarMovesTheDialogByThePointersTravel) {
    DialogFixture f;
    f.press({300, 170});
    f.drag({340, 150});
    EXPECT_FLOAT_EQ(f.dialog->bounds.x, 190);
    EXPECT_FLOAT_EQ(f.dialog->bounds.y, 130);
    f.release({340, 150});
    EXPECT_FALSE(f.dialog->title_dragging);
    EXPECT_EQ(f.scene.overlays.size(), 1u);
    f.hover({400, 160});
    EXPECT_FLOAT_EQ(f.dialog->bounds.x, 190);
}

TEST(DialogDrag, PressesBelowTheTitleBarDoNotDrag) {
    Dialog dialog;
    dialog.absolute_rect = {0, 0, 500, 300};
    Event press = pointer_event(EventType::press, {100, 44});
    dialog.event(press);
    EXPECT_FALSE(press.handled);
    EXPECT_FALSE(dialog.title_dragging);
    Event move = pointer_event(EventType::move, {120, 60});
    dialog.event(move);
    EXPECT_FALSE(move.handled);
    Event release = pointer_event(EventType::release, {120, 60});
    dialog.event(release);
    EXPECT_TRUE(release.handled); // releases are always the dialog's
}

TEST(DialogClose, TheGlyphClosesOnAClickAndAtTheEndOfADrag) {
    {
        DialogFixture f;
        f.click({630, 170});
        EXPECT_TRUE(f.scene.overlays.empty());
        EXPECT_EQ(f.dialog->scene, nullptr);
    }
    {
        DialogFixture f;
        f.press({630, 170}); // a drag from the glyph keeps the glyph under the pointer
        f.drag({300, 300});
        f.release({300, 300});
        EXPECT_FLOAT_EQ(f.dialog->bounds.x, -180);
        EXPECT_TRUE(f.scene.overlays.empty());
    }
    {
        DialogFixture f;
        f.click({600, 170}); // left of the glyph's area
        EXPECT_EQ(f.scene.overlays.size(), 1u);
    }
}

TEST(DialogClose, AReleaseOnTheGlyphWithoutASceneIsHarmless) {
    Dialog dialog;
    dialog.absolute_rect = {0, 0, 500, 300};
    Event release = pointer_event(EventType::release, {480, 20});
    EXPECT_NO_THROW(dialog.event(release));
    EXPECT_TRUE(release.handled);
}

TEST(DialogLayout, ContentStartsBelowTheTitleBar) {
    DialogFixture f;
    f.dialog->layout_mode = LayoutMode::column;
    f.dialog->padding = 4;
    auto child = f.dialog->emplace<Probe>();
    f.frame();
    EXPECT_FLOAT_EQ(child->bounds.y, 54);
    EXPECT_FLOAT_EQ(child->absolute_rect.y, 150 + 54);
}

TEST(DialogPaint, TitleCloseGlyphAndRule) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    f.frame();
    auto dialog = std::make_shared<Dialog>("Settings");
    dialog->open(f.scene);
    f.frame();
    const auto* title = recorder.find("Settings");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->position.x, 166);
    EXPECT_FLOAT_EQ(title->position.y, 167);
    EXPECT_EQ(title->weight, 600);
    const auto* glyph = recorder.find("×");
    ASSERT_NE(glyph, nullptr);
    EXPECT_EQ(glyph->color, f.scene.theme.text_muted);
    EXPECT_FLOAT_EQ(glyph->size, 22);
    const auto rules = commands_of(f.canvas, CommandKind::rect);
    ASSERT_EQ(rules.size(), 1u);
    EXPECT_FLOAT_EQ(rules[0].rect[0], 166);
    EXPECT_FLOAT_EQ(rules[0].rect[1], 194);
    EXPECT_FLOAT_EQ(rules[0].rect[2], 468);
    EXPECT_FLOAT_EQ(rules[0].rect[3], 1);
}
