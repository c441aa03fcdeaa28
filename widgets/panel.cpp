/*
 * Lays out a container's visible children in a row, a column or a grid, paints an optional glass
 * face, and lets the user drag the panel by its bounds. layout passes the full width to
 * lay_out_children. That method works out the inner width and the grid cell width once, then hands
 * each visible child in turn to a Flow, which carries the running x, y and grid row height. A
 * press records the pointer and the panel's origin, each move shifts the bounds by the pointer's
 * travel, and release or end_drag stops the drag.
 */
#include "widgets/panel.hpp"

#include "core/canvas.hpp"
#include "widgets/glass_face.hpp"

#include <algorithm>

namespace veyra::ui {

namespace {

// The row and column placement of Panel::layout, over the visible children.
class Flow {
public:
    // The cursor starts at the content's top-left corner; row mode only moves x and column mode
    // only moves y.
    Flow(float left, float top) : x(left), y(top) {}

    void row(Widget& child, float spacing) {
        child.bounds.x = x;
        child.bounds.y = y;
        // Each child keeps its own width and height, and nothing wraps, so children past the
        // panel's width are placed beyond it.
        x += child.bounds.w + spacing;
    }

    void column(Widget& child, float left, float width, float spacing) {
        child.bounds.x = left;
        child.bounds.y = y;
        child.bounds.w = width;
        // Every child is stretched to the inner width but keeps its own height.
        y += child.bounds.h + spacing;
    }

    void grid_cell(Widget& child, int column, int columns, float left, float cell_width,
                   float spacing) {
        // With left 16, spacing 10 and cell width 139, column 1 starts at 1 * (10 + 139) + 16 =
        // 165.
        child.bounds.x = static_cast<float>(column) * (spacing + cell_width) + left;
        child.bounds.y = y;
        child.bounds.w = cell_width;
        // A grid row advances y by its tallest cell, and only once its last column is placed.
        row_height = std::max(row_height, child.bounds.h);
        if (column == columns - 1) {
            y += row_height + spacing;
            row_height = 0;
        }
    }

private:
    float x;
    float y;
    // The tallest cell so far in the grid row being filled.
    float row_height = 0;
};

} // namespace

Panel::Panel(std::string title) : Widget(std::move(title)) {
    bounds = {0, 0, 320, 220};
    clips_children = true;
}

ControlKind Panel::kind() const {
    return ControlKind::Panel;
}

const char* Panel::class_name() const {
    return "Panel";
}

void Panel::event(Event& event) {
    if (!draggable)
        return;
    switch (event.type) {
    case EventType::press:
        dragging = true;
        drag_pointer = event.pos;
        drag_origin = {bounds.x, bounds.y};
        event.handled = true;
        break;
    case EventType::move:
        if (dragging) {
            // The new position is the origin plus the pointer's travel since the press: a press at
            // (100, 50) with origin (20, 30), then the pointer at (110, 45), gives (30, 25).
            bounds.x = event.pos.x + drag_origin.x - drag_pointer.x;
            bounds.y = event.pos.y + drag_origin.y - drag_pointer.y;
            event.handled = true;
        }
        break;
    // Release clears the drag but does not mark the event handled.
    case EventType::release:
        dragging = false;
        break;
    default:
        break;
    }
}

void Panel::layout(Scene&) {
    lay_out_children(bounds.w);
}

void Panel::lay_out_children(float width) {
    if (layout_mode == LayoutMode::none)
        return;
    // Clamped at zero, so padding wider than the panel gives zero-width columns instead of
    // negative ones.
    const float inner_width = std::max(width - 2 * padding, 0.0f);
    const int grid_columns = columns >= 2 ? columns : 1;
    // Width 320, padding 16, spacing 10 and 2 columns give an inner width of 288 and cells of (288
    // - 10) / 2 = 139.
    const float cell_width = std::max(
        (inner_width - spacing * static_cast<float>(grid_columns - 1)) / grid_columns, 0.0f);
    Flow flow(padding, content_top());
    // Counts only visible children, so a hidden child leaves no hole in the grid.
    int placed = 0;
    for (const auto& child : children) {
        if (!child->visible)
            continue;
        switch (layout_mode) {
        case LayoutMode::row:
            flow.row(*child, spacing);
            break;
        case LayoutMode::column:
            flow.column(*child, padding, inner_width, spacing);
            break;
        case LayoutMode::grid:
            flow.grid_cell(*child, placed % grid_columns, grid_columns, padding, cell_width,
                           spacing);
            break;
        case LayoutMode::none:
            break;
        }
        ++placed;
    }
}

void Panel::paint(PaintContext& context) {
    if (glass)
        glass_face(context.canvas, absolute_rect, context.theme, context.theme.panel_radius);
}

// Children are clipped to the same corner radius the glass face is painted with, and to square
// corners without glass.
float Panel::clip_radius(const Theme& theme) const {
    return glass ? theme.panel_radius : 0;
}

void Panel::end_drag() {
    Widget::end_drag();
    dragging = false;
}

// Content starts one padding below the top here; a subclass may override this to start it lower.
float Panel::content_top() const {
    return padding;
}

} // namespace veyra::ui
