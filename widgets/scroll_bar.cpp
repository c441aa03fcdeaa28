/*
 * Turns the slider into a proportional scroll thumb on either axis. thumb() sizes the thumb as
 * `page` of the track, no shorter than 18 px and no longer than the track, and places it by the
 * value's fraction. On a press, event() records grab_offset before Slider::event, which calls
 * take() and then this drag() override. drag() maps the thumb's leading edge across the free
 * travel onto the range.
 */
#include "widgets/scroll_bar.hpp"

#include "core/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace veyra::ui {

namespace {

constexpr float minimum_thumb = 18;

} // namespace

ScrollBar::ScrollBar(bool vertical) : vertical(vertical) {
    // Drags here store unsnapped values, so this step matters for the keyboard moves made through
    // Slider::key.
    step(0.05);
    bounds.w = vertical ? 18 : 260;
    bounds.h = vertical ? 180 : 18;
}

ControlKind ScrollBar::kind() const {
    return ControlKind::ScrollBar;
}

const char* ScrollBar::class_name() const {
    return "ScrollBar";
}

float ScrollBar::extent() const {
    return vertical ? absolute_rect.h : absolute_rect.w;
}

float ScrollBar::along(Vec2 point) const {
    return vertical ? point.y : point.x;
}

float ScrollBar::thumb_start(Rect thumb) const {
    return vertical ? thumb.y : thumb.x;
}

Rect ScrollBar::thumb() const {
    const Rect r = absolute_rect;
    const float whole = extent();
    // A non-finite page falls back to the smallest share. For example, page 0.3 on a 180 px track
    // gives 54 px.
    const float share = std::isfinite(page) ? std::clamp(page, 0.01f, 1.0f) : 0.01f;
    // On a 40 px track, 0.3 gives 12 px, which is raised to 18. On a 10 px track, the thumb is
    // capped at 10 px.
    const float length = std::min(std::max(share * whole, minimum_thumb), whole);
    // The thumb slides over the extent minus its length. With h 180, length 54 and f 0.5, its top
    // sits 63 px down.
    const float f = fraction(value());
    if (vertical)
        return {r.x + 3, r.y + (r.h - length) * f, std::max(r.w - 6, 0.0f), length};
    return {r.x + (r.w - length) * f, r.y + 3, length, std::max(r.h - 6, 0.0f)};
}

void ScrollBar::event(Event& event) {
    if (event.type == EventType::press) {
        const Rect grip = thumb();
        const float length = vertical ? grip.h : grip.w;
        // This must run before Slider::event, which drags at once on a track press. A press off
        // the thumb grabs its middle, so the thumb centres on the pointer.
        grab_offset = grip.contains(event.pos) ? along(event.pos) - thumb_start(grip) : length / 2;
    }
    Slider::event(event);
}

bool ScrollBar::on_knob(Vec2 point) const {
    return thumb().contains(point);
}

void ScrollBar::drag(Vec2 point) {
    // While the pointer has not moved along the axis since a thumb press, the value taken at the
    // press stays.
    if (const auto held = held_value(point)) {
        store(*held);
        return;
    }
    const Rect grip = thumb();
    const float travel = extent() - (vertical ? grip.h : grip.w);
    // A thumb that fills the track has no travel, and dividing by it would fail.
    if (travel <= 0)
        return;
    const float origin = vertical ? absolute_rect.y : absolute_rect.x;
    // For example, with origin 0, pointer 100, grab 27 and travel 126, s is 73/126, about 0.58.
    float s = (along(point) - origin - grab_offset) / travel;
    s = std::isfinite(s) ? std::clamp(s, 0.0f, 1.0f) : 0.0f;
    const double next = minimum() + static_cast<double>(s) * (maximum() - minimum());
    if (!std::isfinite(next))
        throw std::invalid_argument("Non-finite value");
    store(next);
}

void ScrollBar::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    context.canvas.fill(absolute_rect, theme.track, 9);
    context.canvas.fill(thumb(), theme.selection, 8);
}

FocusShape ScrollBar::focus_shape(const Theme&) const {
    return {absolute_rect, 9};
}

} // namespace veyra::ui
