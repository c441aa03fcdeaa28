// Rules every overlay the catalogue opens keeps: it shows whole inside the
// window, a press on a part of it that takes no keys leaves the keyboard
// focus where it was, and closing it gives the focus back.
#include "scene_fixture.hpp"

#include "catalogue/control_catalogue.hpp"
#include "core/key_codes.hpp"
#include "widgets/button.hpp"
#include "widgets/dialog.hpp"
#include "widgets/popup_menu.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// The first widget of a subtree that Tab stops at.
std::shared_ptr<Widget> first_stop(const Scene& scene, const std::shared_ptr<Widget>& widget) {
    std::vector<std::shared_ptr<Widget>> stops;
    scene.collect_focus(widget, stops);
    return stops.empty() ? nullptr : stops.front();
}

// A scene with a button that holds the focus before anything opens.
struct OverlayScene : SceneFixture {
    std::shared_ptr<Button> before = add<Button>("before");

    OverlayScene() {
        before->bounds = {20, 20, 120, 36};
        frame();
        scene.focus(before);
    }
};

// Opens what a catalogue control opens, as far into the window's bottom
// right corner as it will go: a dialog or a menu itself; any other control,
// placed in that corner, what Enter, Space or Down on it opens. Answers the
// widget that held the focus when it opened, or null when nothing opened.
std::shared_ptr<Widget> open_in_corner(OverlayScene& f, const ControlDescriptor& row) {
    const auto control = row.factory();
    const Vec2 corner{f.width, f.height};
    if (const auto dialog = std::dynamic_pointer_cast<Dialog>(control)) {
        f.scene.show(dialog, dialog->modal, false, corner, false);
        return f.before;
    }
    if (const auto menu = std::dynamic_pointer_cast<PopupMenu>(control)) {
        menu->item("一", nullptr);
        menu->open(f.scene, corner, false);
        return f.before;
    }
    f.scene.root().add(control);
    control->bounds.x = f.width - control->bounds.w;
    control->bounds.y = f.height - control->bounds.h;
    f.frame();
    const auto taker = first_stop(f.scene, control);
    if (!taker)
        return nullptr;
    for (const int key : {key_enter, key_space, key_down}) {
        f.scene.focus(taker);
        f.key(key);
        if (!f.scene.overlays.empty())
            return taker;
    }
    return nullptr;
}

bool at_edge(float clip_edge, float window_edge) {
    return std::fabs(clip_edge - window_edge) < 0.5f;
}

// What the overlays draw past a window edge that no clip of their own stops
// short of: the window would cut it.
std::vector<std::string> cut_by_the_window(const Canvas& canvas) {
    std::vector<std::string> cut;
    bool overlay_layer = false;
    for (const Command& c : canvas.commands) {
        const auto kind = static_cast<CommandKind>(static_cast<int>(c.kind));
        overlay_layer = overlay_layer || kind == CommandKind::backdrop;
        if (!overlay_layer || kind == CommandKind::backdrop || kind == CommandKind::push_clip ||
            kind == CommandKind::pop_clip)
            continue;
        const float left = c.rect[0], top = c.rect[1];
        const float right = left + c.rect[2], bottom = top + c.rect[3];
        const float clip_right = c.clip[0] + c.clip[2], clip_bottom = c.clip[1] + c.clip[3];
        const bool past = (left < 0 && at_edge(c.clip[0], 0)) ||
                          (top < 0 && at_edge(c.clip[1], 0)) ||
                          (right > canvas.width && at_edge(clip_right, canvas.width)) ||
                          (bottom > canvas.height && at_edge(clip_bottom, canvas.height));
        if (past) {
            cut.push_back("kind " + std::to_string(static_cast<int>(kind)) + " at (" +
                          std::to_string(left) + ", " + std::to_string(top) + ") to (" +
                          std::to_string(right) + ", " + std::to_string(bottom) + ")");
        }
    }
    return cut;
}

// Points of an overlay where a press reaches the overlay itself (its title,
// its body), not a control inside it; the close glyph's corner is left out.
std::vector<Vec2> bare_points(const Scene& scene, const Widget& overlay) {
    std::vector<Vec2> points;
    const Rect r = overlay.absolute_rect;
    for (float y = r.y + 4; y < r.y + r.h - 4; y += 12) {
        for (float x = r.x + 4; x < r.x + r.w - 50; x += 24) {
            if (scene.pointer_target({x, y}).get() == &overlay)
                points.push_back({x, y});
        }
    }
    return points;
}

} // namespace

// Outline, rim and focus mark included: a popup pushed into the corner is
// moved in far enough for the window to show all of it.
TEST(CatalogueOverlays, ShowWholeInsideTheWindow) {
    int opened = 0;
    for (const ControlDescriptor& row : control_registry()) {
        SCOPED_TRACE(row.name);
        OverlayScene f;
        if (!open_in_corner(f, row))
            continue;
        ++opened;
        f.frame();
        EXPECT_EQ(cut_by_the_window(f.canvas), std::vector<std::string>{});
    }
    EXPECT_GT(opened, 5); // the menus, the dialogs and the drop-downs at least
}

// A press on a dialog's title or bare body takes no keys: the keyboard focus
// stays on the control inside that held it, through the frames after, and
// typing still reaches it.
TEST(CatalogueOverlays, APressOnABarePartOfADialogKeepsTheFocus) {
    for (const ControlDescriptor& row : control_registry()) {
        const auto probe = row.factory();
        if (!std::dynamic_pointer_cast<Dialog>(probe))
            continue;
        SCOPED_TRACE(row.name);
        OverlayScene f;
        const auto dialog = std::static_pointer_cast<Dialog>(probe);
        dialog->open(f.scene);
        f.frame();
        const auto held = f.scene.focused;
        ASSERT_NE(held, nullptr);
        const auto points = bare_points(f.scene, *dialog);
        ASSERT_FALSE(points.empty());
        for (const Vec2 point : {points.front(), points.back()}) {
            SCOPED_TRACE(std::to_string(point.x) + ", " + std::to_string(point.y));
            f.click(point);
            f.frame();
            EXPECT_EQ(f.scene.focused, held);
        }
    }
}

// However the focus stood when it closes (inside it, or lost while it was
// open), closing an overlay gives the focus back to what held it before.
TEST(CatalogueOverlays, ClosingGivesTheFocusBack) {
    struct Way {
        const char* name;
        void (*before_closing)(OverlayScene& f);
    };
    const Way ways[] = {
        {"focus inside", [](OverlayScene&) {}},
        {"focus lost", [](OverlayScene& f) { f.scene.focus(nullptr); }},
        {"title pressed", [](OverlayScene& f) {
             const Rect r = f.scene.overlays.back().widget->absolute_rect;
             f.click({r.x + 20, r.y + 8});
         }},
    };
    int opened = 0;
    for (const ControlDescriptor& row : control_registry()) {
        for (const Way& way : ways) {
            SCOPED_TRACE(std::string(row.name) + ", " + way.name);
            OverlayScene f;
            const auto opener = open_in_corner(f, row);
            if (!opener)
                continue;
            ++opened;
            f.frame();
            way.before_closing(f);
            f.frame();
            if (f.scene.overlays.empty())
                continue; // the press closed it
            f.scene.close_top();
            f.frame();
            EXPECT_EQ(f.scene.focused, opener);
        }
    }
    EXPECT_GT(opened, 5);
}
