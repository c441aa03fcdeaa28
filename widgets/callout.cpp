/*
 * Paints a glass card with a thin accent bar on its left, the widget text as a bold title and
 * `body` as a muted line below it, both starting past the bar.
 */
#include "widgets/callout.hpp"

#include "core/canvas.hpp"
#include "widgets/glass_face.hpp"

#include <algorithm>

namespace veyra::ui {

Callout::Callout(std::string title, std::string body)
    : Widget(std::move(title)), body(std::move(body)) {
    bounds.w = 340;
    bounds.h = 84;
    hit_transparent = true;
}

ControlKind Callout::kind() const {
    return ControlKind::Callout;
}

const char* Callout::class_name() const {
    return "Callout";
}

void Callout::paint_card(PaintContext& context) const {
    const Rect r = absolute_rect;
    glass_face(context.canvas, r, context.theme, 12);
    // A callout shorter than its bar insets keeps an empty bar.
    context.canvas.fill({r.x + 12, r.y + 14, 3, std::max(r.h - 28, 0.0f)}, context.theme.accent,
                        1.5f);
}

void Callout::paint(PaintContext& context) {
    const Rect r = absolute_rect;
    const Theme& theme = context.theme;
    Canvas& canvas = context.canvas;
    paint_card(context);
    // Text starts at x + 25, clear of the bar, which ends at x + 15.
    canvas.text(text, {r.x + 25, r.y + 17}, 14, theme.text, 600);
    canvas.text(body, {r.x + 25, r.y + 43}, 12, theme.text_muted, 400);
}

} // namespace veyra::ui
