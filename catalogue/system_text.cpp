/*
 * Turns text coming from the operating system (messages, code-page bytes, UTF-16, paths) into
 * well-formed UTF-8, putting U+FFFD wherever a piece cannot be read. `repaired_utf8` mends byte
 * strings one code point at a time, and `utf8_from_utf16` joins surrogate pairs. On Windows,
 * system text goes through the ANSI code page into UTF-16 and then to UTF-8; elsewhere it is only
 * repaired. `path_from_utf8` goes the other way, from user text to a path.
 */
#include "catalogue/system_text.hpp"

#include "core/utf8.hpp"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

#include <cstdint>

namespace veyra::ui::detail {

namespace {

constexpr std::string_view replacement = "\xEF\xBF\xBD";

// Length of the well-formed code point at the start of text, 0 when there is none.
std::size_t code_point_length(std::string_view text) {
    // Tries prefixes of 1 to 4 bytes and returns the shortest one `valid_utf8` accepts.
    for (std::size_t length = 1; length <= 4 && length <= text.size(); ++length) {
        if (valid_utf8(text.substr(0, length)))
            return length;
    }
    return 0;
}

bool high_surrogate(char16_t unit) {
    return unit >= 0xD800 && unit <= 0xDBFF;
}

bool low_surrogate(char16_t unit) {
    return unit >= 0xDC00 && unit <= 0xDFFF;
}

} // namespace

std::string repaired_utf8(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        const std::size_t length = code_point_length(text.substr(i));
        // Only the one byte that starts no code point is replaced, so scanning resumes at the next
        // byte; a broken sequence of three bytes can yield up to three U+FFFD.
        if (length == 0) {
            out += replacement;
            ++i;
        } else {
            out += text.substr(i, length);
            i += length;
        }
    }
    return out;
}

std::string utf8_from_utf16(std::u16string_view units) {
    std::string out;
    out.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        const char16_t unit = units[i];
        if (high_surrogate(unit) && i + 1 < units.size() && low_surrogate(units[i + 1])) {
            // Example: D83D followed by DE00 gives 0x10000 + (0x3D << 10) + 0x200 = 0x10000 +
            // 0xF400 + 0x200 = 0x1F600.
            const char32_t pair = 0x10000 + ((static_cast<char32_t>(unit) - 0xD800) << 10) +
                                  (static_cast<char32_t>(units[i + 1]) - 0xDC00);
            append_utf8(out, pair);
            ++i;
        } else if (high_surrogate(unit) || low_surrogate(unit)) {
            out += replacement;
        } else {
            append_utf8(out, unit);
        }
    }
    return out;
}

#ifdef _WIN32

std::string utf8_from_system(std::string_view text) {
    if (text.empty())
        return {};
    const int size = static_cast<int>(text.size());
    // Called with a null buffer, it returns only the number of wide characters needed.
    const int count = MultiByteToWideChar(CP_ACP, 0, text.data(), size, nullptr, 0);
    // When the conversion fails, the bytes are repaired as UTF-8 instead.
    if (count <= 0)
        return repaired_utf8(text);
    std::wstring wide(static_cast<std::size_t>(count), L'\0');
    MultiByteToWideChar(CP_ACP, 0, text.data(), size, wide.data(), count);
    // `wchar_t` is 16 bits on Windows, so copying unit by unit gives the UTF-16 text.
    return utf8_from_utf16(std::u16string(wide.begin(), wide.end()));
}

std::string path_text(const std::filesystem::path& path) {
    // On Windows, a path's native form is wide UTF-16 text.
    const std::wstring& units = path.native();
    return utf8_from_utf16(std::u16string(units.begin(), units.end()));
}

#else

// The system speaks UTF-8 here; only broken bytes need mending.
std::string utf8_from_system(std::string_view text) {
    return repaired_utf8(text);
}

std::string path_text(const std::filesystem::path& path) {
    return repaired_utf8(path.native());
}

#endif

std::string utf8_message(const std::exception& error) {
    const std::string_view text = error.what();
    // A system-code-page message whose bytes also happen to form valid UTF-8 is kept as those
    // bytes.
    if (valid_utf8(text))
        return std::string(text);
    return utf8_from_system(text);
}

std::filesystem::path path_from_utf8(const std::string& text) {
    // Building the path from `char8_t` text makes it read the bytes as UTF-8 on every platform.
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

} // namespace veyra::ui::detail
