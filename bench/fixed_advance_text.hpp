// The renderer's command traffic without GDI: one glyph command per non-space
// code point, appended through Canvas::add, at a fixed advance.
#pragma once

#include "core/canvas.hpp"
#include "core/command.hpp"

#include <string>

namespace veyra::ui::bench {

class FixedAdvanceText : public TextRenderer {
public:
    void draw_text(Canvas& canvas, const std::string& text, Vec2 position, float size,
                   unsigned color, int) override {
        const float advance = size * advance_per_size;
        Vec2 pen = position;
        for (const char byte : text) {
            if (is_continuation(byte))
                continue;
            if (byte == '\n') {
                pen = {position.x, pen.y + size + 5};
                continue;
            }
            if (byte != ' ') {
                Command& glyph = canvas.add(static_cast<int>(CommandKind::glyph),
                                            {pen.x, pen.y, advance, size}, color);
                glyph.tex_rect[2] = glyph.tex_rect[3] = 0.01f;
                glyph.texture = 1;
            }
            pen.x += advance;
        }
    }

    float measure(const std::string& text, float size, int) const override {
        float widest = 0;
        float line = 0;
        for (const char byte : text) {
            if (byte == '\n')
                line = 0;
            else if (!is_continuation(byte))
                line += size * advance_per_size;
            widest = line > widest ? line : widest;
        }
        return widest;
    }

private:
    static constexpr float advance_per_size = 0.6f;

    static bool is_continuation(char byte) {
        return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
    }
};

} // namespace veyra::ui::bench
