#pragma once

#include "widgets/text_field.hpp"

namespace veyra::ui {

// A text field with a clear glyph at its right end.
class SearchField : public TextField {
public:
    SearchField();

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    float inset_right() const override;
    // The clear glyph, while there is text to clear.
    int part_at(Vec2 point) const override;

protected:
    static constexpr int glyph_part = 0; // the clear glyph, or a subclass's glyph in its place
    // Whether `point` is on the glyph: the rectangle it is drawn in.
    bool on_glyph(Vec2 point) const;
    // Where the clear or drop glyph is drawn, in the 30-px strip at the right end.
    Rect glyph_rect() const;
};

} // namespace veyra::ui
