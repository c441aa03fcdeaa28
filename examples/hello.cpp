// The smallest complete program: a glass panel with a text field, a checkbox
// and a button that puts the text into the window title.
#include "core/canvas.hpp"
#include "core/theme.hpp"
#include "core/ui.hpp"
#include "examples/minimised.hpp"
#include "native/renderer.hpp"
#include "native/window.hpp"

#include <exception>
#include <iostream>
#include <string>

using namespace veyra::ui;

int main() {
    try {
        Window window(WindowOptions{.title = "Hello VeyraUI Prism",
                                    .width = 960,
                                    .height = 640,
                                    .visible = true,
                                    .dpi_scaled = true});
        Renderer renderer;
        Canvas canvas;
        const Theme theme;
        Ui ui;
        ui.text_limit_throws = false; // a paste past the field's limit must not end the program
        // check and name live outside the loop, so their values carry from one frame to the next.
        bool check = false;
        std::string name = "你好，VeyraUI";

        // Each pass is one frame: poll, rebuild the whole UI, draw and swap; when poll returns
        // false the loop ends and the program returns 0.
        while (window.poll()) {
            if (waited_while_minimised(window))
                continue;
            const int width = window.width();
            const int height = window.height();
            const float scale = window.dpi_scale();
            // The logical size is the pixel size divided by the DPI scale, e.g. 1920 pixels at
            // scale 1.5 give 1280 units, so the fixed rectangles below keep their size on
            // high-density displays.
            renderer.begin(canvas, width, height, static_cast<float>(width) / scale,
                           static_cast<float>(height) / scale, theme);
            renderer.background(width, height, 0, theme, true);
            ui.begin(canvas, window.input());
            ui.panel({32, 32, 480, 300}, "VeyraUI Prism", true);
            ui.text_field("name", {56, 100, 430, 40}, name, "");
            ui.checkbox("check", {56, 164, 400, 32}, "原生运行，无需其他运行时", check);
            if (ui.button("hello", {56, 224, 200, 44}, "点击我"))
                window.title(name);
            ui.end();
            renderer.render(canvas, width, height, window.input().pointer);
            // Asked after ui.end, so the focus left by this frame's input decides whether text
            // input stays on.
            window.text_input(!ui.focus.empty());
            window.swap();
        }
        return 0;
    } catch (const std::exception& error) {
        std::cerr << error.what() << "\n";
        return 1;
    }
}
