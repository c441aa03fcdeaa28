// Text out of sight: a run records only the glyphs that can show in the clip,
// and long texts stay far below the canvas's command limit.
#include "bench/fixed_advance_text.hpp"
#include "core/canvas.hpp"
#include "core/glyph_cull.hpp"
#include "core/input.hpp"
#include "core/ui.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <string>
#include <vector>

using namespace veyra::ui;

namespace {

constexpr float nan = std::numeric_limits<float>::quiet_NaN();

struct PlaceCase {
    const char* name;
    Rect box;
    GlyphPlace place;
};

// The clip spans x 50..150 and y 20..60, with a fringe of 1.
TEST(GlyphCull, PlacesABoxAgainstTheClipAndItsFringe) {
    Canvas canvas;
    canvas.begin(200, 100, Theme{});
    canvas.clip({50, 20, 100, 40});
    const GlyphCull cull(canvas, 1);
    const PlaceCase cases[] = {
        {"inside", {60, 30, 8, 14}, GlyphPlace::shown},
        {"across the left edge", {45, 30, 8, 14}, GlyphPlace::shown},
        {"ends within the left fringe", {40, 30, 9.5f, 14}, GlyphPlace::shown},
        {"ends left of the fringe", {40, 30, 8.5f, 14}, GlyphPlace::hidden},
        {"starts within the right fringe", {150.5f, 30, 8, 14}, GlyphPlace::shown},
        {"starts right of the fringe", {151.5f, 30, 8, 14}, GlyphPlace::line_over},
        {"ends within the top fringe", {60, 5, 8, 14.5f}, GlyphPlace::shown},
        {"ends above the fringe", {60, 4, 8, 14.5f}, GlyphPlace::line_over},
        {"starts within the bottom fringe", {60, 60.5f, 8, 14}, GlyphPlace::shown},
        {"starts below the fringe", {60, 61.5f, 8, 14}, GlyphPlace::run_over},
        {"below and left", {0, 70, 8, 14}, GlyphPlace::run_over},
        {"a NaN edge draws as it always did", {nan, 30, 8, 14}, GlyphPlace::shown},
    };
    for (const PlaceCase& c : cases)
        EXPECT_EQ(cull.place(c.box), c.place) << c.name;
}

TEST(GlyphCull, TheFrameLimitsAClipSetBeyondItAndAnEmptyClipShowsNothing) {
    Canvas canvas;
    canvas.begin(200, 100, Theme{});
    canvas.clip_rect = {-1000, -1000, 5000, 5000};
    const GlyphCull framed(canvas, 1);
    EXPECT_EQ(framed.place({202, 10, 8, 14}), GlyphPlace::line_over);
    EXPECT_EQ(framed.place({10, 102, 8, 14}), GlyphPlace::run_over);
    EXPECT_EQ(framed.place({-10, 10, 8, 14}), GlyphPlace::hidden);

    canvas.clip({300, 10, 20, 20}); // wholly right of the frame: empty
    EXPECT_EQ(GlyphCull(canvas, 1).place({0, 0, 200, 100}), GlyphPlace::run_over);
}

// Glyph rectangles in recording order.
std::vector<Rect> glyph_boxes(const Canvas& canvas) {
    std::vector<Rect> boxes;
    for (const Command& command : canvas.commands)
        if (command.kind == static_cast<float>(CommandKind::glyph))
            boxes.push_back({command.rect[0], command.rect[1], command.rect[2], command.rect[3]});
    return boxes;
}

bool meets(Rect box, Rect clip, float fringe) {
    return box.x + box.w >= clip.x - fringe && box.x <= clip.x + clip.w + fringe &&
           box.y + box.h >= clip.y - fringe && box.y <= clip.y + clip.h + fringe;
}

bool same(Rect a, Rect b) {
    return a.x == b.x && a.y == b.y && a.w == b.w && a.h == b.h;
}

// Lines of every length, spaces and multi-byte code points, starting left of
// and above the clip, so the run skips glyphs on the left, ends lines on the
// right, skips lines above and stops below.
std::string ragged_text() {
    std::string text;
    for (int line = 0; line < 60; ++line) {
        for (int i = 0; i < (line * 7) % 45; ++i)
            text += i % 5 == 4 ? " " : i % 3 ? "a" : "\xE4\xB8\xAD";
        text += '\n';
    }
    return text;
}

TEST(GlyphCull, AClippedRunRecordsExactlyTheGlyphsThatMeetTheClip) {
    const std::string text = ragged_text();
    bench::FixedAdvanceText glyphs;
    const Vec2 start{-40, -150};

    Canvas whole; // the run laid out in full: nothing of it leaves this frame
    whole.begin(32768, 32768, Theme{});
    whole.renderer = &glyphs;
    whole.text(text, {start.x + 1000, start.y + 1000}, 10, 0xFFFFFFFF, 400);
    std::vector<Rect> full = glyph_boxes(whole);
    for (Rect& box : full) {
        box.x -= 1000;
        box.y -= 1000;
    }

    const Rect clip{20, 40, 120, 200};
    Canvas canvas;
    canvas.begin(400, 300, Theme{});
    canvas.renderer = &glyphs;
    canvas.push_clip(clip, 6);
    canvas.text(text, start, 10, 0xFFFFFFFF, 400);
    canvas.pop_clip();
    const std::vector<Rect> kept = glyph_boxes(canvas);

    std::size_t next = 0; // kept is the full run's boxes in order, minus some
    std::size_t visible = 0;
    for (const Rect& box : full) {
        const bool found = next < kept.size() && same(kept[next], box);
        if (found)
            ++next;
        if (meets(box, clip, 0)) {
            ++visible;
            EXPECT_TRUE(found) << "a glyph in sight is lost at " << box.x << ", " << box.y;
        } else if (found) {
            EXPECT_TRUE(meets(box, clip, 1))
                << "recorded out of sight at " << box.x << ", " << box.y;
        }
    }
    EXPECT_EQ(next, kept.size()) << "every recorded glyph belongs to the run, in order";
    EXPECT_GT(visible, 100u);
    EXPECT_LT(kept.size(), full.size() / 3);
}

TEST(GlyphCull, MeasuringStillCoversTheWholeText) {
    bench::FixedAdvanceText glyphs;
    Canvas canvas;
    canvas.begin(100, 100, Theme{});
    canvas.renderer = &glyphs;
    const std::string line(5000, 'a');
    EXPECT_FLOAT_EQ(canvas.text_width(line, 10, 400), glyphs.measure(line, 10, 400));
    EXPECT_GT(canvas.text_width(line, 10, 400), 20000);
}

// A focused immediate field at its 64 KiB limit, with the caret at the end,
// the start and in the middle: the frames record a few hundred commands.
TEST(GlyphCull, AnImmediateFieldAtItsByteLimitRecordsOnlyWhatShows) {
    bench::FixedAdvanceText glyphs;
    Canvas canvas;
    Ui ui;
    std::string text(65536, 'x');
    Input input; // the first frame's click focuses the field, caret at the end
    input.pointer = {20, 20};
    input.down = input.pressed = true;
    for (const std::size_t caret : {text.size(), std::size_t{0}, text.size() / 2}) {
        canvas.begin(800, 200, Theme{});
        canvas.renderer = &glyphs;
        ui.begin(canvas, input);
        ui.states["field"].caret = caret;
        ASSERT_NO_THROW(ui.text_field("field", {10, 10, 400, 36}, text, ""));
        ASSERT_NO_THROW(ui.end());
        EXPECT_EQ(ui.states["field"].caret, caret);
        EXPECT_LT(canvas.commands.size(), 300u) << "caret at " << caret;
        EXPECT_GT(glyph_boxes(canvas).size(), 30u) << "caret at " << caret;
        input = Input{};
        input.pointer = {20, 20};
    }
}

} // namespace
