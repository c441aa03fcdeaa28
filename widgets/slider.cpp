/*
 * Holds a value that stays within [lowest, highest]. Every entry point checks it is finite, then
 * store() clamps it and calls changed() only when it moves. A press runs take(), which either
 * grabs the knob or jumps the value; moves call drag(), and a release ends both. Keys go through
 * value_key_target with the step. Painting maps values onto a track inset 9 px at each end.
 */
#include "widgets/slider.hpp"
#include "core/list_keys.hpp"

#include "core/canvas.hpp"
#include "core/focus_mark.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace veyra::ui {

namespace {

double checked(double value) {
    if (!std::isfinite(value))
        throw std::invalid_argument("Non-finite value");
    return value;
}

} // namespace

Slider::Slider(double value) {
    focusable = true;
    // No range has been set yet, so the default 0..1 applies.
    current = std::clamp(checked(value), 0.0, 1.0);
}

ControlKind Slider::kind() const {
    return ControlKind::Slider;
}

const char* Slider::class_name() const {
    return "Slider";
}

void Slider::value(double value) {
    store(checked(value));
}

void Slider::range(double minimum, double maximum) {
    if (!std::isfinite(minimum) || !std::isfinite(maximum) || !(minimum < maximum))
        throw std::invalid_argument("Slider range");
    lowest = minimum;
    highest = maximum;
    // Storing again pulls the value into the new range. For example, 0.5 under range(2, 10)
    // becomes 2.
    store(current);
}

void Slider::step(double step) {
    if (!std::isfinite(step) || !(step > 0))
        throw std::invalid_argument("Slider step");
    // snapped() divides by this, so it must be positive.
    increment = step;
}

void Slider::store(double value) {
    const double kept = std::clamp(value, lowest, highest);
    // Moving to the value already held raises no changed().
    if (kept == current)
        return;
    current = kept;
    changed();
}

float Slider::fraction(double value) const {
    return static_cast<float>((value - lowest) / (highest - lowest));
}

double Slider::pointer_value(Vec2 point) const {
    const Rect r = absolute_rect;
    // The floor of 1 keeps a very narrow slider from dividing by zero. For example, a 118 px
    // slider has a 100 px track, so a pointer 59 px in gives t = 0.5.
    float t = (point.x - r.x - track_inset) / std::max(r.w - 2 * track_inset, 1.0f);
    t = std::isfinite(t) ? std::clamp(t, 0.0f, 1.0f) : 0.0f;
    return lowest + (highest - lowest) * static_cast<double>(t);
}

double Slider::snapped(double raw) const {
    // For example, with lowest 0 and increment 0.05, raw 0.37 gives round(7.4) = 7, about 0.35.
    return lowest + std::round((raw - lowest) / increment) * increment;
}

bool Slider::on_knob(Vec2 point) const {
    const float centre = track_x(knob_value());
    // A half-open band 16 px wide, centred on the knob.
    return point.x >= centre - knob_radius && point.x < centre + knob_radius;
}

double Slider::knob_value() const {
    return current;
}

float Slider::along(Vec2 point) const {
    return point.x;
}

std::optional<double> Slider::held_value(Vec2 point) const {
    // Equality is exact, so any movement along the axis ends the hold.
    if (knob_taken && along(point) == press_along)
        return taken_value;
    return std::nullopt;
}

double Slider::pointer_target(Vec2 point) const {
    if (const auto held = held_value(point))
        return *held; // even off the step grid
    // Subtracting the grab keeps the knob at the same offset under the pointer as when it was
    // taken.
    return snapped(pointer_value({point.x - knob_grab, point.y}));
}

void Slider::take(Vec2 point) {
    knob_taken = on_knob(point);
    knob_grab = 0;
    if (!knob_taken) {
        // drag is virtual, so a subclass's mapping decides the jump.
        drag(point);
        return;
    }
    press_along = along(point);
    taken_value = knob_value();
    // For example, a press at x 105 on a knob centred at 100 gives a grab of 5.
    knob_grab = point.x - track_x(taken_value);
}

void Slider::drag(Vec2 point) {
    store(checked(pointer_target(point)));
}

void Slider::end_drag() {
    drag_active = false;
    knob_taken = false;
}

void Slider::event(Event& event) {
    switch (event.type) {
    case EventType::press:
        drag_active = true;
        take(event.pos);
        event.handled = true;
        break;
    case EventType::move:
        if (drag_active) {
            drag(event.pos);
            event.handled = true;
        }
        break;
    case EventType::release:
        // A release ends the drag even without a preceding press.
        end_drag();
        event.handled = true;
        break;
    case EventType::key:
        key(event);
        break;
    default:
        break;
    }
}

void Slider::key(Event& event) {
    const auto target = value_key_target(event.key, current, lowest, highest, increment);
    // An empty target leaves the event unhandled.
    if (!target)
        return;
    store(checked(*target));
    event.handled = true;
}

float Slider::overhang() {
    // With track_inset 9 and radius 8, this is the mark's reach minus 1, never below 0.
    return std::max(knob_radius + focus_mark_reach() - track_inset, 0.0f);
}

float Slider::track_length() const {
    return std::max(absolute_rect.w - 2 * track_inset, 0.0f);
}

float Slider::track_x(double value) const {
    return absolute_rect.x + track_inset + fraction(value) * track_length();
}

void Slider::paint(PaintContext& context) {
    paint_track(context);
    const float start = absolute_rect.x + track_inset;
    // The accent fill runs from the track start to the knob centre.
    const float filled = fraction(current) * track_length();
    const float cy = absolute_rect.y + absolute_rect.h / 2;
    context.canvas.fill({start, cy - 2, filled, 4}, context.theme.accent, 2);
    paint_knob(context, start + filled);
}

FocusShape Slider::focus_shape(const Theme&) const {
    return knob_shape(track_x(current));
}

void Slider::paint_track(PaintContext& context) const {
    const Rect r = absolute_rect;
    context.canvas.fill({r.x + track_inset, r.y + r.h / 2 - 2, track_length(), 4},
                        context.theme.track, 2);
}

void Slider::paint_knob(PaintContext& context, float x) const {
    const FocusShape knob = knob_shape(x);
    context.canvas.fill(knob.rect, context.theme.text, knob.radius);
}

FocusShape Slider::knob_shape(float x) const {
    const float cy = absolute_rect.y + absolute_rect.h / 2;
    // A square of side 16 with corner radius 8 draws as a circle.
    return {{x - knob_radius, cy - knob_radius, 2 * knob_radius, 2 * knob_radius}, knob_radius};
}

} // namespace veyra::ui
