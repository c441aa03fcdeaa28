// TextField painting: the field body, the text lines, the selection and the caret.
#include "widgets/text_field.hpp"

#include "core/canvas.hpp"
#include "widgets/scene.hpp"
#include "widgets/text_lines.hpp"

#include <algorithm>
#include <cmath>

namespace veyra::ui {

namespace {

constexpr float line_height = 22;
constexpr float first_line_top = 8;
constexpr float vertical_inset = 5;
constexpr float caret_width = 1.5f;
constexpr double caret_visible = 0.6; // of each second
constexpr float line_break_width = 6; // the band of a selected line break

} // namespace

void TextField::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    context.canvas.fill(absolute_rect, theme.track, theme.radius);
    context.canvas.stroke(absolute_rect, theme.separator, 1, theme.radius);
    paint_text(context);
}

void TextField::paint_text(PaintContext& context) {
    const Rect r = absolute_rect;
    const Rect area{r.x + inset_left(), r.y + vertical_inset,
                    std::max(r.w - inset_left() - inset_right(), 0.0f),
                    std::max(r.h - 2 * vertical_inset, 0.0f)};
    if (text != cached_text) {
        // Changed by the program: the view may lie past the new text.
        cache_afresh();
        clamp_scroll();
    }
    if (view_marks) {
        for (ViewMark& mark : view_marks->marks)
            mark.painted = false;
    }
    paint_lines(context, area);
    // Only the long lines in sight keep a mark.
    if (view_marks) {
        std::erase_if(view_marks->marks, [](const ViewMark& mark) { return !mark.painted; });
        if (view_marks->marks.empty())
            view_marks.reset();
    }
}

void TextField::paint_lines(PaintContext& context, Rect area) {
    const Rect r = absolute_rect;
    Canvas& canvas = context.canvas;
    const Theme& theme = context.theme;
    canvas.push_clip(area, 0);
    if (text.empty() && !placeholder.empty()) {
        const float top = multi_line ? first_line_top : (r.h - theme.font_size) / 2;
        canvas.text(placeholder, {area.x, r.y + top}, theme.font_size, theme.text_muted, 400);
    }
    const float x0 = text_left();
    const float single_line_y = r.y + (r.h - theme.font_size) / 2;
    // Lines above the one before the first visible line lie wholly above the area.
    long long k = 0;
    std::uint64_t start = 0;
    if (multi_line && first_line > 1) {
        k = first_line - 1;
        const auto found = start_of_line(static_cast<std::uint64_t>(k));
        if (!found) {
            canvas.pop_clip();
            return;
        }
        start = *found;
    }
    for (;; ++k) {
        const std::uint64_t end = detail::line_end(text, start);
        const float y =
            multi_line ? r.y + first_line_top + line_height * static_cast<float>(k - first_line)
                       : single_line_y;
        if (multi_line && y >= area.y + area.h)
            break; // the rest lies below the field
        if (y + line_height >= area.y && y < area.y + area.h)
            paint_line(context, {start, end}, x0, y);
        if (end == text.size())
            break;
        start = end + 1;
    }
    canvas.pop_clip();
}

void TextField::paint_line(PaintContext& context, Span line, float x0, float y) {
    Canvas& canvas = context.canvas;
    const Theme& theme = context.theme;
    const Span selected = selection();
    const std::uint64_t from = std::max(selected.begin, line.begin);
    const std::uint64_t to = std::min(selected.end, line.end);
    // A selected line break shows as a narrow band, so that blank lines in a
    // selection look selected.
    const bool break_selected =
        line.end < text.size() && selected.begin <= line.end && selected.end > line.end;
    const std::uint64_t at = boundary(caret);
    if (line.end - line.begin > short_line)
        place_view_mark(line);
    // Measured only as far as the view reaches: a band that runs on past an
    // edge is clipped there.
    const float view_right = scroll_x + absolute_rect.w;
    if (from < to || break_selected) {
        const float left = reach(line.begin, from, view_right);
        const float right =
            reach(line.begin, to, view_right) + (break_selected ? line_break_width : 0);
        canvas.fill({x0 + left, y - 2, std::max(right - left, 2.0f), line_height}, theme.selection,
                    2);
    }
    if (line.end > line.begin)
        paint_runs(context, line, x0, y);
    const bool blink_on = std::fmod(context.time, 1.0) < caret_visible;
    if (focused() && !read_only && blink_on && line.begin <= at && at <= line.end) {
        const float left = x0 + advance(line.begin, at);
        canvas.fill({left, y, caret_width, theme.font_size + 2}, theme.accent, 0);
    }
}

// The line in runs between its tabs, each at the x that advance() gives,
// from the view mark when it lies on the line, as far as the view reaches.
void TextField::paint_runs(PaintContext& context, Span line, float x0, float y) {
    const Theme& theme = context.theme;
    const unsigned color = theme.text;
    LinePoint from{line.begin, 0};
    std::uint64_t stop = line.end;
    if (line.end - line.begin > short_line) {
        from = measured_from(line.begin, line.end);
        stop = drawn_end(from, line.end, scroll_x + absolute_rect.w);
    }
    // The run being drawn, one buffer for every field: a table holds thousands
    // of fields, and none paints while another does.
    static thread_local std::string shown_line;
    float x = from.x;
    for (std::uint64_t at = from.at;;) {
        const std::uint64_t end = run_end(at, stop);
        if (end > at) {
            if (password) {
                shown_line.clear();
                append_bullets(shown_line, text.substr(at, end - at));
            } else {
                shown_line.assign(text, at, end - at);
            }
            context.canvas.text(shown_line, {x0 + x, y}, theme.font_size, color, 400);
        }
        if (end == stop)
            return;
        x = tab_stop_after(x + line_width(at, end));
        at = end + 1;
    }
}

} // namespace veyra::ui
