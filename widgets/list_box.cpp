/*
 * A scrolling list with one selected index, -1 for none, and a pixel scroll offset from the top of
 * the content. Presses, grid keys and `select` all change the selection through `select`, which
 * clamps the index, scrolls it into view and notifies. `list_changed` keeps the selection on its
 * item when the list itself changes. Painting clips to the padded interior and draws only the rows
 * the offset exposes. Subclasses reshape the grid through `columns_count`, `cell_height` and
 * `paint_item`, and `clamped_scroll` keeps every offset between 0 and the content's overflow.
 */
#include "widgets/list_box.hpp"
#include "core/key_codes.hpp"
#include "core/list_keys.hpp"

#include "core/canvas.hpp"
#include "widgets/glass_face.hpp"

#include <algorithm>
#include <cmath>

namespace veyra::ui {

ListBox::ListBox(std::vector<std::string> list_items)
    : items(*this, std::move(list_items)), selected_index(items.empty() ? -1 : 0) {
    focusable = true;
    bounds.w = 260;
    bounds.h = 180;
}

ControlKind ListBox::kind() const {
    return ControlKind::ListBox;
}

const char* ListBox::class_name() const {
    return "ListBox";
}

int ListBox::columns_count() const {
    return 1;
}

float ListBox::cell_height() const {
    return item_height;
}

void ListBox::select(int index) {
    const int count = static_cast<int>(items.size());
    int target = index;
    // Out-of-range indexes are clamped: with 5 items, 9 selects 4 and -3 selects none.
    if (count == 0 || index < -1)
        target = -1;
    else if (index >= count)
        target = count - 1;
    // Reselecting the same index still scrolls it into view, but calls neither `changed` nor
    // `on_select`.
    if (target == selected_index) {
        ensure_visible();
        return;
    }
    selected_index = target;
    ensure_visible();
    changed();
    if (on_select)
        on_select(target);
}

// A selection refers to an item that exists: it moves with its item and is
// cleared, once, when the item is removed or replaced.
void ListBox::list_changed(const ListChange& change) {
    const int kept = followed_index(selected_index, change);
    // Only a selection that moved or was cleared notifies.
    if (kept == selected_index)
        return;
    selected_index = kept;
    changed();
    if (on_select)
        on_select(kept);
}

std::string ListBox::selected_item() const {
    if (selected_index < 0 || selected_index >= static_cast<int>(items.size()))
        return {};
    return items[static_cast<std::size_t>(selected_index)];
}

void ListBox::scroll(float offset) {
    scroll_offset = clamped_scroll(offset);
}

void ListBox::ensure_visible() {
    if (selected_index == -1)
        return;
    const float height = cell_height();
    // The cell's top is its row times the cell height: index 7 in 3 columns of 72 px is row 2, top
    // 144.
    const float top = static_cast<float>(selected_index / column_count()) * height;
    if (scroll_offset > top)
        scroll_offset = clamped_scroll(top);
    const float view = bounds.h - 2 * padding;
    // The offset goes up to bring the top into view and down to bring the bottom edge into view,
    // each clamped.
    if (top + height > scroll_offset + view)
        scroll_offset = clamped_scroll(top + height - view);
}

void ListBox::event(Event& event) {
    switch (event.type) {
    case EventType::press: {
        // A press below the last item selects nothing but is still consumed.
        const int index = index_at(event.pos);
        if (index >= 0) {
            select(index);
            // A double press selects first, then activates the same item.
            if (event.clicks >= 2 && on_item_activate)
                on_item_activate(index);
        }
        event.handled = true;
        break;
    }
    case EventType::key:
        if (event.key == key_enter) {
            // Enter is consumed even when nothing is selected.
            if (selected_index != -1 && on_item_activate)
                on_item_activate(selected_index);
            event.handled = true;
        } else if (const auto target =
                       grid_key_cell(event.key, selected_index, static_cast<int>(items.size()),
                                     column_count(), page_rows())) {
            select(*target);
            event.handled = true;
        }
        break;
    case EventType::wheel: {
        // One notch moves two cells; positive notches scroll towards the top.
        // A wheel that moves nothing is left to the enclosing pane.
        const float next = clamped_scroll(scroll_offset - 2 * cell_height() * event.wheel);
        // With 72 px cells, one notch of +1 lowers the offset by 144 unless clamped at 0.
        event.handled = next != scroll_offset;
        scroll_offset = next;
        break;
    }
    default:
        break;
    }
}

FocusShape ListBox::focus_shape(const Theme& theme) const {
    return {absolute_rect, theme.panel_radius};
}

void ListBox::paint(PaintContext& context) {
    Canvas& canvas = context.canvas;
    const Theme& theme = context.theme;
    // Clamped again because the items or the height may have changed since the last scroll.
    scroll_offset = clamped_scroll(scroll_offset);
    if (glass)
        glass_face(canvas, absolute_rect, theme, theme.panel_radius);

    const Rect inner{absolute_rect.x + padding, absolute_rect.y + padding,
                     std::max(absolute_rect.w - 2 * padding, 0.0f),
                     std::max(absolute_rect.h - 2 * padding, 0.0f)};
    canvas.push_clip(inner, 6);
    const int columns = column_count();
    const float pitch = row_pitch();
    const float cell_width = inner.w / static_cast<float>(columns);
    const double count = static_cast<double>(items.size());
    // The row range is computed in double and capped at the item count, so a large offset cannot
    // overflow an int. The two extra rows cover the partly visible rows at the top and bottom: 160
    // px over a 36 px pitch draws 4 + 2 rows.
    const double first_row = std::max(std::trunc(scroll_offset / pitch), 0.0f);
    const double rows_shown = std::trunc(inner.h / pitch) + 2;
    const int first = static_cast<int>(std::min(first_row * columns, count));
    const int last = static_cast<int>(std::min(first + rows_shown * columns, count));
    for (int i = first; i < last; ++i) {
        // Cells are placed by grid position, minus the scroll offset, and the clip hides the parts
        // outside the interior.
        const Rect cell{inner.x + static_cast<float>(i % columns) * cell_width,
                        inner.y + static_cast<float>(i / columns) * pitch - scroll_offset,
                        cell_width, pitch};
        paint_item(context, cell, i);
    }
    canvas.pop_clip();
}

void ListBox::paint_item(PaintContext& context, Rect cell, int index) {
    const Theme& theme = context.theme;
    unsigned color = theme.text;
    if (index == selected_index) {
        context.canvas.fill(
            {cell.x + 2, cell.y + 2, std::max(cell.w - 4, 0.0f), std::max(cell.h - 4, 0.0f)},
            theme.selection, 7);
        color = theme.on_accent;
    }
    // The text is centred vertically for its 14 px size, 10 px in from the cell's left.
    context.canvas.text(items[static_cast<std::size_t>(index)],
                        {cell.x + 10, cell.y + (cell.h - 14) / 2}, 14, color, 400);
}

int ListBox::column_count() const {
    // Guards against a subclass returning fewer than one column, since several divisions use this
    // count.
    return std::max(columns_count(), 1);
}

float ListBox::row_pitch() const {
    // Rows are at least one pixel apart, so no height divides by zero.
    const float height = cell_height();
    return height >= 1 ? height : 1;
}

float ListBox::clamped_scroll(float offset) const {
    // A non-finite offset resets to the top.
    if (!std::isfinite(offset))
        return 0;
    const auto columns = static_cast<std::size_t>(column_count());
    const auto rows = static_cast<float>((items.size() + columns - 1) / columns);
    // Content height minus the box: with 10 single-column 36 px rows, padding 8 and a height of
    // 180, the box can scroll 360 + 16 − 180 = 196.
    const float overflow = row_pitch() * rows + 2 * padding - bounds.h;
    return std::clamp(offset, 0.0f, overflow > 0 ? overflow : 0.0f);
}

int ListBox::index_at(Vec2 point) const {
    const int columns = column_count();
    const float inner_width = std::max(absolute_rect.w - 2 * padding, 0.0f);
    const float cell_width = inner_width / static_cast<float>(columns);
    // Points left or right of the interior map to the first or last column, and the cell width is
    // held at 1 or more before dividing.
    const double column =
        std::clamp(std::trunc(static_cast<double>(point.x - absolute_rect.x - padding) /
                              std::max(cell_width, 1.0f)),
                   0.0, static_cast<double>(columns - 1));
    const double row = std::trunc(
        static_cast<double>(point.y - absolute_rect.y - padding + scroll_offset) / row_pitch());
    const double index = row * columns + column;
    // Rows above the interior or past the last item give -1. The negated test also rejects NaN.
    if (!(index >= 0 && index < static_cast<double>(items.size())))
        return -1;
    return static_cast<int>(index);
}

// A page is as many whole rows as fit in the box's height.
int ListBox::page_rows() const {
    const float rows = std::trunc(bounds.h / row_pitch());
    // Capped before the int conversion, and never less than one row even in a box shorter than a
    // row.
    return rows >= 1 ? static_cast<int>(std::min(rows, 1e6f)) : 1;
}

} // namespace veyra::ui
