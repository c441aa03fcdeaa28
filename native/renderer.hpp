#pragma once

#include "core/canvas.hpp"
#include "core/geometry.hpp"
#include "core/theme.hpp"
#include "native/png.hpp"

#include <memory>
#include <string>
#include <thread>

namespace veyra::ui {

// The GPU front end, one per process: rasterises text into glyph atlases,
// submits a canvas's commands to the GPU backend and reads frames back. It
// needs the OpenGL context that was current at its construction, on the
// creating thread, for every call and for its destruction.
class Renderer final : public TextRenderer {
public:
    static constexpr unsigned window_framebuffer = 0;
    static constexpr unsigned back_buffer = 0x405; // GL_BACK

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts the canvas's frame at the logical size and binds it to this renderer.
    void begin(Canvas& canvas, int pixel_width, int pixel_height, float width, float height,
               const Theme& theme);
    // Replaces the whole default back buffer with the generated backdrop.
    void background(int width, int height, float time, const Theme& theme, bool grid);
    void render(Canvas& canvas, int width, int height, Vec2 pointer,
                unsigned framebuffer = window_framebuffer, unsigned draw_buffer = back_buffer);
    // The default back buffer, top row first; call it before the buffers are swapped.
    Pixels read_pixels(int width, int height);
    std::string device() const;

    void draw_text(Canvas& canvas, const std::string& text, Vec2 position, float size,
                   unsigned color, int weight) override;
    float measure(const std::string& text, float size, int weight) const override;

    struct Impl;

private:
    void check() const;

    std::unique_ptr<Impl> impl_;
    std::thread::id thread_;
};

} // namespace veyra::ui
