#pragma once

#include "widgets/slider.hpp"

namespace veyra::ui {

// A slider with a proportional thumb, horizontal or vertical. Pressing the
// track away from the thumb centres the thumb on the pointer; pressing the
// thumb takes it where it was pressed.
class ScrollBar : public Slider {
public:
    bool vertical;
    float page = 0.3f; // thumb length as a fraction of the track

    explicit ScrollBar(bool vertical = false);

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    FocusShape focus_shape(const Theme& theme) const override;
    void drag(Vec2 point) override;

    Rect thumb() const;

protected:
    bool on_knob(Vec2 point) const override;
    float along(Vec2 point) const override;

private:
    float extent() const;
    float thumb_start(Rect thumb) const; // the thumb's leading edge along the axis

    float grab_offset = 0; // from the thumb's leading edge to the pointer
};

} // namespace veyra::ui
