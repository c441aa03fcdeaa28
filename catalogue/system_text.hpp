#pragma once

#include <exception>
#include <filesystem>
#include <string>
#include <string_view>

namespace veyra::ui::detail {

// Conversions of text that comes from the operating system into the UTF-8
// that the canvas accepts: whatever cannot be converted becomes U+FFFD.

// Keeps every well-formed code point and replaces each other byte.
std::string repaired_utf8(std::string_view text);
// UTF-16 code units; an unpaired surrogate becomes U+FFFD.
std::string utf8_from_utf16(std::u16string_view units);
// A message in the system's own code page (the ANSI code page on Windows).
std::string utf8_from_system(std::string_view text);
// An exception's text: kept when it is UTF-8 already, else read in the
// system's code page.
std::string utf8_message(const std::exception& error);

// A path as UTF-8 for display; the path itself stays as the system gave it.
std::string path_text(const std::filesystem::path& path);
// Text typed by the user (always UTF-8) as a path.
std::filesystem::path path_from_utf8(const std::string& text);

} // namespace veyra::ui::detail
