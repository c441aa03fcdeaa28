#pragma once

#include "core/command.hpp"
#include "core/geometry.hpp"
#include "core/text_renderer.hpp"
#include "core/theme.hpp"

#include <cstdint>
#include <string>
#include <vector>

namespace veyra::ui {

// The per-frame list of draw commands, with its clip stack.
class Canvas {
public:
    static constexpr std::size_t max_commands = 65536;
    static constexpr std::size_t max_clips = 32;

    std::vector<Command> commands;
    std::vector<Rect> clip_stack;
    Rect clip_rect{};
    Theme theme;
    float width = 0;
    float height = 0;
    RendererLink renderer;

    void begin(float width, float height, const Theme& theme);
    void clip(Rect r);
    Command& add(int kind, Rect rect, unsigned color);

    void fill(Rect r, unsigned color, float radius);
    void stroke(Rect r, unsigned color, float thickness, float radius);
    void glass(Rect r, const Theme& theme, float radius);
    void line(Vec2 from, Vec2 to, unsigned color, float thickness);
    void ring(Rect r, unsigned color, float thickness, float progress, float start);
    void color_plane(Rect r, float hue);
    void push_clip(Rect r, float radius);
    void pop_clip();
    void backdrop();

    void text(const std::string& text, Vec2 position, float size, unsigned color, int weight);
    float text_width(const std::string& text, float size, int weight) const;
    // The box of the pixels `text` draws at (0, 0): the size box without a renderer.
    Rect text_ink(const std::string& text, float size, int weight) const;

private:
    // The bit patterns of the members of a theme that Theme::validate checks.
    struct CheckedMaterial {
        std::uint32_t bits[13];
        static CheckedMaterial of(const Theme& theme);
        bool operator==(const CheckedMaterial& other) const;
    };

    Command& add(CommandKind kind, Rect rect, unsigned color);
    Command& add_after_growing(int kind, Rect rect, unsigned color);
    void rounding(Command& command, float radius, const Theme& theme);
    void validate_glass_theme(const Theme& theme);

    // The last theme that glass found valid: a frame draws most of its glass
    // with one or two themes. Equal bits pass the same checks; no valid theme
    // has all bits set, so nothing matches at first.
    CheckedMaterial valid_glass_material{
        {~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u, ~0u}};
};

} // namespace veyra::ui
