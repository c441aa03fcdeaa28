#pragma once

#include "widgets/number_field.hpp"

namespace veyra::ui {

// A number field between a minus and a plus button; the text shows its caret
// once it is typed into or pressed between the buttons.
class Spinner : public NumberField {
public:
    bool show_surface = false; // paint the standard control face first
    bool editing = false;
    int held_button = 0; // -1 minus, +1 plus, 0 none

    explicit Spinner(double value = 0);

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    void end_drag() override;
    float inset_left() const override;
    float inset_right() const override;

private:
    Rect minus_rect() const;
    Rect plus_rect() const;
    // -1 or +1 for a point over a button, 0 between them.
    int button_at(Vec2 point) const;
};

} // namespace veyra::ui
