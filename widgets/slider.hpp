#pragma once

#include "widgets/widget.hpp"

#include <optional>

namespace veyra::ui {

// A horizontal value slider: a press on the track sets the value on a grid of
// `step` from the minimum, a press on the knob takes the knob where it was
// pressed (the value holds until the pointer moves), and a drag moves it; the
// arrow keys move it by one step, PageUp and PageDown by a tenth of the range,
// Home and End go to the ends. Every value it is given is checked and kept in
// its range.
class Slider : public Widget {
public:
    explicit Slider(double value = 0);

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    FocusShape focus_shape(const Theme& theme) const override;
    void end_drag() override;
    // Sets the value from a pointer position; after a press on the knob the
    // knob keeps the place where it was taken.
    virtual void drag(Vec2 point);

    double value() const { return current; }
    void value(double value);
    void range(double minimum, double maximum);
    void step(double step);
    double minimum() const { return lowest; }
    double maximum() const { return highest; }
    double step() const { return increment; }
    bool dragging() const { return drag_active; }
    // How far the knob and its focus mark reach out of the slider's bounds at either end.
    static float overhang();

protected:
    // The track starts and ends this far inside the slider, so the knob stays whole.
    static constexpr float track_inset = 9;
    static constexpr float knob_radius = 8;

    // Where `value` lies between the minimum and the maximum, 0 .. 1.
    float fraction(double value) const;
    float track_length() const;
    // The canvas x of `value` on the track.
    float track_x(double value) const;
    // The unsnapped value under the pointer along the track.
    double pointer_value(Vec2 point) const;
    // `raw` moved to the nearest point of the step grid that starts at the minimum.
    double snapped(double raw) const;
    // Clamps a checked value into the range and stores it, with `changed()` when it moved.
    void store(double value);
    // The empty track, centred vertically.
    void paint_track(PaintContext& context) const;
    void paint_knob(PaintContext& context, float x) const;
    // The knob at the canvas x `x`, where the focus mark goes.
    FocusShape knob_shape(float x) const;

    // Whether a press at `point` lands on the knob that the drag moves.
    virtual bool on_knob(Vec2 point) const;
    // The value of the knob that the drag moves.
    virtual double knob_value() const;
    // The pointer's coordinate along the track.
    virtual float along(Vec2 point) const;
    // After a press on the knob, while the pointer stays where it pressed:
    // the knob's value at the press. None otherwise.
    std::optional<double> held_value(Vec2 point) const;
    // The snapped value a drag to `point` asks for, the grab of the knob included.
    double pointer_target(Vec2 point) const;

private:
    void key(Event& event);
    // A press takes the knob where it lies under the pointer, else the value jumps there.
    void take(Vec2 point);

    double current = 0;
    double lowest = 0;
    double highest = 1;
    double increment = 0.01;
    bool drag_active = false;
    bool knob_taken = false;  // the press fell on the knob
    float press_along = 0;    // where along the track it fell
    double taken_value = 0;   // the knob's value then
    float knob_grab = 0;      // from the knob's centre to the press, in x
};

} // namespace veyra::ui
