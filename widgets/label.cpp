/*
 * Label draws one line of text, centred vertically by its font size and coloured by `color`, or by
 * the theme's text colour when that is 0. Badge instead fills a selection-coloured pill and
 * centres its text in it.
 */
#include "widgets/label.hpp"

#include "core/canvas.hpp"

namespace veyra::ui {

Label::Label(std::string text) : Widget(std::move(text)) {
    // Clicks pass through to whatever lies below the label.
    hit_transparent = true;
}

ControlKind Label::kind() const {
    return ControlKind::Label;
}

const char* Label::class_name() const {
    return "Label";
}

void Label::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    const Rect r = absolute_rect;
    const unsigned shade = color != 0 ? color : theme.text;
    // The top is offset by half the spare height: a 28-high box with size 12 puts the text 8 px
    // below its top.
    context.canvas.text(text, {r.x, r.y + (r.h - size) / 2}, size, shade, weight);
}

Badge::Badge(std::string text) : Label(std::move(text)) {
    bounds.w = 46;
    bounds.h = 28;
    size = 12;
}

ControlKind Badge::kind() const {
    return ControlKind::Badge;
}

const char* Badge::class_name() const {
    return "Badge";
}

void Badge::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    // A radius of half the height rounds both ends into a pill.
    context.canvas.fill(absolute_rect, theme.selection, absolute_rect.h / 2);
    centered(context, text, absolute_rect, theme.on_accent, size, 600);
}

} // namespace veyra::ui
