#pragma once

// Byte sequences that are not well-formed UTF-8, after the Unicode standard's
// table of well-formed sequences: each breaks one of its rules.
#include <array>

namespace veyra::ui::testing {

struct Malformed {
    const char* name;
    const char* bytes;
};

inline constexpr std::array<Malformed, 14> malformed_utf8{{
    {"lone continuation", "\x80"},
    {"overlong two-byte", "\xC0\xAF"},
    {"overlong C1 lead", "\xC1\xBF"},
    {"overlong three-byte", "\xE0\x80\xAF"},
    {"encoded surrogate", "\xED\xA0\x80"},
    {"overlong four-byte", "\xF0\x8F\xBF\xBF"},
    {"above U+10FFFF", "\xF4\x90\x80\x80"},
    {"lead F5", "\xF5\x80\x80\x80"},
    {"lead FF", "\xFF"},
    {"truncated three-byte", "\xE4\xB8"},
    {"lead before ASCII", "\xC3"
                          "A"},
    {"five-byte form", "\xF8\x88\x80\x80\x80"},
    {"six-byte form", "\xFC\x84\x80\x80\x80\x80"},
    {"stray byte after text", "ok\xBF"},
}};

} // namespace veyra::ui::testing
