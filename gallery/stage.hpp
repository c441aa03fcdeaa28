#pragma once

#include "core/canvas.hpp"
#include "core/input.hpp"
#include "gallery/gallery.hpp"
#include "native/renderer.hpp"
#include "native/window.hpp"

#include <filesystem>
#include <string>

namespace gallery {

inline constexpr float layout_width = 1280;
inline constexpr float layout_height = 800;

// The program's long-lived objects, as one frame needs them.
struct Stage {
    veyra::ui::Window& window;
    veyra::ui::Renderer& renderer;
    veyra::ui::Canvas& canvas;
    Gallery& lab;
    // Where the frames go: the window's back buffer unless a render sets an
    // offscreen target of its own. Either way it has the window's client size.
    veyra::ui::FrameTarget target{};
};

// Draws one frame of the lab into the stage's target at the given time; it
// does not poll or swap.
void draw_frame(Stage& stage, const veyra::ui::Input& input, double time);

// The stage's target, top row first.
veyra::ui::Pixels read_frame(Stage& stage);

// Reads the stage's target and writes it as a PNG.
void screenshot(Stage& stage, const std::filesystem::path& file);

// Renders every page, the overlays and the refraction pair, drawn into an
// offscreen target, into the folder, writes the report and the
// summary line; returns the exit code.
int render_all(Stage& stage, const std::filesystem::path& directory);

// The interactive loop, or three hidden frames when `frames` is 3; 0 means
// until the window is closed.
void run_window(Stage& stage, int frames);

} // namespace gallery
