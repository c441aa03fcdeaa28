#include "scene_fixture.hpp"

#include "widgets/button.hpp"
#include "widgets/dialog.hpp"

#include <gtest/gtest.h>

#include <string>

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

// However far the pointer goes, the title bar stays where it can be grabbed
// again and the glyph pressed: inside the scene for an overlay, inside the
// parent's visible area for a dialog placed in a panel.
TEST(DialogDrag, TheTitleBarStaysInsideItsArea) {
    struct Holder {
        const char* name;
        bool modal;
        bool in_panel;
    };
    struct Direction {
        const char* name;
        Vec2 travel;
    };
    const Holder holders[] = {
        {"modal", true, false}, {"dialog", false, false}, {"dialog in a panel", false, true}};
    const Direction directions[] = {{"up", {0, -5000}},
                                    {"down", {0, 5000}},
                                    {"left", {-5000, 0}},
                                    {"right", {5000, 0}},
                                    {"up right", {5000, -5000}}};
    for (const Holder& holder : holders) {
        for (const Direction& direction : directions) {
            SCOPED_TRACE(std::string(holder.name) + " dragged " + direction.name);
            SceneFixture f;
            std::shared_ptr<Dialog> dialog =
                holder.modal ? std::make_shared<Modal>() : std::make_shared<Dialog>();
            // The area as seen from the dialog's bounds.
            Rect area{0, 0, 800, 600};
            if (holder.in_panel) {
                auto panel = f.add<Panel>();
                panel->bounds = {100, 50, 600, 500};
                dialog->bounds = {50, 100, 500, 300};
                panel->add(dialog);
                area = {0, 0, 600, 500};
                f.frame();
            } else {
                f.frame();
                dialog->open(f.scene);
                f.frame();
            }
            const auto title_point = [&] {
                const Rect r = dialog->absolute_rect;
                return Vec2{r.x + 100, r.y + 22};
            };
            const Vec2 from = title_point();
            const Vec2 far{from.x + direction.travel.x, from.y + direction.travel.y};
            f.press(from);
            f.drag(far);
            f.release(far);
            ASSERT_EQ(dialog->scene, &f.scene); // not closed by the far release
            const Rect b = dialog->bounds;
            EXPECT_GE(b.x, area.x);
            EXPECT_LE(b.x + b.w, area.x + area.w);
            EXPECT_GE(b.y, area.y);
            EXPECT_LE(b.y + 44, area.y + area.h);

            // Grabbed again, it follows the pointer back towards the middle.
            const Vec2 grab = title_point();
            const Vec2 back{b.x + b.w / 2 < area.w / 2 ? 30.0f : -30.0f,
                            b.y < area.h / 2 ? 30.0f : -30.0f};
            f.press(grab);
            f.drag({grab.x + back.x, grab.y + back.y});
            f.release({grab.x + back.x, grab.y + back.y});
            EXPECT_FLOAT_EQ(dialog->bounds.x, b.x + back.x);
            EXPECT_FLOAT_EQ(dialog->bounds.y, b.y + back.y);

            if (!holder.in_panel) {
                const Rect r = dialog->absolute_rect;
                f.click({r.x + r.w - 20, r.y + 22});
                EXPECT_TRUE(f.scene.overlays.empty());
            }
        }
    }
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

TEST(DialogClose, TheGlyphClosesOnAClickAndDragsNothing) {
    {
        DialogFixture f;
        f.click({630, 170});
        EXPECT_TRUE(f.scene.overlays.empty());
        EXPECT_EQ(f.dialog->scene, nullptr);
    }
    {
        DialogFixture f;
        f.press({630, 170}); // the glyph is a button, not a grip
        f.drag({500, 250});
        f.release({500, 250});
        EXPECT_FLOAT_EQ(f.dialog->bounds.x, 150);
        EXPECT_EQ(f.scene.overlays.size(), 1u);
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
    // The rule, and the mark of the focus that a dialog without controls holds.
    const auto rules = commands_of(f.canvas, CommandKind::rect);
    ASSERT_EQ(rules.size(), 2u);
    EXPECT_FLOAT_EQ(rules[1].rect[0], 150 - focus_mark_reach());
    EXPECT_FLOAT_EQ(rules[0].rect[0], 166);
    EXPECT_FLOAT_EQ(rules[0].rect[1], 194);
    EXPECT_FLOAT_EQ(rules[0].rect[2], 468);
    EXPECT_FLOAT_EQ(rules[0].rect[3], 1);
}

namespace {

// The index of the first glass command drawn over `rect`, or -1.
int glass_index(const Canvas& canvas, Rect rect) {
    for (std::size_t i = 0; i < canvas.commands.size(); ++i) {
        const Command& c = canvas.commands[i];
        if (static_cast<int>(c.kind) == static_cast<int>(CommandKind::glass) &&
            c.rect[0] == rect.x && c.rect[1] == rect.y && c.rect[2] == rect.w &&
            c.rect[3] == rect.h)
            return static_cast<int>(i);
    }
    return -1;
}

} // namespace

// A dialog drawn inside a container, dragged by its title onto a sibling that
// comes after it, paints over that sibling while dragged and after, and the
// presses on the overlap reach the dialog.
TEST(DialogInAContainer, APressRaisesItOverItsSiblings) {
    SceneFixture f;
    auto card = f.add<Panel>("card");
    card->padding = 0;
    card->bounds = {20, 20, 600, 500};
    auto dialog = card->emplace<Dialog>("inner");
    dialog->bounds = {0, 0, 300, 200};
    auto button = card->emplace<Button>("open");
    button->bounds = {0, 300, 260, 32};
    int activations = 0;
    button->on_activate = [&activations](Widget&) { ++activations; };
    f.frame();

    const auto dialog_over_button = [&] {
        return glass_index(f.canvas, dialog->absolute_rect) >
               glass_index(f.canvas, button->absolute_rect);
    };
    f.press({120, 40});
    f.drag({120, 260}); // the dialog now spans y 240 to 440 over the button
    ASSERT_FLOAT_EQ(dialog->bounds.y, 220);
    EXPECT_TRUE(dialog_over_button()) << "while dragged";
    f.release({120, 260});
    f.frame();
    EXPECT_TRUE(dialog_over_button()) << "after the drag";

    const Vec2 overlap = {button->absolute_rect.x + 100, button->absolute_rect.y + 16};
    EXPECT_TRUE(f.scene.pointer_target(overlap)->descendant_of(dialog.get()));
    f.click(overlap);
    EXPECT_EQ(activations, 0);
}

// In a container that lays its children out in order, raising would move
// the dialog: it keeps its place there.
TEST(DialogInAContainer, KeepsItsPlaceWhereTheOrderLaysItOut) {
    SceneFixture f;
    auto column = f.add<Panel>("column");
    column->layout_mode = LayoutMode::column;
    column->bounds = {20, 20, 600, 560};
    auto dialog = column->emplace<Dialog>("inner");
    auto button = column->emplace<Button>("below");
    f.frame();
    const float dialog_y = dialog->absolute_rect.y;
    f.click({dialog->absolute_rect.x + 100, dialog_y + 20});
    f.frame();
    EXPECT_FLOAT_EQ(dialog->absolute_rect.y, dialog_y);
    EXPECT_LT(dialog->absolute_rect.y, button->absolute_rect.y);
}
