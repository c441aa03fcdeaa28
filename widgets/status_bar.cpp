/*
 * Paints a bar with muted text at both ends over a rounded track fill; the constructor makes it
 * pass the pointer through to what lies beneath.
 */
#include "widgets/status_bar.hpp"

#include "core/canvas.hpp"

#include <algorithm>

namespace veyra::ui {

namespace {

constexpr float text_size = 12;
constexpr int text_weight = 400;
constexpr float inset = 10;

} // namespace

StatusBar::StatusBar(std::string left, std::string right)
    : Widget(std::move(left)), right_text(std::move(right)) {
    bounds.w = 400;
    bounds.h = 32;
    hit_transparent = true;
}

ControlKind StatusBar::kind() const {
    return ControlKind::StatusBar;
}

const char* StatusBar::class_name() const {
    return "StatusBar";
}

void StatusBar::paint(PaintContext& context) {
    Canvas& canvas = context.canvas;
    const unsigned color = context.theme.text_muted;
    // Both texts share one y, 9 px below the bar's top edge.
    const float y = absolute_rect.y + 9;
    canvas.fill(absolute_rect, context.theme.track, 5);
    canvas.text(text, {absolute_rect.x + inset, y}, text_size, color, text_weight);
    const float width = canvas.text_width(right_text, text_size, text_weight);
    // A right text too wide for the bar starts at the left inset.
    const float x = absolute_rect.x + std::max(absolute_rect.w - width - inset, inset);
    canvas.text(right_text, {x, y}, text_size, color, text_weight);
}

} // namespace veyra::ui
