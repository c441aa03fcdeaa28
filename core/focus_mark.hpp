#pragma once

#include "core/geometry.hpp"

namespace veyra::ui {

class Canvas;
struct Theme;

// Where a control shows that it holds the keyboard focus: a rounded rectangle
// in canvas coordinates, usually the control's face. Both modes draw the same
// mark.
struct FocusShape {
    Rect rect;
    float radius = 0;
};

// The keyboard focus mark: a ring in the accent colour that stands apart
// from the shape, so that it reads on a filled, checked or selected face as
// well as on the background around it.
void paint_focus_mark(Canvas& canvas, const Theme& theme, FocusShape shape);

// How far the mark reaches beyond its shape on every side.
float focus_mark_reach();

} // namespace veyra::ui
