// Home, End, PageUp and PageDown in every open popup list, through the scene,
// with 5000 choices: the active row lands where the key says and stays in view.
#include "scene_fixture.hpp"

#include "catalogue/combo_select.hpp"
#include "widgets/auto_complete.hpp"
#include "widgets/combo_box.hpp"
#include "widgets/command_palette.hpp"
#include "widgets/drop_down_menu.hpp"
#include "widgets/list_box.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/search_field.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// These are the codes passed to f.key. 5000 choices are far more than one page, so End and the
// page keys must scroll the list.
constexpr int page_up = 33, page_down = 34, end = 35, home = 36;
constexpr int choices = 5000;
// A full menu is 420 high: 12 rows drawn whole. The palette's list is 260
// high: 7 rows.
constexpr int menu_page = 12, palette_page = 7;

// combo_select and drop_down open their menu with key 13, auto_complete and combo_box open theirs
// by typing, and palette opens through the scene's palette slot.
enum class Control { combo_select, drop_down, auto_complete, combo_box, palette };

// Builds "Item 0" to "Item 4999", so every name shares the prefix "Item" and row i's text ends in
// i.
std::vector<std::string> names() {
    std::vector<std::string> all;
    for (int i = 0; i < choices; ++i)
        all.push_back("Item " + std::to_string(i));
    return all;
}

// The open list of a control: its current row, whether that row is drawn
// whole, and the caret of the text field that steers it (none: -1).
struct OpenList {
    std::function<int()> row;
    std::function<bool()> row_in_view;
    std::function<int()> caret = [] { return -1; };
};

// Reads the popup menu on top of the overlay stack. Rows are 34 high, so row n starts at 34n, and
// it counts as in view only inside scroll_top..scroll_top + height - 12; a 420-high menu leaves
// 408, room for 12 whole rows.
OpenList menu_on_top(SceneFixture& f) {
    const auto menu = std::dynamic_pointer_cast<PopupMenu>(f.scene.overlays.back().widget);
    const auto row_in_view = [menu] {
        const float top = 34.0f * static_cast<float>(menu->active);
        return top >= menu->scroll_top && top + 34 <= menu->scroll_top + menu->bounds.h - 12;
    };
    return {[menu] { return menu->active; }, row_in_view};
}

// Typing "Item" through a frame's input into the focused field opens its suggestions as the top
// overlay; the caret read afterwards belongs to the field and stands at 4.
template <class Field> OpenList open_suggestions(SceneFixture& f) {
    auto field = f.add<Field>(names());
    field->bounds = {20, 20, 200, 36};
    f.frame();
    f.scene.focus(field);
    Input typed;
    typed.text = "Item"; // matches every choice
    f.frame(typed);
    OpenList list = menu_on_top(f);
    list.caret = [field] { return static_cast<int>(field->caret); };
    return list;
}

OpenList open_list(SceneFixture& f, Control control) {
    switch (control) {
    case Control::combo_select: {
        auto combo = f.add<ComboSelect>(names());
        combo->bounds = {20, 20, 200, 36};
        f.frame();
        f.scene.focus(combo);
        f.key(13);
        return menu_on_top(f);
    }
    case Control::drop_down: {
        auto drop = f.add<DropDownMenu>();
        for (const auto& name : names())
            drop->menu->item(name, nullptr);
        f.frame();
        f.scene.focus(drop);
        f.key(13);
        return menu_on_top(f);
    }
    case Control::auto_complete:
        return open_suggestions<AutoComplete>(f);
    case Control::combo_box:
        return open_suggestions<ComboBox>(f);
    case Control::palette: {
        auto palette = std::make_shared<CommandPalette>();
        for (const auto& name : names())
            palette->command(name, nullptr);
        // The query is set before the palette shows, so its list already holds all 5000 commands;
        // after key 75 with the flag set, the palette's list takes the page keys.
        palette->search("Item");
        f.scene.palette = palette;
        f.frame();
        f.key(75, true);
        const auto list = palette->list;
        const auto query = palette->query;
        // Uses the same 34-px rows, but the view is the list's height less padding on both sides,
        // which holds 7 whole rows.
        const auto row_in_view = [list] {
            const float top = 34.0f * static_cast<float>(list->selected());
            return top >= list->scroll_offset &&
                   top + 34 <= list->scroll_offset + list->bounds.h - 2 * list->padding;
        };
        return {[list] { return list->selected(); }, row_in_view,
                [query] { return static_cast<int>(query->caret); }};
    }
    }
    return {};
}

} // namespace

TEST(PopupListKeys, PagesAndEndsMoveTheRowAndKeepItInView) {
    struct Case {
        const char* name;
        Control control;
        std::vector<int> keys;
        int row;
        int caret; // -1: not a text field, or not checked
    };
    // Worked values: End then PageUp lands on 4999 - 12 = 4987, and two PageDowns from the top
    // reach 24. In the text-field cases Home and End move only the caret, so PageDown, Home leaves
    // row 12 with caret 0.
    const int last = choices - 1;
    const Case cases[] = {
        {"combo: End", Control::combo_select, {end}, last, -1},
        {"combo: End, PageUp", Control::combo_select, {end, page_up}, last - menu_page, -1},
        {"combo: End, Home", Control::combo_select, {end, home}, 0, -1},
        {"combo: PageDown twice", Control::combo_select, {page_down, page_down}, 2 * menu_page, -1},
        {"menu: End", Control::drop_down, {end}, last, -1},
        {"menu: PageDown, PageUp", Control::drop_down, {page_down, page_up}, 0, -1},
        // Home and End move the caret in the field; the pages go to its list.
        {"autocomplete: PageDown twice", Control::auto_complete, {page_down, page_down},
         2 * menu_page, 4},
        {"autocomplete: PageDown, Home", Control::auto_complete, {page_down, home}, menu_page, 0},
        {"combo box: PageDown, Home, End", Control::combo_box, {page_down, home, end}, menu_page,
         4},
        {"palette: PageDown", Control::palette, {page_down}, palette_page, 4},
        {"palette: PageDown twice, PageUp", Control::palette, {page_down, page_down, page_up},
         palette_page, 4},
        {"palette: PageDown, Home", Control::palette, {page_down, home}, palette_page, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        const OpenList list = open_list(f, c.control);
        for (const int key : c.keys)
            f.key(key);
        EXPECT_EQ(list.row(), c.row);
        EXPECT_TRUE(list.row_in_view());
        if (c.caret >= 0) {
            EXPECT_EQ(list.caret(), c.caret);
        }
    }
}

TEST(PopupListKeys, EnterTakesTheRowThePagesReached) {
    SceneFixture f;
    auto combo = f.add<ComboSelect>(names());
    combo->bounds = {20, 20, 200, 36};
    f.frame();
    f.scene.focus(combo);
    // The first 13 opens the menu, End and PageUp reach 4987, and the second 13 takes that row and
    // closes the menu, leaving no overlay.
    for (const int key : {13, end, page_up, 13})
        f.key(key);
    EXPECT_TRUE(f.scene.overlays.empty());
    EXPECT_EQ(combo->value(), "Item " + std::to_string(choices - 1 - menu_page));
}

// Disabled rows and separators are passed over, back towards the row the
// key came from, and never past it.
TEST(PopupListKeys, PagesLandOnChoosableRows) {
    struct Case {
        const char* name;
        std::vector<int> keys;
        int row;
    };
    // Rows: 0 separator, 1 item, 2..29 items but 13 disabled, 30 disabled, 31 separator.
    const Case cases[] = {
        {"Home skips the leading separator", {end, home}, 1},
        {"End skips the trailing rows", {end}, 29},
        {"PageDown onto a disabled row stops before it", {page_down}, 12},
        {"PageUp onto a disabled row stops after it", {end, 38, 38, 38, 38, page_up}, 14},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        f.frame();
        auto menu = std::make_shared<PopupMenu>();
        menu->separator();
        for (int i = 1; i < 30; ++i) {
            if (i == 13)
                menu->disabled("off");
            else
                menu->item("row", nullptr);
        }
        menu->disabled("last off");
        menu->separator();
        // The menu is opened directly on the scene at the origin, with no control behind it, so
        // the keys reach it as the top overlay.
        menu->open(f.scene, {0, 0}, false);
        for (const int key : c.keys)
            f.key(key);
        // PageDown reaches disabled row 13 and falls back to 12. End passes separator 31 and
        // disabled 30 to reach 29. The last case ends at 14, just past disabled 13.
        EXPECT_EQ(menu->active, c.row);
    }
}
