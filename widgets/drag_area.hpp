#pragma once

#include "core/geometry.hpp"

namespace veyra::ui {

class Widget;

// The bounds position nearest `wanted` for a widget being dragged that keeps
// its `grip` (a rectangle relative to that position) inside the area that
// holds the widget, so the grip can always be grabbed again: the scene's
// viewport for an overlay, its parent's visible content area otherwise. A
// grip larger than the area keeps its top-right corner inside; a widget in
// no scene goes where it is asked.
Vec2 position_keeping_grip(const Widget& moved, Vec2 wanted, Rect grip);

} // namespace veyra::ui
