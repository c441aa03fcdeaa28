/*
 * Converts text between UTF-8 and UTF-16 with the Win32 code page calls, each conversion first
 * asking for the output size and then filling a buffer of exactly that size.
 */
#include "native/wide.hpp"

#include <windows.h>

#include <climits>
#include <stdexcept>

namespace veyra::ui::detail {

void wide_into(const std::string& text, std::wstring& out) {
    out.clear();
    if (text.empty())
        return;
    // The Win32 calls take an int length, so longer text is refused with the same error as
    // malformed text.
    if (text.size() > INT_MAX)
        throw std::invalid_argument("Invalid UTF-8");
    const int length = static_cast<int>(text.size());
    const int units =
        MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, nullptr, 0);
    // With MB_ERR_INVALID_CHARS, a size of zero for non-empty input means an invalid sequence.
    if (units == 0)
        throw std::invalid_argument("Invalid UTF-8");
    out.resize(static_cast<std::size_t>(units));
    MultiByteToWideChar(CP_UTF8, MB_ERR_INVALID_CHARS, text.data(), length, out.data(), units);
}

std::wstring wide(const std::string& text) {
    std::wstring result;
    wide_into(text, result);
    return result;
}

std::string utf8(const wchar_t* text, std::size_t length) {
    // Unlike wide_into, a failure here returns an empty string instead of throwing.
    if (length == 0 || length > INT_MAX)
        return {};
    const int units = static_cast<int>(length);
    const int bytes = WideCharToMultiByte(CP_UTF8, 0, text, units, nullptr, 0, nullptr, nullptr);
    if (bytes <= 0)
        return {};
    std::string result(static_cast<std::size_t>(bytes), '\0');
    WideCharToMultiByte(CP_UTF8, 0, text, units, result.data(), bytes, nullptr, nullptr);
    return result;
}

void win_error(const char* step) {
    const DWORD code = GetLastError();
    throw std::runtime_error(std::string(step) + " (Win32=" + std::to_string(code) + ")");
}

} // namespace veyra::ui::detail
