// TextField line numbers: counted from a remembered line start near the last
// edit, so typing into a long multi-line text does not rescan all of it.
#include "widgets/text_field.hpp"

#include "widgets/text_lines.hpp"

#include <algorithm>
#include <cstring>

namespace veyra::ui {

namespace {

std::uint64_t feeds_in(const std::string& text, std::uint64_t from, std::uint64_t to) {
    const char* at = text.data() + from;
    const char* const end = text.data() + to;
    std::uint64_t feeds = 0;
    while ((at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr) {
        ++feeds;
        ++at;
    }
    return feeds;
}

} // namespace

// check_caches() has made it hold for this text; the mark may still have
// been dropped since.
bool TextField::line_mark_holds() const {
    const std::uint64_t at = line_mark.offset;
    return at <= text.size() && (at == 0 || text[at - 1] == '\n');
}

void TextField::reset_line_mark() const {
    line_mark = {};
}

// Called with the text before the replacement.
void TextField::shift_line_mark(Span replaced, const std::string& inserted) {
    if (!line_mark_holds() ||
        (line_mark.offset > replaced.begin && line_mark.offset <= replaced.end)) {
        line_mark = {};
        return;
    }
    if (line_mark.offset <= replaced.begin)
        return; // nothing before it changed
    line_mark.offset = line_mark.offset - (replaced.end - replaced.begin) + inserted.size();
    line_mark.line = line_mark.line - feeds_in(text, replaced.begin, replaced.end) +
                     feeds_in(inserted, 0, inserted.size());
}

std::uint64_t TextField::line_of(std::uint64_t pos) const {
    if (!line_mark_holds())
        reset_line_mark();
    const std::uint64_t at = std::min<std::uint64_t>(pos, text.size());
    const std::uint64_t line = at >= line_mark.offset
                                   ? line_mark.line + feeds_in(text, line_mark.offset, at)
                                   : line_mark.line - feeds_in(text, at, line_mark.offset);
    line_mark.offset = detail::line_start(text, at);
    line_mark.line = line;
    return line;
}

std::optional<std::uint64_t> TextField::start_of_line(std::uint64_t line) const {
    if (!line_mark_holds())
        reset_line_mark();
    std::uint64_t start = line_mark.offset;
    std::uint64_t at_line = line_mark.line;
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
    line_mark.offset = start;
    line_mark.line = at_line;
    return start;
}

} // namespace veyra::ui
