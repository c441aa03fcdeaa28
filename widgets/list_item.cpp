/*
 * Paints a toggle button as a list row: the selected state fills the surface, and the caption uses
 * the accent's text colour while selected.
 */
#include "widgets/list_item.hpp"

#include "core/canvas.hpp"

namespace veyra::ui {

ListItem::ListItem(std::string text) : ToggleButton(std::move(text)) {}

ControlKind ListItem::kind() const {
    return ControlKind::ListItem;
}

const char* ListItem::class_name() const {
    return "ListItem";
}

void ListItem::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    const Rect r = absolute_rect;
    surface(context, selected(), -1);
    // The 14-pixel caption sits 12 in from the left, centred vertically in the row.
    context.canvas.text(text, {r.x + 12, r.y + (r.h - 14) / 2}, 14,
                        selected() ? theme.on_accent : theme.text, 400);
}

} // namespace veyra::ui
