#include "gallery/stage.hpp"

#include <chrono>
#include <thread>

namespace gallery {

namespace {

// Scaled with the client size the window had when the pointer's message was
// made: a click held back a frame, while the window changed size, lands
// where it was made.
veyra::ui::Input layout_input(const veyra::ui::Window& window) {
    veyra::ui::Input input = window.input();
    if (input.client_size.x > 0 && input.client_size.y > 0) {
        input.pointer.x *= layout_width / input.client_size.x;
        input.pointer.y *= layout_height / input.client_size.y;
    }
    return input;
}

} // namespace

void run_window(Stage& stage, int frames) {
    const auto start = std::chrono::steady_clock::now();
    int drawn = 0;
    while (stage.window.poll()) {
        // A minimised window has no client area to draw into.
        if (stage.window.width() < 1 || stage.window.height() < 1) {
            std::this_thread::sleep_for(std::chrono::milliseconds(20));
            continue;
        }
        const std::chrono::duration<double> since = std::chrono::steady_clock::now() - start;
        draw_frame(stage, layout_input(stage.window), since.count());
        stage.window.text_input(stage.lab.wants_text_input());
        stage.window.swap();
        if (frames > 0 && ++drawn == frames)
            return;
        std::this_thread::sleep_for(std::chrono::milliseconds(4));
    }
}

} // namespace gallery
