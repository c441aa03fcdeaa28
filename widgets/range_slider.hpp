#pragma once

#include "widgets/slider.hpp"

namespace veyra::ui {

// A slider with a low and a high thumb that never cross. A press takes the
// nearer thumb (on a tie, the one that can move towards the pointer), by its
// knob where the knob lies under the pointer; on the knob of thumbs that
// meet, the drag's first move picks: towards the maximum the high thumb,
// towards the minimum the low one. Space switches the thumb the keys move.
class RangeSlider : public Slider {
public:
    RangeSlider();

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    FocusShape focus_shape(const Theme& theme) const override;
    void drag(Vec2 point) override;
    void end_drag() override;

    double low() const { return low_value; }
    double high() const { return high_value; }
    int active_thumb() const { return active; } // 0 low, 1 high

    // Low is kept in the range, high between low and the maximum.
    void values(double low, double high);
    // Sets the range, then keeps both thumbs inside it.
    void range(double minimum, double maximum);

protected:
    double knob_value() const override;

private:
    // Moves the active thumb towards `target`, stopping at the other thumb.
    void move_active(double target);
    void key(Event& event);
    // The thumb a press at the value `under` takes.
    int thumb_for(double under) const;
    // Whether a press at `point` falls on thumbs that meet.
    bool meeting_under(Vec2 point) const;

    double low_value = 0.25;
    double high_value = 0.75;
    int active = 0;
    bool parting = false; // pressed on meeting thumbs, no thumb picked yet
    float press_x = 0;
};

} // namespace veyra::ui
