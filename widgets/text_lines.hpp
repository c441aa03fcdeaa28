#pragma once

#include <cstdint>
#include <string>

namespace veyra::ui::detail {

// Lines of an edited text, split at line feeds. Offsets are byte offsets and
// are clamped to the text size.

// Offset after the last line feed before pos; 0 on the first line.
std::uint64_t line_start(const std::string& text, std::uint64_t pos);
// Offset of the first line feed at or after pos; the size on the last line.
std::uint64_t line_end(const std::string& text, std::uint64_t pos);
// Number of line feeds before pos.
std::uint64_t line_index(const std::string& text, std::uint64_t pos);
// Number of line feeds plus one.
std::uint64_t line_count(const std::string& text);
// Start of line `line`, or the size when the text has fewer lines.
std::uint64_t nth_line_start(const std::string& text, std::uint64_t line);

} // namespace veyra::ui::detail
