// The immediate-mode showcase: interactive, "--smoke" (three hidden frames) or
// "--render [directory]" (four PNG screenshots and a JSON report).
#include "demo.hpp"

#include "examples/minimised.hpp"
#include "native/command_line.hpp"

#include <exception>
#include <iostream>
#include <string>
#include <vector>

using namespace studio;

namespace {

enum class Mode { interactive, smoke, render };

Mode mode_of(const std::vector<std::string>& arguments) {
    if (arguments.size() > 1 && arguments[1] == "--render")
        return Mode::render;
    if (arguments.size() > 1 && arguments[1] == "--smoke")
        return Mode::smoke;
    return Mode::interactive;
}

WindowOptions window_options(Mode mode) {
    const std::string title = std::string("VeyraUI ") + edition + " " + version;
    if (mode == Mode::render)
        return {.title = title, .width = 1920, .height = 1200, .visible = false};
    // The window a user sees takes the display's scale; the smoke run keeps its pixels.
    const bool interactive = mode == Mode::interactive;
    return {.title = title,
            .width = 1280,
            .height = 800,
            .visible = interactive,
            .dpi_scaled = interactive};
}

// A missing or empty second argument means the default folder, never the
// working directory itself.
std::string output_folder(const std::vector<std::string>& arguments) {
    const bool named = arguments.size() > 2 && !arguments[2].empty();
    return named ? arguments[2] : "renders";
}

// Scaled with the client size the window had when the pointer's message was
// made: a click held back a frame, while the window changed size, lands
// where it was made.
Input design_input(const Window& window) {
    Input input = window.input();
    if (input.client_size.x > 0 && input.client_size.y > 0) {
        input.pointer.x *= design_width / input.client_size.x;
        input.pointer.y *= design_height / input.client_size.y;
    }
    return input;
}

void run_loop(Renderer& renderer, Canvas& canvas, Ui& ui, Window& window, Demo& demo, Mode mode) {
    int frames = 0;
    while (window.poll()) {
        if (waited_while_minimised(window))
            continue;
        draw(renderer, canvas, ui, window, demo, design_input(window));
        window.text_input(!ui.focus.empty());
        window.swap();
        if (mode == Mode::smoke && ++frames == 3)
            break;
    }
    std::cout << "PASS: native window/render loop, " << renderer.device() << "\n";
}

} // namespace

int main() {
    try {
        const std::vector<std::string> arguments = command_line_arguments();
        const Mode mode = mode_of(arguments);
        Window window(window_options(mode));
        Renderer renderer;
        Canvas canvas;
        Ui ui;
        ui.text_limit_throws = false; // a paste past the name field's limit must not end the demo
        Demo demo;
        if (mode == Mode::render)
            render_all(renderer, canvas, ui, window, demo, output_folder(arguments));
        else
            run_loop(renderer, canvas, ui, window, demo, mode);
        return 0;
    } catch (const std::exception& error) {
        std::cerr << "VeyraUI: " << error.what() << "\n";
        return 1;
    }
}
