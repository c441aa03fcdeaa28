// TextField's view mark: where a long line is measured and drawn from, so that
// a frame's cost follows what is in sight rather than the line's length.
#include "widgets/text_field.hpp"

#include "core/canvas.hpp"
#include "widgets/scene.hpp"
#include "widgets/text_lines.hpp"

#include <algorithm>
#include <cstring>

namespace veyra::ui {

namespace {

// The smallest chunk seek() measures; what it may stop short of its limit by.
constexpr std::uint64_t least_chunk = 16;

bool is_continuation(char byte) {
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

TextField::ViewMark TextField::measure_stamp() const {
    ViewMark stamp;
    stamp.data = text.data();
    stamp.size = text.size();
    if (scene && scene->canvas)
        stamp.measure = TextMeasureStamp(*scene->canvas, scene->theme);
    stamp.password = password;
    return stamp;
}

// `text` is public: a program may have replaced it since the mark was set.
bool TextField::view_mark_holds(std::uint64_t line_begin) const {
    const ViewMark& mark = view_mark;
    if (mark.line != line_begin || mark.data != text.data() || mark.size != text.size())
        return false;
    // Without a canvas widths are estimated: a mark set so holds while there is none.
    const bool measured_alike = scene && scene->canvas
                                    ? mark.measure.holds_for(*scene->canvas, scene->theme)
                                    : !mark.measure.on_a_canvas();
    return measured_alike && mark.password == password && mark.point.at <= text.size();
}

void TextField::set_view_mark(std::uint64_t line_begin, LinePoint point) const {
    view_mark = measure_stamp();
    view_mark.line = line_begin;
    view_mark.point = point;
}

std::uint64_t TextField::line_begin(std::uint64_t pos) const {
    // Searching forward from the mark beats searching back through a long line.
    const std::uint64_t at = view_mark.point.at;
    if (view_mark_holds(view_mark.line) && at <= pos &&
        std::memchr(text.data() + at, '\n', pos - at) == nullptr)
        return view_mark.line;
    return detail::line_start(text, pos);
}

TextField::LinePoint TextField::measured_from(std::uint64_t begin, std::uint64_t pos) const {
    if (view_mark_holds(begin) && view_mark.point.at <= pos)
        return view_mark.point;
    return {begin, 0};
}

std::uint64_t TextField::ahead(std::uint64_t at, std::uint64_t bytes, std::uint64_t end) const {
    if (bytes >= end - at)
        return end;
    std::uint64_t to = at + bytes;
    while (to < end && is_continuation(text[to]))
        ++to;
    return to;
}

void TextField::seek(LinePoint& point, std::uint64_t end, float limit) const {
    std::uint64_t chunk = least_chunk;
    while (point.at < end) {
        const std::uint64_t reach = ahead(point.at, chunk, end);
        const std::uint64_t to = run_end(point.at, reach);
        if (to == point.at) { // at a tab, which reaches the next stop
            const float stop = tab_stop_after(point.x);
            if (stop > limit)
                return;
            point = {point.at + 1, stop};
            continue;
        }
        const float width = line_width(point.at, to);
        if (point.x + width <= limit) {
            point = {to, point.x + width};
            chunk = std::min(chunk * 2, end - point.at + 1); // runs between tabs keep it small
        } else if (chunk > least_chunk) {
            chunk /= 2;
        } else {
            return;
        }
    }
}

float TextField::reach(std::uint64_t begin, std::uint64_t pos, float limit) const {
    LinePoint point = measured_from(begin, pos);
    seek(point, pos, limit);
    if (point.at == pos)
        return point.x;
    // seek() stops within a chunk of the limit: pos lies past it unless it
    // lies within that chunk.
    if (ahead(point.at, least_chunk, pos) == pos)
        return advance_from(point.at, point.x, pos);
    return limit + 1;
}

std::uint64_t TextField::drawn_end(LinePoint from, std::uint64_t end, float limit) const {
    seek(from, end, limit);
    return from.at == end ? end : ahead(from.at, least_chunk, end);
}

void TextField::place_view_mark(Span line) const {
    const float left = scroll_x;
    if (!(left > 0)) {
        set_view_mark(line.begin, {line.begin, 0});
        return;
    }
    const bool holds = view_mark_holds(line.begin) && view_mark.point.at <= line.end;
    if (holds && view_mark.point.x <= left && left - view_mark.point.x <= visible_width())
        return;
    LinePoint point{line.begin, 0};
    if (holds && view_mark.point.x <= left)
        point = view_mark.point;
    seek(point, line.end, left);
    set_view_mark(line.begin, point);
}

} // namespace veyra::ui
