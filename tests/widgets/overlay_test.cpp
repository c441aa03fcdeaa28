/*
 * Exercises the scene's overlay stack through show, close, close_top and the input a SceneFixture
 * feeds through frames, keys, clicks and hovers. show places an overlay (centred, kept or clamped
 * into the 800 x 600 viewport), moves a re-shown one to the top, closes or replaces popups below
 * it, and moves focus inside unless its last argument is true. close, close_top and Escape pop
 * records and hand focus back to the widget recorded when the overlay opened. Modal layers block
 * the pointer below, confine Tab and dim the scene, and drags in progress must end on focus loss,
 * Escape or removal of the captured child. Most tests run a frame before showing anything, so
 * layout and absolute rects exist before overlays are placed or hit.
 */
#include "scene_fixture.hpp"

#include "core/key_codes.hpp"
#include "widgets/dialog.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/scroll_pane.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Builds a bare, unattached panel with the given bounds; show may still move its x and y.
std::shared_ptr<Panel> overlay_panel(Rect bounds) {
    auto panel = std::make_shared<Panel>();
    panel->bounds = bounds;
    return panel;
}

} // namespace

TEST(SceneShow, RefusesNullAndAttachedWidgets) {
    SceneFixture f;
    auto attached = f.add();
    // Both a null pointer and a widget already in the tree must throw invalid_argument with the
    // same message and leave the overlay stack empty.
    for (const auto& widget : {std::shared_ptr<Widget>{}, std::shared_ptr<Widget>(attached)}) {
        try {
            f.scene.show(widget, false, false, {0, 0}, false);
            // Reached only if show returned normally.
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Overlay must be unattached");
        }
        EXPECT_TRUE(f.scene.overlays.empty());
    }
}

TEST(SceneShow, PositionsAreCentredOrClampedIntoTheViewport) {
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* name;
        Vec2 position;
        Rect size;
        Vec2 expected;
    };
    // Centring gives (800 - 200) / 2 = 300 and (600 - 100) / 2 = 250. Clamping keeps a 4-pixel
    // margin, so 800 - 200 - 4 = 596, 600 - 100 - 4 = 496, and (0, 0) becomes (4, 4). At 798 wide
    // only 1 pixel is left on each side, so x is 1, and at 900 wide x is 0. A negative or NaN
    // coordinate centres only its own axis: y -1 gives 250 while x 50 is clamped.
    const Case cases[] = {
        {"negative centres", {-1, -1}, {0, 0, 200, 100}, {300, 250}},
        {"NaN centres", {nan, nan}, {0, 0, 200, 100}, {300, 250}},
        {"kept", {10, 20}, {0, 0, 200, 100}, {10, 20}},
        // Room is left for the focus mark around it.
        {"beyond the right edge", {750, 580}, {0, 0, 200, 100}, {596, 496}},
        {"at the top left", {0, 0}, {0, 0, 200, 100}, {4, 4}},
        {"two pixels narrower than the viewport", {0, 0}, {0, 0, 798, 100}, {1, 4}},
        {"wider than the viewport", {50, -1}, {0, 0, 900, 100}, {0, 250}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        // The frame runs before show so that the viewport the expected positions assume is already
        // in place.
        f.frame();
        auto panel = overlay_panel(c.size);
        f.scene.show(panel, false, false, c.position, true);
        EXPECT_FLOAT_EQ(panel->bounds.x, c.expected.x);
        EXPECT_FLOAT_EQ(panel->bounds.y, c.expected.y);
        EXPECT_EQ(panel->scene, &f.scene);
        // show sets the scene and absolute_rect at once, so the position is visible without
        // another frame.
        EXPECT_FLOAT_EQ(panel->absolute_rect.x, c.expected.x);
    }
}

TEST(SceneShow, ShowingAgainMovesToTheTopAndPopupsReplacePopups) {
    SceneFixture f;
    f.frame();
    auto a = overlay_panel({0, 0, 100, 100});
    auto b = overlay_panel({0, 0, 100, 100});
    f.scene.show(a, false, false, {0, 0}, true);
    f.scene.show(b, false, false, {0, 0}, true);
    // Showing an overlay that is already open adds no record; it only moves a to the top, index 1.
    f.scene.show(a, false, false, {0, 0}, true);
    ASSERT_EQ(f.scene.overlays.size(), 2u);
    EXPECT_EQ(f.scene.overlays[1].widget, a);

    auto first_menu = std::make_shared<PopupMenu>();
    auto second_menu = std::make_shared<PopupMenu>();
    // The third argument marks a popup: the second menu replaces the first, which is detached,
    // while both panels stay open.
    f.scene.show(first_menu, false, true, {0, 0}, false);
    f.scene.show(second_menu, false, true, {0, 0}, false);
    ASSERT_EQ(f.scene.overlays.size(), 3u);
    EXPECT_EQ(f.scene.overlays[2].widget, second_menu);
    EXPECT_EQ(first_menu->scene, nullptr);
}

// Whatever opens above a popup closes it first, as a press outside would:
// nothing stays open, dimmed or not, under another overlay, nor after it.
TEST(SceneShow, AnOverlayClosesThePopupsBelowIt) {
    struct Case {
        const char* name;
        bool passive_popup;
        bool modal;
        bool popup;
    };
    // Each case opens a list under a focused field and then shows a panel that is modal, a plain
    // dialog or another popup.
    const Case cases[] = {
        {"suggestion list under a modal", true, true, false},
        {"suggestion list under a dialog", true, false, false},
        {"suggestion list under a menu", true, false, true},
        {"menu under a modal", false, true, false},
        {"menu under a dialog", false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        auto field = f.add();
        f.frame();
        f.scene.focus(field);
        auto list = std::make_shared<PopupMenu>();
        list->item("One", nullptr);
        // The last argument of open is the passive flag taken from the case.
        list->open(f.scene, {0, 50}, c.passive_popup);
        auto above = overlay_panel({300, 0, 200, 200});
        auto inside = above->emplace<Probe>();
        f.scene.show(above, c.modal, c.popup, {300, 0}, false);
        f.frame();
        // Only the new overlay is left, and focus has moved into its Probe because show's last
        // argument is false.
        ASSERT_EQ(f.scene.overlays.size(), 1u);
        EXPECT_EQ(f.scene.overlays[0].widget, above);
        EXPECT_EQ(list->scene, nullptr);
        EXPECT_EQ(f.scene.focused, inside);
        // Key 27 closes the remaining overlay, and focus goes back to the field that was focused
        // before the list opened, not to the closed list.
        f.key(27);
        EXPECT_TRUE(f.scene.overlays.empty());
        EXPECT_EQ(f.scene.focused, field);
    }
}

TEST(SceneShow, AnOverlayAboveADialogKeepsTheDialog) {
    SceneFixture f;
    f.frame();
    auto dialog = overlay_panel({0, 0, 200, 200});
    f.scene.show(dialog, false, false, {0, 0}, false);
    auto menu = std::make_shared<PopupMenu>();
    menu->item("One", nullptr);
    menu->open(f.scene, {10, 10}, false);
    auto modal = overlay_panel({0, 0, 100, 100});
    // A modal above a non-popup dialog closes the menu between them but keeps the dialog, so the
    // two records stay in order.
    f.scene.show(modal, true, false, {0, 0}, false);
    ASSERT_EQ(f.scene.overlays.size(), 2u);
    EXPECT_EQ(f.scene.overlays[0].widget, dialog);
    EXPECT_EQ(f.scene.overlays[1].widget, modal);
}

TEST(SceneShow, FocusMovesInsideUnlessPassive) {
    SceneFixture f;
    auto background = f.add();
    f.frame();
    f.scene.focus(background);

    auto passive = overlay_panel({0, 0, 100, 100});
    auto field = passive->emplace<Probe>();
    // Last argument true: focus stays on the background even though the panel holds a focusable
    // Probe.
    f.scene.show(passive, false, false, {0, 0}, true);
    EXPECT_EQ(f.scene.focused, background);

    auto active = overlay_panel({0, 0, 100, 100});
    // This first Probe is created with false, which makes it non-focusable, so focus lands on the
    // second one.
    active->emplace<Probe>(Rect{}, false);
    auto inner = active->emplace<Probe>();
    f.scene.show(active, false, false, {0, 0}, false);
    EXPECT_EQ(f.scene.focused, inner);
    // The record keeps the widget that held focus when it opened, so a later close can restore it.
    EXPECT_EQ(f.scene.overlays.back().restore_focus, background);

    auto empty = overlay_panel({0, 0, 100, 100});
    // With nothing focusable inside, a non-passive show clears the focus instead of leaving it
    // below.
    f.scene.show(empty, false, false, {0, 0}, false);
    EXPECT_EQ(f.scene.focused, nullptr);
}

TEST(SceneClose, RestoresTheFocusAndDetachesTheOverlay) {
    SceneFixture f;
    auto background = f.add();
    f.frame();
    f.scene.focus(background);
    auto dialog = overlay_panel({0, 0, 200, 200});
    auto field = dialog->emplace<Probe>();
    // Position (-1, -1) centres the dialog, which is shown modal.
    f.scene.show(dialog, true, false, {-1, -1}, false);
    ASSERT_EQ(f.scene.focused, field);

    f.scene.close(dialog.get());
    EXPECT_TRUE(f.scene.overlays.empty());
    EXPECT_EQ(f.scene.focused, background);
    // Closing blurs the inner field exactly once before focus goes back to the background.
    EXPECT_EQ(field->count(EventType::blur), 1);
    EXPECT_EQ(dialog->scene, nullptr);
    EXPECT_EQ(field->scene, nullptr);

    // A second close of the same widget, and close_top on an empty stack, leave the focus where it
    // is.
    f.scene.close(dialog.get()); // not open: nothing
    f.scene.close_top();
    EXPECT_EQ(f.scene.focused, background);
}

TEST(SceneClose, ClosingTheOnlyOwnerIsSafe) {
    // The overlay record is the popup's only owner; closing by an outside
    // press and by Escape must not touch a destroyed menu.
    for (const bool by_escape : {false, true}) {
        SCOPED_TRACE(by_escape ? "escape" : "outside press");
        SceneFixture f;
        f.frame();
        // The weak_ptr observes the menu without owning it, so once the block ends the overlay
        // record is the menu's only owner.
        std::weak_ptr<PopupMenu> watch;
        {
            auto menu = std::make_shared<PopupMenu>();
            menu->item("Open", nullptr);
            menu->emplace<Probe>(Rect{0, 0, 10, 10});
            menu->open(f.scene, {100, 100}, false);
            watch = menu;
        }
        f.frame();
        // Escape and a press far from the menu both close it, and the menu must then be destroyed.
        if (by_escape)
            f.key(27);
        else
            f.click({700, 500});
        EXPECT_TRUE(f.scene.overlays.empty());
        EXPECT_TRUE(watch.expired());
    }
}

TEST(ScenePopup, AnOutsidePressOnlyDismisses) {
    SceneFixture f;
    auto background = f.add(Rect{600, 400, 100, 100});
    f.frame();
    auto menu = std::make_shared<PopupMenu>();
    menu->item("One", nullptr);
    menu->open(f.scene, {10, 10}, false);
    f.frame();
    // The press that dismisses the menu is not passed below: the background gets neither press nor
    // release, and release_suppressed is false again once the click is over.
    f.click({650, 450});
    EXPECT_TRUE(f.scene.overlays.empty());
    EXPECT_EQ(background->count(EventType::press), 0);
    EXPECT_EQ(background->count(EventType::release), 0);
    EXPECT_FALSE(f.scene.release_suppressed);

    f.click({650, 450}); // the next click is ordinary again
    EXPECT_EQ(background->count(EventType::release), 1);
}

TEST(ScenePopup, BlocksThePointerBelowIt) {
    SceneFixture f;
    auto background = f.add(Rect{0, 0, 800, 600});
    f.frame();
    auto menu = std::make_shared<PopupMenu>();
    menu->item("One", nullptr);
    // The menu opens passive, and it still keeps the pointer from the background.
    menu->open(f.scene, {10, 10}, true);
    // (700, 500) is over the background only, yet nothing is hovered and no move event reaches it.
    f.hover({700, 500});
    EXPECT_EQ(f.scene.hovered, nullptr);
    EXPECT_EQ(background->count(EventType::move), 0);
}

TEST(SceneModal, BlocksThePointerAndConfinesTheTabOrder) {
    SceneFixture f;
    auto background = f.add(Rect{600, 500, 100, 50});
    f.frame();
    f.scene.focus(background);
    auto modal = overlay_panel({0, 0, 200, 200});
    auto a = modal->emplace<Probe>(Rect{0, 0, 50, 20});
    auto b = modal->emplace<Probe>(Rect{0, 50, 50, 20});
    // The modal is shown non-passive, so focus moves to a, its first focusable child.
    f.scene.show(modal, true, false, {0, 0}, false);
    auto above = overlay_panel({300, 0, 100, 100});
    auto c = above->emplace<Probe>();
    // A non-modal passive overlay above the modal adds c to the Tab order without taking focus.
    f.scene.show(above, false, false, {300, 0}, true);
    f.frame();

    // The click lands on the background below the modal; it is blocked and focus stays on a.
    f.click({650, 520});
    EXPECT_EQ(background->count(EventType::press), 0);
    EXPECT_EQ(f.scene.focused, a);
    // Tab walks b, then c in the overlay above, then wraps round to a and b; the background is
    // never reached.
    for (const auto& expected : {b, c, a, b}) {
        f.tab();
        EXPECT_EQ(f.scene.focused, expected);
    }
}

TEST(SceneModal, AFocusedWidgetBelowLosesFocusNextFrame) {
    SceneFixture f;
    auto background = f.add();
    f.frame();
    auto modal = overlay_panel({0, 0, 200, 200});
    f.scene.show(modal, true, false, {0, 0}, true);
    // Focusing a widget below an open modal takes effect at once, but the next frame clears it.
    f.scene.focus(background);
    f.frame();
    EXPECT_EQ(f.scene.focused, nullptr);
}

TEST(SceneModal, APressBesideAModalKeepsTheFocus) {
    SceneFixture f;
    f.frame();
    auto modal = overlay_panel({0, 0, 200, 200});
    auto field = modal->emplace<Probe>();
    f.scene.show(modal, true, false, {0, 0}, false);
    f.frame();
    // A click outside the modal's 200 x 200 area neither moves the focus nor closes the modal.
    f.click({500, 500});
    EXPECT_EQ(f.scene.focused, field);
    EXPECT_EQ(f.scene.overlays.size(), 1u);
}

TEST(SceneOverlays, ANonFocusablePressKeepsFocusWhileAnOverlayIsOpen) {
    SceneFixture f;
    auto field = f.add(Rect{0, 0, 100, 40});
    auto label = f.add<Probe>(Rect{0, 100, 100, 40}, false);
    f.frame();
    f.scene.focus(field);
    // A passive, non-modal overlay is open away from the click.
    f.scene.show(overlay_panel({600, 400, 100, 100}), false, false, {600, 400}, true);
    // The click reaches the non-focusable label but leaves the focus on the field.
    f.click({10, 110});
    EXPECT_EQ(f.scene.focused, field);
    EXPECT_EQ(label->count(EventType::press), 1);
}

TEST(SceneModal, DimsTheSceneBelowEachModalLayer) {
    SceneFixture f;
    f.frame();
    f.scene.show(overlay_panel({0, 0, 200, 200}), true, false, {0, 0}, false);
    f.frame();
    const auto& commands = f.canvas.commands;
    // Finds the full 800 x 600 rect drawn for the dim: its alpha is 0x68 out of 255, its red
    // channel is 0, and a backdrop command must follow it straight away.
    const auto dim = std::find_if(commands.begin(), commands.end(), [](const Command& c) {
        return static_cast<int>(c.kind) == static_cast<int>(CommandKind::rect) &&
               c.rect[2] == 800 && c.rect[3] == 600;
    });
    ASSERT_NE(dim, commands.end());
    EXPECT_NEAR(dim->color[3], 0x68 / 255.0f, 1e-6);
    EXPECT_EQ(dim->color[0], 0);
    ASSERT_NE(dim + 1, commands.end());
    EXPECT_EQ(static_cast<int>((dim + 1)->kind), static_cast<int>(CommandKind::backdrop));
}

TEST(SceneEscape, ClosesTheTopOverlayUnlessHandled) {
    SceneFixture f;
    f.frame();
    // Escape with nothing open does nothing.
    f.key(27); // nothing open: nothing happens
    auto lower = overlay_panel({0, 0, 100, 100});
    auto upper = overlay_panel({0, 0, 100, 100});
    auto keeper = upper->emplace<Probe>();
    // keeper takes key events, so the first Escape is consumed inside the upper overlay and
    // nothing closes.
    keeper->handles = {EventType::key};
    f.scene.show(lower, false, false, {0, 0}, true);
    // upper is shown non-passive so focus moves to keeper and keys reach it first.
    f.scene.show(upper, false, false, {0, 0}, false);
    f.key(27);
    EXPECT_EQ(f.scene.overlays.size(), 2u);
    keeper->handles.clear();
    f.key(27);
    ASSERT_EQ(f.scene.overlays.size(), 1u);
    EXPECT_EQ(f.scene.overlays[0].widget, lower);
    // Setting Input.escape on a frame, with no key code, also closes the top overlay.
    Input flag;
    flag.escape = true;
    f.frame(flag);
    EXPECT_TRUE(f.scene.overlays.empty());
}

// A drag whose press the window lost, or whose capture ends otherwise, must
// not survive: the controls would follow the bare pointer.
TEST(DragEnd, FocusLossEndsAPanelDragStartedFromAChild) {
    SceneFixture f;
    auto panel = f.add<Panel>();
    panel->bounds = {100, 100, 200, 200};
    panel->draggable = true;
    auto child = panel->emplace<Probe>(Rect{10, 10, 50, 50}, false);
    f.frame();
    f.press({120, 120});
    // The press on the non-focusable child starts the panel's drag, and moving by (10, 5) puts the
    // panel at (110, 105).
    f.drag({130, 125});
    ASSERT_FLOAT_EQ(panel->bounds.x, 110);

    Input lost = SceneFixture::at({140, 140});
    lost.released = true;
    lost.focus_lost = true;
    // A release that comes with focus_lost ends the drag without activating anything: the child
    // gets no release and is no longer pressed.
    f.frame(lost);
    EXPECT_EQ(child->count(EventType::release), 0); // nothing is activated
    EXPECT_FALSE(child->pressed);
    // The later hovers must leave the panel at (110, 105).
    f.hover({300, 300});
    f.hover({310, 310});
    EXPECT_FLOAT_EQ(panel->bounds.x, 110);
    EXPECT_FLOAT_EQ(panel->bounds.y, 105);
}

TEST(DragEnd, FocusLossEndsAScrollbarThumbDrag) {
    SceneFixture f;
    auto pane = f.add<ScrollPane>();
    pane->bounds = {0, 0, 300, 180};
    pane->emplace<Probe>(Rect{0, 0, 100, 1000});
    f.frame();
    // x 295 lies in the scrollbar strip of the 300-wide pane, so the press grabs the thumb.
    f.press({295, 20});
    ASSERT_TRUE(pane->thumb_dragging);
    Input lost = SceneFixture::at({295, 20});
    lost.focus_lost = true;
    lost.released = true;
    f.frame(lost);
    EXPECT_FALSE(pane->thumb_dragging);
    // After focus loss, moving the pointer down the strip must not change the offset.
    const float offset = pane->scroll();
    f.hover({295, 170});
    EXPECT_EQ(pane->scroll(), offset);
}

TEST(DragEnd, EscapeDuringATitleDragEndsIt) {
    SceneFixture f;
    f.frame();
    auto dialog = std::make_shared<Dialog>();
    dialog->open(f.scene);
    f.frame();
    const Rect r = dialog->absolute_rect;
    // A press 100 px in and 20 px below the dialog's top lands on its title and starts a title
    // drag.
    f.press({r.x + 100, r.y + 20});
    ASSERT_TRUE(dialog->title_dragging);
    Input escape = SceneFixture::at({r.x + 100, r.y + 20});
    // A key-down of Escape in the same frame closes the dialog, and it must clear the drag as
    // well.
    escape.down = true;
    escape.key = 27;
    f.frame(escape);
    ASSERT_TRUE(f.scene.overlays.empty());
    EXPECT_FALSE(dialog->title_dragging);

    // The dialog is opened again while no button is down.
    dialog->open(f.scene); // shown again, it must not follow the bare pointer
    f.frame();
    const Rect reopened = dialog->absolute_rect;
    f.hover({reopened.x + 200, reopened.y + 20});
    f.hover({reopened.x + 250, reopened.y + 60});
    EXPECT_FLOAT_EQ(dialog->absolute_rect.x, reopened.x);
}

TEST(DragEnd, RemovingTheCapturedChildEndsTheAncestorsDrag) {
    SceneFixture f;
    auto panel = f.add<Panel>();
    panel->bounds = {100, 100, 200, 200};
    panel->draggable = true;
    auto child = panel->emplace<Probe>(Rect{10, 10, 50, 50}, false);
    f.frame();
    f.press({120, 120});
    // The child that holds the press is removed before the release; the panel's drag must end with
    // it, so later hovers leave x at 100.
    panel->remove(child);
    f.release({120, 120});
    f.hover({200, 200});
    f.hover({220, 220});
    EXPECT_FLOAT_EQ(panel->bounds.x, 100);
}

// Closing gives the focus back to what held it before the overlay opened when
// the focus was inside or was lost; focus the user moved elsewhere stays.
TEST(SceneClose, GivesTheFocusBackUnlessItMovedElsewhere) {
    struct Case {
        const char* name;
        // A plain function pointer; the lambdas below capture nothing, so each converts to it.
        void (*while_open)(SceneFixture& f, const std::shared_ptr<Probe>& elsewhere);
        bool given_back;
    };
    const Case cases[] = {
        {"inside", [](SceneFixture&, const std::shared_ptr<Probe>&) {}, true},
        {"lost", [](SceneFixture& f, const std::shared_ptr<Probe>&) { f.scene.focus(nullptr); },
         true},
        {"moved elsewhere",
         [](SceneFixture& f, const std::shared_ptr<Probe>& elsewhere) {
             f.scene.focus(elsewhere);
         },
         false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        auto before = f.add(Rect{0, 0, 100, 40});
        auto elsewhere = f.add(Rect{0, 50, 100, 40});
        f.frame();
        f.scene.focus(before);
        auto dialog = overlay_panel({300, 300, 200, 200});
        dialog->emplace<Probe>();
        f.scene.show(dialog, false, false, {300, 300}, false);
        // Runs the case's action while the dialog is open, and a frame lets its effect settle
        // before close.
        c.while_open(f, elsewhere);
        f.frame();
        f.scene.close(dialog.get());
        f.frame();
        EXPECT_EQ(f.scene.focused, c.given_back ? before : elsewhere);
    }
}

// An overlay opened from one that has closed since gives the focus back to
// what the first one would have: its own restore target is gone.
TEST(SceneClose, GivesTheFocusBackPastAnOverlayClosedBeforeIt) {
    SceneFixture f;
    auto before = f.add(Rect{0, 0, 100, 40});
    f.frame();
    f.scene.focus(before);
    auto first = overlay_panel({100, 100, 200, 200});
    first->emplace<Probe>();
    f.scene.show(first, false, false, {100, 100}, false);
    auto second = overlay_panel({400, 100, 200, 200});
    auto inner = second->emplace<Probe>();
    f.scene.show(second, false, false, {400, 100}, false);
    // Closing the first overlay while the second is above it leaves focus inside the second. The
    // second's restore target was inside the first, so closing the second later falls back to what
    // the first recorded.
    f.scene.close(first.get());
    EXPECT_EQ(f.scene.focused, inner);
    f.scene.close(second.get());
    f.frame();
    EXPECT_EQ(f.scene.focused, before);
}

// Left in a submenu goes back to the row that opened it, whether its menu is
// an overlay or drawn in the tree, as on a card.
TEST(SceneSubmenu, LeftClosesItBackToItsRowWhereverItsMenuIs) {
    for (const bool in_tree : {false, true}) {
        SCOPED_TRACE(in_tree ? "menu in the tree" : "menu as an overlay");
        SceneFixture f;
        auto menu = std::make_shared<PopupMenu>();
        auto child = std::make_shared<PopupMenu>();
        child->item("inner", nullptr);
        menu->item("first", nullptr);
        menu->submenu("更多", child);
        f.frame();
        if (in_tree) {
            // In the tree the menu gets fixed bounds and direct focus, because nothing shows it as
            // an overlay.
            f.scene.root().add(menu);
            menu->bounds = {100, 100, 240, menu->bounds.h};
            f.frame();
            f.scene.focus(menu);
        } else {
            menu->open(f.scene, {100, 100}, false);
        }
        // Down moves to row 1, the submenu row, and Right opens the child as an overlay with the
        // focus.
        f.key(key_down);
        f.key(key_right);
        ASSERT_EQ(f.scene.overlays.back().widget, child);
        ASSERT_EQ(f.scene.focused, child);

        f.key(key_left);
        // Left must close the child whether or not other overlays remain, give focus back to the
        // parent menu with row 1 still active, and keep the parent attached.
        EXPECT_NE(f.scene.overlays.empty() ? nullptr : f.scene.overlays.back().widget, child);
        EXPECT_EQ(child->scene, nullptr);
        EXPECT_EQ(f.scene.focused, menu);
        EXPECT_EQ(menu->active, 1);
        EXPECT_EQ(menu->scene, &f.scene);
    }
}
