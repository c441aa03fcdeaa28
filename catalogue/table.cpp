/*
 * Implements a table widget: rows of shared text cells under column titles, with a selected row, a
 * current cell, header click-to-sort, scrolling and painting. The selection is stored both as an
 * index and as a weak pointer to the row's first cell. Both `event` and `paint` start with
 * `follow_selection`, so the index catches up when `rows` was edited from outside. Sorting
 * reorders `rows` stably, by number when every cell of the column parses, otherwise by
 * ASCII-folded text. `edit` is the single path that changes a cell and reports it through
 * `on_edit`.
 */
#include "catalogue/table.hpp"

#include "core/canvas.hpp"
#include "widgets/glass_face.hpp"
#include "core/key_codes.hpp"
#include "core/list_keys.hpp"

#include <algorithm>
#include <cerrno>
#include <climits>
#include <cmath>
#include <cstdlib>
#include <numeric>
#include <optional>
#include <stdexcept>
#include <utility>

namespace veyra::ui {

namespace {

constexpr float header_height = 36;
// Four pixels below the header strip, leaving room for its rule.
constexpr float rows_top = 40; // below the header and its rule
constexpr float row_height = 34;
constexpr float wheel_step = 68;  // two rows per notch
// Header space plus bottom padding. The row area is `bounds.h` minus this, so 220 leaves 176 px.
constexpr float view_margin = 44; // header and bottom padding outside the row area
constexpr float current_cell_thickness = 2;

// A computed position as an index, or -1 when it is negative, not a number or
// too large for an int.
int to_index(double position) {
    // A comparison written this way is false for NaN, so NaN lands on -1 as well. Examples: 3.7
    // gives 3, and -0.5 gives -1.
    if (!(position >= 0 && position < static_cast<double>(INT_MAX)))
        return -1;
    return static_cast<int>(position);
}

// The whole text as a finite double, the way the standard conversion reads it.
std::optional<double> number(const std::string& text) {
    const char* begin = text.c_str();
    char* end = nullptr;
    // Cleared first so that an `ERANGE` left over from earlier code does not reject this text.
    errno = 0;
    const double value = std::strtod(begin, &end);
    // Rejects empty text, trailing characters such as "12px", overflow or underflow reported as
    // `ERANGE`, and "inf" or "nan". Leading spaces are accepted by `strtod`.
    if (end == begin || end != begin + text.size() || errno == ERANGE || !std::isfinite(value))
        return std::nullopt;
    return value;
}

// Only ASCII letters fold; every other byte compares as it is.
std::string folded(std::string text) {
    for (char& byte : text) {
        if (byte >= 'A' && byte <= 'Z')
            byte = static_cast<char>(byte - 'A' + 'a');
    }
    return text;
}

const std::string& cell_text(const Table::Cells& cells, std::size_t column) {
    // A static empty string, so the returned reference stays valid after the call.
    static const std::string missing;
    return column < cells.size() ? cells[column]->text : missing;
}

// The numbers of the column when every row holds one, else nothing.
std::optional<std::vector<double>> numeric_keys(const std::vector<Table::Cells>& rows,
                                                std::size_t column) {
    std::vector<double> keys;
    keys.reserve(rows.size());
    for (const auto& cells : rows) {
        // A row too short for the column, or any cell that is not a number, ends the numeric
        // attempt. A table with no rows gives an empty key list.
        const auto value = column < cells.size() ? number(cells[column]->text) : std::nullopt;
        if (!value)
            return std::nullopt;
        keys.push_back(*value);
    }
    return keys;
}

// The stable order of row positions by their keys.
template <class Key>
std::vector<std::size_t> sorted_order(const std::vector<Key>& keys, bool ascending) {
    std::vector<std::size_t> order(keys.size());
    std::iota(order.begin(), order.end(), std::size_t{0});
    std::stable_sort(order.begin(), order.end(), [&](std::size_t a, std::size_t b) {
        // Descending swaps the operands rather than negating the comparison, so equal keys keep
        // their order in both directions.
        return ascending ? keys[a] < keys[b] : keys[b] < keys[a];
    });
    return order;
}

} // namespace

Table::Table() {
    focusable = true;
    bounds = {0, 0, 420, 220};
}

Table::~Table() = default;

ControlKind Table::kind() const {
    return ControlKind::Table;
}

const char* Table::class_name() const {
    return "Table";
}

void Table::row(std::vector<std::string> cells) {
    Cells made;
    made.reserve(cells.size());
    for (auto& text : cells)
        made.push_back(std::make_shared<TableCell>(std::move(text)));
    // Cells are built in a local vector and the row is appended only once all of them exist, so a
    // cell that throws leaves `rows` as it was.
    rows.push_back(std::move(made));
}

void Table::edit(int row, int column, std::string text) {
    if (!has_cell(row, column))
        throw std::out_of_range("Table cell");
    // Owned copies: the callbacks below may remove the row and with it the cell.
    const std::shared_ptr<TableCell> cell =
        rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    cell->value(std::move(text));
    const std::string stored = cell->text;
    changed();
    if (on_edit) {
        // A copy is called, so a callback that reassigns `on_edit` does not destroy the function
        // while it runs.
        const auto callback = on_edit;
        callback(row, column, stored);
    }
}

void Table::select(int index) {
    const int count = static_cast<int>(rows.size());
    // With 5 rows, `select(9)` stores 4 and `select(-3)` stores -1.
    store_selection(count == 0 || index < 0 ? -1 : std::min(index, count - 1));
}

int Table::current_column() const {
    // `cell_column` can outrun the columns after they shrink; the minimum clamps it, giving -1
    // when there are none.
    return std::min(cell_column, static_cast<int>(columns.size()) - 1);
}

void Table::sort(int column) {
    if (column < 0 || column >= static_cast<int>(columns.size()))
        throw std::out_of_range("Table column");
    // Sorting the same column again flips the direction; a different column starts ascending.
    sort_ascending = column == sort_column ? !sort_ascending : true;
    sort_column = column;
    const auto at = static_cast<std::size_t>(column);
    std::vector<std::size_t> order;
    // Example: the texts "10" and "9" sort as 9, 10 numerically, but as "10", "9" as text, so one
    // non-number in the column switches the whole sort to text.
    if (const auto numbers = numeric_keys(rows, at)) {
        order = sorted_order(*numbers, sort_ascending);
    } else {
        std::vector<std::string> texts;
        texts.reserve(rows.size());
        for (const auto& cells : rows)
            texts.push_back(folded(cell_text(cells, at)));
        order = sorted_order(texts, sort_ascending);
    }
    std::vector<Cells> sorted;
    sorted.reserve(rows.size());
    for (const std::size_t position : order)
        sorted.push_back(std::move(rows[position]));
    rows = std::move(sorted);
    // Sorting clears the selection, including its weak cell, instead of following the moved row.
    selected_row = -1;
    selected_cell.reset();
    changed();
}

bool Table::has_cell(int row, int column) const {
    return row >= 0 && row < static_cast<int>(rows.size()) && column >= 0 &&
           column < static_cast<int>(rows[static_cast<std::size_t>(row)].size());
}

float Table::column_width(float width) const {
    // Columns share the width equally; with no columns, the whole width is one slot and no
    // division by zero happens.
    return width / static_cast<float>(std::max<std::size_t>(columns.size(), 1));
}

int Table::column_at(float x) const {
    const Rect r = absolute_rect;
    const double width = std::max(column_width(r.w), 1.0f);
    // Example: width 420 with 2 columns gives 210 per column, and an offset of 300 gives column 1.
    // A point left of the table gives a negative value, so -1.
    const int column = to_index(std::trunc((static_cast<double>(x) - r.x) / width));
    return column < static_cast<int>(columns.size()) ? column : -1;
}

int Table::header_at(Vec2 point) const {
    const Rect r = absolute_rect;
    return Rect{r.x, r.y, r.w, header_height}.contains(point) ? column_at(point.x) : -1;
}

float Table::clamped_scroll(float offset) const {
    if (!std::isfinite(offset))
        return 0;
    // Example: 10 rows at height 220 give 340 + 44 - 220 = 164, so scroll stays within 0..164. NaN
    // or infinite input gives 0.
    const float overflow = row_height * static_cast<float>(rows.size()) + view_margin - bounds.h;
    return std::clamp(offset, 0.0f, std::max(overflow, 0.0f));
}

int Table::rows_in_view() const {
    // Example: (220 - 44) / 34 = 5.17, so 5 whole rows.
    return to_index(std::floor((bounds.h - view_margin) / row_height));
}

void Table::scroll_into_view(int row) {
    const float top = row_height * static_cast<float>(row);
    // A row above the view scrolls up to its top; otherwise a row whose bottom falls below the
    // view scrolls down. Example: row 7 at height 220 with scroll 0 has top 238, so scroll = 238 +
    // 34 - 220 + 44 = 96.
    scroll = std::min(scroll, top);
    if (top + row_height > scroll + bounds.h - view_margin)
        scroll = top + row_height - bounds.h + view_margin;
}

void Table::store_selection(int index) {
    // Measured before the index is overwritten.
    const bool moved = index != selected_row;
    selected_row = index;
    const bool has_row = index >= 0 && index < static_cast<int>(rows.size());
    // The first cell stands for the row; a row with no cells stores null.
    selected_cell = has_row && !rows[static_cast<std::size_t>(index)].empty()
                        ? rows[static_cast<std::size_t>(index)].front()
                        : nullptr;
    if (moved)
        changed();
}

int Table::located_selection() const {
    const int count = static_cast<int>(rows.size());
    if (selected_row < 0)
        return -1;
    const auto cell = selected_cell.lock();
    const auto holds = [&cell](const Cells& row) { return !row.empty() && row.front() == cell; };
    if (!cell) // a row without cells is known by its place alone
        return selected_row < count && rows[static_cast<std::size_t>(selected_row)].empty()
                   ? selected_row
                   : -1;
    // The common case, with the row still at its index, is checked before a linear search by cell
    // identity.
    if (selected_row < count && holds(rows[static_cast<std::size_t>(selected_row)]))
        return selected_row;
    const auto found = std::find_if(rows.begin(), rows.end(), holds);
    return found == rows.end() ? -1 : static_cast<int>(found - rows.begin());
}

void Table::follow_selection() {
    const int now = located_selection();
    if (now == selected_row)
        return;
    if (now >= 0)
        selected_row = now; // the same row, at another place
    else
        store_selection(-1);
}

void Table::press(const Event& event) {
    const Rect r = absolute_rect;
    // The sort waits for the release, so a press dragged away cancels it.
    pressed_header = header_at(event.pos);
    // Presses in the header strip never select a row.
    if (event.pos.y < r.y + header_height)
        return;
    const int column = column_at(event.pos.x);
    // Example: a press 113 px below the top with scroll 0 gives (113 - 40) / 34 = 2.15, which is
    // row 2.
    const int index = to_index(
        std::trunc((static_cast<double>(event.pos.y) - r.y - rows_top + scroll) / row_height));
    if (index < 0 || index >= static_cast<int>(rows.size()))
        return;
    store_selection(index);
    // A press past the last column keeps the current column.
    if (column >= 0)
        cell_column = column;
    if (event.clicks > 1)
        edit_dialog(index, column);
}

bool Table::release(const Event& event) {
    // Each release clears the pending header, and it counts as handled whenever a header press was
    // pending, even when the sort is cancelled.
    const int column = std::exchange(pressed_header, -1);
    if (column < 0)
        return false;
    if (header_at(event.pos) == column)
        sort(column);
    return true;
}

bool Table::key(int code) {
    if (code == key_enter) {
        // Enter without a selection passes row -1, which `edit_dialog` treats as a missing cell.
        edit_dialog(selected_row, current_column());
        return true;
    }
    if (code == key_left || code == key_right) {
        if (selected_row < 0)
            return false;
        const int last = std::max(static_cast<int>(columns.size()) - 1, 0);
        // Example: with 2 columns and the current column at 1, Right clamps 2 back to 1.
        cell_column = std::clamp(current_column() + (code == key_left ? -1 : 1), 0, last);
        return true;
    }
    const int count = static_cast<int>(rows.size());
    // An empty table still takes the list keys: they clear a stale selection.
    const auto target = list_key_row(code, selected_row, std::max(count, 1), rows_in_view());
    if (!target)
        return false;
    if (count == 0) {
        store_selection(-1);
        return true;
    }
    // The count may have been raised to 1 for the call above, so the target is clamped to the real
    // last row.
    store_selection(std::min(*target, count - 1));
    scroll_into_view(selected_row);
    return true;
}

void Table::event(Event& event) {
    // Brings the index up to date before any handler reads `selected_row`.
    follow_selection();
    switch (event.type) {
    case EventType::press:
        press(event);
        event.handled = true;
        break;
    case EventType::wheel: {
        // A wheel that moves nothing is left to the enclosing pane.
        const float next = clamped_scroll(scroll - wheel_step * event.wheel);
        event.handled = next != scroll;
        scroll = next;
        break;
    }
    case EventType::release:
        event.handled = release(event);
        break;
    case EventType::key:
        event.handled = key(event.key);
        break;
    default:
        break;
    }
}

FocusShape Table::focus_shape(const Theme& theme) const {
    return {absolute_rect, theme.panel_radius};
}

void Table::paint(PaintContext& context) {
    follow_selection();
    Canvas& canvas = context.canvas;
    const Theme& theme = context.theme;
    const Rect r = absolute_rect;
    glass_face(canvas, r, theme, theme.panel_radius);
    const float width = column_width(r.w);
    for (std::size_t i = 0; i < columns.size(); ++i) {
        const Vec2 at{r.x + 12 + static_cast<float>(i) * width, r.y + 12};
        if (static_cast<int>(i) == sort_column)
            canvas.text(columns[i] + (sort_ascending ? " \u2191" : " \u2193"), at, 13,
                        theme.text_muted, 600);
        else
            canvas.text(columns[i], at, 13, theme.text_muted, 600);
    }
    canvas.fill({r.x + 8, r.y + header_height - 1, std::max(r.w - 16, 0.0f), 1}, theme.separator,
                0);
    // Clamped on each paint, so a scroll value set directly, or one left over after rows were
    // removed, is pulled back into range.
    scroll = clamped_scroll(scroll);
    canvas.push_clip(
        {r.x + 4, r.y + rows_top, std::max(r.w - 8, 0.0f), std::max(r.h - view_margin, 0.0f)}, 6);
    const double count = static_cast<double>(rows.size());
    const double first = std::max(std::trunc(scroll / row_height), 0.0f);
    // Example: scroll 96 at height 220 gives first row 2 and at most 2 + 6 + 1 = 9, covering the
    // rows only partly in view.
    const double last = std::min(count, first + std::trunc(r.h / row_height) + 1);
    for (auto i = static_cast<std::size_t>(first); i < static_cast<std::size_t>(last); ++i)
        paint_row(context, i, r.y + rows_top + row_height * static_cast<float>(i) - scroll);
    canvas.pop_clip();
}

void Table::paint_row(PaintContext& context, std::size_t index, float top) {
    Canvas& canvas = context.canvas;
    const Theme& theme = context.theme;
    const Rect r = absolute_rect;
    const bool chosen = static_cast<int>(index) == selected_row;
    if (chosen)
        canvas.fill({r.x + 6, top, std::max(r.w - 12, 0.0f), row_height}, theme.selection, 7);
    const Cells& cells = rows[index];
    const float width = column_width(r.w);
    // The frame is skipped when there are no columns, because `current_column()` is -1.
    if (chosen && current_column() >= 0) {
        // The current cell, the one Enter edits, framed inside the selection.
        const float left = r.x + static_cast<float>(current_column()) * width;
        canvas.stroke({left + 8, top + 3, std::max(width - 16, 0.0f), row_height - 6},
                      theme.on_accent, current_cell_thickness, 5);
    }
    // Cells beyond the columns are never drawn; a short row leaves its last columns blank.
    const std::size_t shown = std::min(cells.size(), columns.size());
    for (std::size_t j = 0; j < shown; ++j) {
        const float left = r.x + static_cast<float>(j) * width;
        const Rect saved = canvas.clip_rect;
        // Each text is clipped to its column within the row area's clip, and the saved clip is
        // restored after each cell.
        canvas.clip(saved.intersect({left + 10, top, std::max(width - 20, 0.0f), row_height}));
        canvas.text(cells[j]->text, {left + 12, top + 10}, 13,
                    chosen ? theme.on_accent : theme.text, 400);
        canvas.clip_rect = saved;
    }
}

void Table::commit_edit(const TableCell& cell, const std::string& text) {
    // The cell is found by address, because sorting or direct edits may have moved it.
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const Cells& cells = rows[i];
        for (std::size_t j = 0; j < cells.size(); ++j) {
            if (cells[j].get() == &cell) {
                edit(static_cast<int>(i), static_cast<int>(j), text);
                return;
            }
        }
    }
}

} // namespace veyra::ui
