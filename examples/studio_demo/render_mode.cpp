/*
 * Carries out the render run: it draws the three pages into one offscreen target, saving each as a
 * PNG, then draws the refraction scene twice, with refraction 0 and 30, and needs at least 10000
 * changed pixels before it saves the strong shot and a JSON report. Each draw overwrites the same
 * target, so each shot is read back before the next draw. Failures are thrown as runtime_error.
 */
#include "demo.hpp"

#include "core/path.hpp"
#include "native/folders.hpp"

#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <stdexcept>
#include <string>

namespace studio {

namespace {

constexpr const char* prefix = "prism";
constexpr std::uint64_t required_changed_pixels = 10000;

std::string json_string_body(const std::string& text) {
    std::string out;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    return out;
}

// Pixels whose colour differs; alpha does not count. Stays within both images.
std::uint64_t changed_pixels(const Pixels& a, const Pixels& b) {
    const std::size_t bytes = std::min(a.rgba.size(), b.rgba.size());
    std::uint64_t count = 0;
    // Steps one RGBA pixel, 4 bytes, at a time; i + 3 < bytes drops a trailing partial pixel, and
    // pixels beyond the shorter image are not counted.
    for (std::size_t i = 0; i + 3 < bytes; i += 4)
        if (a.rgba[i] != b.rgba[i] || a.rgba[i + 1] != b.rgba[i + 1] ||
            a.rgba[i + 2] != b.rgba[i + 2])
            ++count;
    return count;
}

std::string path_in(const std::string& directory, const std::string& name) {
    return veyra::ui::detail::path_utf8(veyra::ui::detail::utf8_path(directory) / name);
}

void screenshot(Renderer& renderer, Window& window, const FrameTarget& target,
                const std::string& path) {
    save_png(path, renderer.read_pixels(window.width(), window.height(), target));
}

void write_report(const std::string& path, const std::string& device, int width, int height,
                  std::uint64_t changed) {
    // Binary mode writes the newline as a single byte, and trunc replaces an earlier report.
    std::ofstream report(veyra::ui::detail::utf8_path(path), std::ios::binary | std::ios::trunc);
    if (!report)
        throw std::runtime_error("Cannot open render-report.json");
    report << "{\"version\":\"" << version << "\",\"renderer\":\"" << json_string_body(device)
           << "\",\"width\":" << width << ",\"height\":" << height
           << ",\"tint\":0,\"blur\":0,\"sigma\":0,\"refractionChangedPixels\":" << changed << "}\n";
    // Flushing before the second check makes a failed write throw here instead of being lost when
    // the stream closes.
    report.flush();
    if (!report)
        throw std::runtime_error("Cannot write render-report.json");
}

} // namespace

Pixels refraction(Renderer& renderer, Canvas& canvas, Window& window, const FrameTarget& target,
                  bool strong) {
    Theme theme = skin(false);
    theme.sigma = 0;
    const int width = window.width();
    const int height = window.height();
    renderer.begin(canvas, width, height, design_width, design_height, theme);
    canvas.fill({0, 0, 1280, 800}, 0xff0d1d32, 0);
    canvas.text("ZERO TINT. ZERO BLUR.", {54, 62}, 40, theme.text, 600);
    canvas.text(std::string("纯 ") + edition + " 原生渲染 / Refraction comparison", {56, 130}, 21,
                theme.text_muted, 400);
    Theme glass = Theme::liquid();
    // The two shots use the same liquid glass and differ only in refraction, so the pixel
    // difference measures refraction alone.
    glass.refraction = strong ? 30.0f : 0.0f;
    optics(canvas, {52, 205, 1176, 468}, glass);
    renderer.render(canvas, width, height, {0, 0}, target);
    return renderer.read_pixels(width, height, target);
}

void render_all(Renderer& renderer, Canvas& canvas, Ui& ui, Window& window, Demo& demo,
                const std::string& directory) {
    // The window may reach beyond the screen, where its pixels are undefined.
    // Made first, so that a driver without it leaves no folder or image behind.
    const OffscreenTarget offscreen = renderer.offscreen(window.width(), window.height());
    const FrameTarget& target = offscreen.target();
    create_folders(directory);
    window.poll();
    const std::string name = prefix;
    // The same default Input goes to every draw, so the shots do not depend on the real pointer.
    const Input idle;
    draw(renderer, canvas, ui, window, demo, idle, target);
    screenshot(renderer, window, target, path_in(directory, name + "-material.png"));
    // The page and the skin are set on demo directly between shots; only the music shot uses the
    // light skin.
    demo.page = 1;
    draw(renderer, canvas, ui, window, demo, idle, target);
    screenshot(renderer, window, target, path_in(directory, name + "-controls.png"));
    demo.page = 2;
    demo.light = true;
    draw(renderer, canvas, ui, window, demo, idle, target);
    screenshot(renderer, window, target, path_in(directory, name + "-music.png"));

    const Pixels flat = refraction(renderer, canvas, window, target, false);
    const Pixels strong = refraction(renderer, canvas, window, target, true);
    const std::uint64_t changed = changed_pixels(flat, strong);
    // An empty read-back also leaves changed at 0, so either test stops the run before the
    // refraction PNG and the report are written.
    if (strong.rgba.empty() || changed < required_changed_pixels)
        throw std::runtime_error("Refraction pixel comparison failed");
    save_png(path_in(directory, name + "-refraction.png"), strong);
    const std::string device = renderer.device();
    write_report(path_in(directory, "render-report.json"), device, window.width(), window.height(),
                 changed);
    std::cout << "PASS: 4 native PNG renders, refraction changed " << changed << " pixels, "
              << device << "\n";
}

} // namespace studio
