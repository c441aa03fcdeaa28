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

protected:
    // The 30-px strip at the right end that holds the clear or drop glyph.
    bool on_glyph(Vec2 point) const;
    Rect glyph_rect() const;
};

} // namespace veyra::ui
