/*
 * Records one frame of drawing as a list of 64-float Command records, plus a stack of saved clip
 * rectangles. begin checks the size and theme and resets the commands, the clip stack and the clip
 * rectangle, so it has to run before any drawing call. Each drawing call checks its arguments,
 * then appends a record through add, which stamps on the current clip rectangle, the antialiasing
 * and the text contrast, and then fills the slots for that kind. push_clip and pop_clip work in
 * pairs over the clip stack. Text goes to the renderer link when one is set; otherwise only its
 * measurements are estimated.
 */
#include "core/canvas.hpp"

#include "core/text_estimate.hpp"
#include "core/utf8.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <stdexcept>

namespace veyra::ui {

namespace {

// Has static storage, so every float is zero; add copies it into each new slot, so slots a drawing
// call never writes stay zero.
const Command blank_command{};

// NaN and infinities fail, and both bounds are inclusive, so in_range(32768, 1, 32768) holds.
bool in_range(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// A zero width or height passes; only a non-finite or negative field throws.
inline void require_valid(Rect r) {
    const bool finite =
        std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
    if (!finite || r.w < 0 || r.h < 0)
        throw std::invalid_argument("Invalid rectangle");
}

// Reorders 0xAARRGGBB into R, G, B, A from 0 to 1, so 0x80FF0000 gives 1, 0, 0, 128/255 ≈ 0.502.
void write_color(float* slots, unsigned argb) {
    slots[0] = static_cast<float>((argb >> 16) & 0xFFu) / 255.0f;
    slots[1] = static_cast<float>((argb >> 8) & 0xFFu) / 255.0f;
    slots[2] = static_cast<float>(argb & 0xFFu) / 255.0f;
    slots[3] = static_cast<float>((argb >> 24) & 0xFFu) / 255.0f;
}

} // namespace

// Every check runs before any member changes, so a throw leaves the previous frame's state in
// place.
void Canvas::begin(float new_width, float new_height, const Theme& new_theme) {
    if (!in_range(new_width, 1, 32768))
        throw std::invalid_argument("width");
    if (!in_range(new_height, 1, 32768))
        throw std::invalid_argument("height");
    new_theme.validate();
    width = new_width;
    height = new_height;
    theme = new_theme;
    clip_rect = {0, 0, width, height};
    commands.clear();
    clip_stack.clear();
}

// Replaces clip_rect rather than narrowing it, clamped to the canvas, and leaves clip_stack alone.
// Example on 100×100: {-10, 5, 50, 20} becomes {0, 5, 40, 20}, and a rectangle wholly outside the
// canvas gives zero width or height.
void Canvas::clip(Rect r) {
    require_valid(r);
    const float left = std::max(r.x, 0.0f);
    const float top = std::max(r.y, 0.0f);
    const float right = std::min(r.x + r.w, width);
    const float bottom = std::min(r.y + r.h, height);
    clip_rect = {left, top, std::max(right - left, 0.0f), std::max(bottom - top, 0.0f)};
}

Command& Canvas::add(int kind, Rect rect, unsigned color) {
    if (commands.size() >= max_commands)
        throw std::length_error("65536 command limit");
    // Growing leaves this path, so that the path itself calls nothing and
    // saves no registers: it records every glyph and shape of a frame.
    if (commands.size() == commands.capacity())
        return add_after_growing(kind, rect, color);
    // Copied from a blank record: plain vector stores, where value-initialising
    // the slot would zero it with a slow string instruction.
    Command& command = commands.emplace_back(blank_command);
    // Every kind value up to 11 is exact as a float.
    command.kind = static_cast<float>(kind);
    command.rect[0] = rect.x;
    command.rect[1] = rect.y;
    command.rect[2] = rect.w;
    command.rect[3] = rect.h;
    write_color(command.color, color);
    command.clip[0] = clip_rect.x;
    command.clip[1] = clip_rect.y;
    command.clip[2] = clip_rect.w;
    command.clip[3] = clip_rect.h;
    command.antialiasing = static_cast<float>(static_cast<std::uint32_t>(theme.antialiasing));
    command.text_contrast = theme.text_contrast;
    return command;
}

// Doubles the capacity, with 64 as the floor and max_commands as the ceiling (0→64, 64→128,
// 40000→65536). Since add has already checked size < max_commands, the new capacity is always
// larger than the size, so the second call to add finds room.
Command& Canvas::add_after_growing(int kind, Rect rect, unsigned color) {
    commands.reserve(std::clamp<std::size_t>(2 * commands.capacity(), 64, max_commands));
    return add(kind, rect, color);
}

Command& Canvas::add(CommandKind kind, Rect rect, unsigned color) {
    return add(static_cast<int>(kind), rect, color);
}

// Gives all four corners the same radius and handle. Smoothing 0 gives a handle of 0.5522848, and
// smoothing 1 gives about 1.0. It reads the rectangle back from the command, so it must run after
// add.
void Canvas::rounding(Command& command, float radius, const Theme& rounding_theme) {
    if (!in_range(radius, 0, 4096))
        throw std::invalid_argument("corner radius");
    const float handle = rounding_theme.corner_smoothing * 0.44771525f + 0.5522848f;
    command.radius = radius;
    for (int corner = 0; corner < 4; ++corner) {
        command.corner_radii[corner] = radius;
        command.corner_handles[corner] = handle;
    }
    // A corner of half the shorter side or more is a circle or capsule: always an arc.
    const float half_short_side = std::min(command.rect[2], command.rect[3]) * 0.5f - 0.001f;
    // For a 100×40 rectangle half_short_side is 19.999, so radius 10 is cubic when the theme asks
    // for it, while radius 20 or 0 is not.
    const bool cubic = radius > 0 && rounding_theme.bezier_corners && radius < half_short_side;
    command.bezier = cubic ? 1.0f : 0.0f;
}

void Canvas::fill(Rect r, unsigned color, float radius) {
    require_valid(r);
    rounding(add(CommandKind::rect, r, color), radius, theme);
}

// Writes the same record as fill; only the thickness slot differs.
void Canvas::stroke(Rect r, unsigned color, float thickness, float radius) {
    if (!in_range(thickness, 0, 4096))
        throw std::invalid_argument("stroke thickness");
    require_valid(r);
    Command& command = add(CommandKind::rect, r, color);
    rounding(command, radius, theme);
    command.thickness = thickness;
}

// Compares bit patterns, not float values: -0.0 and 0.0 count as different, and a NaN matches
// itself.
Canvas::CheckedMaterial Canvas::CheckedMaterial::of(const Theme& theme) {
    // In the theme's order, so that the copy is a few wide moves.
    const float values[] = {
        theme.radius, theme.panel_radius,    theme.font_size,     theme.blur,
        theme.sigma,  theme.refraction,      theme.shine,         theme.dispersion,
        theme.tint,   theme.surface_opacity, theme.text_contrast, theme.corner_smoothing};
    CheckedMaterial material;
    static_assert(sizeof values == 12 * sizeof(std::uint32_t));
    std::memcpy(material.bits, values, sizeof values);
    material.bits[12] = static_cast<std::uint32_t>(theme.antialiasing);
    return material;
}

bool Canvas::CheckedMaterial::operator==(const CheckedMaterial& other) const {
    return std::memcmp(bits, other.bits, sizeof bits) == 0;
}

// The cache is updated only after validate returns, so a theme that throws is never remembered.
void Canvas::validate_glass_theme(const Theme& glass_theme) {
    const CheckedMaterial material = CheckedMaterial::of(glass_theme);
    if (material == valid_glass_material)
        return;
    glass_theme.validate();
    valid_glass_material = material;
}

void Canvas::glass(Rect r, const Theme& glass_theme, float radius) {
    require_valid(r);
    validate_glass_theme(glass_theme);
    // Opacity 0.5 gives lround(127.5) = 128, so the surface colour keeps its RGB and gets alpha
    // 0x80.
    const auto alpha = static_cast<unsigned>(std::lround(glass_theme.surface_opacity * 255.0f));
    const unsigned color = (glass_theme.surface & 0x00FFFFFFu) | (alpha << 24);
    Command& command = add(CommandKind::glass, r, color);
    // A negative radius selects the glass theme's panel radius.
    rounding(command, radius < 0 ? glass_theme.panel_radius : radius, glass_theme);
    command.material[0] = glass_theme.blur;
    command.material[1] = glass_theme.refraction;
    command.material[2] = glass_theme.shine;
    command.material[3] = glass_theme.tint;
    command.material[4] = glass_theme.dispersion;
    // Overrides the canvas theme's antialiasing that add stamped; the text contrast stays the
    // canvas theme's.
    command.antialiasing = static_cast<float>(static_cast<std::uint32_t>(glass_theme.antialiasing));
    write_color(command.highlight, glass_theme.highlight);
    write_color(command.shadow, glass_theme.shadow);
}

void Canvas::line(Vec2 from, Vec2 to, unsigned color, float thickness) {
    if (!in_range(thickness, 0, 4096))
        throw std::invalid_argument("line thickness");
    if (!(std::isfinite(from.x) && std::isfinite(from.y) && std::isfinite(to.x) &&
          std::isfinite(to.y)))
        throw std::invalid_argument("Line endpoints");
    // Skips require_valid because the delta may be negative: from (10, 20) to (4, 30) stores {10,
    // 20, -6, 10}.
    add(CommandKind::line, {from.x, from.y, to.x - from.x, to.y - from.y}, color).thickness =
        thickness;
}

void Canvas::ring(Rect r, unsigned color, float thickness, float progress, float start) {
    require_valid(r);
    if (!in_range(thickness, 0, 4096))
        throw std::invalid_argument("ring thickness");
    if (!in_range(progress, 0, 1))
        throw std::invalid_argument("ring progress");
    if (!in_range(start, -32768, 32768))
        throw std::invalid_argument("ring start");
    Command& command = add(CommandKind::ring, r, color);
    command.thickness = thickness;
    command.amount = progress;
    command.start = start;
}

void Canvas::color_plane(Rect r, float hue) {
    require_valid(r);
    if (!in_range(hue, 0, 1))
        throw std::invalid_argument("hue");
    add(CommandKind::color_plane, r, 0xFFFFFFFFu).amount = hue;
}

void Canvas::push_clip(Rect r, float radius) {
    require_valid(r);
    if (clip_stack.size() >= max_clips)
        throw std::length_error("32 shaped clip limit");
    // The record is added while clip_rect is still the outer clip, so only later commands carry
    // the narrowed one.
    clip_stack.push_back(clip_rect);
    rounding(add(CommandKind::push_clip, r, 0xFFFFFFFFu), radius, theme);
    clip_rect = clip_rect.intersect(r);
}

void Canvas::pop_clip() {
    if (clip_stack.empty())
        throw std::logic_error("Clip stack underflow");
    // Added before clip_rect is restored, so this record carries the inner clip. On underflow the
    // function throws before adding anything.
    add(CommandKind::pop_clip, {}, 0xFFFFFFFFu);
    clip_rect = clip_stack.back();
    clip_stack.pop_back();
}

void Canvas::backdrop() {
    add(CommandKind::backdrop, {}, 0xFFFFFFFFu);
}

// The size is checked even without a renderer, though nothing is then drawn.
void Canvas::text(const std::string& text, Vec2 position, float size, unsigned color, int weight) {
    detail::require_text_size(size);
    if (renderer)
        renderer->draw_text(*this, text, position, size, color, weight);
}

float Canvas::text_width(const std::string& text, float size, int weight) const {
    detail::require_text_size(size);
    if (renderer)
        return renderer->measure(text, size, weight);
    // Without a renderer, the width comes from the code-point estimate, not from glyphs.
    return detail::estimated_text_width(detail::code_points(text), size);
}

Rect Canvas::text_ink(const std::string& text, float size, int weight) const {
    detail::require_text_size(size);
    if (renderer)
        return renderer->ink(text, size, weight);
    // The fallback box sits at the origin, with the estimated width and a height equal to the
    // size.
    return {0, 0, detail::estimated_text_width(detail::code_points(text), size), size};
}

} // namespace veyra::ui
