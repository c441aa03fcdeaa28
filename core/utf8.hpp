#pragma once

#include <cstddef>
#include <cstdint>
#include <string>
#include <string_view>

namespace veyra::ui::detail {

// Text positions are byte offsets; a code point starts at any byte that is not
// a continuation byte (0x80..0xBF).

// Start of the code point before pos (pos is clamped to the size); 0 at the start.
std::uint64_t prev(const std::string& text, std::uint64_t pos);
// Start of the code point after pos; the size at or past the last one.
std::uint64_t next(const std::string& text, std::uint64_t pos);
// pos clamped to the size, then moved back to the start of the code point it is in.
std::uint64_t boundary(const std::string& text, std::uint64_t pos);

// Number of bytes that start a code point (are not continuation bytes).
std::size_t code_points(std::string_view text);

// Well-formed UTF-8: complete sequences, no overlong forms, no surrogates,
// nothing above U+10FFFF.
bool valid_utf8(std::string_view text);

// Appends one code point (at most U+10FFFF, no surrogate) as UTF-8.
void append_utf8(std::string& out, char32_t code_point);

} // namespace veyra::ui::detail
