/*
 * Builds the demo's dark or light skin: it starts from the library's light or default theme and
 * overrides the font, the corner radii, tint, blur and the text, accent, surface and background
 * colours for each mode.
 */
#include "demo.hpp"

namespace studio {

Theme skin(bool light) {
    Theme theme = light ? Theme::light() : Theme();
    theme.font = "Microsoft YaHei";
    theme.radius = 10;
    theme.panel_radius = 24;
    theme.tint = 0.72f;
    theme.blur = 0.82f;
    theme.text = light ? 0xff172e46 : 0xffedf4ff;
    theme.text_muted = light ? 0xff647b92 : 0xffaac3dd;
    theme.accent = light ? 0xff345ede : 0xffa9cbff;
    theme.on_accent = light ? 0xfff4f7ff : 0xff14273e;
    theme.surface = light ? 0xfff0f6ff : 0xff152c45;
    theme.background = light ? 0xffe4eef8 : 0xff0d1d32;
    theme.background_accent = light ? 0xfff5f8fc : 0xff233d5c;
    return theme;
}

} // namespace studio
