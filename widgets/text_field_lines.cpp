// TextField line numbers: counted from remembered line starts near the last
// places read, so typing into a long multi-line text does not rescan all of it.
#include "widgets/text_field.hpp"

#include "widgets/text_lines.hpp"

#include <algorithm>
#include <cstring>

namespace veyra::ui {

namespace {

struct Feeds {
    std::uint64_t count = 0;
    std::uint64_t after_last = 0; // where the line after the last one starts; `from` for none
};

Feeds feeds_in(const std::string& text, std::uint64_t from, std::uint64_t to) {
    const char* at = text.data() + from;
    const char* const end = text.data() + to;
    Feeds feeds{0, from};
    while ((at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr) {
        ++feeds.count;
        ++at;
        feeds.after_last = static_cast<std::uint64_t>(at - text.data());
    }
    return feeds;
}

std::uint64_t distance(std::uint64_t a, std::uint64_t b) {
    return a > b ? a - b : b - a;
}

} // namespace

// check_caches() has made the marks hold for this text; one may still have
// been dropped since.
bool TextField::line_mark_holds(const LineMark& mark) const {
    const std::uint64_t at = mark.offset;
    return at <= text.size() && (at == 0 || text[at - 1] == '\n');
}

void TextField::reset_line_marks() const {
    line_marks = {};
}

// Called with the text before the replacement.
void TextField::shift_line_marks(Span replaced, const std::string& inserted) {
    for (LineMark& mark : line_marks) {
        if (!line_mark_holds(mark) ||
            (mark.offset > replaced.begin && mark.offset <= replaced.end)) {
            mark = {};
            continue;
        }
        if (mark.offset <= replaced.begin)
            continue; // nothing before it changed
        mark.offset = mark.offset - (replaced.end - replaced.begin) + inserted.size();
        mark.line = mark.line - feeds_in(text, replaced.begin, replaced.end).count +
                    feeds_in(inserted, 0, inserted.size()).count;
    }
}

std::size_t TextField::nearest_line_mark(std::uint64_t LineMark::*key, std::uint64_t value) const {
    for (LineMark& mark : line_marks) {
        if (!line_mark_holds(mark))
            mark = {};
    }
    return distance(line_marks[1].*key, value) < distance(line_marks[0].*key, value) ? 1 : 0;
}

// The walk from mark `from` to `found` moves that mark, unless it is the one
// read last: then the other moves, so that two places read in turn (the
// caret's line and the view's top) keep a mark each.
void TextField::keep_line_mark(std::size_t from, LineMark found) const {
    std::size_t slot = from;
    if (found.offset != line_marks[from].offset && from == recent_line_mark)
        slot = 1 - from;
    line_marks[slot] = found;
    recent_line_mark = slot;
}

std::uint64_t TextField::line_of(std::uint64_t pos) const {
    const std::uint64_t at = std::min<std::uint64_t>(pos, text.size());
    const std::size_t from = nearest_line_mark(&LineMark::offset, at);
    const LineMark& mark = line_marks[from];
    LineMark found;
    if (at >= mark.offset) {
        const Feeds feeds = feeds_in(text, mark.offset, at);
        found = {feeds.after_last, mark.line + feeds.count};
    } else {
        found = {detail::line_start(text, at), mark.line - feeds_in(text, at, mark.offset).count};
    }
    keep_line_mark(from, found);
    return found.line;
}

std::optional<std::uint64_t> TextField::start_of_line(std::uint64_t line) const {
    const std::size_t from = nearest_line_mark(&LineMark::line, line);
    std::uint64_t start = line_marks[from].offset;
    std::uint64_t at_line = line_marks[from].line;
    while (at_line > line) {
        start = detail::line_start(text, start - 1);
        --at_line;
    }
    while (at_line < line) {
        const auto feed = text.find('\n', start);
        if (feed == std::string::npos)
            return std::nullopt;
        start = feed + 1;
        ++at_line;
    }
    keep_line_mark(from, {start, at_line});
    return start;
}

} // namespace veyra::ui
