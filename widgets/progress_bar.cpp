/*
 * Keeps a progress fraction, checked and clamped to 0 .. 1. It paints that fraction as a filled
 * bar, or as an arc in the ring subclass, with a whole-percent label. The ring reads the fraction
 * through value() and draws it over a full track circle.
 */
#include "widgets/progress_bar.hpp"

#include "core/canvas.hpp"
#include "core/percent.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <string>

namespace veyra::ui {

namespace {

// NaN and infinities throw; finite values are clamped, so -0.2 gives 0 and 1.5 gives 1.
double checked_progress(double value) {
    if (!std::isfinite(value))
        throw std::invalid_argument("Progress value");
    return std::clamp(value, 0.0, 1.0);
}

std::string percent(long whole) {
    return std::to_string(whole) + "%";
}

} // namespace

ProgressBar::ProgressBar(double value) : current(checked_progress(value)) {
    bounds.h = 24;
    hit_transparent = true;
}

ControlKind ProgressBar::kind() const {
    return ControlKind::ProgressBar;
}

const char* ProgressBar::class_name() const {
    return "ProgressBar";
}

void ProgressBar::value(double value) {
    const double kept = checked_progress(value);
    // An unchanged value returns early, so changed() fires only on a real move.
    if (kept == current)
        return;
    current = kept;
    changed();
}

void ProgressBar::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    const Rect r = absolute_rect;
    // The fill is proportional: 0.65 on a bar 200 wide fills 130.
    const float bar = static_cast<float>(current) * r.w;
    context.canvas.fill(r, theme.track, r.h / 2);
    context.canvas.fill({r.x, r.y, bar, r.h}, theme.selection, r.h / 2);
    if (show_percentage)
        centered(context, percent(std::lround(current * 100)), r, theme.text, 12, 400);
}

RingProgress::RingProgress() {
    bounds.w = 84;
    bounds.h = 84;
}

ControlKind RingProgress::kind() const {
    return ControlKind::RingProgress;
}

const char* RingProgress::class_name() const {
    return "RingProgress";
}

void RingProgress::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    const Rect r = absolute_rect;
    // The whole track ring goes first, then the accent arc for the fraction is drawn over it.
    context.canvas.ring(r, theme.track, 5, 1, 0);
    // The ring command counts its start from the top already.
    context.canvas.ring(r, theme.accent, 5, static_cast<float>(value()), 0);
    // The ring truncates where the bar rounds: 0.655 reads 65% here.
    centered(context, percent(whole_percent(value())), r, theme.text, 14, 600);
}

} // namespace veyra::ui
