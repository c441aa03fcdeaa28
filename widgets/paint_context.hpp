#pragma once

namespace veyra::ui {

class Canvas;
class Scene;
struct Theme;

// What paint and paint_overlay draw with: the frame's canvas, the scene that
// runs the frame, its theme and the frame time.
struct PaintContext {
    Canvas& canvas;
    Scene& scene;
    const Theme& theme;
    double time;
};

} // namespace veyra::ui
