/*
 * Extends Slider with a low and a high value and an active thumb. The pointer, keys and values()
 * all move that thumb through move_active, which stops it at the other thumb. A press picks the
 * thumb with thumb_for, or sets `parting` when it lands on thumbs that meet; the first drag with
 * horizontal travel then picks one. Range changes re-clamp both values, and painting reuses the
 * base track and knob drawing.
 */
#include "widgets/range_slider.hpp"
#include "core/list_keys.hpp"

#include "core/canvas.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace veyra::ui {

// The base starts at 0.25, the same as low_value.
RangeSlider::RangeSlider() : Slider(0.25) {}

ControlKind RangeSlider::kind() const {
    return ControlKind::RangeSlider;
}

const char* RangeSlider::class_name() const {
    return "RangeSlider";
}

void RangeSlider::values(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high))
        throw std::invalid_argument("Range value");
    const double kept_low = std::clamp(low, minimum(), maximum());
    // High is clamped between the kept low and the maximum: values(0.8, 0.3) on 0 .. 1 gives 0.8
    // and 0.8.
    const double kept_high = std::clamp(high, kept_low, maximum());
    if (kept_low == low_value && kept_high == high_value)
        return;
    low_value = kept_low;
    high_value = kept_high;
    changed();
}

void RangeSlider::range(double minimum, double maximum) {
    Slider::range(minimum, maximum);
    // The current pair is passed again so both values are clamped to the new range.
    values(low_value, high_value);
}

void RangeSlider::move_active(double target) {
    // Checked first: min and max would quietly swallow a NaN.
    if (!std::isfinite(target))
        throw std::invalid_argument("Range value");
    if (active == 0)
        values(std::min(high_value, target), high_value);
    else
        values(low_value, std::max(target, low_value));
}

void RangeSlider::drag(Vec2 point) {
    if (parting) {
        // A drag with no horizontal travel waits, so no thumb is picked yet.
        if (point.x == press_x)
            return;
        // Travel to the right takes the high thumb, to the left the low one.
        active = point.x > press_x ? 1 : 0;
        parting = false;
    }
    move_active(pointer_target(point));
}

double RangeSlider::knob_value() const {
    return active == 0 ? low_value : high_value;
}

int RangeSlider::thumb_for(double under) const {
    const double to_low = std::fabs(under - low_value);
    const double to_high = std::fabs(under - high_value);
    // On a tie the thumb that can move towards the pointer.
    const bool tie_beyond_high = to_high == to_low && under > high_value;
    return to_high < to_low || tie_beyond_high ? 1 : 0;
}

bool RangeSlider::meeting_under(Vec2 point) const {
    if (low_value != high_value)
        return false;
    // On the knob means within knob_radius of the shared thumb's x.
    const bool on_knob = std::fabs(point.x - track_x(low_value)) <= knob_radius;
    return on_knob || pointer_value(point) == low_value; // past an end of the track too
}

void RangeSlider::event(Event& event) {
    switch (event.type) {
    case EventType::key:
        key(event);
        return;
    case EventType::press:
        // Thumbs that meet under the press part the way the drag first
        // moves: either could be the one the user means to take.
        press_x = event.pos.x;
        parting = meeting_under(event.pos);
        if (!parting)
            active = thumb_for(pointer_value(event.pos));
        break;
    case EventType::release:
        parting = false;
        break;
    default:
        break;
    }
    Slider::event(event);
}

void RangeSlider::end_drag() {
    Slider::end_drag();
    parting = false;
}

void RangeSlider::key(Event& event) {
    if (event.key == key_space) {
        // Flips between 0 and 1.
        active = 1 - active;
        event.handled = true;
        return;
    }
    // Up and Down are left to the ancestors.
    if (event.key == key_up || event.key == key_down)
        return;
    // Keys step from the active thumb's value.
    const auto target = value_key_target(event.key, knob_value(), minimum(), maximum(), step());
    if (!target)
        return;
    move_active(*target);
    event.handled = true;
}

void RangeSlider::paint(PaintContext& context) {
    paint_track(context);
    const float low_x = track_x(low_value);
    const float high_x = track_x(high_value);
    const float cy = absolute_rect.y + absolute_rect.h / 2;
    // The accent fill spans only the part between the two thumbs.
    context.canvas.fill({low_x, cy - 2, high_x - low_x, 4}, context.theme.accent, 2);
    paint_knob(context, low_x);
    paint_knob(context, high_x);
}

// The thumb that the keys move.
FocusShape RangeSlider::focus_shape(const Theme&) const {
    return knob_shape(track_x(knob_value()));
}

} // namespace veyra::ui
