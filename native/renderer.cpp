/*
 * Implements the Renderer, which allows only one instance per process through a mutex-guarded
 * flag. It binds itself to the constructing thread and to the WGL context current at that time.
 * Every public call except release checks both and throws, while the destructor terminates
 * instead. begin sets the pixel scales that draw_text, measure and ink use to turn glyph pixels
 * into logical units. render hands the canvas's commands to the backend. Backend failures reach
 * the caller as exceptions through gpu_error.
 */
#include "native/renderer.hpp"

#include "core/glyph_cull.hpp"
#include "native/gpu/backend.hpp"
#include "native/renderer_impl.hpp"
#include "native/wide.hpp"

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <mutex>
#include <stdexcept>

namespace veyra::ui {

namespace {

// Guards renderer_live across construction and destruction.
std::mutex renderer_mutex;
bool renderer_live = false;

// Largest accepted side in pixels for viewports, screenshots and offscreen targets.
constexpr int max_pixels = 16384;
constexpr float line_gap = 5; // added to the text size for each line feed
constexpr wchar_t line_feed = 10;
constexpr unsigned space = 32;

bool pixel_side(int side) {
    return side >= 1 && side <= max_pixels;
}

bool high_surrogate(wchar_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

// The code point starting at units[i]; advances i past a surrogate pair.
unsigned code_point_at(const std::wstring& units, std::size_t& i) {
    // Example: the units D83D DE00 give 0x10000 + (0x3D << 10) + 0x200 = 0x1F600. A high unit at
    // the very end of the string is returned as itself.
    const wchar_t unit = units[i];
    if (high_surrogate(unit) && i + 1 < units.size()) {
        const wchar_t low = units[++i];
        return 0x10000 + ((static_cast<unsigned>(unit) - 0xD800) << 10) +
               (static_cast<unsigned>(low) - 0xDC00);
    }
    return static_cast<unsigned>(unit);
}

// Logical units per pixel of the raster whose advances lay text out.
float layout_units_per_pixel(float size) {
    // Advances come in pixels of the layout raster, and this ratio turns them into logical units
    // at the requested size.
    return size / static_cast<float>(detail::raster_pixels(detail::layout_scale, size));
}

// Where a glyph's drawn pixels land for a pen position, in logical units; its
// cell starts a margin above and left of the pen.
Rect drawn_pixels(const Renderer::Impl::Glyph& glyph, Vec2 pen, Vec2 units_per_pixel) {
    // The ink offsets count from the cell's corner, which lies cell_margin pixels left of and
    // above the pen, so the margin is subtracted.
    constexpr int margin = Renderer::Impl::cell_margin;
    return {pen.x + static_cast<float>(glyph.ink_left - margin) * units_per_pixel.x,
            pen.y + static_cast<float>(glyph.ink_top - margin) * units_per_pixel.y,
            static_cast<float>(glyph.ink_right - glyph.ink_left) * units_per_pixel.x,
            static_cast<float>(glyph.ink_bottom - glyph.ink_top) * units_per_pixel.y};
}

// The box around the drawn pixels of a run's glyphs.
struct InkBox {
    float left = 0;
    float top = 0;
    float right = 0;
    float bottom = 0;
    bool inked = false;

    void add(Rect r) {
        // The first rectangle sets the box as it is, and later ones only widen it.
        left = inked ? std::min(left, r.x) : r.x;
        top = inked ? std::min(top, r.y) : r.y;
        right = inked ? std::max(right, r.x + r.w) : r.x + r.w;
        bottom = inked ? std::max(bottom, r.y + r.h) : r.y + r.h;
        inked = true;
    }
    Rect rect() const { return {left, top, right - left, bottom - top}; }
};

} // namespace

void detail::gpu_error() {
    // Backend error text takes precedence over a GL error code. Empty text falls through to the
    // code check.
    const char* text = vb_error();
    if (text && *text)
        throw std::runtime_error(text);
    if (const unsigned code = vb_gl_error())
        throw std::runtime_error("OpenGL error " + std::to_string(code));
}

Renderer::Renderer() : impl_(std::make_unique<Impl>()), thread_(std::this_thread::get_id()) {
    // The lock is held for the whole constructor, so two constructions cannot both pass this test.
    // renderer_live is set only at the end, so a throw leaves it false.
    const std::lock_guard lock(renderer_mutex);
    if (renderer_live)
        throw std::logic_error("One renderer per process");
    impl_->context = wglGetCurrentContext();
    if (!impl_->context)
        throw std::logic_error("Make an OpenGL context current before Renderer construction");
    // If any later step fails, vb_close undoes this open before the exception goes on.
    if (!vb_open(&veyra_shaders))
        throw std::runtime_error(vb_error());
    try {
        impl_->font_dc = CreateCompatibleDC(nullptr);
        if (!impl_->font_dc)
            detail::win_error("Font DC");
        detail::gpu_error();
    } catch (...) {
        vb_close();
        throw;
    }
    renderer_live = true;
}

Renderer::~Renderer() {
    // A destructor cannot throw, and the GL deletions below need this thread and context, so a
    // mismatch terminates the process.
    if (std::this_thread::get_id() != thread_ || wglGetCurrentContext() != impl_->context)
        std::terminate();
    // Atlas textures are deleted while the backend is still open.
    for (const unsigned atlas : impl_->atlases)
        vb_delete_texture(atlas);
    vb_close();
    const std::lock_guard lock(renderer_mutex);
    renderer_live = false;
}

void Renderer::check() const {
    if (std::this_thread::get_id() != thread_)
        throw std::logic_error("Renderer thread violation");
    if (wglGetCurrentContext() != impl_->context)
        throw std::logic_error("Renderer context is no longer current");
}

void Renderer::begin(Canvas& canvas, int pixel_width, int pixel_height, float width, float height,
                     const Theme& theme) {
    check();
    if (!pixel_side(pixel_width) || !pixel_side(pixel_height))
        throw std::invalid_argument("Pixel viewport");
    canvas.begin(width, height, theme);
    canvas.renderer = this;
    // Separate scales for each axis. For example, 1600 pixels over 800 units gives 2.
    impl_->pixel_scale = static_cast<float>(pixel_height) / height;
    impl_->pixel_scale_x = static_cast<float>(pixel_width) / width;
    impl_->face = theme.font;
    impl_->make_room();
}

void Renderer::background(int width, int height, float time, const Theme& theme, bool grid,
                          const FrameTarget& target) {
    check();
    theme.validate();
    if (width <= 0 || height <= 0 || !std::isfinite(time))
        throw std::invalid_argument("Background viewport/time");
    vb_clear_error();
    // The grid flag and the theme passed as 0 or 1. A dark theme passes 0.
    vb_background(target.framebuffer, target.buffer, width, height, time, grid ? 1 : 0,
                  theme.dark ? 0 : 1,
                  theme.background, theme.background_accent);
    detail::gpu_error();
}

void Renderer::render(Canvas& canvas, int width, int height, Vec2 pointer,
                      const FrameTarget& target) {
    check();
    if (canvas.renderer != this)
        throw std::logic_error("Call Renderer::begin first");
    // Every shaped clip pushed on the canvas must be popped before submission.
    if (!canvas.clip_stack.empty())
        throw std::logic_error("Unbalanced shaped clip pushes");
    if (width <= 0 || height <= 0 || !std::isfinite(pointer.x) || !std::isfinite(pointer.y))
        throw std::invalid_argument("Render viewport/pointer");
    // An empty canvas returns before any backend call, so the error state is not cleared.
    if (canvas.commands.empty())
        return;
    const int count = static_cast<int>(canvas.commands.size());
    vb_clear_error();
    // The float count is 64 per command. vb_submit fails when it is below command_count times
    // command_floats.
    vb_submit(&canvas.commands.front().kind, canvas.commands.size() * 64, count,
              target.framebuffer, target.buffer, width, height, canvas.width, canvas.height, canvas.theme.sigma,
              pointer.x, pointer.y);
    detail::gpu_error();
}

Pixels Renderer::read_pixels(int width, int height, const FrameTarget& target) {
    check();
    if (!pixel_side(width) || !pixel_side(height))
        throw std::invalid_argument("Screenshot dimensions");
    // The size is computed in size_t. At the 16384 limit on each side it is 1 GiB.
    Pixels pixels{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    vb_clear_error();
    vb_read_pixels(target.framebuffer, target.buffer, width, height, pixels.rgba.data(),
                   pixels.rgba.size());
    detail::gpu_error();
    // The backend reads the bottom row first.
    const std::size_t stride = std::size_t(width) * 4;
    // Swaps row r with row height - 1 - r. With height 5, rows 0 and 1 trade with rows 4 and 3,
    // and row 2 stays.
    for (int row = 0; row < height / 2; ++row) {
        const auto top = pixels.rgba.begin() + std::ptrdiff_t(row * stride);
        const auto bottom = pixels.rgba.begin() + std::ptrdiff_t((height - 1 - row) * stride);
        std::swap_ranges(top, top + std::ptrdiff_t(stride), bottom);
    }
    return pixels;
}

OffscreenTarget Renderer::offscreen(int width, int height) {
    check();
    if (!pixel_side(width) || !pixel_side(height))
        throw std::invalid_argument("Offscreen dimensions");
    vb_clear_error();
    const unsigned framebuffer = vb_offscreen(width, height);
    detail::gpu_error();
    // The target gets the renderer's weak pointer so it can tell whether the renderer still
    // exists.
    return {*this, impl_->alive, {framebuffer, offscreen_buffer}, width, height};
}

void Renderer::release(const FrameTarget& target) noexcept {
    // Elsewhere the framebuffer stays until the renderer's end deletes it.
    if (std::this_thread::get_id() == thread_ && wglGetCurrentContext() == impl_->context)
        vb_delete_offscreen(target.framebuffer);
}

std::string Renderer::device() const {
    check();
    return vb_device();
}

void Renderer::draw_text(Canvas& canvas, const std::string& text, Vec2 position, float size,
                         unsigned color, int weight) {
    check();
    std::wstring& units = impl_->units;
    detail::wide_into(text, units);
    const float advance_scale = layout_units_per_pixel(size);
    // Cells land on whole device pixels, one atlas pixel to a device pixel.
    const float across = impl_->pixel_scale_x;
    const float down = impl_->pixel_scale;
    const float units_across = 1 / across;
    const float units_down = 1 / down;
    // Two device pixels and one logical unit of slack for the clip's pixel snapping.
    const GlyphCull cull(canvas, 1 + 2 / impl_->pixel_scale);
    Impl::GlyphTable* table = nullptr; // resolved at the first glyph, once per run
    constexpr auto margin = static_cast<float>(Impl::cell_margin);
    // Rounds y to a whole device pixel, moves up by the margin in pixels, and converts back. At
    // down = 2, y = 10.3 becomes (21 - margin) / 2.
    const auto cell_top = [&](float y) { return (std::round(y * down) - margin) * units_down; };
    Vec2 pen = position;
    float line_top = cell_top(pen.y);
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] == line_feed) {
            // Each line feed returns the pen to the starting x and moves it down by size plus
            // line_gap.
            pen = {position.x, pen.y + size + line_gap};
            line_top = cell_top(pen.y);
            continue;
        }
        const unsigned code = code_point_at(units, i);
        // Looked up lazily, so text made only of line feeds never touches the glyph table.
        if (!table)
            table = &impl_->glyph_table(size, weight);
        const Impl::Glyph glyph = impl_->glyph(*table, code);
        // The cell's left edge is snapped to a device pixel the same way cell_top snaps the top.
        const Rect box{(std::round(pen.x * across) - margin) * units_across, line_top,
                       static_cast<float>(glyph.width) * units_across,
                       static_cast<float>(glyph.height) * units_down};
        const GlyphPlace place = cull.place(box);
        // run_over ends the whole run.
        if (place == GlyphPlace::run_over)
            break;
        if (place == GlyphPlace::line_over) {
            const std::size_t feed = units.find(line_feed, i);
            if (feed == std::wstring::npos)
                break;
            // The loop's ++i lands on the line feed, which then starts the next line.
            i = feed - 1; // the loop goes on at the line feed
            continue;
        }
        // Spaces and glyphs that are placed but not shown still advance the pen below.
        if (code != space && place == GlyphPlace::shown) {
            Command& command = canvas.add(static_cast<int>(CommandKind::glyph), box, color);
            constexpr float atlas = Impl::atlas_size;
            command.tex_rect[0] = static_cast<float>(glyph.x) / atlas;
            command.tex_rect[1] = static_cast<float>(glyph.y) / atlas;
            command.tex_rect[2] = static_cast<float>(glyph.width) / atlas;
            command.tex_rect[3] = static_cast<float>(glyph.height) / atlas;
            // The texture name is bit-cast into the float slot, so its bits survive rather than
            // being converted as a number.
            command.texture = std::bit_cast<float>(static_cast<std::uint32_t>(glyph.texture));
        }
        pen.x += glyph.advance * advance_scale;
    }
}

float Renderer::measure(const std::string& text, float size, int weight) const {
    check();
    std::wstring& units = impl_->units;
    detail::wide_into(text, units);
    const float advance_scale = layout_units_per_pixel(size);
    Impl::GlyphTable* table = nullptr; // resolved at the first glyph, once per run
    float line = 0;
    float widest = 0;
    // Width of the widest line. Each line feed resets the running width, and empty text gives 0.
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] == line_feed) {
            line = 0;
            continue;
        }
        if (!table)
            table = &impl_->glyph_table(size, weight);
        line += impl_->glyph(*table, code_point_at(units, i)).advance * advance_scale;
        widest = std::max(widest, line);
    }
    return widest;
}

Rect Renderer::ink(const std::string& text, float size, int weight) const {
    check();
    std::wstring& units = impl_->units;
    detail::wide_into(text, units);
    const float advance_scale = layout_units_per_pixel(size);
    // Logical units per device pixel on each axis, the reciprocals of begin's scales.
    const Vec2 units_per_pixel{1 / impl_->pixel_scale_x, 1 / impl_->pixel_scale};
    Impl::GlyphTable* table = nullptr; // resolved at the first glyph, once per run
    Vec2 pen{};
    InkBox box;
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] == line_feed) {
            pen = {0, pen.y + size + line_gap};
            continue;
        }
        if (!table)
            table = &impl_->glyph_table(size, weight);
        const Impl::Glyph glyph = impl_->glyph(*table, code_point_at(units, i));
        // A glyph with no ink columns adds nothing to the box but still advances the pen.
        if (glyph.ink_right > glyph.ink_left)
            box.add(drawn_pixels(glyph, pen, units_per_pixel));
        pen.x += glyph.advance * advance_scale;
    }
    // Blank text draws nothing: its size box stands in.
    return box.inked ? box.rect() : Rect{0, 0, pen.x, size};
}

} // namespace veyra::ui
