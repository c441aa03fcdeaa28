// The consumer program where the native layer is not built: a button in a
// retained Scene, one frame recorded into a Canvas.
#include "core/canvas.hpp"
#include "widgets/button.hpp"
#include "widgets/panel.hpp"
#include "widgets/scene.hpp"

#include <iostream>

using namespace veyra::ui;

int main() {
    Canvas canvas;
    Scene scene;
    scene.root().emplace<Button>("确定")->bounds = {100, 60, 120, 40};
    canvas.begin(320, 160, scene.theme);
    scene.frame(canvas, Input{}, 0);
    const bool painted = scene.painted_classes.count("Button") == 1 && !canvas.commands.empty();
    std::cout << (painted ? "Button painted\n" : "no Button painted\n");
    return painted ? 0 : 1;
}
