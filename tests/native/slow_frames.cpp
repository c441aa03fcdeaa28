// A scene whose every frame takes 300 ms, for slow_frames.py: input typed
// faster than frames must give what it gives typed slowly. The program prints
// "WINDOW <title>" once its window is up, then one line per outcome:
// "FOCUS <id>" (empty when nothing is focused), "ACTIVATE <row>", "SUBMIT <id> <text>",
// "PALETTE open|closed", "COMMAND <name>", "DRAG <dx> <dy>" (the release's
// offset from the press, in logical pixels), "TEXT <text>" (the focused text
// field's text, at each change) and "CELL <text>" (an edit of the table).
#include "catalogue/file_picker.hpp"
#include "catalogue/table.hpp"
#include "core/canvas.hpp"
#include "native/renderer.hpp"
#include "native/window.hpp"
#include "tests/native/report_probes.hpp"
#include "widgets/command_palette.hpp"
#include "widgets/list_box.hpp"
#include "widgets/scene.hpp"
#include "widgets/text_field.hpp"

#include <windows.h>

#include <chrono>
#include <cmath>
#include <cstdio>
#include <exception>
#include <memory>
#include <string>
#include <thread>

using namespace veyra::ui;
using veyra::ui::testing::DragProbe;
using veyra::ui::testing::report;

namespace {

constexpr auto frame_time = std::chrono::milliseconds(300);

std::shared_ptr<TextField> field(const std::string& id, Rect bounds) {
    auto result = std::make_shared<TextField>();
    result->id = id;
    result->bounds = bounds;
    result->on_submit = [id](const std::string& text) { report("SUBMIT " + id + " " + text); };
    return result;
}

void build(Scene& scene, Window& window) {
    scene.root().add(field("name", {20, 20, 300, 36}));
    scene.root().add(field("copy", {20, 70, 300, 36}));
    auto list = std::make_shared<ListBox>(std::vector<std::string>{"One", "Two", "Three"});
    list->id = "list";
    list->bounds = {20, 120, 300, 140};
    list->on_item_activate = [](int row) { report("ACTIVATE " + std::to_string(row)); };
    scene.root().add(list);
    auto probe = std::make_shared<DragProbe>();
    probe->id = "probe";
    probe->bounds = {340, 20, 280, 240};
    scene.root().add(probe);
    scene.root().add(field("fresh", {20, 270, 145, 36}));
    scene.root().add(field("late", {175, 270, 145, 36}));
    scene.root().add(field("tabbed", {340, 270, 280, 36}));
    auto picker = std::make_shared<FilePicker>();
    picker->id = "picker";
    picker->bounds = {20, 320, 300, 36};
    scene.root().add(picker);
    auto table = std::make_shared<Table>();
    table->id = "table";
    table->bounds = {340, 320, 280, 100};
    table->row({"old", "1"});
    table->on_edit = [](int, int, const std::string& text) { report("CELL " + text); };
    scene.root().add(table);

    scene.palette = std::make_shared<CommandPalette>();
    // "int" finds print first, "tint" only tint.
    for (const char* name : {"alpha", "beta", "gamma", "print", "tint"})
        scene.palette->command(name, [name] { report(std::string("COMMAND ") + name); });
    scene.clipboard = [&window](const std::string& text) { window.clipboard_text(text); };
}

// Lines for what changed in the frame that are not callbacks of their own.
struct Watch {
    std::string focus;
    std::string text;
    bool palette = false;

    void after_frame(const Scene& scene) {
        const std::string now = scene.focused ? scene.focused->id : "";
        if (now != focus)
            report("FOCUS " + now);
        focus = now;
        const auto* field = dynamic_cast<const TextField*>(scene.focused.get());
        if (field && field->text != text)
            report("TEXT " + field->text);
        text = field ? field->text : "";
        const bool open = !scene.overlays.empty();
        if (open != palette)
            report(open ? "PALETTE open" : "PALETTE closed");
        palette = open;
    }
};

} // namespace

int main() {
    try {
        const std::string title = "Prism slow frames " + std::to_string(GetCurrentProcessId());
        Window window({title, 640, 440, true});
        Renderer renderer;
        Canvas canvas;
        Scene scene;
        build(scene, window);
        Watch watch;
        report("WINDOW " + title);
        const auto start = std::chrono::steady_clock::now();
        while (window.poll()) {
            const int width = window.width();
            const int height = window.height();
            const float scale = window.dpi_scale();
            const std::chrono::duration<double> time = std::chrono::steady_clock::now() - start;
            renderer.begin(canvas, width, height, static_cast<float>(width) / scale,
                           static_cast<float>(height) / scale, scene.theme);
            scene.frame(canvas, window.input(), time.count());
            renderer.render(canvas, width, height, window.input().pointer);
            window.text_input(scene.wants_text_input());
            window.swap();
            watch.after_frame(scene);
            std::this_thread::sleep_for(frame_time);
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
