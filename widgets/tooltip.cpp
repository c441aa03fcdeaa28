/*
 * A fixed-size glass label with centred text; being hit-transparent, hit() never returns it, so
 * the pointer passes through to whatever lies below.
 */
#include "widgets/tooltip.hpp"

#include "core/canvas.hpp"
#include "widgets/glass_face.hpp"

namespace veyra::ui {

Tooltip::Tooltip(std::string text) : Widget(std::move(text)) {
    bounds.w = 260;
    bounds.h = 34;
    hit_transparent = true;
}

ControlKind Tooltip::kind() const {
    return ControlKind::Tooltip;
}

const char* Tooltip::class_name() const {
    return "Tooltip";
}

void Tooltip::paint(PaintContext& context) {
    glass_face(context.canvas, absolute_rect, context.theme, 8);
    centered(context, text, absolute_rect, context.theme.text, 12, 400);
}

} // namespace veyra::ui
