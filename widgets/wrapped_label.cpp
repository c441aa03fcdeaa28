#include "widgets/wrapped_label.hpp"

#include "core/canvas.hpp"
#include "core/utf8.hpp"
#include "widgets/text_lines.hpp"

#include <algorithm>

namespace veyra::ui {

namespace detail {

namespace {

void wrap_paragraph(const std::string& paragraph, float width,
                    const std::function<float(const std::string&)>& measure,
                    std::vector<std::string>& lines) {
    std::uint64_t begin = 0;
    do {
        std::uint64_t pos = begin;
        std::uint64_t space = std::string::npos; // the last space inside the line
        while (pos < paragraph.size()) {
            const std::uint64_t after = next(paragraph, pos);
            if (pos > begin && measure(paragraph.substr(begin, after - begin)) > width)
                break;
            if (paragraph[pos] == ' ')
                space = pos;
            pos = after;
        }
        if (pos == paragraph.size()) {
            lines.push_back(paragraph.substr(begin));
            return;
        }
        // A space that overflows ends the line; otherwise the last one inside it does.
        const std::uint64_t cut = paragraph[pos] == ' '                         ? pos
                                  : space != std::string::npos && space > begin ? space
                                                                                : pos;
        lines.push_back(paragraph.substr(begin, cut - begin));
        begin = paragraph[cut] == ' ' ? cut + 1 : cut;
    } while (begin < paragraph.size());
}

} // namespace

std::vector<std::string> wrap_lines(const std::string& text, float width,
                                    const std::function<float(const std::string&)>& measure) {
    std::vector<std::string> lines;
    std::uint64_t start = 0;
    for (;;) {
        const std::uint64_t end = line_end(text, start);
        wrap_paragraph(text.substr(start, end - start), width, measure, lines);
        if (end == text.size())
            return lines;
        start = end + 1;
    }
}

} // namespace detail

WrappedLabel::WrappedLabel(std::string text) : Label(std::move(text)) {}

float WrappedLabel::wrap(const Canvas& canvas, float width) {
    const TextRenderer* renderer = canvas.renderer.get();
    if (text != wrapped_text || width != wrapped_width || size != wrapped_size ||
        weight != wrapped_weight || renderer != wrapped_by) {
        wrapped = detail::wrap_lines(text, width, [&](const std::string& line) {
            return canvas.text_width(line, size, weight);
        });
        wrapped_text = text;
        wrapped_width = width;
        wrapped_size = size;
        wrapped_weight = weight;
        wrapped_by = renderer;
    }
    return line_height * static_cast<float>(wrapped.size());
}

void WrappedLabel::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    const Rect r = absolute_rect;
    const unsigned shade = color != 0 ? color : enabled ? theme.text : theme.text_muted;
    const float block = wrap(context.canvas, r.w);
    float top = r.y + std::max((r.h - block) / 2, 0.0f) + (line_height - size) / 2;
    for (const auto& line : wrapped) {
        context.canvas.text(line, {r.x, top}, size, shade, weight);
        top += line_height;
    }
}

} // namespace veyra::ui
