/*
 * These tests cover Table and TableCell: their defaults, adding rows, sorting, editing, selection,
 * keys, wheel, presses, painting, the modal cell editor and how much memory a row costs. column_of
 * reads a column back as text, marking a missing cell as "-", fill adds rows in order, and Calls
 * records on_change and on_edit. Scened puts a shared table in a SceneFixture with a frame already
 * run. Its open() and submit() drive the editor modal through frames of Input, and modal() and
 * field() find the modal in the scene's overlays and the field in its focus. Most expected
 * positions come from a 36 px header, rows 34 px tall starting 40 px below the top, and columns
 * that share the width equally.
 */
#include "paint_reader.hpp"
#include "scene_fixture.hpp"

#include "catalogue/table.hpp"
#include "catalogue/table_cell.hpp"
#include "widgets/button.hpp"
#include "widgets/dialog.hpp"
#include "core/key_codes.hpp"
#include "widgets/text_field.hpp"

#include "tests/shared/counting_new.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <initializer_list>
#include <limits>
#include <memory>
#include <new>
#include <stdexcept>
#include <string>
#include <tuple>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Raw codes passed to key_event and SceneFixture::key; the page, home and end keys come from
// key_codes.hpp.
constexpr int enter = 13, up = 38, down = 40, left = 37, right = 39;
using Texts = std::vector<std::string>;

// The texts of one column, top to bottom; "-" for a missing cell.
Texts column_of(const Table& table, std::size_t column) {
    Texts texts;
    for (const auto& cells : table.rows)
        texts.push_back(column < cells.size() ? cells[column]->text : "-");
    return texts;
}

void fill(Table& table, const std::vector<Texts>& rows) {
    for (const auto& cells : rows)
        table.row(cells);
}

// Records the table's change and edit callbacks.
struct Calls {
    int changes = 0;
    std::vector<std::tuple<int, int, std::string>> edits;

    void watch(Table& table) {
        // Counts every on_change call from the table, whether it comes from a selection, a sort or
        // an edit.
        table.on_change = [this](Widget&) { ++changes; };
        table.on_edit = [this](int row, int column, const std::string& text) {
            edits.emplace_back(row, column, text);
        };
    }
};

// The event is passed by value, so the handled flag is read from the copy that the widget saw.
bool send(Widget& widget, Event event) {
    widget.event(event);
    return event.handled;
}

Event double_press(Vec2 pos) {
    Event event = pointer_event(EventType::press, pos);
    // clicks = 2 makes the press a double click without timing two presses.
    event.clicks = 2;
    return event;
}

// A shared table in a scene, with a frame already run so it is placed at
// (0, 0, 420, 220).
struct Scened {
    SceneFixture fixture;
    // Declared after fixture, so the fixture already exists when this initializer adds the table
    // to its scene.
    std::shared_ptr<Table> table = fixture.add<Table>();
    Calls calls;

    Scened(std::initializer_list<Texts> rows) {
        fill(*table, rows);
        // Callbacks are attached after fill, so rows added here are never counted.
        calls.watch(*table);
        fixture.frame();
    }

    Modal* modal() const {
        if (fixture.scene.overlays.empty())
            return nullptr;
        // Null when there is no overlay or when the top overlay is not a Modal.
        return dynamic_cast<Modal*>(fixture.scene.overlays.back().widget.get());
    }

    // The editor field is found through scene focus, so this is null unless the modal's field
    // holds focus.
    TextField* field() const { return dynamic_cast<TextField*>(fixture.scene.focused.get()); }

    void open(int row) {
        table->select(row);
        fixture.scene.focus(table);
        Input input;
        input.enter = true;
        // A frame with enter set delivers Enter to the focused table, which opens the editor for
        // the current column of the selected row.
        fixture.frame(input);
    }

    void submit(const std::string& text) {
        // Selecting all first makes the typed frame replace the field's text; the following Enter
        // frame submits it.
        field()->select(0, field()->text.size());
        Input typed;
        typed.text = text;
        fixture.frame(typed);
        Input input;
        input.enter = true;
        fixture.frame(input);
    }
};

} // namespace

TEST(TableConstruction, CatalogueDefaults) {
    TableCell cell;
    EXPECT_EQ(cell.kind(), ControlKind::TableCell);
    EXPECT_STREQ(cell.class_name(), "TableCell");
    EXPECT_EQ(cell.text, "Cell");

    Table table;
    EXPECT_EQ(table.kind(), ControlKind::Table);
    EXPECT_STREQ(table.class_name(), "Table");
    EXPECT_EQ(table.text, "");
    EXPECT_TRUE(table.focusable);
    expect_rect(table.bounds, {0, 0, 420, 220});
    // The two default column titles, as stored.
    EXPECT_EQ(table.columns, (Texts{"名称", "值"}));
    EXPECT_TRUE(table.rows.empty());
    EXPECT_TRUE(table.editable);
    EXPECT_FALSE(table.on_edit);
    EXPECT_EQ(table.selected(), -1);
    EXPECT_EQ(table.sort_column, -1);
    EXPECT_TRUE(table.sort_ascending);
    EXPECT_FLOAT_EQ(table.scroll, 0);
}

TEST(TableRow, MakesOneCellPerTextOrNothingOnBadText) {
    Table table;
    table.row({"a", "b", "c"});
    ASSERT_EQ(table.rows.size(), 1u);
    EXPECT_EQ(column_of(table, 2), (Texts{"c"}));
    try {
        // Text with an invalid UTF-8 byte throws, and the row is not added, so the count stays at
        // 1.
        table.row({"fine", "\xFF"});
        ADD_FAILURE() << "no exception";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid UTF-8");
    }
    EXPECT_EQ(table.rows.size(), 1u);
}

// A column sorts as numbers only if every text in it parses as a finite number; leading space is
// accepted, but trailing space, inf, overflow or empty text make the whole column text, e.g.
// {"10","9","x"} stays 10, 9, x because '1' < '9'.
TEST(TableSort, NumericOrTextualByTheWholeColumn) {
    struct Case {
        const char* name;
        Texts column;
        Texts ascending;
    };
    const Case cases[] = {
        {"numbers", {"10", "9", "100"}, {"9", "10", "100"}},
        {"one word makes it text", {"10", "9", "x"}, {"10", "9", "x"}},
        {"leading space is a number", {" 7", "10", "8"}, {" 7", "8", "10"}},
        {"trailing space is text", {"7 ", "10", "8"}, {"10", "7 ", "8"}},
        {"infinity is text", {"inf", "2", "10"}, {"10", "2", "inf"}},
        {"out of range is text", {"1e999", "2", "10"}, {"10", "1e999", "2"}},
        {"empty text is text", {"", "2", "10"}, {"", "10", "2"}},
        {"negatives and fractions", {"-1.5", "-2", "0.25"}, {"-2", "-1.5", "0.25"}},
        {"ASCII case ignored", {"banana", "Apple", "cherry"}, {"Apple", "banana", "cherry"}},
        {"bytes above 0x7F sort after ASCII", {"\u00e9", "z", "E"}, {"E", "z", "\u00e9"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Table table;
        for (const auto& text : c.column)
            table.row({text});
        table.sort(0);
        EXPECT_EQ(column_of(table, 0), c.ascending);
        EXPECT_TRUE(table.sort_ascending);
        // Sorting the same column again flips the direction and reverses the order exactly.
        table.sort(0);
        EXPECT_EQ(column_of(table, 0), Texts(c.ascending.rbegin(), c.ascending.rend()));
        EXPECT_FALSE(table.sort_ascending);
    }
}

TEST(TableSort, EqualKeysKeepTheirOrderBothWays) {
    Table table;
    fill(table, {{"a", "1"}, {"b", "1"}, {"c", "0"}, {"d", "1"}});
    table.sort(1);
    // The sort is stable: ascending gives c, then a, b, d in insertion order; descending keeps a,
    // b, d in that same order ahead of c.
    EXPECT_EQ(column_of(table, 0), (Texts{"c", "a", "b", "d"}));
    table.sort(1);
    EXPECT_EQ(column_of(table, 0), (Texts{"a", "b", "d", "c"}));

    Table texts;
    fill(texts, {{"B"}, {"b"}, {"a"}});
    texts.sort(0);
    // "B" and "b" compare equal when case is ignored, so they keep their insertion order.
    EXPECT_EQ(column_of(texts, 0), (Texts{"a", "B", "b"}));
}

TEST(TableSort, ShortRowSortsAsEmptyText) {
    Table table;
    table.columns = {"Name", "Value"};
    fill(table, {{"ten", "10"}, {"none"}, {"nine", "9"}});
    table.sort(1);
    // The missing cell sorts as "", and empty text makes the column text: "" < "10" < "9".
    EXPECT_EQ(column_of(table, 1), (Texts{"-", "10", "9"}));
    EXPECT_EQ(column_of(table, 0), (Texts{"none", "ten", "nine"}));
}

TEST(TableSort, DirectionSelectionAndCallback) {
    Table table;
    table.columns = {"Name", "Value"};
    fill(table, {{"ten", "10"}, {"two", "2"}, {"one", "1"}});
    Calls calls;
    calls.watch(table);
    table.select(1);
    table.sort(1);
    EXPECT_EQ(table.rows[0][1]->text, "1");
    EXPECT_EQ(table.selected(), -1);
    // select(1) is one change and the sort is one more; the sort clears the selection without a
    // further change.
    EXPECT_EQ(calls.changes, 2);
    table.sort(1);
    EXPECT_EQ(table.rows[0][1]->text, "10");
    table.sort(0);
    EXPECT_TRUE(table.sort_ascending);
    table.sort(1);
    EXPECT_EQ(table.sort_column, 1);
    // Moving to another column resets the direction to ascending, so coming back to column 1 sorts
    // ascending, not descending.
    EXPECT_TRUE(table.sort_ascending);
    EXPECT_EQ(calls.changes, 5);

    Table empty;
    EXPECT_NO_THROW(empty.sort(0));
}

TEST(TableSort, BadColumnChangesNothing) {
    Table table;
    fill(table, {{"b"}, {"a"}});
    table.sort(0);
    Calls calls;
    calls.watch(table);
    // Each bad column throws out_of_range before anything changes, so the earlier sort on column 0
    // is left as it was and no change is counted.
    for (const int column : {-1, 2, 99}) {
        try {
            table.sort(column);
            ADD_FAILURE() << column;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Table column");
        }
    }
    EXPECT_EQ(table.sort_column, 0);
    EXPECT_TRUE(table.sort_ascending);
    EXPECT_EQ(column_of(table, 0), (Texts{"a", "b"}));
    EXPECT_EQ(calls.changes, 0);
}

TEST(TableEdit, StoresTextAndCallsBackEveryTime) {
    Table table;
    fill(table, {{"a", "b"}, {"c", "d"}});
    Calls calls;
    calls.watch(table);
    table.edit(1, 0, "saved");
    // Storing the same text again still counts as a change and an edit.
    table.edit(1, 0, "saved");
    EXPECT_EQ(table.rows[1][0]->text, "saved");
    EXPECT_EQ(calls.changes, 2);
    using Edit = std::tuple<int, int, std::string>;
    EXPECT_EQ(calls.edits, (std::vector<Edit>{{1, 0, "saved"}, {1, 0, "saved"}}));
}

TEST(TableEdit, BadCellOrRefusedTextChangesNothing) {
    Table table;
    table.columns = {"1", "2", "3", "4", "5"};
    fill(table, {{"a", "b"}});
    Calls calls;
    calls.watch(table);
    struct Case {
        int row;
        int column;
    };
    // With five titles but two cells, columns 2 and 5 both throw: the cell itself must exist in
    // the row.
    for (const Case c : {Case{50, 0}, Case{-1, 0}, Case{0, 5}, Case{0, 2}, Case{0, -1}}) {
        try {
            table.edit(c.row, c.column, "bad");
            ADD_FAILURE() << c.row << "," << c.column;
        } catch (const std::out_of_range& error) {
            EXPECT_STREQ(error.what(), "Table cell");
        }
    }
    try {
        // Refused text throws invalid_argument with its own message, separate from the bad-cell
        // case, and nothing changes.
        table.edit(0, 1, "\xFF");
        ADD_FAILURE() << "refused text";
    } catch (const std::invalid_argument& error) {
        EXPECT_STREQ(error.what(), "Invalid field value");
    }
    EXPECT_EQ(column_of(table, 1), (Texts{"b"}));
    EXPECT_EQ(calls.changes, 0);
    EXPECT_TRUE(calls.edits.empty());
}

TEST(TableEdit, CallbacksMayRemoveTheEditedRow) {
    struct Case {
        const char* name;
        bool from_cell; // removed by the cell's own change callback, during the store
    };
    for (const Case c : {Case{"table change", false}, Case{"cell change", true}}) {
        SCOPED_TRACE(c.name);
        Table table;
        table.row({"old"});
        std::string received;
        const auto reload = [&table](Widget&) { table.rows.clear(); };
        // The cell's own on_change fires while the text is being stored, so the rows are cleared
        // mid-edit.
        if (c.from_cell)
            table.rows[0][0]->on_change = reload;
        else
            table.on_change = reload;
        table.on_edit = [&received](int, int, const std::string& text) { received = text; };
        table.edit(0, 0, "new");
        EXPECT_TRUE(table.rows.empty());
        // on_edit still receives the text after the row is gone.
        EXPECT_EQ(received, "new");
    }
}

TEST(TableSelect, ClampsOrClearsAndNotifiesOnlyOnChange) {
    Table table;
    fill(table, {{"a"}, {"b"}, {"c"}});
    Calls calls;
    calls.watch(table);
    struct Case {
        int index;
        int selected;
        int changes;
    };
    // 7 is clamped to the last row, 2, with one change; 2 again changes nothing; -1 clears with a
    // change; a second -1 does nothing; 1 selects; -5 clears.
    const Case cases[] = {{7, 2, 1}, {2, 2, 1}, {-1, -1, 2}, {-1, -1, 2}, {1, 1, 3}, {-5, -1, 4}};
    for (const Case& c : cases) {
        table.select(c.index);
        EXPECT_EQ(table.selected(), c.selected) << c.index;
        EXPECT_EQ(calls.changes, c.changes) << c.index;
    }
    Table empty;
    empty.select(0);
    EXPECT_EQ(empty.selected(), -1);
}

TEST(TableKeys, UpAndDownStepClampAndScroll) {
    Table table;
    for (int i = 0; i < 10; ++i)
        table.row({std::to_string(i)});
    Calls calls;
    calls.watch(table);
    struct Case {
        int key;
        int selected;
        float scroll;
        int changes;
    };
    // The scroll range is 0 to 34 x 10 + 44 - 220 = 164.
    const Case cases[] = {{up, 0, 0, 1}, {up, 0, 0, 1}, {down, 1, 0, 2}};
    for (const Case& c : cases) {
        // Up with no selection picks row 0; scroll moves only when the selected row would leave
        // the view.
        EXPECT_TRUE(send(table, key_event(c.key)));
        EXPECT_EQ(table.selected(), c.selected);
        EXPECT_FLOAT_EQ(table.scroll, c.scroll);
        EXPECT_EQ(calls.changes, c.changes);
    }
    table.select(8);
    send(table, key_event(down));
    EXPECT_EQ(table.selected(), 9);
    // Row 9 ends at 340 and the view is 176 px, so scroll reaches 164, the end of the range.
    EXPECT_FLOAT_EQ(table.scroll, 164);
    send(table, key_event(down));
    EXPECT_EQ(table.selected(), 9);
    EXPECT_FLOAT_EQ(table.scroll, 164);
    table.select(1);
    send(table, key_event(up));
    EXPECT_FLOAT_EQ(table.scroll, 0);

    Table empty;
    Calls none;
    none.watch(empty);
    // Down on an empty table is still handled, but it selects nothing and fires no change.
    EXPECT_TRUE(send(empty, key_event(down)));
    EXPECT_EQ(empty.selected(), -1);
    EXPECT_EQ(none.changes, 0);
    EXPECT_FALSE(send(empty, key_event(32)));
}

TEST(TableKeys, PagesAndEndsKeepTheRowInView) {
    Table table;
    for (int i = 0; i < 50; ++i)
        table.row({std::to_string(i)});
    // 176 px of rows show 5 whole; the scroll range ends at 34 x 50 + 44 - 220 = 1524.
    struct Case {
        int key;
        int selected;
        float scroll;
    };
    // Page down from row 0 to 5: the bottom of row 5 is 6 x 34 = 204, minus 176 is 28; row 10
    // gives 374 - 176 = 198; page up to row 5 puts its top 170 at the top; page up from 49 goes to
    // 44, whose top is 1496.
    const Case cases[] = {
        {key_page_down, 0, 0}, // no selection: the first row
        {key_page_down, 5, 28},   {key_page_down, 10, 198}, {key_page_up, 5, 170},
        {key_end, 49, 1524},      {key_page_down, 49, 1524}, {key_page_up, 44, 1496},
        {key_home, 0, 0},         {key_page_up, 0, 0},
    };
    for (const Case& c : cases) {
        EXPECT_TRUE(send(table, key_event(c.key))) << c.key;
        EXPECT_EQ(table.selected(), c.selected) << c.key;
        EXPECT_FLOAT_EQ(table.scroll, c.scroll) << c.key;
    }
    table.select(-1);
    send(table, key_event(key_end));
    EXPECT_EQ(table.selected(), 49);

    table.bounds.h = 300; // 256 px: 7 whole rows and a part of the eighth
    table.select(0);
    send(table, key_event(key_page_down));
    // 256 px shows 7.5 rows, so a page is 7 whole rows.
    EXPECT_EQ(table.selected(), 7);
}

TEST(TableWheel, ScrollsWithinTheRange) {
    Table three;
    fill(three, {{"a"}, {"b"}, {"c"}});
    // Three rows fit in the view, so the wheel is left unhandled for an enclosing pane.
    EXPECT_FALSE(send(three, wheel_event({}, -1))); // left to an enclosing pane
    EXPECT_FLOAT_EQ(three.scroll, 0);

    Table table;
    for (int i = 0; i < 10; ++i)
        table.row({std::to_string(i)});
    struct Case {
        float notches;
        float scroll;
        bool handled; // false when the table cannot scroll that way
    };
    // One notch scrolls 68 px; -1 moves down, reaching 68, 136, then 204 clamped to 164; at the
    // end the wheel is unhandled; +1 returns to 96; NaN leaves scroll at 0, handled.
    const Case cases[] = {{-1, 68, true}, {-1, 136, true}, {-1, 164, true},
                          {-1, 164, false}, {1, 96, true},
                          {std::numeric_limits<float>::quiet_NaN(), 0, true}};
    for (const Case& c : cases) {
        EXPECT_EQ(send(table, wheel_event({}, c.notches)), c.handled) << c.notches;
        EXPECT_FLOAT_EQ(table.scroll, c.scroll) << c.notches;
    }
}

TEST(TablePress, RowsSelectAndHeaderPressesWaitForTheRelease) {
    Table table;
    fill(table, {{"b", "1"}, {"a", "2"}, {"c", "0"}});
    // Set by hand because the table has no scene to place it; hit testing uses it.
    table.absolute_rect = {10, 10, 420, 220};
    Calls calls;
    calls.watch(table);

    EXPECT_TRUE(send(table, pointer_event(EventType::press, {300, 20})));
    EXPECT_EQ(table.sort_column, -1);
    // The header sorts on the release: x 300 falls in column 1 (220 to 430), and sorting "1", "2",
    // "0" ascending gives rows c, b, a.
    EXPECT_TRUE(send(table, pointer_event(EventType::release, {300, 20})));
    EXPECT_EQ(table.sort_column, 1);
    EXPECT_EQ(column_of(table, 0), (Texts{"c", "b", "a"}));
    send(table, pointer_event(EventType::press, {440, 20})); // past the last column
    // A release past the last column is unhandled and sorts nothing.
    EXPECT_FALSE(send(table, pointer_event(EventType::release, {440, 20})));
    EXPECT_EQ(table.sort_column, 1);
    EXPECT_EQ(calls.changes, 1);

    // Rows start 40 px below the top: row 1 covers y 84 to 118.
    EXPECT_TRUE(send(table, pointer_event(EventType::press, {50, 100})));
    EXPECT_EQ(table.selected(), 1);
    // A press on the row that is already selected counts no change.
    send(table, pointer_event(EventType::press, {60, 110}));
    EXPECT_EQ(calls.changes, 2);
    // y 200 falls on row 4 ((200 - 50) / 34), which does not exist, so the selection stays, though
    // the press is handled.
    EXPECT_TRUE(send(table, pointer_event(EventType::press, {50, 200})));
    EXPECT_EQ(table.selected(), 1);
    // No scene: a double click selects and opens nothing.
    EXPECT_TRUE(send(table, double_press({50, 60})));
    EXPECT_EQ(table.selected(), 0);
}

TEST(TablePress, HeaderSortsOnlyOnAReleaseInThePressedCell) {
    struct Case {
        const char* name;
        Vec2 release;
        bool sorts;
    };
    // The table is at (0, 0, 420, 220): column 1's header cell is x 210 to 420, y 0 to 36.
    const Case cases[] = {
        {"same cell", {400, 30}, true},
        {"the other header cell", {100, 20}, false},
        {"below the header", {300, 60}, false},
        {"right of the table", {500, 20}, false},
        {"above the table", {300, -5}, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Scened s{{"b", "2"}, {"a", "1"}};
        s.fixture.press({300, 20});
        s.fixture.drag(c.release);
        s.fixture.release(c.release);
        // The header press waits for a release inside the same header cell; any other release
        // leaves the table unsorted.
        EXPECT_EQ(s.table->sort_column, c.sorts ? 1 : -1);
        EXPECT_EQ(column_of(*s.table, 0), c.sorts ? (Texts{"a", "b"}) : (Texts{"b", "a"}));
        EXPECT_EQ(s.calls.changes, c.sorts ? 1 : 0);
    }

}

TEST(TablePaint, HeaderRuleAndVisibleRows) {
    SceneFixture fixture;
    TextRecorder recorder;
    fixture.canvas.renderer = &recorder;
    auto table = fixture.add<Table>();
    table->bounds = {10, 20, 420, 100};
    table->columns = {"A", "B", "C"};
    fill(*table, {{"r0", "x", "y", "extra"}, {"r1"}, {"r2"}, {"r3"}, {"r4"}});
    table->sort(1);
    table->sort(1);
    table->select(1);
    table->scroll = 10;
    fixture.frame();
    const Theme& theme = fixture.scene.theme;

    // After two sorts column 1 is descending, and its title gets an arrow mark; x is 10 + 12 +
    // 140, as the columns are 140 wide.
    const auto* title = recorder.find("B \u2193");
    ASSERT_NE(title, nullptr);
    EXPECT_FLOAT_EQ(title->position.x, 162); // 10 + 12 + 140
    EXPECT_FLOAT_EQ(title->position.y, 32);
    EXPECT_EQ(title->color, theme.text_muted);
    EXPECT_EQ(title->weight, 600);
    EXPECT_NE(recorder.find("A"), nullptr);
    // Cells beyond the column count are not drawn.
    EXPECT_EQ(recorder.find("extra"), nullptr);

    // The range is 5 x 34 + 44 - 100 = 114; rows 0 to trunc(100 / 34) are drawn.
    EXPECT_FLOAT_EQ(table->scroll, 10);
    EXPECT_NE(recorder.find("r2"), nullptr);
    EXPECT_EQ(recorder.find("r3"), nullptr);
    const auto* cell = recorder.find("x");
    ASSERT_NE(cell, nullptr);
    EXPECT_FLOAT_EQ(cell->position.x, 162);
    // The cell sits 40 px below the table's top, moves up by the scroll of 10, and its text is
    // placed 10 px lower.
    EXPECT_FLOAT_EQ(cell->position.y, 60); // 20 + 40 - 10 + 10
    // The selected row's text uses the accent foreground.
    EXPECT_EQ(recorder.find("r1")->color, theme.on_accent);
    EXPECT_EQ(cell->color, theme.text);

    const auto fills = fills_of(fixture.canvas);
    ASSERT_EQ(fills.size(), 2u);
    // The first fill is the rule under the header, at y 55.
    expect_rect(fills[0].rect, {18, 55, 404, 1});
    EXPECT_EQ(fills[0].color, theme.separator);
    // The selection fill of row 1: 20 + 40 + 34 - 10 = 84.
    expect_rect(fills[1].rect, {16, 84, 408, 34}); // row 1 at 20 + 40 + 34 - 10
    EXPECT_EQ(fills[1].color, theme.selection);
    const auto clips = shapes_of(fixture.canvas, CommandKind::push_clip);
    ASSERT_FALSE(clips.empty());
    // The final clip is the body area, below the header and inside the edges.
    expect_rect(clips.back().rect, {14, 60, 412, 56});
}

TEST(TablePaint, CellTextIsClippedToItsColumn) {
    // Each cell narrows the plain clip; the recorder sees the clip in force.
    struct ClipRecorder : TextRenderer {
        std::vector<Rect> clips;
        void draw_text(Canvas& canvas, const std::string&, Vec2, float, unsigned, int) override {
            clips.push_back(canvas.clip_rect);
        }
        float measure(const std::string&, float, int) const override { return 0; }
    } recorder;
    SceneFixture fixture;
    fixture.canvas.renderer = &recorder;
    auto table = fixture.add<Table>();
    table->columns = {"A", "B"};
    table->row({"a", "b"});
    fixture.frame();
    // The cell clips come after the two title draws.
    ASSERT_EQ(recorder.clips.size(), 4u); // two titles, two cells
    // Column 0 spans x 0 to 210; its cell clip is inset 10 on each side, giving 190 wide, in the
    // 34 px row that starts at 40.
    expect_rect(recorder.clips[2], {10, 40, 190, 34});
    expect_rect(recorder.clips[3], {220, 40, 190, 34});
}

TEST(TablePaint, ScrollIsClampedAndStored) {
    SceneFixture fixture;
    auto table = fixture.add<Table>();
    for (int i = 0; i < 10; ++i)
        table->row({std::to_string(i)});
    table->scroll = 1e9f;
    fixture.frame();
    // Paint clamps scroll into 0 to 164 and writes the clamped value back.
    EXPECT_FLOAT_EQ(table->scroll, 164);
    table->scroll = -std::numeric_limits<float>::infinity();
    fixture.frame();
    EXPECT_FLOAT_EQ(table->scroll, 0);
}

TEST(TablePaint, TinySelectedTablePaintsWithoutNegativeSizes) {
    SceneFixture fixture;
    auto table = fixture.add<Table>();
    table->bounds = {0, 0, 6, 6};
    fill(*table, {{"a", "b"}});
    table->select(0);
    EXPECT_NO_THROW(fixture.frame());
    for (const auto& shape : fills_of(fixture.canvas))
        EXPECT_FLOAT_EQ(shape.rect.w, 0);
    const auto clips = shapes_of(fixture.canvas, CommandKind::push_clip);
    ASSERT_FALSE(clips.empty());
    EXPECT_FLOAT_EQ(clips.back().rect.w, 0);
}

TEST(TableEditor, EnterOpensAModalOnTheFirstColumn) {
    Scened s{{"old", "other"}};
    s.open(0);
    const Modal* modal = s.modal();
    ASSERT_NE(modal, nullptr);
    EXPECT_EQ(modal->text, "编辑单元格");
    EXPECT_FLOAT_EQ(modal->bounds.w, 380);
    EXPECT_FLOAT_EQ(modal->bounds.h, 170);
    ASSERT_EQ(modal->children.size(), 2u);
    const auto* button = dynamic_cast<const Button*>(modal->children[1].get());
    ASSERT_NE(button, nullptr);
    EXPECT_EQ(button->text, "保存");
    // The Save button is the modal's second child and the field its first; the button sits at the
    // modal's lower right.
    expect_rect(button->bounds, {264, 114, 100, 36});

    const TextField* field = s.field();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field, modal->children[0].get());
    EXPECT_EQ(field->text, "old");
    expect_rect(field->bounds, {16, 62, 348, 36});
    // anchor 0 and caret 3 select all of "old", so typing replaces it.
    EXPECT_EQ(field->anchor, 0u);
    EXPECT_EQ(field->caret, 3u);
}

TEST(TableEditor, OpensOnlyWhenItCan) {
    struct Case {
        const char* name;
        int selected; // -1 leaves the table without a selection
        bool editable;
    };
    for (const Case c : {Case{"no selection", -1, true}, Case{"not editable", 0, false}}) {
        SCOPED_TRACE(c.name);
        Scened s{{"old"}};
        s.table->editable = c.editable;
        if (c.selected >= 0)
            s.table->select(c.selected);
        // Enter is handled even when no editor can open.
        EXPECT_TRUE(send(*s.table, key_event(enter)));
        EXPECT_TRUE(s.fixture.scene.overlays.empty());
    }

    Scened s{{"a", "b"}};
    // Column 2 and row 1 are out of range for this single-row table, so no modal opens.
    s.table->edit_dialog(0, 2);
    s.table->edit_dialog(1, 0);
    EXPECT_TRUE(s.fixture.scene.overlays.empty());

    Table loose;
    loose.row({"a"});
    EXPECT_NO_THROW(loose.edit_dialog(0, 0)); // no scene
    loose.scene = &s.fixture.scene;
    // Once the table has a scene, opening needs the table to be owned by a shared_ptr; this one is
    // not, and the call throws bad_weak_ptr.
    EXPECT_THROW(loose.edit_dialog(0, 0), std::bad_weak_ptr);
    loose.scene = nullptr;
}

TEST(TableEditor, DoubleClickEditsTheColumnUnderThePointer) {
    Scened s{{"a", "b"}, {"c", "d"}};
    s.fixture.click({300, 90});
    // Two clicks at one point form a double click; y 90 lies in row 1 (74 to 108) and x 300 in
    // column 1.
    s.fixture.click({300, 90});
    EXPECT_EQ(s.table->selected(), 1);
    ASSERT_NE(s.field(), nullptr);
    EXPECT_EQ(s.field()->text, "d");
}

TEST(TableEditor, SubmitOrSaveCommitsAndCloses) {
    Scened s{{"old", "x"}};
    s.open(0);
    s.submit("typed");
    EXPECT_EQ(s.table->rows[0][0]->text, "typed");
    using Edit = std::tuple<int, int, std::string>;
    EXPECT_EQ(s.calls.edits, (std::vector<Edit>{{0, 0, "typed"}}));
    EXPECT_TRUE(s.fixture.scene.overlays.empty());

    s.open(0);
    s.field()->value("saved");
    auto* button = dynamic_cast<Button*>(s.modal()->children[1].get());
    ASSERT_NE(button, nullptr);
    // Enter on the Save button commits just as Enter in the field does, and closes the modal.
    EXPECT_TRUE(send(*button, key_event(enter)));
    EXPECT_EQ(s.table->rows[0][0]->text, "saved");
    EXPECT_TRUE(s.fixture.scene.overlays.empty());
}

TEST(TableEditor, CommitFindsTheSameCellAfterResorting) {
    Scened s{{"b"}, {"a"}, {"c"}};
    s.open(0);
    const auto cell = s.table->rows[0][0];
    s.table->sort(0);
    s.submit("z");
    // The commit follows the cell object, not the row index, so the resorted cell, now in row 1,
    // gets the text.
    EXPECT_EQ(cell->text, "z");
    EXPECT_EQ(s.table->rows[1][0], cell);
    ASSERT_EQ(s.calls.edits.size(), 1u);
    // on_edit reports the cell's row after the sort, 1, not the row that was open when the editor
    // opened.
    EXPECT_EQ(std::get<0>(s.calls.edits[0]), 1);
    EXPECT_EQ(column_of(*s.table, 0), (Texts{"a", "z", "c"}));
}

TEST(TableEditor, CommitAfterTheRowWentAwayEditsNothing) {
    Scened s{{"old"}, {"keep"}};
    s.open(0);
    s.table->rows.erase(s.table->rows.begin());
    s.submit("new");
    // With its row gone the commit edits nothing, yet the modal still closes.
    EXPECT_EQ(column_of(*s.table, 0), (Texts{"keep"}));
    EXPECT_TRUE(s.calls.edits.empty());
    EXPECT_TRUE(s.fixture.scene.overlays.empty());
}

TEST(TableEditor, EditCallbackMayReloadTheRows) {
    Scened s{{"old"}};
    s.open(0);
    ASSERT_NE(s.field(), nullptr);
    std::string received;
    s.table->on_edit = [&](int, int, const std::string& text) {
        received = text;
        s.table->rows.clear();
    };
    s.submit("new");
    EXPECT_TRUE(s.table->rows.empty());
    EXPECT_EQ(received, "new");
    EXPECT_TRUE(s.fixture.scene.overlays.empty());
}

TEST(TableCurrentCell, ArrowsPickTheCellEnterEdits) {
    Scened s{{"a0", "a1", "a2"}, {"b0", "b1", "b2"}};
    s.table->columns = {"A", "B", "C"};
    s.fixture.scene.focus(s.table);
    // Down selects row 0 from no selection; two rights move the current column to 2.
    for (const int code : {down, right, right})
        s.fixture.key(code);
    EXPECT_EQ(s.table->current_column(), 2);
    s.fixture.key(enter);
    ASSERT_NE(s.field(), nullptr);
    EXPECT_EQ(s.field()->text, "a2");
    s.submit("saved");
    EXPECT_EQ(column_of(*s.table, 2), (Texts{"saved", "b2"}));
    using Edit = std::tuple<int, int, std::string>;
    EXPECT_EQ(s.calls.edits, (std::vector<Edit>{{0, 2, "saved"}}));
}

TEST(TableCurrentCell, StaysWithinTheColumnsAndFollowsPresses) {
    Table table;
    table.columns = {"A", "B", "C"};
    fill(table, {{"a", "b", "c"}});
    table.absolute_rect = {0, 0, 420, 220};
    // Without a selected row there is no current cell, so Right is unhandled.
    EXPECT_FALSE(send(table, key_event(right))); // no row selected: no current cell
    EXPECT_EQ(table.current_column(), 0);
    table.select(0);
    struct Case {
        int key;
        int column;
    };
    // Left at column 0 and Right at the last column stay where they are, though both keys are
    // handled.
    for (const Case c : {Case{left, 0}, Case{right, 1}, Case{right, 2}, Case{right, 2}}) {
        EXPECT_TRUE(send(table, key_event(c.key)));
        EXPECT_EQ(table.current_column(), c.column);
    }
    // A press also moves the current column to the column under the pointer.
    send(table, pointer_event(EventType::press, {200, 50})); // column 1 is x 140 to 280
    EXPECT_EQ(table.current_column(), 1);
    table.columns = {"A"};
    // current_column is held within the columns that exist now, and becomes -1 when there are
    // none.
    EXPECT_EQ(table.current_column(), 0);
    table.columns.clear();
    EXPECT_EQ(table.current_column(), -1);
    EXPECT_TRUE(send(table, key_event(enter)));
}

TEST(TableCurrentCell, IsFramedInTheSelectedRowAlsoWhenFocused) {
    Scened s{{"a", "b"}, {"c", "d"}};
    const Theme& theme = s.fixture.scene.theme;
    const auto marks = [&] {
        std::vector<Shape> found;
        for (const auto& shape : strokes_of(s.fixture.canvas)) {
            if (shape.color == theme.on_accent)
                found.push_back(shape);
        }
        return found;
    };
    EXPECT_TRUE(marks().empty()); // no selected row
    s.fixture.scene.focus(s.table);
    s.fixture.key(down);
    s.fixture.key(down);
    s.fixture.key(right);
    auto found = marks();
    ASSERT_EQ(found.size(), 1u);
    // Column 1 spans 210 to 420 and row 1 spans 74 to 108; the frame is inset by 8 horizontally
    // and 3 vertically.
    expect_rect(found[0].rect, {218, 77, 194, 28}); // column 1 of row 1, inside its fill
    EXPECT_TRUE(s.table->focused());
}

TEST(TableMemory, RowsKeepTheirTextsAndAddASmallFixedPartPerCell) {
    for (const std::size_t text_size : {8, 1000}) {
        SCOPED_TRACE(text_size);
        Table table;
        // A warm-up row first, so that one-time allocations are not counted against the measured
        // row.
        table.row(Texts(8, "warm up"));
        Texts texts(8, std::string(text_size, 'x'));
        counted_bytes = 0;
        counting = true;
        table.row(std::move(texts));
        counting = false;
        // The texts move in; an empty undo history allocates nothing.
        EXPECT_LE(counted_bytes / 8, 640u);
    }
}
