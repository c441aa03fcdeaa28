/*
 * Splits its first two children along one axis at a ratio, with an 8-px gap for the divider
 * between them. layout sizes the panes from split_ratio. hit claims points near the divider line
 * before the children see them, so a press there reaches event and starts a drag. Each move then
 * sets the ratio from the pointer's offset until a release or end_drag stops the drag.
 */
#include "widgets/split_pane.hpp"

#include "core/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace veyra::ui {

namespace {

constexpr float divider_width = 8;
constexpr float grab_distance = 6; // how near the divider line a point hits the pane

} // namespace

SplitPane::SplitPane() {
    bounds = {0, 0, 400, 200};
    glass = false;
    padding = 0;
}

ControlKind SplitPane::kind() const {
    return ControlKind::SplitPane;
}

const char* SplitPane::class_name() const {
    return "SplitPane";
}

void SplitPane::ratio(float value) {
    // NaN and infinities become 0, and 1.3 becomes 1; an unchanged value returns early, so
    // changed() fires only on a real move.
    const float clamped = std::isfinite(value) ? std::clamp(value, 0.0f, 1.0f) : 0.0f;
    if (clamped == split_ratio)
        return;
    split_ratio = clamped;
    changed();
}

void SplitPane::layout(Scene&) {
    // With fewer than two children nothing is laid out, and children past the second keep their
    // bounds.
    if (children.size() < 2)
        return;
    const float size = stacked ? bounds.h : bounds.w;
    // Width 400 at ratio 0.5 gives a first pane of 196, the gap at 196..204 and a second pane of
    // 196. The max calls keep both sizes at 0 or more at the ends of the range.
    const float first = std::max(split_ratio * size - divider_width / 2, 0.0f);
    const float second = std::max(size - first - divider_width, 0.0f);
    Widget& lead = *children[0];
    Widget& trail = *children[1];
    if (stacked) {
        lead.bounds = {0, 0, bounds.w, first};
        trail.bounds = {0, first + divider_width, bounds.w, second};
    } else {
        lead.bounds = {0, 0, first, bounds.h};
        trail.bounds = {first + divider_width, 0, second, bounds.h};
    }
}

std::shared_ptr<Widget> SplitPane::hit(Vec2 point) {
    if (!enabled || !visible || !visible_rect.contains(point))
        return nullptr;
    // This is checked before the children, so the divider wins over a pane that reaches under it.
    if (on_divider(point))
        return shared_from_this();
    return Widget::hit(point);
}

void SplitPane::event(Event& event) {
    switch (event.type) {
    case EventType::press:
        // Presses that the panes leave unhandled bubble here too: only the
        // divider starts a drag, or the next move would jump it to the pointer.
        if (on_divider(event.pos)) {
            divider_dragging = true;
            event.handled = true;
        }
        break;
    case EventType::move:
        if (divider_dragging) {
            // A zero extent would divide by zero, so the ratio stays where it is.
            if (extent() > 0)
                ratio(pointer_offset(event.pos) / extent());
            event.handled = true;
        }
        break;
    case EventType::release:
        // Every release ends the drag and is consumed, including one that did not start on the
        // divider.
        divider_dragging = false;
        event.handled = true;
        break;
    default:
        break;
    }
}

void SplitPane::end_drag() {
    // The press ended without a release (focus loss): stop where the divider
    // is, without moving it or reporting anything.
    Panel::end_drag();
    divider_dragging = false;
}

void SplitPane::paint_overlay(PaintContext& context) {
    const Rect& r = absolute_rect;
    // The divider is centred on the ratio line in absolute coordinates, the same line that
    // on_divider measures against.
    const Rect divider =
        stacked ? Rect{r.x, r.y + r.h * split_ratio - divider_width / 2, r.w, divider_width}
                : Rect{r.x + r.w * split_ratio - divider_width / 2, r.y, divider_width, r.h};
    const unsigned color =
        hovered || divider_dragging ? context.theme.selection : context.theme.separator;
    context.canvas.fill(divider, color, 4);
}

float SplitPane::extent() const {
    return stacked ? absolute_rect.h : absolute_rect.w;
}

bool SplitPane::on_divider(Vec2 point) const {
    // A point counts when its offset is under 6 px from the ratio line. For width 400 at 0.5, that
    // is offsets between 194 and 206, exclusive.
    return std::abs(pointer_offset(point) - split_ratio * extent()) < grab_distance;
}

float SplitPane::pointer_offset(Vec2 point) const {
    return stacked ? point.y - absolute_rect.y : point.x - absolute_rect.x;
}

} // namespace veyra::ui
