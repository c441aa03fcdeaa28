#include "scene_fixture.hpp"

#include "widgets/drop_down_menu.hpp"
#include "widgets/popup_menu.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <stdexcept>

using namespace veyra::ui;
using namespace veyra::ui::testing;

TEST(PopupMenuRows, HeightGrowsPerRowUpTo420) {
    PopupMenu menu;
    EXPECT_FLOAT_EQ(menu.bounds.h, 44);
    menu.resize_menu();
    EXPECT_FLOAT_EQ(menu.bounds.h, 12);
    menu.item("a", nullptr);
    menu.separator();
    EXPECT_FLOAT_EQ(menu.bounds.h, 12 + 34 + 10);
    for (int i = 0; i < 18; ++i)
        menu.item("row", nullptr);
    EXPECT_FLOAT_EQ(menu.bounds.h, 420);
    EXPECT_FLOAT_EQ(menu.bounds.w, 240);
}

TEST(PopupMenuRows, TheFirstChoosableRowBecomesActive) {
    PopupMenu menu;
    menu.separator();
    menu.disabled("off");
    EXPECT_EQ(menu.active, -1);
    menu.item("on", nullptr);
    EXPECT_EQ(menu.active, 2);
    for (const int key : {38, 40, 38}) {
        Event e = key_event(key);
        menu.event(e);
        EXPECT_TRUE(e.handled);
        EXPECT_EQ(menu.active, 2);
    }
}

TEST(PopupMenuRows, SubmenuRefusesNullAndItself) {
    auto menu = std::make_shared<PopupMenu>();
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
    raw->choose(0);
    EXPECT_EQ(runs, 2);
}

TEST(PopupMenuChoose, ASubmenuReplacesItsParentAtTheCorner) {
    SceneFixture f;
    f.frame();
    auto menu = std::make_shared<PopupMenu>();
    auto child = std::make_shared<PopupMenu>();
    child->item("child", nullptr);
    menu->item("first", nullptr);
    menu->submenu("more", child);
    menu->open(f.scene, {100, 50}, false);
    menu->choose(1);
    ASSERT_EQ(f.scene.overlays.size(), 1u);
    EXPECT_EQ(f.scene.overlays[0].widget, child);
    EXPECT_FLOAT_EQ(child->bounds.x, 100 + 240 - 8);
    EXPECT_FLOAT_EQ(child->bounds.y, 56);
    EXPECT_EQ(menu->active, 1);
    EXPECT_EQ(f.scene.focused, child);
}

TEST(PopupMenuChoose, WithoutASceneAChoiceStillRuns) {
    PopupMenu menu;
    auto child = std::make_shared<PopupMenu>();
    menu.submenu("more", child);
    EXPECT_NO_THROW(menu.choose(0));
    EXPECT_EQ(menu.active, 0);
}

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
    EXPECT_FLOAT_EQ(menu.scroll_top, 13 * 34 - 420 + 12);
    for (int i = 0; i < 12; ++i)
        menu.move_active(-1);
    EXPECT_EQ(menu.active, 19); // wrapped past the first row
    EXPECT_FLOAT_EQ(menu.scroll_top, 20 * 34 - 420 + 12);
    menu.move_active(1);
    EXPECT_EQ(menu.active, 0);
    EXPECT_FLOAT_EQ(menu.scroll_top, 0);
}

TEST(PopupMenuKeys, ChooseKeysAndOthers) {
    int runs = 0;
    for (const int key : {13, 32, 39}) {
        PopupMenu menu;
        menu.item("run", [&] { ++runs; });
        Event e = key_event(key);
        menu.event(e);
        EXPECT_TRUE(e.handled);
    }
    EXPECT_EQ(runs, 3);
    PopupMenu menu;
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
    const float top = 106; // rows start 6 inside

    Event hover = pointer_event(EventType::move, {150, top + 34 + 10 + 5});
    menu->event(hover);
    EXPECT_TRUE(hover.handled);
    EXPECT_EQ(menu->active, 2);
    Event over_separator = pointer_event(EventType::release, {150, top + 36});
    menu->event(over_separator);
    EXPECT_TRUE(over_separator.handled);
    EXPECT_EQ(chosen, -1);
    Event in_margin = pointer_event(EventType::release, {150, 102});
    menu->event(in_margin);
    EXPECT_TRUE(in_margin.handled);
    EXPECT_EQ(chosen, -1);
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
    Event down = wheel_event({}, -2);
    menu.event(down);
    EXPECT_TRUE(down.handled);
    EXPECT_FLOAT_EQ(menu.scroll_top, 68);
    Event far = wheel_event({}, -100);
    menu.event(far);
    EXPECT_FLOAT_EQ(menu.scroll_top, 12 + 680 - 420);
    Event nan = wheel_event({}, std::numeric_limits<float>::quiet_NaN());
    menu.event(nan);
    EXPECT_FLOAT_EQ(menu.scroll_top, 0);
}

TEST(PopupMenuOpen, NeedsASharedOwner) {
    SceneFixture f;
    PopupMenu local;
    EXPECT_THROW(local.open(f.scene, {0, 0}, false), std::bad_weak_ptr);
    EXPECT_TRUE(f.scene.overlays.empty());
}

TEST(PopupMenuPaint, MarksCheckedRowsAndSubmenus) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    f.frame();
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
    EXPECT_EQ(on->color, f.scene.theme.on_accent); // the active row
    EXPECT_EQ(off->color, f.scene.theme.text_muted);
    EXPECT_FLOAT_EQ(off->position.y, 6 + 34 + 10);
    const auto* arrow = recorder.find("›");
    ASSERT_NE(arrow, nullptr);
    EXPECT_FLOAT_EQ(arrow->position.x, 6 + 228 - 20);
}

TEST(DropDownMenu, OpensItsMenuBelowItself) {
    SceneFixture f;
    auto drop = f.add<DropDownMenu>();
    drop->bounds = {20, 30, 160, 36};
    drop->menu->item("One", nullptr);
    int activations = 0;
    drop->on_activate = [&](Widget&) { ++activations; };
    f.frame();
    f.click({40, 40});
    ASSERT_EQ(f.scene.overlays.size(), 1u);
    EXPECT_EQ(f.scene.overlays[0].widget, drop->menu);
    EXPECT_FLOAT_EQ(drop->menu->bounds.x, 20);
    EXPECT_FLOAT_EQ(drop->menu->bounds.y, 70);
    EXPECT_EQ(f.scene.focused, drop->menu);
    EXPECT_EQ(activations, 0);
    EXPECT_EQ(drop->kind(), ControlKind::DropDownMenu);
    EXPECT_EQ(drop->text, "Menu");
}

TEST(DropDownMenu, KeysOpenItAndOtherEventsPassOn) {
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
    EXPECT_TRUE(enter.handled); // no scene: nothing opens, nothing fails
    for (const int key : {38, 27, 65}) {
        Event e = key_event(key);
        loose.event(e);
        EXPECT_FALSE(e.handled);
    }
    Event outside = pointer_event(EventType::release, {500, 500});
    loose.event(outside);
    EXPECT_FALSE(outside.handled);
}
