#include "core/theme.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace veyra::ui {

namespace {

// A lower bound of 0 lets -0.0 through (it compares equal to 0).
void require_range(float value, float low, float high, const char* name) {
    if (!(std::isfinite(value) && value >= low && value <= high))
        throw std::invalid_argument(name);
}

// The tint an overlay keeps at the least over a sharp backdrop, and over one
// blurred past recognition: enough that even muted text reads over the
// page's text and selected rows.
constexpr float sharp_tint_floor = 0.92f;
constexpr float frosted_tint_floor = 0.75f;
// From this blur radius on the backdrop's detail is gone.
constexpr float full_frost_sigma = 16;

} // namespace

Theme overlay_theme(const Theme& page, float frame_sigma) {
    Theme overlay = page;
    overlay.blur = 1; // all the frost the frame has
    overlay.surface_opacity = 1;
    const float frost =
        std::isfinite(frame_sigma) ? std::clamp(frame_sigma / full_frost_sigma, 0.0f, 1.0f) : 0.0f;
    const float floor = sharp_tint_floor + (frosted_tint_floor - sharp_tint_floor) * frost;
    overlay.tint = std::max(page.tint, floor);
    return overlay;
}

Theme Theme::liquid() {
    Theme theme;
    theme.blur = 0;
    theme.sigma = 0;
    theme.refraction = 30;
    theme.shine = 1;
    theme.dispersion = 1.2f;
    theme.tint = 0;
    return theme;
}

Theme Theme::normal() {
    Theme theme;
    theme.blur = 0;
    theme.sigma = 0;
    theme.refraction = 0;
    theme.shine = 0;
    theme.dispersion = 0;
    theme.tint = 1;
    return theme;
}

Theme Theme::light() {
    Theme theme;
    theme.text = 0xFF202020;
    theme.text_muted = 0xFF606060;
    theme.accent = 0xFF222222;
    theme.on_accent = 0xFFF4F4F4;
    theme.surface = 0xFFFAFAFA;
    theme.track = 0x28777777;
    theme.hover = 0x16000000;
    theme.separator = 0x264B4B4B;
    theme.selection = 0x99383838;
    theme.background = 0xFFDDDDDD;
    theme.background_accent = 0xFFFAFAFA;
    theme.tint = 0.26f;
    theme.dark = false;
    return theme;
}

void Theme::validate() const {
    require_range(blur, 0, 1, "blur");
    require_range(sigma, 0, 32, "sigma");
    require_range(refraction, 0, 30, "refraction");
    require_range(shine, 0, 1.5f, "shine");
    require_range(dispersion, 0, 2, "dispersion");
    require_range(tint, 0, 1, "tint");
    require_range(surface_opacity, 0, 1, "surface_opacity");
    require_range(text_contrast, 0.5f, 2, "text_contrast");
    require_range(corner_smoothing, 0, 1, "corner_smoothing");
    require_range(radius, 0, 4096, "radius");
    require_range(panel_radius, 0, 4096, "panel_radius");
    require_range(font_size, 1, 256, "font_size");
    if (static_cast<std::uint32_t>(antialiasing) >= 3)
        throw std::invalid_argument("antialiasing");
}

} // namespace veyra::ui
