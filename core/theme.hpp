#pragma once

#include <cstdint>
#include <string>

namespace veyra::ui {

// Coverage mode of every shape; copied into each draw command as a float.
enum class Antialiasing : std::uint32_t { off = 0, analytic = 1, high = 2 };

// Palette, sizes and glass material. A default theme is the frosted material on
// the dark palette.
struct Theme {
    unsigned text = 0xFFF0F0F0;
    unsigned text_muted = 0xFFBCBCBC;
    unsigned accent = 0xFFE6E6E6;
    unsigned on_accent = 0xFF171717;
    unsigned surface = 0xFF171717;
    unsigned track = 0x38777777;
    unsigned hover = 0x24FFFFFF;
    unsigned separator = 0x247C7C7C;
    unsigned selection = 0x8AE0E0E0;
    unsigned background = 0xFF151515;
    unsigned background_accent = 0xFF434343;
    unsigned highlight = 0xFFFFFFFF;
    unsigned shadow = 0xFF000000;

    float radius = 9;
    float panel_radius = 18;
    float font_size = 14;
    float blur = 0.98f;
    float sigma = 18;
    float refraction = 10;
    float shine = 0.82f;
    float dispersion = 0.85f;
    float tint = 0.2f;
    float surface_opacity = 1;
    float text_contrast = 1.05f;
    float corner_smoothing = 0.55f;
    bool dark = true;
    bool bezier_corners = true;
    Antialiasing antialiasing = Antialiasing::high;
    std::string font = "Segoe UI";

    // Clear refracting glass: no blur, no tint.
    static Theme liquid();
    // Opaque tinted panels with every optical effect off.
    static Theme normal();
    // The frosted material on the light palette.
    static Theme light();

    // Throws std::invalid_argument naming the first member out of range.
    void validate() const;
};

// The theme of what floats over the page (popups, dialogs, notifications,
// tooltips): the page's, with a floor of frost and tint of its own, so that
// their text reads against whatever lies beneath them under any material.
// `frame_sigma` is the blur radius the frame's backdrop gets (the renderer
// takes it from the canvas's theme): the more frost, the less tint is needed.
Theme overlay_theme(const Theme& page, float frame_sigma);

} // namespace veyra::ui
