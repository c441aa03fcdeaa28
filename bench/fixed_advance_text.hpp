// The renderer's command traffic without GDI: one glyph command per non-space
// code point in sight, appended through Canvas::add, at a fixed advance.
#pragma once

#include "core/canvas.hpp"
#include "core/command.hpp"
#include "core/glyph_cull.hpp"

#include <string>

namespace veyra::ui::bench {

class FixedAdvanceText : public TextRenderer {
public:
    void draw_text(Canvas& canvas, const std::string& text, Vec2 position, float size,
                   unsigned color, int) override {
        const float advance = size * advance_per_size;
        const GlyphCull cull(canvas, 1);
        Vec2 pen = position;
        for (std::size_t i = 0; i < text.size(); ++i) {
            const char byte = text[i];
            // UTF-8 continuation bytes are skipped, so a multibyte code point takes one advance,
            // at its lead byte.
            if (is_continuation(byte))
                continue;
            if (byte == '\n') {
                // A line feed returns the pen to the starting x and moves it down by size + 5.
                pen = {position.x, pen.y + size + 5};
                continue;
            }
            const Rect box{pen.x, pen.y, advance, size};
            const GlyphPlace place = cull.place(box);
            if (place == GlyphPlace::run_over)
                break;
            if (place == GlyphPlace::line_over) {
                // A line past the visible edge is skipped up to its next line feed, or ends the
                // text if none follows. Setting i to feed - 1 lets the loop's ++i land on the
                // feed, which moves the pen to the next line.
                const std::size_t feed = text.find('\n', i);
                if (feed == std::string::npos)
                    break;
                i = feed - 1; // the loop goes on at the line feed
                continue;
            }
            // Spaces, and glyphs the cull does not show, still advance the pen, so later glyphs
            // keep their places.
            if (byte != ' ' && place == GlyphPlace::shown) {
                Command& glyph = canvas.add(static_cast<int>(CommandKind::glyph), box, color);
                glyph.tex_rect[2] = glyph.tex_rect[3] = 0.01f;
                glyph.texture = 1;
            }
            pen.x += advance;
        }
    }

    float measure(const std::string& text, float size, int) const override {
        float widest = 0;
        float line = 0;
        // Counts the same advances as draw_text and returns the widest line: "ab\ncde" at size 10
        // gives 18.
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
