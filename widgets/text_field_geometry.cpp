// TextField measuring: word boundaries, text widths, hit testing and scrolling.
#include "widgets/text_field.hpp"

#include "core/canvas.hpp"
#include "core/utf8.hpp"
#include "core/words.hpp"
#include "widgets/scene.hpp"
#include "widgets/text_lines.hpp"

#include <algorithm>
#include <cmath>
#include <cstring>
#include <limits>

namespace veyra::ui {

namespace {

constexpr float line_height = 22;
constexpr float first_line_top = 8;
constexpr float vertical_inset = 5;        // between the field's edges and its text area
constexpr float estimated_advance = 8.4f;  // per code point, without a canvas
constexpr float estimated_font_size = 14;  // that the estimate stands for, without a scene
constexpr float tab_stop_spaces = 8;      // tab stops lie this many spaces apart
// Float-to-integer conversions stay far inside the integer range.
constexpr float conversion_limit = 1e9f;

float code_points(const std::string& s) {
    const auto starts = std::count_if(s.begin(), s.end(), [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return byte < 0x80 || byte > 0xBF;
    });
    return static_cast<float>(starts);
}

int clamp_to_int(long long value) {
    return static_cast<int>(std::clamp<long long>(value, 0, std::numeric_limits<int>::max()));
}

} // namespace

std::uint64_t TextField::word(std::uint64_t pos, int direction) const {
    // Word breaks would tell where a password has its spaces.
    if (password)
        return direction < 0 ? 0 : text.size();
    const std::uint64_t at = boundary(pos);
    return direction < 0 ? detail::word_start(text, at) : detail::next_word(text, at);
}

float TextField::measure(const std::string& s) const {
    if (!scene || !scene->canvas)
        return estimated_advance * code_points(s);
    const float size = scene->theme.font_size;
    if (!password)
        return scene->canvas->text_width(s, size, 400);
    static thread_local std::string bullets;
    bullets.clear();
    append_bullets(bullets, s);
    return scene->canvas->text_width(bullets, size, 400);
}

float TextField::line_width(std::uint64_t begin, std::uint64_t end) const {
    if (end <= begin)
        return 0;
    // One buffer for every field's runs: measuring is the hot path of a frame.
    static thread_local std::string run;
    run.assign(text, begin, end - begin);
    return measure(run);
}

float TextField::tab_stop_after(float x) const {
    const float stop = tab_stop_spaces * measure(" ");
    if (!(stop > 0))
        return x;
    return (std::floor(x / stop) + 1) * stop;
}

std::uint64_t TextField::run_end(std::uint64_t at, std::uint64_t end) const {
    if (password || end <= at) // a password shows a tab as one more bullet
        return end;
    const char* const data = text.data();
    const void* tab = std::memchr(data + at, '\t', end - at);
    return tab ? static_cast<std::uint64_t>(static_cast<const char*>(tab) - data) : end;
}

float TextField::advance(std::uint64_t begin, std::uint64_t pos) const {
    const LinePoint from = measured_from(begin, pos);
    return advance_from(from.at, from.x, pos);
}

float TextField::advance_from(std::uint64_t at, float x, std::uint64_t pos) const {
    for (;;) {
        const std::uint64_t stop = run_end(at, pos);
        x += line_width(at, stop);
        if (stop == pos)
            return x;
        x = tab_stop_after(x);
        at = stop + 1;
    }
}

std::uint64_t TextField::position(Vec2 point) const {
    check_caches();
    std::uint64_t start = 0;
    if (multi_line) {
        const auto found = start_of_line(line_at(point.y));
        if (!found)
            return text.size();
        start = *found;
    }
    return offset_on_line(start, point.x - text_left());
}

float TextField::text_left() const {
    const float left = absolute_rect.x + inset_left() - scroll_x;
    if (!centre_text || scroll_x > 0)
        return left;
    const float room = absolute_rect.w - inset_left() - inset_right();
    return left + std::max((room - measure(text)) * 0.5f, 0.0f);
}

std::uint64_t TextField::line_at(float y) const {
    const float row = (y - absolute_rect.y - first_line_top) / line_height;
    if (std::isnan(row))
        return 0;
    // Rows count from the first visible line. Inside the field a row truncates
    // towards it; a point above the field's top edge lies above it, however
    // close, so that a drag there scrolls at once.
    const float bounded = std::clamp(row, -conversion_limit, conversion_limit);
    const auto relative =
        static_cast<long long>(y < absolute_rect.y ? std::floor(bounded) : bounded);
    const long long line = relative + first_line;
    return line <= 0 ? 0 : static_cast<std::uint64_t>(line);
}

std::uint64_t TextField::offset_on_line(std::uint64_t start, float local_x) const {
    const std::uint64_t end = detail::line_end(text, start);
    // From the view mark when the point lies past it: a click in view walks
    // only what is in view.
    LinePoint from{start, 0};
    if (const ViewMark* mark = view_mark_of(start)) {
        if (mark->edge.x <= local_x)
            from = mark->edge;
        else if (mark->point.x <= local_x)
            from = mark->point;
    }
    float sum = from.x;
    for (std::uint64_t at = from.at; at < end;) {
        const std::uint64_t after = detail::next(text, at);
        const bool tab = run_end(at, after) == at; // it reaches the next stop
        const float width = tab ? tab_stop_after(sum) - sum : line_width(at, after);
        if (local_x < sum + width * 0.5f)
            return at;
        sum += width;
        at = after;
    }
    return end;
}

float TextField::visible_width() const {
    return std::max(bounds.w - inset_left() - inset_right() - 3, 1.0f);
}

// The lines drawn whole, which is what paging moves by and what the caret may
// reach without scrolling: a line is whole when its text, as tall as the
// caret, ends inside the text area. A line drawn only in part scrolls into
// view when the caret enters it.
int TextField::visible_lines() const {
    const float font_size = scene ? scene->theme.font_size : estimated_font_size;
    const float room = bounds.h - vertical_inset - first_line_top - (font_size + 2);
    const float rows = room / line_height + 1;
    if (!(rows >= 1)) // NaN too
        return 1;
    return static_cast<int>(std::min(rows, conversion_limit));
}

long long TextField::top_line_within(long long top) const {
    if (top <= 0)
        return 0;
    const int shown = visible_lines();
    // The walk starts from the line mark, near the caret and so near the view.
    if (start_of_line(static_cast<std::uint64_t>(top) + static_cast<std::uint64_t>(shown) - 1))
        return top;
    const auto lines = static_cast<long long>(line_of(text.size())) + 1;
    return std::max<long long>(lines - shown, 0);
}

void TextField::clamp_scroll() {
    clamped_size = {bounds.w, bounds.h};
    if (scroll_x > 0) {
        // Only a scrolled field pays for measuring its caret's whole line.
        // Only how far the line reaches into the view matters: a line that
        // runs past its right edge keeps the scroll.
        const std::uint64_t at = boundary(caret);
        const std::uint64_t start = line_begin(at);
        const float width = reach(start, detail::line_end(text, at), scroll_x + visible_width());
        scroll_x = std::min(scroll_x, std::max(width - visible_width(), 0.0f));
    } else {
        scroll_x = 0; // NaN too
    }
    if (!multi_line || first_line <= 0) {
        first_line = 0;
        return;
    }
    first_line = clamp_to_int(top_line_within(first_line));
}

void TextField::scroll_by(long long delta) {
    first_line = clamp_to_int(top_line_within(std::max<long long>(first_line + delta, 0)));
}

// A field has no children to place, but a new size may leave it scrolled
// past its text.
void TextField::layout(Scene&) {
    if (bounds.w != clamped_size.x || bounds.h != clamped_size.y) {
        check_caches();
        clamp_scroll();
    }
}

// The caret's x moved under the scroll.
void TextField::measure_changed() {
    check_caches();
    clamp_scroll();
    scroll_to_caret();
}

void TextField::ensure_caret() {
    check_caches();
    caret = boundary(caret);
    anchor = boundary(anchor);
    clamp_scroll();
    goal_x.reset();
    scroll_to_caret();
}

void TextField::scroll_to_caret() {
    const float x = advance(line_begin(caret), caret);
    const float visible = visible_width();
    if (scroll_x > x)
        scroll_x = x;
    else if (x > scroll_x + visible)
        scroll_x = x - visible;
    if (!multi_line)
        return;
    const auto line = static_cast<long long>(line_of(caret));
    const int shown = visible_lines();
    if (line < first_line)
        first_line = clamp_to_int(line);
    else if (line >= static_cast<long long>(first_line) + shown)
        first_line = clamp_to_int(line - shown + 1);
}

void TextField::scroll_lines(float wheel) {
    // A wheel that is not finite does not scroll (and must not reach the
    // integer conversion).
    const float notches = std::isfinite(wheel) ? wheel : 0;
    const float scaled = std::clamp(notches * 3, -conversion_limit, conversion_limit);
    scroll_by(-static_cast<long long>(scaled));
}

} // namespace veyra::ui
