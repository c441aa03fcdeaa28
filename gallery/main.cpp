// component-gallery: the component lab in a window, "--smoke" (three hidden
// frames) or "--render-all [folder]" (every page and overlay as PNG files
// with a JSON report).
#include "gallery/options.hpp"
#include "gallery/stage.hpp"

#include "native/command_line.hpp"

#include <exception>
#include <iostream>
#include <string>

using namespace gallery;

namespace {

constexpr int smoke_frames = 3;

veyra::ui::WindowOptions window_options(Mode mode) {
    const std::string title = std::string("VeyraUI ") + edition + " / 68 controls / " + version;
    if (mode == Mode::render_all)
        return {.title = title, .width = 1920, .height = 1200, .visible = false};
    // The window a user sees takes the display's scale; the smoke run keeps its pixels.
    const bool interactive = mode == Mode::interactive;
    return {.title = title,
            .width = 1280,
            .height = 800,
            .visible = interactive,
            .dpi_scaled = interactive};
}

} // namespace

int main() {
    try {
        const Options options = parse_options(veyra::ui::command_line_arguments());
        veyra::ui::Window window(window_options(options.mode));
        veyra::ui::Renderer renderer;
        veyra::ui::Canvas canvas;
        Gallery lab;
        lab.clipboard = [&window](const std::string& text) { window.clipboard_text(text); };
        std::cout << "VeyraUI " << version << " / " << renderer.device() << std::endl;
        Stage stage{window, renderer, canvas, lab};
        if (options.mode == Mode::render_all)
            return render_all(stage, options.output);
        run_window(stage, options.mode == Mode::smoke ? smoke_frames : 0);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
