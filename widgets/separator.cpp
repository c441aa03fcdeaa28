/*
 * Draws a rule that fills its bounds in the theme's separator colour. It is 1 px thick across its
 * axis and marked hit_transparent.
 */
#include "widgets/separator.hpp"

#include "core/canvas.hpp"

namespace veyra::ui {

Separator::Separator(bool vertical) : vertical(vertical) {
    bounds.w = vertical ? 1 : 300;
    bounds.h = vertical ? 100 : 1;
    hit_transparent = true;
}

ControlKind Separator::kind() const {
    return ControlKind::Separator;
}

const char* Separator::class_name() const {
    return "Separator";
}

void Separator::paint(PaintContext& context) {
    context.canvas.fill(absolute_rect, context.theme.separator, 0);
}

} // namespace veyra::ui
