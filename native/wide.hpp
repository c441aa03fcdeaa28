#pragma once

#include <cstddef>
#include <string>

namespace veyra::ui::detail {

// UTF-8 to UTF-16; malformed input throws std::invalid_argument "Invalid UTF-8".
std::wstring wide(const std::string& text);
// The same into a buffer that keeps its storage from call to call.
void wide_into(const std::string& text, std::wstring& out);

// UTF-16 to UTF-8; unpaired surrogates become U+FFFD.
std::string utf8(const wchar_t* text, std::size_t length);

// Throws std::runtime_error "<step> (Win32=<GetLastError()>)".
[[noreturn]] void win_error(const char* step);

} // namespace veyra::ui::detail
