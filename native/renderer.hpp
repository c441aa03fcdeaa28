#pragma once

#include "core/canvas.hpp"
#include "core/geometry.hpp"
#include "core/theme.hpp"
#include "native/png.hpp"

#include <memory>
#include <string>
#include <thread>

namespace veyra::ui {

struct FrameTarget;

// The GPU front end, one per process: rasterises text into glyph atlases,
// submits a canvas's commands to the GPU backend and reads frames back. It
// needs the OpenGL context that was current at its construction, on the
// creating thread, for every call and for its destruction.
class Renderer final : public TextRenderer {
public:
    static constexpr unsigned window_framebuffer = 0;
    static constexpr unsigned back_buffer = 0x405;       // GL_BACK
    static constexpr unsigned offscreen_buffer = 0x8CE0; // GL_COLOR_ATTACHMENT0

    Renderer();
    ~Renderer();
    Renderer(const Renderer&) = delete;
    Renderer& operator=(const Renderer&) = delete;

    // Starts the canvas's frame at the logical size and binds it to this renderer.
    void begin(Canvas& canvas, int pixel_width, int pixel_height, float width, float height,
               const Theme& theme);
    // Replaces the whole target, the window's back buffer by default, with the
    // generated backdrop.
    void background(int width, int height, float time, const Theme& theme, bool grid,
                    unsigned framebuffer = window_framebuffer, unsigned draw_buffer = back_buffer);
    void render(Canvas& canvas, int width, int height, Vec2 pointer,
                unsigned framebuffer = window_framebuffer, unsigned draw_buffer = back_buffer);
    // The target, the window's back buffer by default, top row first; call it
    // before the buffers are swapped.
    Pixels read_pixels(int width, int height, unsigned framebuffer = window_framebuffer,
                       unsigned read_buffer = back_buffer);
    // The renderer's offscreen target, given this size. Frames that must come
    // back whole go there: the pixels of a window beyond the screen's edge are
    // undefined. The target keeps its name for the renderer's life.
    FrameTarget offscreen(int width, int height);
    std::string device() const;

    void draw_text(Canvas& canvas, const std::string& text, Vec2 position, float size,
                   unsigned color, int weight) override;
    float measure(const std::string& text, float size, int weight) const override;
    Rect ink(const std::string& text, float size, int weight) const override;

    struct Impl;

private:
    void check() const;

    std::unique_ptr<Impl> impl_;
    std::thread::id thread_;
};

// A colour buffer of a framebuffer that frames are drawn into and read back from.
struct FrameTarget {
    unsigned framebuffer = Renderer::window_framebuffer;
    unsigned buffer = Renderer::back_buffer;
};

} // namespace veyra::ui
