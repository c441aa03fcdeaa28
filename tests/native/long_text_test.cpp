// Controls holding 64 KiB of text on the real renderer: the frame records only
// the glyphs in sight, so it stays within the command limit and shows exactly
// what the same controls show holding the first 4 KiB.
#include "catalogue/table.hpp"
#include "core/ui.hpp"
#include "native/renderer.hpp"
#include "native/window.hpp"
#include "widgets/label.hpp"
#include "widgets/panel.hpp"
#include "widgets/scene.hpp"
#include "widgets/text_field.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <GL/gl.h>

#include <functional>
#include <memory>
#include <string>

namespace veyra::ui {
namespace {

constexpr int width = 640;
constexpr int height = 480;
// The first short_size bytes are what the control shows when it holds only the start; the whole
// text is long_size, sixteen times as much.
constexpr std::size_t long_size = 65536;
constexpr std::size_t short_size = 4096;

// One line with no spaces: every byte is a glyph.
std::string one_line(std::size_t size) {
    // The piece is plain ASCII, so resize can cut it at any byte without splitting a code point;
    // the loop overshoots by less than one piece and resize trims the rest.
    const std::string piece = "Glass-text_0123456789;Veyra";
    std::string text;
    while (text.size() < size)
        text += piece;
    text.resize(size);
    return text;
}

// Lines of about 400 bytes with spaces and three-byte code points.
std::string many_lines(std::size_t size) {
    std::string line;
    while (line.size() < 400)
        line += "frosted glass \xE4\xB8\xAD\xE6\x96\x87 panel ";
    line += '\n';
    std::string text;
    // Only whole lines are added, so the text never ends inside a code point: 161 lines of 406
    // bytes give 65366 bytes, under long_size.
    while (text.size() + line.size() <= size)
        text += line;
    return text;
}

// Cut at a code point start.
std::string first_bytes(const std::string& text, std::size_t size) {
    std::size_t end = std::min(size, text.size());
    // A byte whose top two bits are 10 continues a code point. Stepping back until text[end] is
    // not such a byte moves the cut to a lead byte. A size at or past the end skips the loop.
    while (end > 0 && end < text.size() && (static_cast<unsigned char>(text[end]) & 0xC0) == 0x80)
        --end;
    return text.substr(0, end);
}

// Records one frame of a control holding this text into a begun canvas.
using Paint = std::function<void(Canvas&, const std::string&)>;

// Each call builds a fresh Scene and runs one frame with default input at time 0, so no state
// carries over between renders.
void in_scene(Canvas& canvas, const std::function<void(Scene&)>& build) {
    Scene scene;
    build(scene);
    scene.frame(canvas, Input{}, 0);
}

struct LongTextCase {
    const char* control;
    std::string text;
    Paint paint;
};

std::vector<LongTextCase> cases() {
    // The one-line text is built once and copied into the four cases that use it; the multi-line
    // field gets text with spaces and line breaks instead.
    const std::string line = one_line(long_size);
    return {
        {"immediate one-line field", line,
         [](Canvas& canvas, const std::string& text) {
             // The immediate-mode field works on a local copy, so the case's text stays as given
             // for the next render.
             std::string edited = text;
             Ui ui;
             ui.begin(canvas, Input{});
             ui.text_field("field", {20, 20, 400, 36}, edited, "");
             ui.end();
         }},
        {"one-line field", line,
         [](Canvas& canvas, const std::string& text) {
             in_scene(canvas, [&](Scene& scene) {
                 auto field = scene.root().emplace<TextField>(text);
                 // The field's max_length is raised to the text's size, so the field's own limit
                 // cannot shorten the text.
                 field->max_length = long_size;
                 field->bounds = {20, 20, 400, 36};
             });
         }},
        {"multi-line field", many_lines(long_size),
         [](Canvas& canvas, const std::string& text) {
             in_scene(canvas, [&](Scene& scene) {
                 auto field = scene.root().emplace<TextField>(text);
                 field->multi_line = true;
                 field->max_length = long_size;
                 field->bounds = {20, 20, 400, 200};
             });
         }},
        {"label", line,
         [](Canvas& canvas, const std::string& text) {
             in_scene(canvas, [&](Scene& scene) {
                 scene.root().emplace<Label>(text)->bounds = {20, 20, 400, 30};
             });
         }},
        {"table cell", line,
         [](Canvas& canvas, const std::string& text) {
             in_scene(canvas, [&](Scene& scene) {
                 auto table = scene.root().emplace<Table>();
                 table->columns = {"Text"};
                 table->row({text});
                 table->bounds = {20, 20, 500, 200};
             });
         }},
    };
}

class LongText : public ::testing::Test {
protected:
    // The window is declared first so it exists before the renderer is built, which needs a
    // current OpenGL context.
    Window window{{"Long text test", width, height, false}};
    Renderer renderer;
    Theme theme;

    // The frame's pixels over a cleared back buffer.
    Pixels render(const Paint& paint, const std::string& text) {
        // Each render clears the back buffer to the same colour, so the two frames compared differ
        // only in what the control drew.
        glDrawBuffer(GL_BACK);
        glClearColor(0.1f, 0.2f, 0.3f, 1);
        glClear(GL_COLOR_BUFFER_BIT);
        Canvas canvas;
        // Logical size equals device size here: one unit per pixel.
        renderer.begin(canvas, width, height, width, height, theme);
        paint(canvas, text);
        // The command count is taken before render, while the canvas still holds what the frame
        // recorded.
        commands = canvas.commands.size();
        renderer.render(canvas, width, height, {0, 0});
        return renderer.read_pixels(width, height);
    }

    std::size_t commands = 0;
};

TEST_F(LongText, ControlsHolding64KiBShowWhatTheyShowHoldingTheFirst4KiB) {
    for (const LongTextCase& c : cases()) {
        SCOPED_TRACE(c.control);
        Pixels whole;
        ASSERT_NO_THROW(whole = render(c.paint, c.text));
        // The frame recording at most 2000 commands shows that only the glyphs in sight were
        // recorded.
        EXPECT_LT(commands, 2000u) << "only the glyphs in sight are recorded";
        const Pixels start = render(c.paint, first_bytes(c.text, short_size));
        EXPECT_TRUE(whole.rgba == start.rgba) << "the pixels differ";
        // Comparing with an empty control proves the equal frames above actually contain text.
        EXPECT_FALSE(whole.rgba == render(c.paint, "").rgba) << "the text shows";
    }
}

} // namespace
} // namespace veyra::ui
