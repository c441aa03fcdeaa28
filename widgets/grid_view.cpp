/*
 * Shows a list box's items as tiles. Selection, scrolling, keys and hit tests come from ListBox;
 * only the column count, tile height and tile painting differ.
 */
#include "widgets/grid_view.hpp"

#include "core/canvas.hpp"

#include <algorithm>

namespace veyra::ui {

GridView::GridView(std::vector<std::string> tiles) : ListBox(std::move(tiles)) {
    item_height = 72;
}

ControlKind GridView::kind() const {
    return ControlKind::GridView;
}

const char* GridView::class_name() const {
    return "GridView";
}

// Fewer than one column counts as one, so 0 or a negative value still lays out a single column.
int GridView::columns_count() const {
    return std::max(columns, 1);
}

void GridView::paint_item(PaintContext& context, Rect cell, int index) {
    const Theme& theme = context.theme;
    const bool chosen = index == selected();
    // Tiles are inset 4 px per side, with width and height clamped at zero for tiny cells.
    context.canvas.fill(
        {cell.x + 4, cell.y + 4, std::max(cell.w - 8, 0.0f), std::max(cell.h - 8, 0.0f)},
        chosen ? theme.selection : theme.track, 9);
    centered(context, items[static_cast<std::size_t>(index)], cell,
             chosen ? theme.on_accent : theme.text, 14, 400);
}

} // namespace veyra::ui
