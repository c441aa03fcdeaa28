/*
 * Tests ListBox and its GridView subclass: clamped selection and its notices, selection that
 * follows its item while `items` (an ObservedList) changes, scroll clamping and the wheel,
 * keyboard navigation, pointer picking inside a scene, and painting. The selection and scrolling
 * tests call select, scroll and event directly on a bare widget. ListBoxInScene and the pointer
 * and paint tests go through SceneFixture, so clicks, focus and bubbling are real. Calls collects
 * the three callbacks so each test can count notices and see their indices. The expected numbers
 * come from the defaults: 34-px rows, 5-px padding and a box 180 high.
 */
#include "scene_fixture.hpp"

#include "widgets/grid_view.hpp"
#include "widgets/list_box.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Virtual-key codes used by the navigation tests.
constexpr int enter = 13, space = 32, page_up = 33, page_down = 34, end = 35, home = 36, left = 37,
              up = 38, right = 39, down = 40;

// Each item is unique ("item 0" to "item N-1"), so a test can tell from its text which item is
// selected.
std::vector<std::string> numbered(int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i)
        items.push_back("item " + std::to_string(i));
    return items;
}

// Counts what a list reports through its three callbacks.
struct Calls {
    std::vector<int> selected;
    std::vector<int> activated;
    int changes = 0;

    // Replaces any callbacks the list had. Call it after setup, so the setup's own select calls
    // are not counted.
    void watch(ListBox& list) {
        list.on_select = [this](int index) { selected.push_back(index); };
        list.on_item_activate = [this](int index) { activated.push_back(index); };
        list.on_change = [this](Widget&) { ++changes; };
    }
};

// Returns whether the list handled the key; false means the key would bubble on to the list's
// parent.
bool send_key(ListBox& list, int code) {
    Event event = key_event(code);
    list.event(event);
    return event.handled;
}

} // namespace

TEST(ListBoxConstruction, DefaultsAndEmptyList) {
    ListBox list;
    EXPECT_EQ(list.kind(), ControlKind::ListBox);
    EXPECT_STREQ(list.class_name(), "ListBox");
    // A default list holds three sample items with the first selected. An empty list selects -1,
    // and select(0) cannot change that.
    EXPECT_EQ(list.items, (std::vector<std::string>{"One", "Two", "Three"}));
    EXPECT_EQ(list.selected(), 0);
    EXPECT_EQ(list.selected_item(), "One");
    EXPECT_TRUE(list.focusable);
    EXPECT_TRUE(list.glass);
    EXPECT_FLOAT_EQ(list.bounds.w, 260);
    EXPECT_FLOAT_EQ(list.bounds.h, 180);
    EXPECT_FLOAT_EQ(list.item_height, 34);
    EXPECT_FLOAT_EQ(list.padding, 5);

    ListBox empty(std::vector<std::string>{});
    EXPECT_EQ(empty.selected(), -1);
    EXPECT_EQ(empty.selected_item(), "");
    empty.select(0);
    EXPECT_EQ(empty.selected(), -1);
    EXPECT_FALSE(send_key(empty, down)) << "an empty list leaves the keys to what holds it";
    EXPECT_EQ(empty.selected(), -1);
}

TEST(ListBoxConstruction, GridViewDefaults) {
    GridView grid;
    EXPECT_EQ(grid.kind(), ControlKind::GridView);
    EXPECT_STREQ(grid.class_name(), "GridView");
    EXPECT_EQ(grid.items, (std::vector<std::string>{"A", "B", "C", "D", "E", "F"}));
    EXPECT_EQ(grid.columns, 3);
    EXPECT_FLOAT_EQ(grid.item_height, 72);
    EXPECT_EQ(grid.selected(), 0);
    // Even with columns set to 0, columns_count reports one column.
    grid.columns = 0;
    EXPECT_EQ(grid.columns_count(), 1);
}

TEST(ListBoxSelect, ClampsAndNotifiesOnlyOnChange) {
    struct Case {
        int from;
        int index;
        int expected;
    };
    // select clamps past the end to the last index (99 becomes 4) and maps any negative index to
    // -1. It notifies only when the clamped index differs from before, so reselecting 4, or -1
    // from -1, sends nothing.
    const Case cases[] = {{0, 99, 4}, {0, -7, -1}, {2, -1, -1}, {0, 3, 3}, {-1, -1, -1}, {4, 4, 4}};
    for (const Case& c : cases) {
        ListBox list(numbered(5));
        list.select(c.from);
        Calls calls;
        calls.watch(list);
        list.select(c.index);
        SCOPED_TRACE(std::to_string(c.from) + " -> " + std::to_string(c.index));
        EXPECT_EQ(list.selected(), c.expected);
        const bool moved = c.expected != c.from;
        EXPECT_EQ(calls.changes, moved ? 1 : 0);
        EXPECT_EQ(calls.selected, moved ? std::vector<int>{c.expected} : std::vector<int>{});
    }
}

TEST(ListBoxSelect, CallbacksSeeTheNewSelection) {
    ListBox list(numbered(5));
    int seen_by_select = -2;
    int seen_by_change = -2;
    // Both callbacks read selected() themselves, which shows the new index is stored before either
    // callback runs.
    list.on_select = [&](int) { seen_by_select = list.selected(); };
    list.on_change = [&](Widget&) { seen_by_change = list.selected(); };
    list.select(3);
    EXPECT_EQ(seen_by_select, 3);
    EXPECT_EQ(seen_by_change, 3);
}

// A selection names an item that exists: it moves with its item through
// changes to `items`, and is cleared, with one notice, when the item goes.
TEST(ListBoxSelect, FollowsItsItemThroughChangesToTheItems) {
    using Items = ObservedList<std::string>;
    struct Case {
        const char* name;
        int selected;
        std::function<void(Items&)> change;
        int expected;
        const char* item; // the item still selected, or "" for none
        int notices;      // on_change calls, each with its on_select
    };
    // The selection is matched by position and value together. After "cleared and refilled" it
    // stays -1 even though item 999 exists again. Assigning 2000 items clears it even though "item
    // 5" is still at index 5, whereas assigning an equal list, or replacing the item with an equal
    // string, keeps it with no notice.
    const Case cases[] = {
        {"cleared", 999, [](Items& items) { items.clear(); }, -1, "", 1},
        {"cleared and refilled", 999,
         [](Items& items) {
             items.clear();
             for (const auto& item : numbered(1000))
                 items.push_back(item);
         },
         -1, "", 1},
        {"an item inserted at the top", 5,
         [](Items& items) { items.insert(items.begin(), "new"); }, 6, "item 5", 1},
        {"an item erased before it", 5, [](Items& items) { items.erase(items.begin()); }, 4,
         "item 5", 1},
        {"the selected item erased", 5, [](Items& items) { items.erase(items.begin() + 5); }, -1,
         "", 1},
        {"the last item, selected, popped", 999, [](Items& items) { items.pop_back(); }, -1, "",
         1},
        {"shrunk past it", 999, [](Items& items) { items.resize(10); }, -1, "", 1},
        {"the selected item replaced", 5, [](Items& items) { items.replace(5, "other"); }, -1, "",
         1},
        {"the selected item replaced by itself", 5,
         [](Items& items) { items.replace(5, "item 5"); }, 5, "item 5", 0},
        {"another item replaced", 5, [](Items& items) { items.replace(6, "other"); }, 5, "item 5",
         0},
        {"an item appended", 5, [](Items& items) { items.push_back("new"); }, 5, "item 5", 0},
        {"assigned the same items", 5, [](Items& items) { items = numbered(1000); }, 5, "item 5",
         0},
        {"assigned other items", 5, [](Items& items) { items = numbered(2000); }, -1, "", 1},
    };
    // Each case runs on both ListBox and GridView through a ListBox pointer, so GridView must keep
    // the same item tracking.
    for (const bool grid : {false, true}) {
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(c.name) + (grid ? ", grid view" : ", list box"));
            std::unique_ptr<ListBox> list;
            if (grid)
                list = std::make_unique<GridView>(numbered(1000));
            else
                list = std::make_unique<ListBox>(numbered(1000));
            list->select(c.selected);
            Calls calls;
            calls.watch(*list);
            c.change(list->items);
            EXPECT_EQ(list->selected(), c.expected);
            EXPECT_EQ(list->selected_item(), c.item);
            EXPECT_EQ(calls.changes, c.notices);
            // Each notice is one on_select carrying the final index, so a cleared selection
            // reports {-1} once.
            EXPECT_EQ(calls.selected, std::vector<int>(static_cast<std::size_t>(c.notices),
                                                       c.expected));
        }
    }
}

TEST(ListBoxScroll, EnsureVisibleScrollsTheSelectionIntoThePaddedView) {
    ListBox list(numbered(20));
    list.select(10);
    // Row 10 ends at 34 * 11 = 374 below the top padding, and the bottom padding brings it to 384.
    // Subtracting the 180-px view gives an offset of 204.
    EXPECT_FLOAT_EQ(list.scroll_offset, 34 * 11 + 10 - 180); // 204: its cell ends at the bottom
    list.select(2);
    EXPECT_FLOAT_EQ(list.scroll_offset, 68); // its cell starts at the top

    // Selecting the current index again notifies nobody but still reveals it.
    Calls calls;
    calls.watch(list);
    // The list is scrolled away first, so the repeated select(2) has a scroll to undo.
    list.scroll(400);
    list.select(2);
    EXPECT_FLOAT_EQ(list.scroll_offset, 68);
    EXPECT_EQ(calls.changes, 0);
    EXPECT_TRUE(calls.selected.empty());
}

TEST(ListBoxScroll, OffsetIsClampedToTheContent) {
    ListBox list(numbered(20));
    // The content is 20 rows * 34 + 10 padding = 690, and 690 - 180 = 510. NaN and infinity both
    // fall to 0 rather than to the maximum.
    const float max_scroll = 34 * 20 + 10 - 180; // 510
    struct Case {
        float offset;
        float expected;
    };
    const Case cases[] = {{100, 100},
                          {9999, max_scroll},
                          {-5, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 0}};
    for (const Case& c : cases) {
        list.scroll(c.offset);
        EXPECT_FLOAT_EQ(list.scroll_offset, c.expected) << c.offset;
    }
    // Three rows (112 px) fit inside 180, so the only allowed offset is 0.
    ListBox short_list(numbered(3));
    short_list.scroll(50);
    EXPECT_FLOAT_EQ(short_list.scroll_offset, 0);
}

TEST(ListBoxScroll, WheelMovesTwoCellsPerNotchAndPassesOnAtTheEnds) {
    ListBox list(numbered(20));
    struct Case {
        float wheel;
        float expected;
        bool handled; // false when the list cannot scroll that way
    };
    // Each notch moves 68 px, two 34-px rows, and a positive wheel value scrolls up. A wheel that
    // hits an end (up at 0, down at 510) is left unhandled so an outer container can scroll. A NaN
    // wheel resets the offset to 0 and is handled.
    const Case cases[] = {{1, 0, false},
                          {-1, 68, true},
                          {-1, 136, true},
                          {2, 0, true},
                          {-100, 510, true},
                          {-1, 510, false},
                          {std::numeric_limits<float>::quiet_NaN(), 0, true}};
    for (const Case& c : cases) {
        Event wheel = wheel_event({10, 10}, c.wheel);
        list.event(wheel);
        EXPECT_EQ(wheel.handled, c.handled) << c.wheel;
        EXPECT_FLOAT_EQ(list.scroll_offset, c.expected) << c.wheel;
    }
}

TEST(ListBoxKeys, NavigationKeysMoveAndClampTheSelection) {
    struct Case {
        const char* name;
        int columns; // 0: a one-column ListBox
        int count;
        int from;
        int key;
        int expected;
    };
    // A page is 5 rows, since 180 / 34 rounds down to 5: page up from 7 gives 2. In a grid, down
    // adds the column count and clamps to the last item (4 + 3 becomes 5), right steps across the
    // row break (2 to 3), and up from the first row goes to item 0.
    const Case cases[] = {
        {"down from the first", 0, 3, 0, down, 1},
        {"end", 0, 3, 1, end, 2},
        {"home", 0, 20, 7, home, 0},
        // The keys keep a row selected, so that Enter acts on one in view.
        {"up on the first stays", 0, 5, 0, up, 0},
        {"left on the first stays", 0, 5, 0, left, 0},
        {"page up near the top goes to the first", 0, 20, 2, page_up, 0},
        {"page up", 0, 20, 7, page_up, 2},
        {"page down", 0, 20, 0, page_down, 5},
        {"page down near the end", 0, 20, 18, page_down, 19},
        {"down from none", 0, 5, -1, down, 0},
        {"right from none", 0, 5, -1, right, 0},
        {"down past the end", 0, 5, 4, down, 4},
        {"grid down", 3, 6, 0, down, 3},
        {"grid down from 1", 3, 6, 1, down, 4},
        {"grid down stops at the last", 3, 6, 4, down, 5},
        {"grid up", 3, 6, 4, up, 1},
        {"grid right", 3, 6, 2, right, 3},
        {"grid page down", 3, 6, 0, page_down, 5},
        {"grid up from the first row goes to the first", 3, 6, 2, up, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<ListBox> list;
        if (c.columns > 0) {
            auto grid = std::make_unique<GridView>(numbered(c.count));
            grid->columns = c.columns;
            list = std::move(grid);
        } else {
            list = std::make_unique<ListBox>(numbered(c.count));
        }
        list->select(c.from);
        EXPECT_TRUE(send_key(*list, c.key));
        EXPECT_EQ(list->selected(), c.expected);
    }
}

TEST(ListBoxKeys, PageKeysSurviveCellHeightsBelowOnePixel) {
    // A page counts rows of at least one pixel, as painting and hit-testing do.
    for (const float height : {0.0f, -34.0f, 0.25f, std::numeric_limits<float>::quiet_NaN()}) {
        SCOPED_TRACE(height);
        ListBox list(numbered(300));
        list.item_height = height;
        list.select(0);
        EXPECT_TRUE(send_key(list, page_down));
        // Zero, negative, tiny and NaN heights all count as 1-px rows, so a page is 180 rows and
        // never a division by zero.
        EXPECT_EQ(list.selected(), 180); // 180 rows of 1 px in a box 180 high
        EXPECT_TRUE(send_key(list, page_up));
        EXPECT_EQ(list.selected(), 0);
    }
}

TEST(ListBoxKeys, EnterActivatesTheSelectionAndOtherKeysPassOn) {
    ListBox list(numbered(5));
    Calls calls;
    calls.watch(list);
    list.select(3);
    EXPECT_TRUE(send_key(list, enter));
    EXPECT_EQ(calls.activated, std::vector<int>{3});

    list.select(-1);
    // Enter with nothing selected is still handled but activates nothing, so the list still holds
    // only 3.
    EXPECT_TRUE(send_key(list, enter));
    EXPECT_EQ(calls.activated, std::vector<int>{3});

    // Space, a letter, code 0 and 46 are left unhandled for the parent.
    for (const int code : {space, 65, 0, 46}) {
        EXPECT_FALSE(send_key(list, code)) << code;
    }
    for (const EventType type : {EventType::move, EventType::release, EventType::text,
                                 EventType::focus, EventType::blur}) {
        Event event{type};
        list.event(event);
        EXPECT_FALSE(event.handled) << static_cast<int>(type);
    }
}

// A list at (100, 100) of the root, inside a probe that sees what bubbles.
class ListBoxInScene : public ::testing::Test {
protected:
    SceneFixture f;
    // The probe covers the whole 800 x 600 root and counts the events that bubble up to it.
    std::shared_ptr<Probe> holder = f.add(Rect{0, 0, 800, 600}, false);
    std::shared_ptr<ListBox> list = holder->emplace<ListBox>(numbered(20));
    Calls calls;

    void SetUp() override {
        list->bounds = {100, 100, 260, 180};
        calls.watch(*list);
        // The pointer starts at the origin, outside the list, before any test moves it.
        f.hover({0, 0});
    }

    // The centre of row `row` while the list is not scrolled.
    static Vec2 row_point(int row) { return {150, 105 + 34 * row + 17.0f}; }
};

TEST_F(ListBoxInScene, PressSelectsTheRowUnderThePointer) {
    // row_point(2) is (150, 100 + 5 + 68 + 17) = (150, 190), the middle of row 2.
    f.click(row_point(2));
    EXPECT_EQ(list->selected(), 2);
    EXPECT_EQ(calls.selected, std::vector<int>{2});
    EXPECT_TRUE(list->focused());
    // The press is handled by the list, so the probe never sees it.
    EXPECT_EQ(holder->count(EventType::press), 0);

    list->scroll(68);
    // Time is advanced, so the second click is not taken as a double click.
    f.now += 1;
    f.click(row_point(0));
    // With the list scrolled by 68, the point of row 0 now lies over row 2.
    EXPECT_EQ(list->selected(), 2); // two rows further down
}

TEST_F(ListBoxInScene, DoubleClickActivatesOnTheSecondPress) {
    f.press(row_point(4));
    f.release(row_point(4));
    EXPECT_EQ(calls.selected, std::vector<int>{4});
    EXPECT_TRUE(calls.activated.empty());
    // The second press 0.2 s later on the same row activates on the press itself, without
    // selecting again.
    f.now += 0.2;
    f.press(row_point(4));
    EXPECT_EQ(calls.activated, std::vector<int>{4});
    EXPECT_EQ(calls.selected, std::vector<int>{4}); // not selected again
}

TEST_F(ListBoxInScene, PressBesideTheItemsSelectsNothingButIsHandled) {
    auto few = holder->emplace<ListBox>(numbered(2));
    few->bounds = {400, 100, 260, 180};
    few->select(1);
    // The two rows end at 100 + 5 + 68 = 173, so y 250 lies on empty list area. The press changes
    // nothing, yet the probe still sees no press.
    f.click({450, 250}); // below the two rows
    EXPECT_EQ(few->selected(), 1);
    EXPECT_EQ(holder->count(EventType::press), 0);
}

TEST_F(ListBoxInScene, WheelAndKeysArriveThroughTheScene) {
    f.click(row_point(0));
    // The wheel is aimed inside the list, so the scene routes it there. One notch down gives 68
    // and nothing bubbles.
    Input wheel = SceneFixture::at(row_point(1));
    wheel.wheel = -1;
    f.frame(wheel);
    EXPECT_FLOAT_EQ(list->scroll_offset, 68);
    EXPECT_EQ(holder->count(EventType::wheel), 0);

    f.key(end);
    // End selects the last row and scrolls it into view at the maximum of 510.
    EXPECT_EQ(list->selected(), 19);
    EXPECT_FLOAT_EQ(list->scroll_offset, 510);
    f.key(enter);
    EXPECT_EQ(calls.activated, std::vector<int>{19});
}

TEST(GridViewPointer, PressPicksColumnAndRow) {
    SceneFixture f;
    auto grid = f.add<GridView>();
    // 310 minus 10 of padding leaves 300, giving three 100-px columns with 72-px rows.
    grid->bounds = {0, 0, 310, 180}; // cells 100 x 72 inside the 5-px padding
    struct Case {
        Vec2 point;
        int expected;
    };
    // (2, 100) lies in the left padding yet still maps to column 0 of row 1, giving item 3. (250,
    // 100) is column 2 of row 1, giving item 5.
    const Case cases[] = {
        {{50, 40}, 0}, {{150, 40}, 1}, {{300, 40}, 2}, {{250, 100}, 5}, {{2, 100}, 3}};
    for (const Case& c : cases) {
        // Time moves on before each click, so repeated clicks are not read as double clicks.
        f.now += 1;
        f.click(c.point);
        EXPECT_EQ(grid->selected(), c.expected) << c.point.x << ", " << c.point.y;
    }
}

TEST(ListBoxPaint, DrawsOnlyTheRowsInView) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    auto list = f.add<ListBox>(numbered(20));
    list->select(10); // scrolls to 204: rows 6 to 12 can be seen
    f.frame();

    std::vector<std::string> drawn;
    for (const auto& line : recorder.lines)
        drawn.push_back(line.text);
    const auto all = numbered(20);
    const std::vector<std::string> expected(all.begin() + 6, all.begin() + 13);
    EXPECT_EQ(drawn, expected);

    const auto* selected = recorder.find("item 10");
    ASSERT_NE(selected, nullptr);
    EXPECT_EQ(selected->color, f.scene.theme.on_accent);
    EXPECT_FLOAT_EQ(selected->position.x, 15);
    // Row 10's cell starts at padding 5 + 34 * 10 - 204 = 141 inside the list.
    EXPECT_FLOAT_EQ(selected->position.y, 5 + 340 - 204 + 10); // centred in the 34-px cell
    EXPECT_EQ(recorder.find("item 9")->color, f.scene.theme.text);

    // The root panel's clip, then the list's padded cell area.
    const auto clips = commands_of(f.canvas, CommandKind::push_clip);
    ASSERT_EQ(clips.size(), 2u);
    EXPECT_FLOAT_EQ(clips[1].rect[0], 5);
    EXPECT_FLOAT_EQ(clips[1].rect[1], 5);
    EXPECT_FLOAT_EQ(clips[1].rect[2], 250);
    EXPECT_FLOAT_EQ(clips[1].rect[3], 170);
    EXPECT_FLOAT_EQ(clips[1].radius, 6);
    EXPECT_EQ(commands_of(f.canvas, CommandKind::pop_clip).size(), 2u);
}

TEST(ListBoxPaint, GlassFocusOutlineAndSelectionFill) {
    SceneFixture f;
    auto list = f.add<ListBox>();
    list->bounds = {20, 30, 200, 120};
    f.frame();
    const auto plain = commands_of(f.canvas, CommandKind::rect);
    ASSERT_EQ(plain.size(), 1u); // the selected row's fill
    // The fill is the list's corner (20, 30), plus the 5-px padding, plus a 2-px inset: 27, 37. It
    // is 200 - 10 - 4 = 186 wide and 34 - 4 = 30 high.
    EXPECT_FLOAT_EQ(plain[0].rect[0], 27);
    EXPECT_FLOAT_EQ(plain[0].rect[1], 37);
    EXPECT_FLOAT_EQ(plain[0].rect[2], 186);
    EXPECT_FLOAT_EQ(plain[0].rect[3], 30);
    EXPECT_FLOAT_EQ(plain[0].radius, 7);
    EXPECT_EQ(commands_of(f.canvas, CommandKind::glass).size(), 1u);

    // The list is given focus and glass is turned off, so the glass command disappears and a focus
    // outline follows the selection fill.
    f.scene.focus(list);
    list->glass = false;
    f.frame();
    EXPECT_TRUE(commands_of(f.canvas, CommandKind::glass).empty());
    const auto focused = commands_of(f.canvas, CommandKind::rect);
    ASSERT_EQ(focused.size(), 2u);
    EXPECT_GT(focused[1].thickness, 0); // the focus mark comes last
    EXPECT_FLOAT_EQ(focused[1].radius, f.scene.theme.panel_radius + focus_mark_reach());
}

TEST(ListBoxPaint, PaintClampsAStaleScrollOffset) {
    SceneFixture f;
    auto list = f.add<ListBox>(numbered(20));
    list->scroll(510);
    // The list is scrolled to the old maximum, then shrunk. The next paint must pull the offset
    // back to 0, since three rows fit.
    list->items.resize(3);
    f.frame();
    EXPECT_FLOAT_EQ(list->scroll_offset, 0);
}

TEST(GridViewPaint, TilesAndCentredLabels) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    auto grid = f.add<GridView>();
    grid->bounds = {0, 0, 310, 180};
    grid->select(4);
    f.frame();
    const auto tiles = commands_of(f.canvas, CommandKind::rect);
    ASSERT_EQ(tiles.size(), 6u);
    for (std::size_t i = 0; i < tiles.size(); ++i) {
        SCOPED_TRACE(i);
        // A tile sits at padding 5 + column * 100 + 4 across and 5 + row * 72 + 4 down, and
        // measures 100 - 8 by 72 - 8.
        EXPECT_FLOAT_EQ(tiles[i].rect[0], 5 + 100.0f * static_cast<float>(i % 3) + 4);
        EXPECT_FLOAT_EQ(tiles[i].rect[1], 5 + 72.0f * static_cast<float>(i / 3) + 4);
        EXPECT_FLOAT_EQ(tiles[i].rect[2], 92);
        EXPECT_FLOAT_EQ(tiles[i].rect[3], 64);
        EXPECT_FLOAT_EQ(tiles[i].radius, 9);
        const float alpha = i == 4 ? 0x8A / 255.0f : 0x38 / 255.0f; // selection vs track
        EXPECT_NEAR(tiles[i].color[3], alpha, 1e-6);
    }
    const auto* label = recorder.find("E");
    ASSERT_NE(label, nullptr);
    // "E" is item 4, column 1 of row 1, whose cell starts at (105, 77). The expected 10 and 14 are
    // taken as the label's width and height, centred in the 100 x 72 cell.
    EXPECT_FLOAT_EQ(label->position.x, 105 + (100 - 10) / 2.0f);
    EXPECT_FLOAT_EQ(label->position.y, 77 + (72 - 14) / 2.0f);
    EXPECT_EQ(label->color, f.scene.theme.on_accent);
    EXPECT_EQ(recorder.find("A")->color, f.scene.theme.text);
}
