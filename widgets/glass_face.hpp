#pragma once

#include "core/geometry.hpp"

namespace veyra::ui {

class Canvas;
struct Theme;

// Glass for a control's face or a container's body. Glass without rim light
// (shine 0, as in the opaque `normal` preset) has no edge of its own and would
// melt into a surface of the same colour beneath it, so it gets an outline in
// the separator colour.
void glass_face(Canvas& canvas, Rect rect, const Theme& theme, float radius);

} // namespace veyra::ui
