/*
 * Finds line boundaries and line numbers by searching for line feeds, first clamping every offset
 * to the text's size so that a position past the end acts as the end.
 */
#include "widgets/text_lines.hpp"

#include <algorithm>
#include <cstring>

namespace veyra::ui::detail {

namespace {

std::uint64_t clamped(const std::string& text, std::uint64_t pos) {
    return std::min<std::uint64_t>(pos, text.size());
}

} // namespace

std::uint64_t line_start(const std::string& text, std::uint64_t pos) {
    const std::uint64_t end = clamped(text, pos);
    if (end == 0)
        return 0;
    // The search starts at end - 1, so a feed at pos itself is not found and a pos just after a
    // feed starts its own line: in "ab\ncd", pos 3 gives 3 and pos 2 gives 0.
    const auto feed = text.rfind('\n', end - 1);
    return feed == std::string::npos ? 0 : feed + 1;
}

std::uint64_t line_end(const std::string& text, std::uint64_t pos) {
    const auto feed = text.find('\n', clamped(text, pos));
    return feed == std::string::npos ? text.size() : feed;
}

std::uint64_t line_index(const std::string& text, std::uint64_t pos) {
    // Hopping from feed to feed with the library's search beats counting byte by byte.
    const char* at = text.data();
    const char* const end = at + clamped(text, pos);
    std::uint64_t feeds = 0;
    while ((at = static_cast<const char*>(std::memchr(at, '\n', end - at))) != nullptr) {
        ++feeds;
        ++at;
    }
    return feeds;
}

std::uint64_t line_count(const std::string& text) {
    return line_index(text, text.size()) + 1;
}

std::uint64_t nth_line_start(const std::string& text, std::uint64_t line) {
    std::uint64_t start = 0;
    for (std::uint64_t k = 0; k < line; ++k) {
        const auto feed = text.find('\n', start);
        if (feed == std::string::npos)
            return text.size();
        start = feed + 1;
    }
    return start;
}

} // namespace veyra::ui::detail
