// The glyph cache on the real renderer: frames that draw more than half of
// what it holds keep their glyphs from frame to frame, and a frame that needs
// more room than is left takes it from what earlier frames drew.
#include "native/renderer.hpp"
#include "native/window.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <GL/gl.h>

#include <set>
#include <string>
#include <tuple>
#include <vector>

namespace veyra::ui {
namespace {

constexpr int width = 640;
constexpr int height = 480;
constexpr float big = 256; // the largest text size: the fewest glyphs fill an atlas
constexpr int most_atlases = 16;

std::string utf8(unsigned code_point) {
    std::string text;
    if (code_point < 0x800) {
        text += static_cast<char>(0xC0 | (code_point >> 6));
    } else {
        text += static_cast<char>(0xE0 | (code_point >> 12));
        text += static_cast<char>(0x80 | ((code_point >> 6) & 0x3F));
    }
    text += static_cast<char>(0x80 | (code_point & 0x3F));
    return text;
}

// Where a glyph command samples: its atlas texture and cell.
using Cell = std::tuple<float, float, float, float, float>;

std::vector<Cell> cells(const Canvas& canvas) {
    std::vector<Cell> found;
    for (const Command& command : canvas.commands) {
        if (command.kind == static_cast<float>(CommandKind::glyph))
            found.emplace_back(command.texture, command.tex_rect[0], command.tex_rect[1],
                               command.tex_rect[2], command.tex_rect[3]);
    }
    return found;
}

std::size_t atlases_used(const std::vector<Cell>& cells) {
    std::set<float> textures;
    for (const Cell& cell : cells)
        textures.insert(std::get<0>(cell));
    return textures.size();
}

class GlyphCache : public ::testing::Test {
protected:
    Window window{{"Glyph cache test", width, height, false}};
    Renderer renderer;
    Theme theme;
    Canvas canvas;

    void begin() { renderer.begin(canvas, width, height, width, height, theme); }

    // A frame of big CJK glyphs from `first` on, one text each, until they
    // spread over `atlases` atlases; answers the code points drawn.
    std::vector<unsigned> fill(unsigned first, std::size_t atlases) {
        begin();
        std::vector<unsigned> drawn;
        for (unsigned code_point = first; atlases_used(cells(canvas)) < atlases; ++code_point) {
            canvas.text(utf8(code_point), {10, 10}, big, 0xFFFFFFFF, 400);
            drawn.push_back(code_point);
        }
        return drawn;
    }

    void draw(const std::vector<unsigned>& code_points) {
        begin();
        for (const unsigned code_point : code_points)
            canvas.text(utf8(code_point), {10, 10}, big, 0xFFFFFFFF, 400);
    }

    Pixels shown(const std::string& text) {
        glDrawBuffer(GL_BACK);
        glClearColor(0.1f, 0.2f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        begin();
        canvas.text(text, {20, 20}, 40, 0xFFFFFFFF, 400);
        renderer.render(canvas, width, height, {0, 0});
        return renderer.read_pixels(width, height);
    }
};

// More than half the atlases in one frame, then a frame of a few other
// glyphs: the big frame's glyphs are still where they were when it comes again.
TEST_F(GlyphCache, GlyphsOfRecentFramesKeepTheirCells) {
    const auto many = fill(0x4E00, most_atlases / 2 + 2);
    const auto first = cells(canvas);
    begin();
    canvas.text("A few other glyphs", {10, 10}, 14, 0xFFFFFFFF, 400);
    draw(many);
    EXPECT_EQ(cells(canvas), first);
}

// Frames that each draw more than half the atlases' worth of glyphs not drawn
// before: each takes its room from what older frames drew, and a glyph drawn
// before and after all of them looks the same.
TEST_F(GlyphCache, FramesBeyondHalfTheCacheTakeRoomFromOlderFrames) {
    const std::string sample = "Glass \u6F22\u5B57 0123";
    const Pixels before = shown(sample);
    unsigned next = 0x4E00;
    for (int frame = 0; frame < 4; ++frame) {
        SCOPED_TRACE(frame);
        std::vector<unsigned> drawn;
        ASSERT_NO_THROW(drawn = fill(next, most_atlases / 2 + 2));
        next = drawn.back() + 1;
    }
    EXPECT_TRUE(shown(sample).rgba == before.rgba);
}

} // namespace
} // namespace veyra::ui
