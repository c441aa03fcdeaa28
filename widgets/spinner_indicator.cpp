/*
 * Draws a busy indicator: a full ring in the track colour, then an accent arc over it whose start
 * follows the scene time, so the arc turns as frames repaint.
 */
#include "widgets/spinner_indicator.hpp"

#include "core/canvas.hpp"

#include <cmath>

namespace veyra::ui {

SpinnerIndicator::SpinnerIndicator() {
    bounds.w = 36;
    bounds.h = 36;
    hit_transparent = true;
}

ControlKind SpinnerIndicator::kind() const {
    return ControlKind::SpinnerIndicator;
}

const char* SpinnerIndicator::class_name() const {
    return "SpinnerIndicator";
}

void SpinnerIndicator::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    // fmod keeps the start within one turn: at speed 1 and time 2.25 s it is 0.25.
    const auto start = static_cast<float>(std::fmod(speed * context.time, 1.0));
    context.canvas.ring(absolute_rect, theme.track, 3, 1, 0);
    context.canvas.ring(absolute_rect, theme.accent, 3, 0.28f, start);
}

} // namespace veyra::ui
