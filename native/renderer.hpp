#pragma once

#include "core/canvas.hpp"
#include "core/geometry.hpp"
#include "core/theme.hpp"
#include "native/png.hpp"

#include <memory>
#include <string>
#include <thread>

namespace veyra::ui {

class OffscreenTarget;

// A colour buffer of a framebuffer that frames are drawn into and read back
// from; the default is the window's back buffer.
struct FrameTarget {
    static constexpr unsigned window_framebuffer = 0;
    static constexpr unsigned back_buffer = 0x405; // GL_BACK

    unsigned framebuffer = window_framebuffer;
    unsigned buffer = back_buffer;
};

// The GPU front end, one per process: rasterises text into glyph atlases,
// submits a canvas's commands to the GPU backend and reads frames back. It
// needs the OpenGL context that was current at its construction, on the
// creating thread, for every call and for its destruction.
class Renderer final : public TextRenderer {
public:
    static constexpr unsigned window_framebuffer = FrameTarget::window_framebuffer;
    static constexpr unsigned back_buffer = FrameTarget::back_buffer;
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
                    const FrameTarget& target = {});
    void render(Canvas& canvas, int width, int height, Vec2 pointer,
                const FrameTarget& target = {});
    // The target, the window's back buffer by default, top row first; call it
    // before the buffers are swapped.
    Pixels read_pixels(int width, int height, const FrameTarget& target = {});
    // A new offscreen target of this size, owned by the caller. Frames that
    // must come back whole go there: the pixels of a window beyond the
    // screen's edge are undefined.
    OffscreenTarget offscreen(int width, int height);
    std::string device() const;

    void draw_text(Canvas& canvas, const std::string& text, Vec2 position, float size,
                   unsigned color, int weight) override;
    float measure(const std::string& text, float size, int weight) const override;
    Rect ink(const std::string& text, float size, int weight) const override;

    struct Impl;

private:
    friend class OffscreenTarget;
    void check() const;
    // Deletes an offscreen target's framebuffer, when this thread may.
    void release(const FrameTarget& target) noexcept;

    std::unique_ptr<Impl> impl_;
    std::thread::id thread_;
};

// An offscreen framebuffer of its own, made by Renderer::offscreen and
// deleted with this object. Another target never shares or resizes it. A
// target that outlives its renderer holds nothing: the renderer's end deleted
// its framebuffer.
class OffscreenTarget {
public:
    OffscreenTarget(OffscreenTarget&& other) noexcept;
    OffscreenTarget& operator=(OffscreenTarget&& other) noexcept;
    ~OffscreenTarget();

    const FrameTarget& target() const { return target_; }
    int width() const { return width_; }
    int height() const { return height_; }

private:
    friend class Renderer;
    OffscreenTarget(Renderer& renderer, std::weak_ptr<void> renderer_alive, FrameTarget target,
                    int width, int height);
    void release() noexcept;

    Renderer* renderer_;
    std::weak_ptr<void> renderer_alive_; // expires when the renderer ends
    FrameTarget target_;
    int width_;
    int height_;
};

} // namespace veyra::ui
