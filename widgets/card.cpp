/*
 * Paints the panel and then its title and an optional subtitle at the padding corner.
 * `content_top` reserves their height for the content below.
 */
#include "widgets/card.hpp"

#include "core/canvas.hpp"

namespace veyra::ui {

Card::Card(std::string title) : Panel(std::move(title)) {}

ControlKind Card::kind() const {
    return ControlKind::Card;
}

const char* Card::class_name() const {
    return "Card";
}

void Card::paint(PaintContext& context) {
    Panel::paint(context);
    const Vec2 origin{absolute_rect.x + padding, absolute_rect.y + padding};
    context.canvas.text(text, origin, 17, context.theme.text, 600);
    if (!subtitle.empty())
        context.canvas.text(subtitle, {origin.x, origin.y + 28}, 12, context.theme.text_muted, 400);
}

float Card::content_top() const {
    // The title alone takes 30. The subtitle, drawn 28 below the title, raises this to 56.
    return padding + (subtitle.empty() ? 30 : 56);
}

} // namespace veyra::ui
