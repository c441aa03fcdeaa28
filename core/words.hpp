#pragma once

#include <cstdint>
#include <string>

namespace veyra::ui::detail {

// Word boundaries of an edited text, which both kinds of text field use for
// their word moves and word erases. A space is one of the bytes 9 to 13 and 32,
// so a multi-byte code point is never one. `pos` must be a code-point start
// within the text.

// The start of the word at or before pos.
std::uint64_t word_start(const std::string& text, std::uint64_t pos);
// The start of the next word: past the rest of the word at pos and the spaces
// after it; the size at the end.
std::uint64_t next_word(const std::string& text, std::uint64_t pos);

} // namespace veyra::ui::detail
