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

bool TextField::measures_as(const MeasureStamp& stamp) const {
    // Without a canvas widths are estimated: a stamp made so holds while there is none.
    const bool measured_alike = scene && scene->canvas
                                    ? stamp.measure.holds_for(*scene->canvas, scene->theme)
                                    : !stamp.measure.on_a_canvas();
    return measured_alike && stamp.password == password;
}

TextField::MeasureStamp TextField::measure_stamp() const {
    MeasureStamp stamp;
    if (scene && scene->canvas)
        stamp.measure = TextMeasureStamp(*scene->canvas, scene->theme);
    stamp.password = password;
    return stamp;
}

const std::vector<TextField::ViewMark>* TextField::current_view_marks() const {
    if (!view_marks || !measures_as(view_marks->measure))
        return nullptr;
    return &view_marks->marks;
}

const TextField::ViewMark* TextField::view_mark_of(std::uint64_t line_begin) const {
    const auto* marks = current_view_marks();
    if (!marks)
        return nullptr;
    for (const ViewMark& mark : *marks) {
        if (mark.line == line_begin)
            return &mark;
    }
    return nullptr;
}

std::uint64_t TextField::line_begin(std::uint64_t pos) const {
    // Searching forward from a mark beats searching back through a long line:
    // the mark nearest before pos is on its line if no line feed lies between.
    const ViewMark* nearest = nullptr;
    if (const auto* marks = current_view_marks()) {
        for (const ViewMark& mark : *marks) {
            if (mark.point.at <= pos && (!nearest || mark.point.at > nearest->point.at))
                nearest = &mark;
        }
    }
    if (nearest && pos <= text.size() &&
        std::memchr(text.data() + nearest->point.at, '\n', pos - nearest->point.at) == nullptr)
        return nearest->line;
    return detail::line_start(text, pos);
}

TextField::LinePoint TextField::ViewMark::before(std::uint64_t pos) const {
    return edge.at <= pos ? edge : point;
}

TextField::LinePoint TextField::measured_from(std::uint64_t begin, std::uint64_t pos) const {
    const ViewMark* mark = view_mark_of(begin);
    if (mark && mark->point.at <= pos)
        return mark->before(pos);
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
    if (!view_marks || !measures_as(view_marks->measure))
        view_marks = std::make_unique<ViewMarks>(ViewMarks{measure_stamp(), {}});
    auto& marks = view_marks->marks;
    auto found = std::find_if(marks.begin(), marks.end(),
                              [&](const ViewMark& mark) { return mark.line == line.begin; });
    if (found == marks.end())
        found = marks.insert(marks.end(), {line.begin, {line.begin, 0}, {line.begin, 0}, false});
    ViewMark& mark = *found;
    mark.painted = true;
    const float view = visible_width();
    follow_view(mark.point, {line.begin, 0}, line, view, view / 2);
    if (mark.edge.at < mark.point.at)
        mark.edge = mark.point;
    // Drawing from the edge draws little that the clip hides; its slack keeps
    // it while typing and erasing move the view by a character.
    follow_view(mark.edge, mark.point, line, view / 4, view / 8);
}

void TextField::follow_view(LinePoint& point, LinePoint fallback, Span line, float keep,
                            float slack) const {
    const float left = scroll_x > 0 ? scroll_x : 0;
    const bool left_of_view = point.at <= line.end && point.x <= left;
    if (left_of_view && left - point.x <= keep)
        return;
    if (!left_of_view)
        point = fallback;
    seek(point, line.end, std::max(left - slack, 0.0f));
}

void TextField::shift_view_marks(Span replaced, const std::string& inserted) {
    const auto removed = replaced.end - replaced.begin;
    if (!view_marks)
        return;
    std::erase_if(view_marks->marks, [&](ViewMark& mark) {
        if (replaced.end < mark.line) { // wholly before the line and its line feed
            mark.line = mark.line - removed + inserted.size();
            mark.point.at = mark.point.at - removed + inserted.size();
            mark.edge.at = mark.edge.at - removed + inserted.size();
            return false;
        }
        // What lies before the mark on its line did not change.
        if (mark.edge.at > replaced.begin)
            mark.edge = mark.point;
        return !(mark.line <= replaced.begin && mark.point.at <= replaced.begin);
    });
}

} // namespace veyra::ui
