/*
 * Word moves over byte offsets: each loop steps a whole code point with prev or next and tests
 * only the byte at a code-point start, first skipping spaces, then the word.
 */
#include "core/words.hpp"

#include "core/utf8.hpp"

namespace veyra::ui::detail {

namespace {

bool is_space(char c) {
    const auto byte = static_cast<unsigned char>(c);
    return byte == ' ' || (byte >= 9 && byte <= 13);
}

} // namespace

// In "ab cd", from 4 this returns 3, and from 3 it returns 0 because the space before 3 is skipped
// first.
std::uint64_t word_start(const std::string& text, std::uint64_t pos) {
    std::uint64_t at = pos;
    while (at > 0 && is_space(text[prev(text, at)]))
        at = prev(text, at);
    while (at > 0 && !is_space(text[prev(text, at)]))
        at = prev(text, at);
    return at;
}

std::uint64_t next_word(const std::string& text, std::uint64_t pos) {
    std::uint64_t at = pos;
    while (at < text.size() && !is_space(text[at]))
        at = next(text, at);
    while (at < text.size() && is_space(text[at]))
        at = next(text, at);
    return at;
}

} // namespace veyra::ui::detail
