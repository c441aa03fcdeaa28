#pragma once

#include "widgets/button.hpp"

#include <string>

namespace veyra::ui {

// A button that holds one 0xAARRGGBB colour, shows it as a swatch with its
// hex text, and opens an HSV editor popup just below itself. Every edit in
// the popup is written back at once.
class ColorPicker : public Button {
public:
    ColorPicker();
    ~ColorPicker() override;

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;

    // Non-finite arguments count as 0; h, s and v are clamped into 0..1.
    static unsigned from_hsv(float h, float s, float v, float a);
    // "#RRGGBB" or "#AARRGGBB", the "#" optional. Throws std::invalid_argument
    // "Use #RRGGBB or #AARRGGBB" for a wrong length, "Invalid hex color" for a
    // wrong character.
    static unsigned parse_hex(const std::string& text);

    void color(unsigned argb);
    unsigned color() const { return argb; }
    void hsv(float h, float s, float v, float a);
    // Needs a scene; the picker must be owned by a shared pointer.
    void open_popup();

private:
    unsigned argb = 0xff77b7ff;
};

} // namespace veyra::ui
