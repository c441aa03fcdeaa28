/*
 * Checks ComboSelect's selection rules (clamping, clearing, reporting only real changes), its
 * keys, and the PopupMenu it pushes as a scene overlay. Also covers how the menu is placed and
 * scrolled, choosing rows after the combo is gone, painting, and the Sidebar preset's defaults.
 * Counted hooks on_change, and open_menu_of reads the topmost overlay as a menu.
 */
#include "scene_fixture.hpp"

#include "catalogue/combo_select.hpp"
#include "widgets/popup_menu.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

struct Counted {
    int changes = 0;
    // The lambda captures this, so the Counted must stay alive while the widget can fire
    // on_change.
    void watch(Widget& widget) {
        widget.on_change = [this](Widget&) { ++changes; };
    }
};

// Gives null when there are no overlays or when the top one is not a PopupMenu.
PopupMenu* open_menu_of(const Scene& scene) {
    if (scene.overlays.empty())
        return nullptr;
    return dynamic_cast<PopupMenu*>(scene.overlays.back().widget.get());
}

} // namespace

// An empty list starts with selected() at 0, but select(5) clears it to -1. Neither reports a
// change.
TEST(ComboSelectValue, EmptyListShowsNothingAndSelectsNone) {
    ComboSelect combo(std::vector<std::string>{});
    Counted counted;
    counted.watch(combo);
    EXPECT_EQ(combo.text, "");
    EXPECT_EQ(combo.value(), "");
    EXPECT_EQ(combo.selected(), 0);
    combo.select(5);
    EXPECT_EQ(combo.selected(), -1);
    EXPECT_EQ(combo.value(), "");
    EXPECT_EQ(counted.changes, 0);
}

TEST(ComboSelectValue, SelectClampsOrClearsAndNotifiesOnlyOnChange) {
    struct Case {
        int index;
        int selected;
        int changes;
    };
    ComboSelect combo;
    Counted counted;
    counted.watch(combo);
    EXPECT_EQ(combo.text, "One");
    // Each row is {index, expected selection, running change count}. 99 clamps to the last index
    // 2, -3 clears to -1, and repeating a result adds no change.
    const Case cases[] = {{99, 2, 1}, {99, 2, 1}, {-3, -1, 2}, {-1, -1, 2}, {1, 1, 3}, {1, 1, 3}};
    for (const Case& c : cases) {
        combo.select(c.index);
        EXPECT_EQ(combo.selected(), c.selected) << c.index;
        EXPECT_EQ(combo.text, combo.value()) << c.index;
        EXPECT_EQ(counted.changes, c.changes) << c.index;
    }
}

TEST(ComboSelectKeys, UpStopsAtTheFirstItemAndOtherKeysPass) {
    auto combo = std::make_shared<ComboSelect>();
    Counted counted;
    counted.watch(*combo);
    combo->select(1);
    // Key 38 moves from 1 to 0, then stays at 0 but is still handled; both presses are counted as
    // changes.
    for (const int expected : {0, 0}) {
        Event up = key_event(38);
        combo->event(up);
        EXPECT_TRUE(up.handled);
        EXPECT_EQ(combo->selected(), expected);
    }
    EXPECT_EQ(counted.changes, 2);
    Event other = key_event(39);
    combo->event(other);
    EXPECT_FALSE(other.handled);
    // Without a scene the opening keys are handled but open nothing.
    Event down = key_event(40);
    // Key 40 is handled without a scene, but nothing opens and the selection does not move.
    combo->event(down);
    EXPECT_TRUE(down.handled);
    EXPECT_EQ(combo->selected(), 0);
}

TEST(ComboSelectMenu, OpensBelowWithOneCheckedRowAndChoosingSelects) {
    SceneFixture f;
    auto combo = f.add<ComboSelect>();
    combo->bounds = {40, 50, 200, 36};
    Counted counted;
    counted.watch(*combo);
    combo->select(1);
    f.frame();
    f.click({60, 60});
    PopupMenu* menu = open_menu_of(f.scene);
    ASSERT_NE(menu, nullptr);
    ASSERT_EQ(menu->items.size(), 3u);
    int checked = 0;
    for (const auto& item : menu->items)
        checked += item.checked ? 1 : 0;
    EXPECT_EQ(checked, 1);
    // Only the current row is checked. The menu matches the combo's x and width and opens 4 below
    // its bottom edge.
    EXPECT_TRUE(menu->items[1].checked);
    EXPECT_FLOAT_EQ(menu->bounds.w, 200);
    EXPECT_FLOAT_EQ(menu->bounds.x, combo->absolute_rect.x);
    EXPECT_FLOAT_EQ(menu->bounds.y, combo->absolute_rect.y + combo->absolute_rect.h + 4);
    // Choosing closes the overlay; the change count of 2 is the earlier select(1) plus this
    // choice.
    menu->choose(2);
    EXPECT_TRUE(f.scene.overlays.empty());
    EXPECT_EQ(combo->selected(), 2);
    EXPECT_EQ(combo->text, "Three");
    EXPECT_EQ(counted.changes, 2);
}

TEST(ComboSelectMenu, DownOpensInsteadOfMoving) {
    SceneFixture f;
    auto combo = f.add<ComboSelect>();
    f.frame();
    Event down = key_event(40);
    combo->event(down);
    EXPECT_TRUE(down.handled);
    EXPECT_EQ(combo->selected(), 0);
    EXPECT_NE(open_menu_of(f.scene), nullptr);
}

// The list opens on the current choice, so opening and confirming keeps it.
TEST(ComboSelectMenu, OpensOnTheCurrentChoice) {
    SceneFixture f;
    auto combo = f.add<ComboSelect>();
    combo->bounds = {40, 50, 200, 36};
    Counted counted;
    counted.watch(*combo);
    f.frame();
    f.scene.focus(combo);
    f.key(32); // Space opens
    f.key(40);
    // Key 32 opens, key 40 moves the menu's active row to 1, and key 13 chooses it.
    f.key(13);
    ASSERT_EQ(combo->value(), "Two");
    f.key(32);
    ASSERT_NE(open_menu_of(f.scene), nullptr);
    // The reopened menu starts with the current row active, so confirming adds no change.
    EXPECT_EQ(open_menu_of(f.scene)->active, 1);
    f.key(13);
    EXPECT_TRUE(f.scene.overlays.empty());
    EXPECT_EQ(combo->value(), "Two");
    EXPECT_EQ(counted.changes, 1);
}

TEST(ComboSelectMenu, ALongListOpensScrolledToTheCurrentChoice) {
    SceneFixture f;
    std::vector<std::string> items;
    for (int i = 0; i < 20; ++i)
        items.push_back("Item " + std::to_string(i));
    auto combo = f.add<ComboSelect>(items);
    combo->select(17);
    f.frame();
    combo->open_menu();
    PopupMenu* menu = open_menu_of(f.scene);
    ASSERT_NE(menu, nullptr);
    EXPECT_EQ(menu->active, 17);
    // Rows are 34 tall. Row 17 starts at 578 minus the scroll offset, and must fit in the menu
    // height less 12.
    const float top = 17 * 34 - menu->scroll_top; // the row within the scrolled rows
    EXPECT_GE(top, 0);
    EXPECT_LE(top + 34, menu->bounds.h - 12);
}

TEST(ComboSelectMenu, ARowChosenAfterTheComboDiedIsIgnored) {
    SceneFixture f;
    auto combo = f.add<ComboSelect>();
    f.frame();
    combo->open_menu();
    auto menu = std::dynamic_pointer_cast<PopupMenu>(f.scene.overlays.back().widget);
    ASSERT_NE(menu, nullptr);
    f.scene.root().remove(combo);
    combo.reset();
    // Choosing after the combo is destroyed must not throw.
    EXPECT_NO_THROW(menu->choose(0));
}

TEST(ComboSelectMenu, AComboNotOwnedBySharedPointerCannotOpen) {
    Scene scene;
    ComboSelect combo;
    combo.scene = &scene;
    // A stack-owned combo throws std::bad_weak_ptr on open and leaves no overlay behind.
    EXPECT_THROW(combo.open_menu(), std::bad_weak_ptr);
    EXPECT_TRUE(scene.overlays.empty());
    combo.scene = nullptr;
}

TEST(ComboSelectPaint, DrawsTheSelectedItemAndTheChevron) {
    SceneFixture f;
    TextRecorder recorder;
    auto combo = f.add<ComboSelect>();
    combo->bounds = {10, 20, 200, 40};
    combo->select(2);
    f.canvas.renderer = &recorder;
    f.frame();
    const auto* item = recorder.find("Three");
    ASSERT_NE(item, nullptr);
    // The text is inset 12 from the left, so x = 10 + 12 = 22, and it is drawn 13 below the top at
    // size 14; the chevron glyph is drawn too.
    EXPECT_FLOAT_EQ(item->position.x, 22);
    EXPECT_FLOAT_EQ(item->position.y, 20 + 13);
    EXPECT_FLOAT_EQ(item->size, 14);
    EXPECT_NE(recorder.find("\u2304"), nullptr);
    // Detaches the recorder before it is destroyed, because it was declared after the fixture
    // whose canvas points to it.
    f.canvas.renderer = nullptr;
}

TEST(SidebarPreset, IsAListBoxWithoutGlassAndWithTallRows) {
    // The preset turns glass off, uses 42-pixel rows and starts with three fixed items.
    Sidebar sidebar;
    EXPECT_EQ(sidebar.kind(), ControlKind::Sidebar);
    EXPECT_STREQ(sidebar.class_name(), "Sidebar");
    EXPECT_FALSE(sidebar.glass);
    EXPECT_FLOAT_EQ(sidebar.item_height, 42);
    EXPECT_EQ(sidebar.items, (std::vector<std::string>{"Overview", "Components", "Settings"}));
}
