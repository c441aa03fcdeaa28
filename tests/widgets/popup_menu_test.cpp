/*
 * Exercises PopupMenu and DropDownMenu through SceneFixture: row sizing, which rows can be active
 * or chosen, keyboard and pointer handling, submenus opened as extra overlays, and painting read
 * back through a TextRecorder. The numbers come from the menu's layout: 6 px of padding above and
 * below the rows, 34 px per row, 10 px per separator, a 240 px width and a 420 px height cap.
 * Menus that open in a scene are held by std::shared_ptr, because opening needs a shared owner.
 * Key codes are the usual virtual key codes, such as 13 for Enter, 27 for Escape and 37 to 40 for
 * the arrows.
 */
#include "paint_reader.hpp"
#include "scene_fixture.hpp"

#include "widgets/drop_down_menu.hpp"
#include "widgets/popup_menu.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <functional>
#include <memory>
#include <utility>
#include <limits>
#include <string>
#include <vector>
#include <stdexcept>

using namespace veyra::ui;
using namespace veyra::ui::testing;

// An empty menu sized by resize_menu is 12 px high, only its padding. One row and one separator
// make 12 + 34 + 10 = 56. Eighteen more rows would make 668, so the height stops at the 420 cap.
TEST(PopupMenuRows, HeightGrowsPerRowUpTo420) {
    PopupMenu menu;
    // A fresh menu starts at 44 px, and that height lasts until the first resize_menu call.
    EXPECT_FLOAT_EQ(menu.bounds.h, 44);
    menu.resize_menu();
    EXPECT_FLOAT_EQ(menu.bounds.h, 12);
    menu.item("a", nullptr);
    menu.separator();
    // Adding a row or a separator re-sizes the menu without another resize_menu call.
    EXPECT_FLOAT_EQ(menu.bounds.h, 12 + 34 + 10);
    for (int i = 0; i < 18; ++i)
        menu.item("row", nullptr);
    EXPECT_FLOAT_EQ(menu.bounds.h, 420);
    EXPECT_FLOAT_EQ(menu.bounds.w, 240);
}

// Separators and disabled rows can never be active, so active stays -1 until a choosable row
// exists.
TEST(PopupMenuRows, TheFirstChoosableRowBecomesActive) {
    PopupMenu menu;
    menu.separator();
    menu.disabled("off");
    EXPECT_EQ(menu.active, -1);
    menu.item("on", nullptr);
    EXPECT_EQ(menu.active, 2);
    // With one choosable row, Up and Down wrap back to the same row, but each key still counts as
    // handled.
    for (const int key : {38, 40, 38}) {
        Event e = key_event(key);
        menu.event(e);
        EXPECT_TRUE(e.handled);
        EXPECT_EQ(menu.active, 2);
    }
}

TEST(PopupMenuRows, SubmenuRefusesNullAndItself) {
    auto menu = std::make_shared<PopupMenu>();
    // An empty pointer and the menu itself are both refused, and neither one adds a row.
    for (const auto& bad : {std::shared_ptr<PopupMenu>{}, menu}) {
        try {
            menu->submenu("more", bad);
            ADD_FAILURE() << "no exception";
        } catch (const std::invalid_argument& error) {
            EXPECT_STREQ(error.what(), "Invalid submenu");
        }
    }
    EXPECT_TRUE(menu->items.empty());
}

// Rows: 0 is disabled, 1 runs, 2 is a separator. Index 3 is past the end, and -1 and 99 are out of
// range.
TEST(PopupMenuChoose, SkipsDisabledRowsSeparatorsAndBadIndexes) {
    PopupMenu menu;
    int runs = 0;
    menu.disabled("disabled");
    menu.item("run", [&] { ++runs; });
    menu.separator();
    int changes = 0;
    menu.on_change = [&](Widget&) { ++changes; };
    for (const int index : {-1, 0, 2, 3, 99})
        menu.choose(index);
    EXPECT_EQ(runs, 0);
    EXPECT_EQ(changes, 0);
    menu.choose(1);
    EXPECT_EQ(runs, 1);
    EXPECT_EQ(changes, 1);
}

// The checked flag flips before the action runs, and by then the menu has already left the scene's
// overlays.
TEST(PopupMenuChoose, ChecksFlipAndTheMenuClosesBeforeTheActionRuns) {
    SceneFixture f;
    f.frame();
    auto menu = std::make_shared<PopupMenu>();
    bool was_checked = false;
    std::size_t overlays_seen = 99;
    menu->checked("check", false, [&] {
        was_checked = menu->items[0].checked;
        overlays_seen = f.scene.overlays.size();
    });
    menu->open(f.scene, {10, 10}, false);
    menu->choose(0);
    EXPECT_TRUE(was_checked);
    EXPECT_EQ(overlays_seen, 0u);
    EXPECT_EQ(menu->scene, nullptr);
}

// Once the local pointer goes out of scope, the scene's overlay record is the menu's only owner.
TEST(PopupMenuChoose, AMenuOnlyTheSceneOwnsSurvivesItsOwnChoice) {
    SceneFixture f;
    f.frame();
    int runs = 0;
    {
        auto menu = std::make_shared<PopupMenu>();
        menu->item("run", [&] { ++runs; });
        menu->open(f.scene, {10, 10}, true);
    }
    f.frame();
    // The menu opens at y 10, so its rows start at 16, and y 20 lies within row 0, which spans 16
    // to 50.
    f.click({30, 20}); // the first row
    EXPECT_EQ(runs, 1);
    EXPECT_TRUE(f.scene.overlays.empty());

    {
        auto menu = std::make_shared<PopupMenu>();
        menu->item("run", [&] { ++runs; });
        menu->open(f.scene, {10, 10}, true);
    }
    // Chosen through the overlay record alone: closing drops the last owner.
    auto* raw = static_cast<PopupMenu*>(f.scene.overlays.back().widget.get());
    // The choice closes the menu, which drops its last owner while choose is still running, and
    // the action must still run.
    raw->choose(0);
    EXPECT_EQ(runs, 2);
}

namespace {

// A menu whose third row, 更多, opens a one-row submenu, shown at `at` and
// moved with the keyboard to 更多.
struct SubmenuScene : SceneFixture {
    // Rows of menu: first, second and the submenu row at index 2; the child holds one row that
    // counts its runs.
    std::shared_ptr<PopupMenu> menu = std::make_shared<PopupMenu>();
    std::shared_ptr<PopupMenu> child = std::make_shared<PopupMenu>();
    int child_runs = 0;

    explicit SubmenuScene(Vec2 at = {100, 50}) {
        child->item("子菜单操作", [this] { ++child_runs; });
        menu->item("first", nullptr);
        menu->item("second", nullptr);
        menu->submenu("更多", child);
        frame();
        menu->open(scene, at, false);
        // Two Down presses move active from 0 to 2, onto the submenu row.
        key(40);
        key(40);
    }

    float row_top(const PopupMenu& of, int row) const {
        // A row's top edge on screen: the menu's top, plus 6 px of padding, plus 34 px for each
        // row above it.
        return of.absolute_rect.y + 6 + 34.0f * static_cast<float>(row);
    }

    // A menu counts as open when one of the scene's overlays holds this same shared_ptr.
    bool open(const std::shared_ptr<PopupMenu>& m) const {
        return std::any_of(scene.overlays.begin(), scene.overlays.end(),
                           [&m](const Scene::Overlay& o) { return o.widget == m; });
    }
};

} // namespace

TEST(PopupMenuSubmenu, OpensBesideItsRowAndLeftOrEscapeGoesBackOneLevel) {
    for (const int back : {37, 27}) {
        SCOPED_TRACE(back == 37 ? "Left" : "Escape");
        SubmenuScene f;
        f.key(39);
        ASSERT_TRUE(f.open(f.child));
        EXPECT_TRUE(f.open(f.menu)); // the parent is still shown
        EXPECT_EQ(f.scene.focused, f.child);
        // The child opens at the parent's right edge, 100 + 240 = 340, less an 8 px overlap, so at
        // 332.
        EXPECT_FLOAT_EQ(f.child->absolute_rect.x, 100 + 240 - 8);
        // The submenu's first row is level with 更多.
        EXPECT_FLOAT_EQ(f.row_top(*f.child, 0), f.row_top(*f.menu, 2));
        // The child's top lies less than one row from the parent's submenu row.
        EXPECT_LT(std::fabs(f.child->absolute_rect.y - f.row_top(*f.menu, 2)), 34);

        // Left and Escape both close only the submenu and give focus back to the parent, whose
        // active row is still 2.
        f.key(back);
        EXPECT_FALSE(f.open(f.child));
        ASSERT_TRUE(f.open(f.menu));
        EXPECT_EQ(f.menu->active, 2);
        EXPECT_EQ(f.scene.focused, f.menu);
        f.key(13); // Enter on 更多 opens it again
        EXPECT_TRUE(f.open(f.child));
        f.key(13);
        EXPECT_EQ(f.child_runs, 1);
        EXPECT_TRUE(f.scene.overlays.empty()); // a choice closes both
    }
}

// Left is a no-op when there is no parent menu to go back to, so the top-level menu stays open on
// the same row.
TEST(PopupMenuSubmenu, LeftInATopLevelMenuDoesNothing) {
    SubmenuScene f;
    f.key(37);
    EXPECT_TRUE(f.open(f.menu));
    EXPECT_EQ(f.menu->active, 2);
}

TEST(PopupMenuSubmenu, OpensOnTheLeftWhereTheWindowHasNoRoomOnTheRight) {
    // At x 560 the child has no room on the right, so it opens to the left: 560 + 8 - 240 = 328,
    // again overlapping the parent by 8 px.
    SubmenuScene f({560, 50});
    f.key(39);
    ASSERT_TRUE(f.open(f.child));
    EXPECT_FLOAT_EQ(f.child->absolute_rect.x, f.menu->absolute_rect.x + 8 - 240);
    EXPECT_TRUE(f.open(f.menu));
}

// A press outside every menu closes both of them and is swallowed, so the widget below gets
// neither the press nor the release.
TEST(PopupMenuSubmenu, APressOutsideClosesBothAndOneOnTheParentOnlyTheSubmenu) {
    SubmenuScene f;
    auto below = f.add(Rect{600, 400, 100, 100});
    f.key(39);
    f.click({650, 450});
    EXPECT_TRUE(f.scene.overlays.empty());
    EXPECT_EQ(below->count(EventType::press), 0);
    EXPECT_EQ(below->count(EventType::release), 0);

    SubmenuScene g;
    bool second_ran = false;
    // items[1] is copied, given a new action and written back through replace, so the menu places
    // its rows again.
    PopupMenu::Item second_row = g.menu->items[1];
    second_row.action = [&] { second_ran = true; };
    g.menu->items.replace(1, second_row);
    g.key(39);
    // The pointer reaches the parent past the submenu: hover, then a click.
    const Vec2 second{150, g.row_top(*g.menu, 1) + 10};
    g.hover(second);
    EXPECT_EQ(g.scene.hovered, g.menu);
    // A press on the parent closes only the submenu; the release then chooses the parent's row and
    // closes the parent too.
    g.press(second);
    EXPECT_FALSE(g.open(g.child));
    EXPECT_TRUE(g.open(g.menu));
    g.release(second);
    EXPECT_TRUE(second_ran);
    EXPECT_TRUE(g.scene.overlays.empty());
}

TEST(PopupMenuSubmenu, ClosingTheParentClosesTheSubmenu) {
    SubmenuScene f;
    f.key(39);
    f.scene.close(f.menu.get());
    EXPECT_TRUE(f.scene.overlays.empty());
    // Closing the parent also closes the child, and the child's scene pointer is reset.
    EXPECT_EQ(f.child->scene, nullptr);
}

TEST(PopupMenuChoose, WithoutASceneAChoiceStillRuns) {
    PopupMenu menu;
    auto child = std::make_shared<PopupMenu>();
    menu.submenu("more", child);
    // With no scene, choosing a submenu row opens nothing and does not throw, but it still makes
    // that row active.
    EXPECT_NO_THROW(menu.choose(0));
    EXPECT_EQ(menu.active, 0);
}

// 20 rows span 680 px, more than the 420 px cap, so the menu has to scroll.
TEST(PopupMenuKeys, UpAndDownScrollTheActiveRowIntoView) {
    PopupMenu menu;
    for (int i = 0; i < 20; ++i)
        menu.item("row", nullptr);
    for (int i = 0; i < 12; ++i)
        menu.move_active(1);
    EXPECT_EQ(menu.active, 12);
    // Row 12 ends 6 px above the bottom edge of the 420-px menu.
    EXPECT_FLOAT_EQ(menu.scroll_top, 13 * 34 - 420 + 12);
    menu.move_active(-1);
    // Row 11 is already in view, so moving up to it leaves the scroll where it was.
    EXPECT_FLOAT_EQ(menu.scroll_top, 13 * 34 - 420 + 12);
    for (int i = 0; i < 12; ++i)
        menu.move_active(-1);
    // Eleven steps from row 11 reach row 0, and the twelfth wraps to row 19, which needs 680 − 408
    // = 272.
    EXPECT_EQ(menu.active, 19); // wrapped past the first row
    EXPECT_FLOAT_EQ(menu.scroll_top, 20 * 34 - 420 + 12);
    menu.move_active(1);
    EXPECT_EQ(menu.active, 0);
    EXPECT_FLOAT_EQ(menu.scroll_top, 0);
}

// The scene sends the pointer's place every frame: only a pointer that moves
// takes the active row from the keyboard.
TEST(PopupMenuKeys, APointerRestingOnTheMenuLeavesTheKeyboardsRow) {
    // Rows of the menu at y 100: zero from 106 to 140, one from 140 to 174, two from 174 to 208.
    SceneFixture f;
    f.frame();
    auto menu = std::make_shared<PopupMenu>();
    for (const char* label : {"zero", "one", "two"})
        menu->item(label, nullptr);
    menu->open(f.scene, {100, 100}, false);
    const Vec2 on_zero{150, 116};
    f.hover(on_zero);
    f.hover({150, 150}); // row one
    EXPECT_EQ(menu->active, 1);
    Input down = SceneFixture::at({150, 150});
    down.key = 40;
    // The pointer stays on row one while Down moves the active row to two.
    f.frame(down);
    EXPECT_EQ(menu->active, 2);
    // Repeated hovers at the same point are not movement, so the row the keyboard chose stays
    // active.
    f.hover({150, 150});
    f.hover({150, 150});
    EXPECT_EQ(menu->active, 2);
    f.hover(on_zero);
    EXPECT_EQ(menu->active, 0);
}

TEST(PopupMenuKeys, ChooseKeysAndOthers) {
    // Enter and Space run a row; Right only goes into a submenu, so on a
    // plain row it runs nothing.
    int runs = 0;
    // Enter and Space each run the row once, and Right is handled without running it, so runs ends
    // at 2.
    for (const int key : {13, 32, 39}) {
        PopupMenu menu;
        menu.item("run", [&] { ++runs; });
        Event e = key_event(key);
        menu.event(e);
        EXPECT_TRUE(e.handled);
    }
    EXPECT_EQ(runs, 2);
    PopupMenu menu;
    // A menu with no rows and no scene leaves Escape, Left and an unrelated key unhandled.
    for (const int key : {27, 37, 65}) {
        Event e = key_event(key);
        menu.event(e);
        EXPECT_FALSE(e.handled);
    }
    Event press = pointer_event(EventType::press, {0, 0});
    menu.event(press);
    EXPECT_FALSE(press.handled);
}

TEST(PopupMenuPointer, RowsAreFoundByThePointer) {
    SceneFixture f;
    f.frame();
    auto menu = std::make_shared<PopupMenu>();
    int chosen = -1;
    menu->item("zero", [&] { chosen = 0; });
    menu->separator();
    menu->item("two", [&] { chosen = 2; });
    menu->open(f.scene, {100, 100}, true);
    f.frame();
    // The menu opens at y 100, so with 6 px of padding, row zero spans 106 to 140, the separator
    // 140 to 150, and row two 150 to 184.
    const float top = 106; // rows start 6 inside

    Event hover = pointer_event(EventType::move, {150, top + 34 + 10 + 5});
    menu->event(hover);
    EXPECT_TRUE(hover.handled);
    EXPECT_EQ(menu->active, 2);
    // y 142 lies on the separator; the release is handled but chooses nothing.
    Event over_separator = pointer_event(EventType::release, {150, top + 36});
    menu->event(over_separator);
    EXPECT_TRUE(over_separator.handled);
    EXPECT_EQ(chosen, -1);
    // y 102 lies in the top padding: inside the menu, so handled, but on no row.
    Event in_margin = pointer_event(EventType::release, {150, 102});
    menu->event(in_margin);
    EXPECT_TRUE(in_margin.handled);
    EXPECT_EQ(chosen, -1);
    // A release outside the menu's rectangle is left for others.
    Event outside = pointer_event(EventType::release, {50, 50});
    menu->event(outside);
    EXPECT_FALSE(outside.handled);
    Event release = pointer_event(EventType::release, {150, top + 5});
    menu->event(release);
    EXPECT_EQ(chosen, 0);
}

TEST(PopupMenuPointer, TheWheelScrollsWithinTheRows) {
    PopupMenu menu;
    for (int i = 0; i < 20; ++i)
        menu.item("row", nullptr);
    // The wheel moves by whole rows: −2 scrolls down 2 × 34 = 68 px.
    Event down = wheel_event({}, -2);
    menu.event(down);
    EXPECT_TRUE(down.handled);
    EXPECT_FLOAT_EQ(menu.scroll_top, 68);
    Event far = wheel_event({}, -100);
    menu.event(far);
    // The scroll stops at its maximum: 6 + 680 + 6 − 420 = 272.
    EXPECT_FLOAT_EQ(menu.scroll_top, 12 + 680 - 420);
    Event nan = wheel_event({}, std::numeric_limits<float>::quiet_NaN());
    menu.event(nan);
    // A NaN wheel delta sets the scroll back to 0 and never leaves a non-finite scroll_top.
    EXPECT_FLOAT_EQ(menu.scroll_top, 0);
}

TEST(PopupMenuOpen, NeedsASharedOwner) {
    SceneFixture f;
    PopupMenu local;
    // Opening asks for a shared owner of the menu; a menu on the stack has none, so nothing is
    // added.
    EXPECT_THROW(local.open(f.scene, {0, 0}, false), std::bad_weak_ptr);
    EXPECT_TRUE(f.scene.overlays.empty());
}

namespace {

// A scene whose text the tests read.
struct PaintedScene : SceneFixture {
    TextRecorder recorder;

    PaintedScene() {
        // Pointing the canvas at the recorder makes every drawn text line readable afterwards.
        canvas.renderer = &recorder;
        frame();
    }
};

} // namespace

// What an open menu shows and hits: its height, each text and fill where it
// is drawn, and the row a pointer moving down the menu makes active.
struct MenuView {
    float height;
    std::vector<std::pair<std::string, float>> texts;
    std::vector<std::array<float, 4>> fills;
    std::vector<int> hovered;
};

// Opens the menu at the origin and records a single frame, so texts and fills come from one paint.
// Then, if asked, it moves the pointer down the menu in 12 px steps from y 8, noting the active
// row at each step, and closes the menu again.
MenuView view_of(const std::shared_ptr<PopupMenu>& menu, bool hover = true) {
    PaintedScene f;
    menu->open(f.scene, {0, 0}, true);
    // Opening may already have drawn; clearing keeps only the next frame's lines.
    f.recorder.lines.clear();
    f.frame();
    MenuView view{menu->bounds.h, {}, {}, {}};
    for (const auto& line : f.recorder.lines)
        view.texts.emplace_back(line.text, line.position.y);
    for (const auto& fill : fills_of(f.canvas))
        view.fills.push_back({fill.rect.x, fill.rect.y, fill.rect.w, fill.rect.h});
    for (float y = 8; hover && y < menu->bounds.h; y += 12) {
        Event move = pointer_event(EventType::move, {100, y});
        menu->event(move);
        view.hovered.push_back(menu->active);
    }
    f.scene.close(menu.get());
    return view;
}

// Separators are made disabled, as the menu's own separator rows are.
PopupMenu::Item row(const char* label, bool separator = false) {
    PopupMenu::Item item{label};
    item.separator = separator;
    item.enabled = !separator;
    return item;
}

// Every change to the rows places them again: the menu shows and hits what a
// menu built with the final rows does.
TEST(PopupMenuRows, ChangedRowsShowAndHitAsAFreshMenuOfThem) {
    struct Case {
        const char* name;
        std::vector<PopupMenu::Item> before;
        std::function<void(PopupMenu&)> change;
        std::vector<PopupMenu::Item> after;
    };
    const Case cases[] = {
        {"one row cleared, then a separator",
         {row("a")},
         [](PopupMenu& m) {
             m.items.clear();
             m.separator();
         },
         {row("", true)}},
        {"rows replaced one for one",
         {row("a"), row("b"), row("c"), row("d")},
         [](PopupMenu& m) {
             m.items.replace(1, row("", true));
             m.items.replace(3, row("D"));
         },
         {row("a"), row("", true), row("c"), row("D")}},
        {"a separator replaced by a row",
         {row("a"), row("", true), row("b")},
         [](PopupMenu& m) { m.items.replace(1, row("x")); },
         {row("a"), row("x"), row("b")}},
        {"a separator inserted at the top",
         {row("a"), row("b")},
         [](PopupMenu& m) { m.items.insert(m.items.begin(), row("", true)); },
         {row("", true), row("a"), row("b")}},
        {"the active row erased",
         {row("a"), row("", true), row("b")},
         [](PopupMenu& m) { m.items.erase(m.items.begin()); },
         {row("", true), row("b")}},
        {"assigned fewer rows",
         {row("a"), row("b"), row("c"), row("d"), row("e")},
         [](PopupMenu& m) { m.items = {row("z")}; },
         {row("z")}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        auto changed = std::make_shared<PopupMenu>();
        for (const auto& item : c.before)
            changed->items.push_back(item);
        // Shown once, so the change happens to a menu that has already been laid out and painted.
        view_of(changed, false); // shown once before the change
        c.change(*changed);
        auto fresh = std::make_shared<PopupMenu>();
        for (const auto& item : c.after)
            fresh->items.push_back(item);
        // The height has to follow the change at once, not only when the menu next opens.
        EXPECT_FLOAT_EQ(changed->bounds.h, fresh->bounds.h) << "before it opens again";
        const MenuView shown = view_of(changed);
        const MenuView expected = view_of(fresh);
        EXPECT_EQ(shown.texts, expected.texts);
        EXPECT_EQ(shown.fills, expected.fills);
        EXPECT_EQ(shown.hovered, expected.hovered);
    }
}

TEST(PopupMenuPaint, MarksCheckedRowsAndSubmenus) {
    PaintedScene f;
    TextRecorder& recorder = f.recorder;
    auto menu = std::make_shared<PopupMenu>();
    menu->checked("on", true, nullptr);
    menu->disabled("off");
    menu->submenu("more", std::make_shared<PopupMenu>());
    menu->open(f.scene, {0, 0}, true);
    f.frame();
    const auto* on = recorder.find("✓  on");
    const auto* off = recorder.find("    off");
    ASSERT_NE(on, nullptr);
    ASSERT_NE(off, nullptr);
    // Row 0 is the first choosable row and therefore active, so its text uses on_accent.
    EXPECT_EQ(on->color, f.scene.theme.on_accent); // the active row
    EXPECT_EQ(off->color, f.scene.theme.text_muted);
    // Row 1's top is at 6 + 34 = 40 below the menu's top, and its text sits 10 px lower.
    EXPECT_FLOAT_EQ(off->position.y, menu->absolute_rect.y + 6 + 34 + 10);
    const auto* arrow = recorder.find("›");
    ASSERT_NE(arrow, nullptr);
    // The arrow sits 20 px left of the inner right edge: 6 + 228 = 234 of the menu's 240 px.
    EXPECT_FLOAT_EQ(arrow->position.x, menu->absolute_rect.x + 6 + 228 - 20);
}

TEST(PopupMenuPaint, TheSubmenuMarkIsAsReadableAsItsLabel) {
    for (const bool active : {false, true}) {
        SCOPED_TRACE(active ? "active row" : "other row");
        PaintedScene f;
        TextRecorder& recorder = f.recorder;
        auto menu = std::make_shared<PopupMenu>();
        menu->item("first", nullptr);
        menu->submenu("more", std::make_shared<PopupMenu>());
        menu->open(f.scene, {0, 0}, true);
        // active is set directly, before the frame, to paint each case.
        menu->active = active ? 1 : 0;
        f.frame();
        const auto* label = recorder.find("    more");
        const auto* arrow = recorder.find("›");
        ASSERT_NE(label, nullptr);
        ASSERT_NE(arrow, nullptr);
        EXPECT_EQ(arrow->color, label->color);
        EXPECT_EQ(label->color, active ? f.scene.theme.on_accent : f.scene.theme.text);
    }
}

// A long scrolled list draws the rows that reach into the menu, the one cut
// at the top included, each where it lies.
TEST(PopupMenuPaint, DrawsTheRowsInViewOfALongList) {
    PaintedScene f;
    TextRecorder& recorder = f.recorder;
    auto menu = std::make_shared<PopupMenu>();
    // 5000 rows with one separator after row 2000, so row i is at item i + 1 from row 2001 on.
    for (int i = 0; i < 5000; ++i) {
        menu->item("row " + std::to_string(i), nullptr);
        if (i == 2000)
            menu->separator();
    }
    menu->open(f.scene, {0, 0}, true);
    // Rows 0 to 2499 and the separator fill 2500 × 34 + 10 = 85010 px, so scrolling 20 px further
    // cuts row 2500 by 20 px.
    menu->scroll_top = 2500 * 34 + 10 + 20; // row 2500 (past the separator) cut by 20 px
    recorder.lines.clear();
    f.frame();
    std::vector<std::string> drawn;
    for (const auto& line : recorder.lines)
        drawn.push_back(line.text);
    std::vector<std::string> expected;
    // The view covers the 20 px cut plus 420 px, 440 px in all, and 440 / 34 is a little under 13
    // rows, so rows 2500 to 2512.
    for (int i = 2500; i <= 2512; ++i) // 420 px from 20 px into row 2500
        expected.push_back("    row " + std::to_string(i));
    EXPECT_EQ(drawn, expected);
    const auto* first = recorder.find("    row 2500");
    ASSERT_NE(first, nullptr);
    // Row 2500's top is 20 px above the rows' start, and its text sits 10 px below that top.
    EXPECT_FLOAT_EQ(first->position.y, menu->absolute_rect.y + 6 - 20 + 10);

    // 122 px below the cut row's top: row 2503, item 2504 past the separator.
    std::string chosen;
    PopupMenu::Item chosen_row = menu->items[2504];
    chosen_row.action = [&] { chosen = menu->items[2504].label; };
    menu->items.replace(2504, chosen_row);
    Event release =
        pointer_event(EventType::release, {100, menu->absolute_rect.y + 6 + 34 * 3});
    menu->event(release);
    EXPECT_EQ(chosen, "row 2503");
}

TEST(DropDownMenu, OpensItsMenuBelowItself) {
    SceneFixture f;
    auto drop = f.add<DropDownMenu>();
    drop->bounds = {20, 30, 160, 36};
    drop->menu->item("One", nullptr);
    int activations = 0;
    drop->on_activate = [&](Widget&) { ++activations; };
    f.frame();
    // The button spans y 30 to 66, and its menu opens 4 px below it, at 70, aligned with its left
    // edge.
    f.click({40, 40});
    ASSERT_EQ(f.scene.overlays.size(), 1u);
    EXPECT_EQ(f.scene.overlays[0].widget, drop->menu);
    EXPECT_FLOAT_EQ(drop->menu->bounds.x, 20);
    EXPECT_FLOAT_EQ(drop->menu->bounds.y, 70);
    EXPECT_EQ(f.scene.focused, drop->menu);
    // Opening the menu does not fire on_activate.
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(drop->kind(), ControlKind::DropDownMenu);
    EXPECT_EQ(drop->text, "Menu");
}

TEST(DropDownMenu, KeysOpenItAndOtherEventsPassOn) {
    // Enter, Space and Down each open the menu as an overlay.
    for (const int key : {13, 32, 40}) {
        SceneFixture f;
        auto drop = f.add<DropDownMenu>();
        f.frame();
        Event e = key_event(key);
        drop->event(e);
        EXPECT_TRUE(e.handled);
        EXPECT_EQ(f.scene.overlays.size(), 1u);
    }
    DropDownMenu loose;
    Event enter = key_event(13);
    loose.event(enter);
    // Enter still counts as handled when there is no scene to open the menu in.
    EXPECT_TRUE(enter.handled); // no scene: nothing opens, nothing fails
    for (const int key : {38, 27, 65}) {
        Event e = key_event(key);
        loose.event(e);
        EXPECT_FALSE(e.handled);
    }
    // A release far outside the button's bounds passes on.
    Event outside = pointer_event(EventType::release, {500, 500});
    loose.event(outside);
    EXPECT_FALSE(outside.handled);
}
