/*
 * Draws theme glass, plus a 1 px separator-coloured outline of the same rectangle and radius when
 * the theme's shine is 0.
 */
#include "widgets/glass_face.hpp"

#include "core/canvas.hpp"

namespace veyra::ui {

namespace {

constexpr float edge_thickness = 1;

} // namespace

void glass_face(Canvas& canvas, Rect rect, const Theme& theme, float radius) {
    canvas.glass(rect, theme, radius);
    if (theme.shine == 0)
        canvas.stroke(rect, theme.separator, edge_thickness, radius);
}

} // namespace veyra::ui
