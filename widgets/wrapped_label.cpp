/*
 * Breaks a label's text into lines that fit a width and paints them. wrap_lines splits the text at
 * line feeds, and wrap_paragraph grows each line one code point at a time through a
 * GrowingLineMeasure, cutting at the last fitting space or mid-word. KeptWrap keeps the lines
 * until text, width, size, weight or the canvas's measure stamp change, and paint draws only the
 * lines that reach the clip.
 */
#include "widgets/wrapped_label.hpp"

#include "core/canvas.hpp"
#include "core/text_estimate.hpp"
#include "core/utf8.hpp"
#include "widgets/text_lines.hpp"

#include <algorithm>
#include <cmath>

namespace veyra::ui {

namespace detail {

namespace {

void wrap_paragraph(std::string_view paragraph, float width, GrowingLineMeasure& measure,
                    std::vector<std::string>& lines) {
    const std::string whole(paragraph); // the form `next` steps through
    std::uint64_t begin = 0;
    do {
        measure.restart();
        std::uint64_t pos = begin;
        std::uint64_t space = std::string::npos; // the last space inside the line
        while (pos < whole.size()) {
            const std::uint64_t after = next(whole, pos);
            const float line_width = measure.extend(paragraph.substr(pos, after - pos));
            // The pos > begin test keeps the first code point on every line, even when that code
            // point alone is wider than width.
            if (pos > begin && line_width > width)
                break;
            if (whole[pos] == ' ')
                space = pos;
            pos = after;
        }
        // An empty paragraph arrives here at once and gives one empty line.
        if (pos == whole.size()) {
            lines.emplace_back(paragraph.substr(begin));
            return;
        }
        // A space that overflows ends the line; otherwise the last one inside it does.
        const std::uint64_t cut = whole[pos] == ' '                             ? pos
                                  : space != std::string::npos && space > begin ? space
                                                                                : pos;
        // With each code point one unit wide and width 3, the walk over "ab cd" stops at 'c' with
        // the last space at 2, so "ab" is kept and the next line starts at 3; space > begin stops
        // a line from being cut empty.
        lines.emplace_back(paragraph.substr(begin, cut - begin));
        // The space at the cut is dropped, while a mid-word cut keeps every code point.
        begin = whole[cut] == ' ' ? cut + 1 : cut;
    } while (begin < whole.size());
}

} // namespace

CanvasGrowingLineMeasure::CanvasGrowingLineMeasure(const Canvas& canvas, float size, int weight)
    : canvas(canvas), size(size), weight(weight) {}

void CanvasGrowingLineMeasure::restart() {
    code_points = 0;
    width = 0;
}

float CanvasGrowingLineMeasure::extend(std::string_view code_point) {
    ++code_points;
    if (!canvas.renderer) {
        require_text_size(size);
        // This path counts code points instead of summing advances, so width is left untouched.
        return estimated_text_width(code_points, size);
    }
    unit.assign(code_point);
    width += canvas.text_width(unit, size, weight);
    return width;
}

std::vector<std::string> wrap_lines(const std::string& text, float width,
                                    GrowingLineMeasure& measure) {
    std::vector<std::string> lines;
    const std::string_view all(text);
    std::uint64_t start = 0;
    for (;;) {
        const std::uint64_t end = line_end(text, start);
        wrap_paragraph(all.substr(start, end - start), width, measure, lines);
        if (end == text.size())
            return lines;
        // Steps past the line feed that ended the paragraph.
        start = end + 1;
    }
}

bool KeptWrap::wrap(const Canvas& canvas, const std::string& text, float width, float size,
                    int weight) {
    if (text == wrapped_text && width == wrapped_width && size == wrapped_size &&
        weight == wrapped_weight && wrapped_by.holds_for(canvas))
        return false;
    CanvasGrowingLineMeasure measure(canvas, size, weight);
    wrapped = wrap_lines(text, width, measure);
    wrapped_text = text;
    wrapped_width = width;
    wrapped_size = size;
    wrapped_weight = weight;
    wrapped_by = TextMeasureStamp(canvas);
    return true;
}

} // namespace detail

WrappedLabel::WrappedLabel(std::string text) : Label(std::move(text)) {}

float WrappedLabel::wrap(const Canvas& canvas, float width) {
    wrapped.wrap(canvas, text, width, size, weight);
    // The height is line_height times the line count, whether the kept lines were reused or
    // wrapped anew.
    return line_height * static_cast<float>(wrapped.lines().size());
}

void WrappedLabel::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    const Rect r = absolute_rect;
    // A color of 0 means the theme's text color.
    const unsigned shade = color != 0 ? color : theme.text;
    const float block = wrap(context.canvas, r.w);
    // The block is centred when it fits and top-aligned when taller, and each glyph is centred in
    // its line: with r.h 100, three lines of 20 and size 16, first_top is r.y + 20 + 2.
    const float first_top = r.y + std::max((r.h - block) / 2, 0.0f) + (line_height - size) / 2;
    // Only the lines that may reach into the clip are drawn; a line's glyphs
    // can stand out of its line by up to the text size.
    const Rect clip = context.canvas.clip_rect;
    // Counts the lines whose glyphs end above the clip, and the line_height test avoids a division
    // by zero: clip.y 100, first_top 22, size 16 and line_height 20 give floor(62/20) = 3.
    const float skipped =
        line_height > 0 ? std::floor((clip.y - size - first_top) / line_height) : 0;
    const std::vector<std::string>& lines = wrapped.lines();
    // Clamped to the line count, so a clip below the block draws nothing.
    const std::size_t first =
        skipped > 0 ? static_cast<std::size_t>(std::min(skipped, static_cast<float>(lines.size())))
                    : 0;
    for (std::size_t i = first; i < lines.size(); ++i) {
        const float top = first_top + line_height * static_cast<float>(i);
        // With a positive line_height every later line lies lower, so the first line starting
        // below the clip ends the loop.
        if (top - size > clip.y + clip.h)
            break;
        context.canvas.text(lines[i], {r.x, top}, size, shade, weight);
    }
}

} // namespace veyra::ui
