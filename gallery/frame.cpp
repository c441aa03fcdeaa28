/*
 * Draws one frame of the lab into the stage's target and reads that target back for screenshots.
 * Each frame goes in a fixed order: background, begin the canvas, let the lab record its widgets,
 * then render. The lab works in the fixed layout size, while the renderer gets the window's pixel
 * size.
 */
#include "gallery/stage.hpp"

#include "core/path.hpp"
#include "native/png.hpp"

namespace gallery {

void draw_frame(Stage& stage, const veyra::ui::Input& input, double time) {
    const int width = stage.window.width();
    const int height = stage.window.height();
    // The renderer takes the time as a float, while the lab's frame keeps the full double.
    const auto moment = static_cast<float>(time);
    stage.renderer.background(width, height, moment, stage.lab.theme, true, stage.target);
    // Both the window's pixel size and the 1280 by 800 layout size are passed, so the lab lays out
    // in layout units whatever the window's size.
    stage.renderer.begin(stage.canvas, width, height, layout_width, layout_height, stage.lab.theme);
    stage.lab.frame(stage.canvas, input, time);
    stage.renderer.render(stage.canvas, width, height, input.pointer, stage.target);
}

veyra::ui::Pixels read_frame(Stage& stage) {
    return stage.renderer.read_pixels(stage.window.width(), stage.window.height(), stage.target);
}

void screenshot(Stage& stage, const std::filesystem::path& file) {
    veyra::ui::save_png(veyra::ui::detail::path_utf8(file), read_frame(stage));
}

} // namespace gallery
