/*
 * Tests Renderer against a real hidden window and its OpenGL context: the single-instance, thread
 * and current-context rules, argument checks on begin, render, read_pixels, offscreen and
 * background, glyph placement and measurement, the glyph atlases and cache limits, clipped text,
 * offscreen targets, the row order of read pixels, and text drawn at several window sizes for one
 * design size. The fixture constructs the window before the renderer so a context is current, and
 * begin binds a canvas whose text calls record glyph commands. Tests pick those commands out with
 * glyphs_of and compare their rectangles, atlas cells and textures; message_of turns each refusal
 * into its message for exact comparison.
 */
#include "native/renderer.hpp"

#include "native/window.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <GL/gl.h>

#include <algorithm>
#include <bit>
#include <cmath>
#include <cstdint>
#include <functional>
#include <limits>
#include <memory>
#include <optional>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace veyra::ui {
namespace {

std::string message_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

std::vector<const Command*> glyphs_of(const Canvas& canvas) {
    std::vector<const Command*> glyphs;
    // Command kind is stored as a float, so the enum is converted to float before comparing.
    for (const Command& command : canvas.commands)
        if (command.kind == static_cast<float>(CommandKind::glyph))
            glyphs.push_back(&command);
    return glyphs;
}

unsigned texture_of(const Command& command) {
    // The texture field is a float holding the bits of a GL texture name; bit_cast recovers the
    // integer, where a numeric conversion would not.
    return std::bit_cast<std::uint32_t>(command.texture);
}

// A hidden 640 x 480 window with the one renderer of the process.
class RendererTest : public ::testing::Test {
protected:
    Window window{{"Prism renderer test", 640, 480, false}};
    // Held by unique_ptr so tests can destroy it and build another, as only one may live at a
    // time.
    std::unique_ptr<Renderer> renderer = std::make_unique<Renderer>();
    Canvas canvas;
    Theme theme;

    // One logical unit per device pixel unless a smaller logical size is asked.
    void begin(float width = 640, float height = 480) {
        // The device size is fixed at 640 x 480; a logical size of 320 x 200, for example, gives
        // two device pixels per unit.
        renderer->begin(canvas, 640, 480, width, height, theme);
    }
};

TEST_F(RendererTest, OnlyOneLivesAtATimeAndItCanBeRecreated) {
    // A second renderer built while the fixture's lives is refused.
    EXPECT_EQ(message_of([] { Renderer second; }), "One renderer per process");
    renderer.reset();
    renderer = std::make_unique<Renderer>();
    EXPECT_FALSE(renderer->device().empty());
    // device() reports the same string OpenGL gives for GL_RENDERER.
    EXPECT_EQ(renderer->device(), reinterpret_cast<const char*>(glGetString(GL_RENDERER)));
}

TEST_F(RendererTest, ConstructionNeedsACurrentContext) {
    renderer.reset();
    const HDC dc = wglGetCurrentDC();
    const HGLRC context = wglGetCurrentContext();
    // With no context current, construction is refused; the context is made current again so the
    // fixture can go on.
    wglMakeCurrent(nullptr, nullptr);
    EXPECT_EQ(message_of([] { Renderer none; }),
              "Make an OpenGL context current before Renderer construction");
    wglMakeCurrent(dc, context);
    renderer = std::make_unique<Renderer>();
}

TEST_F(RendererTest, RefusesOtherThreadsAndALostContext) {
    std::string refused;
    // Calls from a thread other than the one that built the renderer are refused.
    std::thread([&] { refused = message_of([&] { (void)renderer->device(); }); }).join();
    EXPECT_EQ(refused, "Renderer thread violation");

    const HDC dc = wglGetCurrentDC();
    const HGLRC context = wglGetCurrentContext();
    wglMakeCurrent(nullptr, nullptr);
    // begin and measure both check that the renderer's context is still current.
    EXPECT_EQ(message_of([&] { begin(); }), "Renderer context is no longer current");
    EXPECT_EQ(message_of([&] { (void)renderer->measure("a", 14, 400); }),
              "Renderer context is no longer current");
    wglMakeCurrent(dc, context);
    EXPECT_NO_THROW(begin());
}

TEST_F(RendererTest, BeginChecksPixelSizesAndBindsTheCanvas) {
    const struct {
        int width, height;
    } refused[] = {{0, 480}, {640, 0}, {16385, 480}, {640, 16385}, {-1, 480}};
    for (const auto& size : refused)
        EXPECT_EQ(
            message_of([&] { renderer->begin(canvas, size.width, size.height, 640, 480, theme); }),
            "Pixel viewport");
    // Refused begins leave the canvas unbound.
    EXPECT_EQ(canvas.renderer, nullptr) << "a refused begin binds nothing";
    // A logical width of 0 is refused with a message naming the width.
    EXPECT_EQ(message_of([&] { renderer->begin(canvas, 640, 480, 0, 480, theme); }), "width");
    renderer->begin(canvas, 16384, 1, 640, 480, theme);
    EXPECT_EQ(canvas.renderer, renderer.get());
    // The canvas takes the logical width, 640, not the device width of 16384.
    EXPECT_EQ(canvas.width, 640);
}

TEST_F(RendererTest, LineFeedMovesTheSizePlusFiveAndBackToTheStart) {
    begin();
    canvas.text("A\nW", {30, 40}, 14, 0xFFFFFFFF, 400);
    const auto glyphs = glyphs_of(canvas);
    ASSERT_EQ(glyphs.size(), 2u);
    // Size 14 plus 5 gives the 19 units a line feed moves down; x returns to the line's start.
    EXPECT_FLOAT_EQ(glyphs[1]->rect[1] - glyphs[0]->rect[1], 19);
    EXPECT_FLOAT_EQ(glyphs[1]->rect[0], glyphs[0]->rect[0]);
    // The cell's margin of 4 device pixels, here 4 logical units.
    EXPECT_FLOAT_EQ(glyphs[0]->rect[0], 26);
    // The origin {30, 40} less the 4-unit margin gives the cell's corner at 26, 36.
    EXPECT_FLOAT_EQ(glyphs[0]->rect[1], 36);

    const float a = renderer->measure("A", 14, 400);
    const float w = renderer->measure("W", 14, 400);
    EXPECT_GT(a, 0);
    // A multi-line text measures as its widest line.
    EXPECT_FLOAT_EQ(renderer->measure("A\nW", 14, 400), std::max(a, w));
    EXPECT_FLOAT_EQ(renderer->measure("AW", 14, 400), a + w);
}

TEST_F(RendererTest, SpacesAdvanceWithoutACommandAndEmptyTextDoesNothing) {
    begin();
    canvas.text("a b", {0, 0}, 14, 0xFFFFFFFF, 400);
    const auto glyphs = glyphs_of(canvas);
    ASSERT_EQ(glyphs.size(), 2u);
    const float space = renderer->measure(" ", 14, 400);
    EXPECT_GT(space, 0);
    EXPECT_FLOAT_EQ(glyphs[1]->rect[0] - glyphs[0]->rect[0],
                    renderer->measure("a", 14, 400) + space);
    // The space adds its advance to the width but records no command.
    EXPECT_FLOAT_EQ(renderer->measure("a b", 14, 400), renderer->measure("ab", 14, 400) + space);

    canvas.commands.clear();
    canvas.text("", {0, 0}, 14, 0xFFFFFFFF, 400);
    EXPECT_TRUE(canvas.commands.empty());
    EXPECT_FLOAT_EQ(renderer->measure("", 14, 400), 0);
    // Empty text records nothing and measures zero both through the renderer and through the
    // canvas.
    EXPECT_FLOAT_EQ(canvas.text_width("", 14, 400), 0);
}

TEST_F(RendererTest, GlyphCommandsCarryTheAtlasCellColourAndClip) {
    begin();
    canvas.push_clip({10, 10, 300, 100}, 0);
    // The colour is 0xAARRGGBB: alpha 0x80 gives 128 / 255, red 0xFF gives 1.
    canvas.text("中😀", {20, 30}, 24, 0x80FF0000, 600);
    canvas.pop_clip();
    const auto glyphs = glyphs_of(canvas);
    ASSERT_EQ(glyphs.size(), 2u) << "a surrogate pair is one glyph";
    for (const Command* glyph : glyphs) {
        const unsigned texture = texture_of(*glyph);
        EXPECT_TRUE(glIsTexture(texture));
        // One atlas pixel to a device pixel, and here a unit is a pixel.
        EXPECT_FLOAT_EQ(glyph->tex_rect[2] * 2048, glyph->rect[2]);
        EXPECT_FLOAT_EQ(glyph->tex_rect[3] * 2048, glyph->rect[3]);
        EXPECT_FLOAT_EQ(glyph->color[0], 1);
        EXPECT_FLOAT_EQ(glyph->color[3], 128 / 255.0f);
        // The clip in force is copied into each glyph command.
        EXPECT_FLOAT_EQ(glyph->clip[0], 10);
        EXPECT_FLOAT_EQ(glyph->clip[2], 300);
    }
    // Two different characters occupy different atlas cells.
    EXPECT_NE(glyphs[0]->tex_rect[0], glyphs[1]->tex_rect[0]);
}

// Lines that start left of and above the clip and run past its right edge and
// below it: the glyphs that meet the clip are recorded as in the full run, and
// few others.
TEST_F(RendererTest, AClippedRunRecordsTheGlyphsOfTheFullRunThatMeetTheClip) {
    begin();
    std::string text;
    for (int line = 0; line < 20; ++line)
        text += std::string(static_cast<std::size_t>(20 + line * 3), 'W') + " \xE4\xB8\xAD\n";
    canvas.text(text, {10, 10}, 14, 0xFFFFFFFF, 400);
    std::vector<Command> full;
    for (const Command* glyph : glyphs_of(canvas))
        full.push_back(*glyph);

    // The clip covers x 100 to 250 and y 100 to 180.
    const Rect clip{100, 100, 150, 80};
    canvas.commands.clear();
    canvas.clip(clip);
    canvas.text(text, {10, 10}, 14, 0xFFFFFFFF, 400);
    const auto kept = glyphs_of(canvas);
    const auto meets = [](const Command& glyph, Rect area) {
        return glyph.rect[0] + glyph.rect[2] > area.x && glyph.rect[0] < area.x + area.w &&
               glyph.rect[1] + glyph.rect[3] > area.y && glyph.rect[1] < area.y + area.h;
    };
    // The kept glyphs must appear in the same order as in the full run; next walks through them as
    // they are matched by position.
    std::size_t next = 0;
    for (const Command& glyph : full) {
        const bool found = next < kept.size() && kept[next]->rect[0] == glyph.rect[0] &&
                           kept[next]->rect[1] == glyph.rect[1];
        if (found) {
            for (int slot = 0; slot < 4; ++slot) {
                EXPECT_EQ(kept[next]->rect[slot], glyph.rect[slot]);
                EXPECT_EQ(kept[next]->tex_rect[slot], glyph.tex_rect[slot]);
            }
            ++next;
        }
        // Every glyph of the full run that overlaps the clip must be recorded.
        if (meets(glyph, clip)) {
            EXPECT_TRUE(found) << "lost at " << glyph.rect[0] << ", " << glyph.rect[1];
        } else if (found) {
            // A recorded glyph outside the clip must still overlap the clip grown by 4 units on
            // each side.
            EXPECT_TRUE(meets(glyph, {clip.x - 4, clip.y - 4, clip.w + 8, clip.h + 8}));
        }
    }
    EXPECT_EQ(next, kept.size());
    // Fewer than a quarter of the full run's glyphs are recorded.
    EXPECT_LT(kept.size(), full.size() / 4);
}

TEST_F(RendererTest, EachGlyphIsRasterisedOnceAndReused) {
    begin();
    canvas.text("ee", {0, 0}, 14, 0xFFFFFFFF, 400);
    canvas.text("e", {0, 50}, 14, 0xFFFFFFFF, 400);
    canvas.text("e", {0, 90}, 14, 0xFFFFFFFF, 700);
    const auto glyphs = glyphs_of(canvas);
    ASSERT_EQ(glyphs.size(), 4u);
    for (int slot = 0; slot < 4; ++slot) {
        EXPECT_EQ(glyphs[0]->tex_rect[slot], glyphs[1]->tex_rect[slot]);
        // The same character, size and weight reuse one cell, wherever the text is placed.
        EXPECT_EQ(glyphs[0]->tex_rect[slot], glyphs[2]->tex_rect[slot]);
    }
    EXPECT_NE(glyphs[0]->tex_rect[0], glyphs[3]->tex_rect[0]) << "another weight, another glyph";
}

TEST_F(RendererTest, GlyphsAreCachedPerFaceSizeAndWeight) {
    const auto cell_of = [&](const std::string& face, float size, int weight) {
        // The face comes from the theme, so each call rebinds the canvas with begin after changing
        // it.
        theme.font = face;
        begin();
        canvas.text("e", {0, 0}, size, 0xFFFFFFFF, weight);
        const auto glyphs = glyphs_of(canvas);
        EXPECT_EQ(glyphs.size(), 1u);
        return std::vector<float>(glyphs[0]->tex_rect, glyphs[0]->tex_rect + 4);
    };
    const auto segoe = cell_of("Segoe UI", 14, 400);
    const auto courier = cell_of("Courier New", 14, 400);
    const auto larger = cell_of("Segoe UI", 15, 400);
    const auto bolder = cell_of("Segoe UI", 14, 700);
    EXPECT_NE(segoe, courier) << "another face, another glyph";
    EXPECT_NE(segoe, larger);
    EXPECT_NE(segoe, bolder);
    // Returning to a face gives back its earlier cell, so cells are kept per face and not only for
    // the current theme.
    EXPECT_EQ(cell_of("Segoe UI", 14, 400), segoe) << "back to the first face: the cached cell";
    EXPECT_EQ(cell_of("Courier New", 14, 400), courier);
}

TEST_F(RendererTest, RasterHeightsBelowOneUseOnePixel) {
    // 48 device pixels for 480 units: a raster height of 0.1 x size.
    renderer->begin(canvas, 64, 48, 640, 480, theme);
    canvas.text("x", {0, 0}, 2, 0xFFFFFFFF, 400);  // rounds to 0
    canvas.text("x", {0, 0}, 10, 0xFFFFFFFF, 400); // rounds to 1
    canvas.text("x", {0, 0}, 20, 0xFFFFFFFF, 400); // rounds to 2
    const auto glyphs = glyphs_of(canvas);
    ASSERT_EQ(glyphs.size(), 3u);
    const auto cell = [](const Command* glyph) {
        return std::make_pair(glyph->tex_rect[2], glyph->tex_rect[3]);
    };
    // A raster height of 0 is raised to one pixel, so sizes 2 and 10 share a cell.
    EXPECT_EQ(cell(glyphs[0]), cell(glyphs[1])) << "one-pixel rasters both";
    EXPECT_NE(cell(glyphs[1]), cell(glyphs[2]));
    for (const Command* glyph : glyphs)
        EXPECT_FLOAT_EQ(glyph->rect[0], -40) << "margin of 4 device pixels at 0.1 per unit";
}

TEST_F(RendererTest, MalformedTextIsRefused) {
    begin();
    EXPECT_EQ(message_of([&] {
                  // A lead byte of a three-byte sequence and one continuation, with the third byte
                  // missing.
                  canvas.text("ok \xe4\xb8", {0, 0}, 14, 0xFFFFFFFF, 400);
              }),
              "Invalid UTF-8");
    EXPECT_EQ(message_of([&] { (void)canvas.text_width("\xff", 14, 400); }), "Invalid UTF-8");
    // Not even the valid "ok " before the bad bytes was recorded, so the text is checked before
    // anything is recorded.
    EXPECT_TRUE(canvas.commands.empty());
}

TEST_F(RendererTest, AGlyphTooLargeForAnAtlasIsRefusedAndNotCached) {
    // 640 device pixels for 64 units gives ten per unit, so size 250 needs 2500 pixels, more than
    // the 2048-pixel atlas.
    begin(64, 48); // ten device pixels per unit: size 250 rasterises at 2500 pixels
    // Two attempts: the refused glyph is not cached, so the second attempt is refused the same
    // way.
    for (int attempt = 0; attempt < 2; ++attempt)
        EXPECT_EQ(message_of([&] {
                      canvas.text("M", {0, 0}, 250, 0xFFFFFFFF, 400);
                  }),
                  "Glyph exceeds atlas");
    EXPECT_TRUE(canvas.commands.empty());
    canvas.text("M", {0, 0}, 10, 0xFFFFFFFF, 400);
    EXPECT_EQ(glyphs_of(canvas).size(), 1u) << "the renderer stays usable";
}

TEST_F(RendererTest, AtlasesChangeWhenAShelfIsFullAndStopAtSixteen) {
    // Size 120 needs 1200 pixels; two such cells cannot share a 2048-pixel atlas, so each glyph
    // opens a new one.
    begin(64, 48); // ten device pixels per unit: size 120 rasterises at 1200 pixels
    // A CJK cell is over 1200 pixels wide and tall, so each fills an atlas.
    const std::string characters[] = {"一", "二", "三", "四", "五", "六", "七", "八", "九",
                                      "十", "百", "千", "万", "上", "下", "中", "大"};
    std::vector<unsigned> textures;
    for (int i = 0; i < 16; ++i) {
        canvas.commands.clear();
        canvas.text(characters[i], {0, 0}, 120, 0xFFFFFFFF, 400);
        const auto glyphs = glyphs_of(canvas);
        ASSERT_EQ(glyphs.size(), 1u);
        // A cell at 0, 0 is the top-left corner of a fresh atlas.
        EXPECT_FLOAT_EQ(glyphs[0]->tex_rect[0], 0) << "each starts a new atlas";
        EXPECT_FLOAT_EQ(glyphs[0]->tex_rect[1], 0);
        textures.push_back(texture_of(*glyphs[0]));
        if (i > 0) {
            EXPECT_NE(textures[i], textures[i - 1]);
        }
    }
    // A seventeenth atlas is refused.
    EXPECT_EQ(message_of([&] {
                  canvas.text(characters[16], {0, 0}, 120, 0xFFFFFFFF, 400);
              }),
              "16 font atlas limit");
    canvas.commands.clear();
    canvas.text(characters[3], {0, 0}, 120, 0xFFFFFFFF, 400);
    // A glyph cached in an earlier atlas still draws after the limit was reached.
    EXPECT_EQ(texture_of(*glyphs_of(canvas).at(0)), textures[3]) << "cached glyphs still draw";
}

TEST_F(RendererTest, SmallGlyphsShareOneShelf) {
    begin();
    canvas.text("ab", {0, 0}, 14, 0xFFFFFFFF, 400);
    const auto glyphs = glyphs_of(canvas);
    ASSERT_EQ(glyphs.size(), 2u);
    EXPECT_EQ(texture_of(*glyphs[0]), texture_of(*glyphs[1]));
    EXPECT_FLOAT_EQ(glyphs[1]->tex_rect[1], glyphs[0]->tex_rect[1]);
    // The second cell starts where the first ends, on the same row.
    EXPECT_FLOAT_EQ(glyphs[1]->tex_rect[0], glyphs[0]->tex_rect[0] + glyphs[0]->tex_rect[2]);
}

TEST_F(RendererTest, TheGlyphCacheStopsAt24000) {
    // At one unit per pixel, size 1 gives one-pixel cells, so the atlas limit is never reached
    // before the cache limit.
    begin(); // size 1 rasterises at 1 pixel: small cells, one atlas
    std::string text;
    // Encodes each code point as three UTF-8 bytes: 0xE0 with the top four bits, then two
    // continuation bytes of six bits each. 0x4E00 gives E4 B8 80.
    for (char32_t c = 0x4E00; c < 0x4E00 + 12000; ++c) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    EXPECT_GT(renderer->measure(text, 1, 400), 0);
    // 12000 glyphs at each of two weights fill the cache to 24000 entries.
    EXPECT_GT(renderer->measure(text, 1, 700), 0);
    // A glyph not yet cached is refused once the cache is full.
    EXPECT_EQ(message_of([&] { (void)renderer->measure("a", 1, 400); }),
              "Glyph cache limit; recreate renderer after large font/size changes");
    // U+4E00 at weight 700 is already cached, so it still measures.
    EXPECT_GT(renderer->measure("\xe4\xb8\x80", 1, 700), 0) << "cached glyphs still measure";

    renderer.reset();
    renderer = std::make_unique<Renderer>();
    EXPECT_GT(renderer->measure("a", 1, 400), 0) << "a new renderer starts empty";
}

TEST_F(RendererTest, RenderRefusesUnboundUnbalancedAndBadArguments) {
    // Rendering a canvas that no begin has bound is refused.
    EXPECT_EQ(message_of([&] {
                  renderer->render(canvas, 640, 480, {0, 0});
              }),
              "Call Renderer::begin first");
    begin();
    // A clip pushed and not popped makes render refuse the canvas.
    canvas.push_clip({0, 0, 10, 10}, 0);
    EXPECT_EQ(message_of([&] {
                  renderer->render(canvas, 640, 480, {0, 0});
              }),
              "Unbalanced shaped clip pushes");
    canvas.pop_clip();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    const struct {
        int width, height;
        Vec2 pointer;
    } refused[] = {{0, 480, {0, 0}}, {640, -1, {0, 0}}, {640, 480, {nan, 0}}, {640, 480, {0, inf}}};
    for (const auto& r : refused)
        EXPECT_EQ(message_of([&] { renderer->render(canvas, r.width, r.height, r.pointer); }),
                  "Render viewport/pointer");

    // A canvas begun by an earlier renderer is not the next one's.
    renderer.reset();
    // The fixture's renderer is destroyed first, as only one may live; optional lets the test end
    // each renderer's life at a chosen point.
    std::optional<Renderer> earlier(std::in_place);
    earlier->begin(canvas, 640, 480, 640, 480, theme);
    canvas.fill({0, 0, 10, 10}, 0xFFFFFFFF, 0);
    earlier.reset();
    std::optional<Renderer> later(std::in_place);
    EXPECT_EQ(message_of([&] {
                  // The canvas was bound to a renderer that no longer exists, so the new renderer
                  // refuses it.
                  later->render(canvas, 640, 480, {0, 0});
              }),
              "Call Renderer::begin first");
}

TEST_F(RendererTest, ACanvasForgetsADestroyedRendererUntilTheNextBegin) {
    renderer.reset();
    std::optional<Renderer> slot(std::in_place);
    const Renderer* first = &*slot;
    slot->begin(canvas, 640, 480, 640, 480, theme);
    canvas.text("ab", {20, 20}, 14, 0xFFFFFFFF, 400);
    const unsigned old_atlas = texture_of(*glyphs_of(canvas).at(0));
    const std::size_t recorded = canvas.commands.size();

    // The next renderer takes the same address, and the old atlas name may
    // come back as one of its own.
    slot.reset();
    slot.emplace();
    // The check below depends on the new renderer taking the old address, so the test stops if it
    // does not.
    ASSERT_EQ(&*slot, first);
    // Destroying the renderer deleted its atlas textures.
    EXPECT_FALSE(glIsTexture(old_atlas)) << "its atlases went with it";
    canvas.text("cd", {20, 60}, 14, 0xFFFFFFFF, 400);
    // A canvas whose renderer is gone records no text.
    EXPECT_EQ(canvas.commands.size(), recorded) << "no text without a renderer";
    // Without a renderer the width is an estimate: 18 for three characters at size 10.
    EXPECT_FLOAT_EQ(canvas.text_width("abc", 10, 400), 18) << "widths are estimated";
    EXPECT_EQ(message_of([&] {
                  slot->render(canvas, 640, 480, {0, 0});
              }),
              "Call Renderer::begin first");

    // Bound again, the canvas draws text through the new renderer.
    glDrawBuffer(GL_BACK);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    slot->begin(canvas, 640, 480, 640, 480, theme);
    canvas.text("cd", {20, 60}, 14, 0xFFFFFFFF, 400);
    slot->render(canvas, 640, 480, {0, 0});
    const Pixels pixels = slot->read_pixels(640, 480);
    int lit = 0;
    for (std::size_t i = 0; i < pixels.rgba.size(); i += 4)
        lit += pixels.rgba[i] > 128;
    EXPECT_GT(lit, 20) << "the text is drawn";
}

TEST_F(RendererTest, AnEmptyCanvasMakesNoGlCall) {
    begin();
    // A framebuffer name that does not exist would fail any GL call.
    EXPECT_NO_THROW(renderer->render(canvas, 640, 480, {0, 0}, {4242, 0x8CE0}));
    // No GL error is pending, so the bad target was never touched.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR));
}

TEST_F(RendererTest, ReadPixelsReturnsTheTopRowFirst) {
    glDrawBuffer(GL_BACK);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    // In OpenGL's coordinates row 0 is the bottom, so the green rows are the last 10 of the image
    // read.
    glScissor(0, 0, 640, 10); // OpenGL's bottom rows turn green
    glClearColor(0, 1, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    begin();
    // Rows -10 to 5 of the canvas: the top five rows turn red.
    canvas.fill({-10, -10, 660, 15}, 0xFFFF0000, 0); // the canvas's top rows turn red
    renderer->render(canvas, 640, 480, {0, 0});
    const Pixels pixels = renderer->read_pixels(640, 480);
    ASSERT_EQ(pixels.width, 640);
    ASSERT_EQ(pixels.height, 480);
    ASSERT_EQ(pixels.rgba.size(), 640u * 480 * 4);
    const auto at = [&](int x, int y) { return &pixels.rgba[(std::size_t(y) * 640 + x) * 4]; };
    // Read rows 0 and 3 are red, row 6 keeps the blue clear, and rows 470 to 479 are the green
    // bottom, proving the rows come back top first.
    const struct {
        int row;
        std::uint8_t r, g, b;
    } rows[] = {{0, 255, 0, 0},   {3, 255, 0, 0},   {6, 0, 0, 255},
                {469, 0, 0, 255}, {470, 0, 255, 0}, {479, 0, 255, 0}};
    for (const auto& row : rows) {
        for (int x : {0, 321, 639}) {
            const std::uint8_t* p = at(x, row.row);
            EXPECT_EQ(p[0], row.r) << "row " << row.row << " x " << x;
            EXPECT_EQ(p[1], row.g) << "row " << row.row << " x " << x;
            EXPECT_EQ(p[2], row.b) << "row " << row.row << " x " << x;
            EXPECT_EQ(p[3], 255);
        }
    }
}

TEST_F(RendererTest, ReadPixelsRefusesSizesOutside1To16384) {
    for (const auto& size : {std::pair{0, 480}, {640, 0}, {16385, 1}, {1, 16385}})
        EXPECT_EQ(message_of([&] { (void)renderer->read_pixels(size.first, size.second); }),
                  "Screenshot dimensions");
    // A 1 x 1 read gives one RGBA pixel of 4 bytes.
    EXPECT_EQ(renderer->read_pixels(1, 1).rgba.size(), 4u);
}

TEST_F(RendererTest, OffscreenFramesComeBackWholeAndLeaveTheWindowAlone) {
    glDrawBuffer(GL_BACK);
    glClearColor(0, 0, 1, 1);
    glClear(GL_COLOR_BUFFER_BIT);
    const OffscreenTarget offscreen = renderer->offscreen(320, 200);
    const FrameTarget& target = offscreen.target();
    // The offscreen target has a framebuffer of its own, distinct from the window's.
    EXPECT_NE(target.framebuffer, Renderer::window_framebuffer);
    EXPECT_EQ(target.buffer, Renderer::offscreen_buffer);
    EXPECT_EQ(offscreen.width(), 320);
    EXPECT_EQ(offscreen.height(), 200);

    // The background fills the target first, so every pixel is opaque before the canvas draws.
    renderer->background(320, 200, 0, theme, false, target);
    begin(320, 200);
    // Logical and device sizes are both 320 x 200 here, so rows -10 to 4 make the top four rows
    // red.
    canvas.fill({-10, -10, 340, 14}, 0xFFFF0000, 0); // the canvas's top rows turn red
    renderer->render(canvas, 320, 200, {0, 0}, target);
    const Pixels pixels = renderer->read_pixels(320, 200, target);
    ASSERT_EQ(pixels.rgba.size(), 320u * 200 * 4);
    const auto at = [&](int x, int y) { return &pixels.rgba[(std::size_t(y) * 320 + x) * 4]; };
    EXPECT_EQ(at(5, 0)[0], 255) << "top row first";
    EXPECT_EQ(at(5, 0)[1], 0);
    // The bottom shows the background, whose red stays at or below 0x43 as the background test
    // checks.
    EXPECT_LE(at(5, 199)[0], 0x43) << "the background at the bottom";
    for (std::size_t i = 3; i < pixels.rgba.size(); i += 4)
        ASSERT_EQ(pixels.rgba[i], 255) << "every pixel drawn, at " << i / 4;

    const Pixels window = renderer->read_pixels(640, 480);
    // The window's first pixel is still the blue cleared before the offscreen frame.
    EXPECT_EQ(window.rgba[2], 255) << "the window's back buffer keeps its blue";
    EXPECT_EQ(window.rgba[0], 0);
}

TEST_F(RendererTest, OffscreenRefusesBadSizesAndReadsBeyondItsEdge) {
    for (const auto& size : {std::pair{0, 480}, {640, 0}, {16385, 1}, {1, 16385}})
        EXPECT_EQ(message_of([&] { (void)renderer->offscreen(size.first, size.second); }),
                  "Offscreen dimensions");
    const OffscreenTarget offscreen = renderer->offscreen(64, 48);
    // A read wider than the target is refused; one of exactly its size is accepted.
    EXPECT_EQ(message_of([&] { (void)renderer->read_pixels(65, 48, offscreen.target()); }),
              "Screenshot exceeds the offscreen target");
    EXPECT_EQ(renderer->read_pixels(64, 48, offscreen.target()).rgba.size(), 64u * 48 * 4);
}

TEST_F(RendererTest, EachOffscreenTargetIsItsOwnCallers) {
    // Two callers' targets: neither resizes nor draws over the other.
    std::optional<OffscreenTarget> first(renderer->offscreen(64, 48));
    const OffscreenTarget second = renderer->offscreen(32, 16);
    ASSERT_NE(first->target().framebuffer, second.target().framebuffer);
    const auto fill = [&](const OffscreenTarget& target, unsigned color) {
        // Both targets get a logical size of 64 x 48, so the same fill covers the 32 x 16 target
        // as well.
        renderer->begin(canvas, target.width(), target.height(), 64, 48, theme);
        canvas.fill({-8, -8, 80, 64}, color, 0); // past the edges, whose pixels blend
        renderer->render(canvas, target.width(), target.height(), {0, 0}, target.target());
    };
    fill(*first, 0xFFFF0000);
    fill(second, 0xFF0000FF);
    const Pixels red = renderer->read_pixels(64, 48, first->target());
    EXPECT_EQ(red.rgba[0], 255);
    // The last pixel's blue byte is 0, so the red fill reached the far corner.
    EXPECT_EQ(red.rgba[red.rgba.size() - 2], 0) << "the last pixel is red too";
    EXPECT_EQ(renderer->read_pixels(32, 16, second.target()).rgba[2], 255);

    // Destroyed, a target takes its framebuffer along and no other.
    const FrameTarget gone = first->target();
    first.reset();
    // After its owner is destroyed, the target's framebuffer no longer exists and a read through
    // it is refused.
    EXPECT_EQ(message_of([&] { (void)renderer->read_pixels(8, 8, gone); }),
              "Invalid draw buffer or framebuffer parameters");
    // The other target keeps its framebuffer and its blue.
    EXPECT_EQ(renderer->read_pixels(32, 16, second.target()).rgba[2], 255);
}

TEST_F(RendererTest, AnOffscreenTargetMayOutliveItsRenderer) {
    std::optional<OffscreenTarget> kept(renderer->offscreen(16, 16));
    OffscreenTarget moved = std::move(*kept);
    // The moved-from target owns no framebuffer, so resetting it leaves the moved one working.
    kept.reset(); // moved from: deletes nothing
    EXPECT_NO_THROW((void)renderer->read_pixels(16, 16, moved.target()));
    // Destroying the renderer deletes the framebuffer along with the rest of its objects; the
    // outlived target is destroyed later and must not delete the new renderer's framebuffer.
    renderer.reset(); // deletes the framebuffer with everything else
    renderer = std::make_unique<Renderer>();
    const OffscreenTarget fresh = renderer->offscreen(16, 16);
    { const OffscreenTarget outlived = std::move(moved); } // leaves the new renderer's alone
    EXPECT_NO_THROW((void)renderer->read_pixels(16, 16, fresh.target()));
}

TEST_F(RendererTest, BackgroundValidatesThemeThenViewportAndTime) {
    Theme broken = theme;
    broken.blur = 7;
    // The width 0 is also refused, but the theme is checked first, so the message names blur.
    EXPECT_EQ(message_of([&] { renderer->background(0, 480, 0, broken, false); }), "blur");
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const struct {
        int width, height;
        float time;
    } refused[] = {{0, 480, 0},
                   {640, 0, 0},
                   {640, 480, nan},
                   {640, 480, std::numeric_limits<float>::infinity()}};
    for (const auto& r : refused)
        EXPECT_EQ(
            message_of([&] { renderer->background(r.width, r.height, r.time, theme, false); }),
            "Background viewport/time");

    renderer->background(640, 480, 0, theme, false);
    const Pixels pixels = renderer->read_pixels(640, 480);
    // The dark preset maps the backdrop between its two colours.
    for (std::size_t i = 0; i < pixels.rgba.size(); i += 4 * 997) {
        EXPECT_GE(pixels.rgba[i], 0x15);
        EXPECT_LE(pixels.rgba[i], 0x43);
        EXPECT_EQ(pixels.rgba[i + 3], 255);
    }
}

TEST_F(RendererTest, APendingOpenGlErrorIsReported) {
    glEnable(0xFFFF); // GL_INVALID_ENUM, left pending
    EXPECT_EQ(message_of([&] { renderer->background(640, 480, 0, theme, false); }),
              "OpenGL error 1280");
    // The pending error was read and cleared, so the next call succeeds.
    EXPECT_EQ(glGetError(), GLenum(GL_NO_ERROR)) << "reading the error cleared it";
    EXPECT_NO_THROW(renderer->background(640, 480, 0, theme, false));
}

// The window sizes a 1280 x 800 design is drawn at: a small window, the
// design itself and a 150 % display.
struct DesignScale {
    const char* name;
    int width;
    int height;
};
constexpr DesignScale design_scales[] = {
    {"small window", 700, 450}, {"design size", 1280, 800}, {"150 %", 1920, 1200}};

// Text of the design drawn into a window of each size: every glyph keeps
// strokes of full ink, as drawn at the device size it lands on.
TEST(DesignText, EveryGlyphKeepsItsInkAtEveryWindowSize) {
    const std::string line = "Prism COMPONENT LAB / 0.2.0 il1|";
    for (const DesignScale& scale : design_scales) {
        for (const int weight : {400, 600}) {
            SCOPED_TRACE(std::string(scale.name) + ", weight " + std::to_string(weight));
            Window window{{"Prism design text", scale.width, scale.height, false}};
            Renderer renderer;
            Canvas canvas;
            // The logical size stays 1280 x 800 while the device size changes.
            renderer.begin(canvas, scale.width, scale.height, 1280, 800, Theme{});
            glClearColor(0, 0, 0, 1);
            glClear(GL_COLOR_BUFFER_BIT);
            canvas.text(line, {28, 69}, 11, 0xFFFFFFFF, weight);
            renderer.render(canvas, scale.width, scale.height, {0, 0});
            const Pixels pixels = renderer.read_pixels(scale.width, scale.height);
            const float across = static_cast<float>(scale.width) / 1280;
            const float down = static_cast<float>(scale.height) / 800;
            const auto glyphs = glyphs_of(canvas);
            // The line holds 32 characters, 5 of them spaces, which record no glyph: 27 glyphs.
            ASSERT_EQ(glyphs.size(), 27u);
            for (const Command* glyph : glyphs) {
                // The glyph's rectangle in design units is scaled to device pixels, with floor and
                // ceil widening it to whole pixels.
                const int left = static_cast<int>(std::floor(glyph->rect[0] * across));
                const int top = static_cast<int>(std::floor(glyph->rect[1] * down));
                const int right =
                    static_cast<int>(std::ceil((glyph->rect[0] + glyph->rect[2]) * across));
                const int bottom =
                    static_cast<int>(std::ceil((glyph->rect[1] + glyph->rect[3]) * down));
                int ink = 0;
                // The box is clamped to the window so a glyph at an edge reads no pixel outside.
                for (int y = std::max(top, 0); y < std::min(bottom, scale.height); ++y)
                    for (int x = std::max(left, 0); x < std::min(right, scale.width); ++x)
                        ink =
                            std::max<int>(ink, pixels.rgba[(std::size_t(y) * scale.width + x) * 4]);
                // The brightest red in the box must reach 200: strokes keep full ink at this size.
                EXPECT_GE(ink, 200) << "glyph at " << glyph->rect[0];
            }
        }
    }
}

TEST_F(RendererTest, TextMeasuresTheSameAtEveryScaleAndDrawsAsMeasured) {
    const std::string text = "Prism COMPONENT LAB / 0.2.0 \xe5\x9f\xba\xe7\xa1\x80";
    renderer->begin(canvas, 1280, 800, 1280, 800, theme);
    // The width at 1:1 is the reference for every other window size.
    const float design = canvas.text_width(text, 11, 400);
    for (const DesignScale& scale : design_scales) {
        SCOPED_TRACE(scale.name);
        renderer->begin(canvas, scale.width, scale.height, 1280, 800, theme);
        EXPECT_FLOAT_EQ(canvas.text_width(text, 11, 400), design);
        // Each glyph starts where the text before it measures, to the device pixel.
        canvas.text("AWi", {10, 10}, 11, 0xFFFFFFFF, 400);
        const auto glyphs = glyphs_of(canvas);
        ASSERT_EQ(glyphs.size(), 3u);
        // One device pixel expressed in design units; glyph starts may differ from the measured
        // widths by no more.
        const float pixel = 1280.0f / static_cast<float>(scale.width);
        EXPECT_NEAR(glyphs[1]->rect[0] - glyphs[0]->rect[0], canvas.text_width("A", 11, 400),
                    pixel);
        EXPECT_NEAR(glyphs[2]->rect[0] - glyphs[0]->rect[0], canvas.text_width("AW", 11, 400),
                    pixel);
    }
}

// A live resize draws each frame at another scale: the cache makes room
// instead of filling up.
TEST_F(RendererTest, TheGlyphCacheStaysBoundedWhileTheScaleChanges) {
    std::string text = "Prism COMPONENT LAB / 0.2.0 ";
    for (char32_t c = 0x4E00; c < 0x4E00 + 150; ++c) {
        text += static_cast<char>(0xE0 | (c >> 12));
        text += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        text += static_cast<char>(0x80 | (c & 0x3F));
    }
    for (int height = 240; height <= 1600; height += 8) {
        // Width is 8 / 5 of height, the design's 1280 x 800 shape, over 171 heights from 240 to
        // 1600.
        const int width = height * 8 / 5;
        renderer->begin(canvas, width, height, 1280, 800, theme);
        // Each scale rasterises four sizes of the text again, far more glyphs in all than the
        // cache could hold at once.
        for (const float size : {11.0f, 14.0f, 28.0f, 36.0f})
            ASSERT_NO_THROW(canvas.text(text, {0, 0}, size, 0xFFFFFFFF, 400))
                << "at " << width << " x " << height << ", size " << size;
    }
    canvas.commands.clear();
    canvas.text("\xe4\xb8\x80", {0, 0}, 36, 0xFFFFFFFF, 400);
    // After all the scales, a new glyph still gets a live atlas texture.
    EXPECT_TRUE(glIsTexture(texture_of(*glyphs_of(canvas).at(0)))) << "glyphs still draw";
}

} // namespace
} // namespace veyra::ui
