// The render-all run: every page at every scroll step, six overlays and the
// refraction pair as PNG files, then the report and the summary line.
#include "gallery/refraction.hpp"
#include "gallery/report.hpp"
#include "gallery/stage.hpp"

#include "catalogue/file_browser.hpp"
#include "catalogue/file_picker.hpp"
#include "catalogue/glass_settings_panel.hpp"
#include "catalogue/table.hpp"
#include "widgets/scroll_pane.hpp"

#include "core/path.hpp"
#include "native/folders.hpp"

#include <algorithm>
#include <chrono>
#include <cmath>
#include <iostream>
#include <stdexcept>
#include <string>
#include <thread>

namespace gallery {

namespace {

namespace fs = std::filesystem;
using veyra::ui::Input;

// Every frame is drawn at the same time value, so time-driven drawing cannot differ between shots.
constexpr double frozen_time = 1.0;
constexpr float scroll_step = 540;
// Indexes into the lab's page list; they must follow the order the Gallery constructor gives the
// pages.
constexpr int choice_page = 3;
constexpr int data_page = 6;
// At most 200 waits of 2 ms each, plus a frame per wait, before the listing counts as stuck.
constexpr int listing_waits = 200;
constexpr int key_k = 75;

void frame(Stage& stage, const Input& input = Input{}) {
    draw_frame(stage, input, frozen_time);
}

Input with_enter() {
    Input input;
    input.enter = true;
    return input;
}

// Each page is first drawn once so its content is laid out before max_scroll is read. The number
// of steps is ceil(range / 540). A range of 1200 gives 3 steps and four shots, at 0, 540, 1080 and
// 1200, the last clamped by min. A range of 0 gives one shot.
int render_pages(Stage& stage, const fs::path& directory) {
    int shots = 0;
    const int count = static_cast<int>(stage.lab.pages.size());
    for (int p = 0; p < count; ++p) {
        stage.lab.select(p);
        frame(stage);
        const float range = stage.lab.content->max_scroll();
        const int steps = static_cast<int>(std::ceil(range / scroll_step));
        if (steps < 0)
            continue;
        shots += steps + 1;
        for (int s = 0; s <= steps; ++s) {
            stage.lab.content->scroll(std::min(static_cast<float>(s) * scroll_step, range));
            frame(stage);
            // File names use 1-based page and step numbers, for example gallery-3-2.png.
            screenshot(stage, directory / ("gallery-" + std::to_string(p + 1) + "-" +
                                           std::to_string(s + 1) + ".png"));
        }
    }
    return shots;
}

// Inside a folder named after the edition first, then below the working directory.
void point_at_examples(veyra::ui::FilePicker& picker) {
    // If neither folder exists as a directory, the picker keeps the path it already had.
    const fs::path here = fs::current_path();
    fs::path probe = here / "prism" / "examples";
    if (!fs::exists(probe))
        probe = here / "examples";
    if (fs::is_directory(probe))
        picker.path(probe);
}

void wait_for_listing(Stage& stage) {
    // Only an open overlay with a browser has this widget; without one the wait is skipped.
    const auto browser =
        std::dynamic_pointer_cast<veyra::ui::FileBrowser>(stage.lab.find("file-browser"));
    if (!browser)
        return;
    for (int i = 0; i < listing_waits && browser->loading; ++i) {
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
        frame(stage);
    }
    // Failing here stops the run before a half-loaded listing is saved as a screenshot.
    if (browser->loading)
        throw std::runtime_error("File browser did not become ready");
}

// The picker is focused and sent Enter for one frame. A second frame without input draws the open
// overlay. Only a widget that is a FilePicker is pointed at the examples folder first.
void render_picker(Stage& stage, const fs::path& directory, const std::string& name) {
    stage.lab.select(choice_page);
    frame(stage);
    const auto picker = stage.lab.find("control." + name);
    if (!picker)
        throw std::runtime_error("Picker missing from gallery");
    if (auto* files = dynamic_cast<veyra::ui::FilePicker*>(picker.get()))
        point_at_examples(*files);
    stage.lab.focus(picker);
    frame(stage, with_enter());
    frame(stage);
    wait_for_listing(stage);
    screenshot(stage, directory / ("overlay-" + name + ".png"));
}

void render_table_editor(Stage& stage, const fs::path& directory) {
    stage.lab.select(data_page);
    frame(stage);
    const auto table = std::dynamic_pointer_cast<veyra::ui::Table>(stage.lab.find("control.Table"));
    if (!table)
        throw std::runtime_error("Table missing from gallery");
    // Row 0 is selected and the table focused before the Enter frame, so the key acts on that row.
    table->select(0);
    stage.lab.focus(table);
    frame(stage, with_enter());
    screenshot(stage, directory / "overlay-Table.png");
}

void render_palette(Stage& stage, const fs::path& directory) {
    stage.lab.select(0);
    Input shortcut;
    // Key 75 is recorded with the first modifier flag set, for one frame only. The following empty
    // frame draws the palette it opened.
    veyra::ui::record_key(shortcut, key_k, {true, false, false});
    frame(stage, shortcut);
    frame(stage);
    screenshot(stage, directory / "overlay-CommandPalette.png");
}

// The frame is read once and the same pixels are both saved and returned, so the comparison uses
// exactly what was written.
veyra::ui::Pixels refraction_shot(Stage& stage, veyra::ui::GlassSettingsPanel& settings,
                                  float refraction, const fs::path& file) {
    stage.lab.theme.refraction = refraction;
    settings.sync();
    frame(stage);
    veyra::ui::Pixels image = read_frame(stage);
    veyra::ui::save_png(veyra::ui::detail::path_utf8(file), image);
    return image;
}

std::uint64_t render_refraction(Stage& stage, const fs::path& directory) {
    // Selecting the last page rebuilds it, so the settings panel found below is a fresh one. The
    // zeroed blur, sigma and tint reach that panel through the sync inside each shot.
    stage.lab.select(static_cast<int>(stage.lab.pages.size()) - 1);
    auto& theme = stage.lab.theme;
    theme.blur = 0;
    theme.sigma = 0;
    theme.tint = 0;
    auto* settings = stage.lab.content->children.empty()
                         ? nullptr
                         : dynamic_cast<veyra::ui::GlassSettingsPanel*>(
                               stage.lab.content->children.front().get());
    if (!settings)
        throw std::runtime_error("Material settings missing from gallery");
    const auto flat = refraction_shot(stage, *settings, 0, directory / "refraction-0.png");
    // Only the refraction differs between the two shots, 0 against 30, so the counted pixels
    // measure its effect alone.
    const auto strong = refraction_shot(stage, *settings, 30, directory / "refraction-30.png");
    return refraction_changed_pixels(flat, strong);
}

} // namespace

int render_all(Stage& window_stage, const fs::path& directory) {
    // The window may reach beyond the screen, where its pixels are undefined.
    // Made first, so that a driver without it leaves no folder or image behind.
    const veyra::ui::OffscreenTarget offscreen =
        window_stage.renderer.offscreen(window_stage.window.width(), window_stage.window.height());
    // The copy shares the window, renderer, canvas and lab by reference; only its target points
    // offscreen. The caller's stage keeps drawing to the back buffer.
    Stage stage = window_stage;
    stage.target = offscreen.target();
    veyra::ui::create_folders(veyra::ui::detail::path_utf8(directory));
    // Cleared so that only classes painted during this run count toward the verdict.
    stage.lab.painted_classes.clear();
    RenderFigures figures;
    figures.gallery_screenshots = render_pages(stage, directory);
    // Together with the table editor and the palette these make six overlays, the count the report
    // states.
    for (const char* name : {"ColorPicker", "DatePicker", "FilePicker", "DirectoryPicker"})
        render_picker(stage, directory, name);
    render_table_editor(stage, directory);
    render_palette(stage, directory);
    figures.changed_pixels = render_refraction(stage, directory);
    // The report records the window's client size, which is also the size of every saved image.
    figures.width = stage.window.width();
    figures.height = stage.window.height();

    const Verdict verdict = judge(stage.lab.painted_classes, figures);
    write_report(directory / "gallery-report.json", verdict.report);
    for (const std::string& name : verdict.not_rendered)
        std::cerr << "NOT RENDERED: " << name << "\n";
    std::cout << "Gallery rendered " << verdict.rendered.size() << " / 68; refraction changed "
              << figures.changed_pixels << " pixels" << std::endl;
    // The exit code is 0 only when every control was painted and the refraction changed enough
    // pixels.
    return verdict.exit_code;
}

} // namespace gallery
