#include "widgets/wrapped_label.hpp"

#include "scene_fixture.hpp"

#include "core/canvas.hpp"
#include "core/text_estimate.hpp"
#include "core/utf8.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace veyra::ui;

namespace {

// Every code point is 10 wide.
class TenPerCodePoint : public detail::GrowingLineMeasure {
public:
    void restart() override { width = 0; }
    float extend(std::string_view) override { return width += 10; }

private:
    float width = 0;
};

// What wrapping means, measuring every candidate line whole: each line is the
// longest run that fits, cut back to its last space.
std::vector<std::string>
wrap_by_whole_lines(const std::string& text, float width,
                    const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::uint64_t start = 0;
    for (;;) {
        const std::uint64_t feed = text.find('\n', start);
        const std::uint64_t end = feed == std::string::npos ? text.size() : feed;
        const std::string paragraph = text.substr(start, end - start);
        std::uint64_t begin = 0;
        do {
            std::uint64_t pos = begin;
            std::uint64_t space = std::string::npos;
            while (pos < paragraph.size()) {
                const std::uint64_t after = veyra::ui::detail::next(paragraph, pos);
                if (pos > begin && measure(paragraph.substr(begin, after - begin)) > width)
                    break;
                if (paragraph[pos] == ' ')
                    space = pos;
                pos = after;
            }
            if (pos == paragraph.size()) {
                lines.push_back(paragraph.substr(begin));
                break;
            }
            const std::uint64_t cut = paragraph[pos] == ' '                         ? pos
                                      : space != std::string::npos && space > begin ? space
                                                                                    : pos;
            lines.push_back(paragraph.substr(begin, cut - begin));
            begin = paragraph[cut] == ' ' ? cut + 1 : cut;
        } while (begin < paragraph.size());
        if (end == text.size())
            return lines;
        start = end + 1;
    }
}

// Measures as the GPU renderer does: each code point's own advance, added in order.
class AdvanceSum : public TextRenderer {
public:
    void draw_text(Canvas&, const std::string&, Vec2, float, unsigned, int) override {}
    float measure(const std::string& text, float, int) const override {
        float width = 0;
        for (std::uint64_t pos = 0; pos < text.size(); pos = veyra::ui::detail::next(text, pos))
            width += 5.3f + static_cast<float>(static_cast<unsigned char>(text[pos]) % 7) * 1.1f;
        return width;
    }
};

} // namespace

// A width of 50 holds five code points.
TEST(WrapLines, BreaksAtSpacesLineFeedsAndInsideLongWords) {
    TenPerCodePoint measure;
    struct Case {
        std::string text;
        std::vector<std::string> lines;
    };
    const Case cases[] = {
        {"", {""}},
        {"fits", {"fits"}},
        {"ab cd ef", {"ab cd", "ef"}},      // the space that overflows ends the line
        {"abc defgh", {"abc", "defgh"}},    // at the last space inside the line
        {"abcdefghij", {"abcde", "fghij"}}, // a word wider than the line
        {"这是一条很长的消息", {"这是一条很", "长的消息"}}, // no spaces: between code points
        {"ab\n\ncd", {"ab", "", "cd"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(detail::wrap_lines(c.text, 50, measure), c.lines);
    }
    // A line narrower than one code point still takes one, so wrapping ends.
    EXPECT_EQ(detail::wrap_lines("abc", 1, measure), (std::vector<std::string>{"a", "b", "c"}));
}

// Measuring code point by code point breaks where measuring each line whole
// does, under the estimate (whose width is a product, not a sum, so widths
// that land exactly on a line's estimate are tried) and under a renderer.
TEST(WrapLines, CanvasBreaksMatchMeasuringWholeLines) {
    const std::string texts[] = {
        "",
        "short",
        "the quick brown fox jumps over the lazy dog again and again",
        "averyveryverylongwordwithoutanyspaceatall then words",
        "这是一条很长的消息，没有空格也要在字之间换行，直到段落结束。",
        "mixed 中文 and English 混排 text with 😀 emoji 😀😀 and spaces   in a row",
        "lines\n\nwith feeds\nand a trailing one\n",
        " leading and trailing spaces ",
    };
    const float size = 14;
    std::vector<float> widths = {1, 37.5f, 100, 250, 1000};
    for (std::size_t k = 1; k <= 12; ++k)
        widths.push_back(detail::estimated_text_width(k, size));
    AdvanceSum advances;
    for (const bool with_renderer : {false, true}) {
        Canvas canvas;
        canvas.renderer = with_renderer ? &advances : nullptr;
        const auto whole = [&](const std::string& line) {
            return canvas.text_width(line, size, 400);
        };
        for (const std::string& text : texts) {
            for (const float width : widths) {
                SCOPED_TRACE(text + " at " + std::to_string(width) +
                             (with_renderer ? " with a renderer" : ""));
                WrappedLabel label(text);
                label.size = size;
                label.wrap(canvas, width);
                EXPECT_EQ(label.lines(), wrap_by_whole_lines(text, width, whole));
            }
        }
    }
}

// A label taller than the window draws the lines that reach into sight, not all.
TEST(WrappedLabelPaint, DrawsTheLinesInSight) {
    veyra::ui::testing::SceneFixture fixture;
    veyra::ui::testing::TextRecorder
        recorder; // 10 per byte: a 100-wide label holds "line NN" lines
    fixture.canvas.renderer = &recorder;
    std::string text;
    for (int i = 0; i < 100; ++i)
        text += "line " + std::to_string(100 + i).substr(1) + "\n";
    text.pop_back();
    auto label = fixture.add<WrappedLabel>(text);
    label->bounds = {0, -1000, 100, 2000}; // line i at -997 + 20 i
    fixture.frame();
    std::vector<std::string> drawn;
    for (const auto& line : recorder.lines)
        drawn.push_back(line.text);
    ASSERT_FALSE(drawn.empty());
    // In sight from line 49 (its line box ends 3 px below the window's top) to 79.
    EXPECT_LE(drawn.front(), "line 49");
    EXPECT_GE(drawn.back(), "line 79");
    EXPECT_LE(drawn.size(), 34u);
    for (std::size_t i = 1; i < drawn.size(); ++i)
        EXPECT_EQ(drawn[i] > drawn[i - 1], true) << drawn[i];
}
