/*
 * Steps over, checks and writes UTF-8 text addressed by byte offsets. prev, next and boundary move
 * an offset to a code-point start by skipping continuation bytes, without checking that the
 * sequence around it is valid. valid_utf8 decodes each sequence in full and rejects bad lead
 * bytes, truncated, overlong, surrogate and out-of-range forms. code_points counts
 * non-continuation bytes, and append_utf8 encodes one code point.
 */
#include "core/utf8.hpp"

#include <algorithm>

namespace veyra::ui::detail {

namespace {

// Continuation bytes have the bit pattern 10xxxxxx.
bool is_continuation(unsigned char byte) {
    return byte >= 0x80 && byte <= 0xBF;
}

// Length announced by a lead byte, 0 for a byte that cannot start a code point.
std::size_t sequence_length(unsigned char lead) {
    if (lead < 0x80)
        return 1;
    // 0xC0 and 0xC1 are left out because they could only start overlong two-byte forms, and leads
    // above 0xF4 would pass 0x10FFFF.
    if (lead >= 0xC2 && lead <= 0xDF)
        return 2;
    if (lead >= 0xE0 && lead <= 0xEF)
        return 3;
    if (lead >= 0xF0 && lead <= 0xF4)
        return 4;
    return 0;
}

// Smallest code point that needs a sequence of this length.
char32_t shortest_form(std::size_t length) {
    // Indexed by sequence length; length 1 never reaches the check, since valid_utf8 returns
    // before it.
    constexpr char32_t minimum[] = {0, 0, 0x80, 0x800, 0x10000};
    return minimum[length];
}

} // namespace

std::uint64_t prev(const std::string& text, std::uint64_t pos) {
    const std::uint64_t end = std::min<std::uint64_t>(pos, text.size());
    // An offset of 0 or 1 can only step back to the text's start.
    if (end <= 1)
        return 0;
    std::uint64_t i = end - 1;
    // The loop stops at 0 even when byte 0 is itself a continuation, so the result stays in range.
    while (i > 0 && is_continuation(static_cast<unsigned char>(text[i])))
        --i;
    return i;
}

std::uint64_t next(const std::string& text, std::uint64_t pos) {
    const std::uint64_t size = text.size();
    if (pos >= size || pos + 1 == size)
        return size;
    std::uint64_t i = pos + 1;
    while (i < size && is_continuation(static_cast<unsigned char>(text[i])))
        ++i;
    return i;
}

std::uint64_t boundary(const std::string& text, std::uint64_t pos) {
    std::uint64_t i = std::min<std::uint64_t>(pos, text.size());
    // For "aé" (61 C3 A9), offset 2 lands on A9 and steps back to 1; an offset at or past the end
    // clamps to the size.
    while (i > 0 && i < text.size() && is_continuation(static_cast<unsigned char>(text[i])))
        --i;
    return i;
}

namespace {

// As a signed char a continuation byte (0x80..0xBF) is below -64.
bool is_continuation_signed(char byte) {
    // Bytes 0x80..0xBF read as signed are -128..-65.
    return static_cast<signed char>(byte) < -64;
}

// Counted in fixed blocks whose tally fits a byte: compilers turn the inner
// loop into vector compares at -O2, which a long text needs every frame.
std::size_t continuations(std::string_view text) {
    constexpr std::size_t block = 128;
    std::size_t count = 0;
    std::size_t i = 0;
    for (; text.size() - i >= block; i += block) {
        const char* at = text.data() + i;
        // A block of 128 bytes tallies at most 128, which fits in unsigned char without wrapping.
        unsigned char in_block = 0;
        for (std::size_t k = 0; k < block; ++k)
            in_block += is_continuation_signed(at[k]) ? 1 : 0;
        count += in_block;
    }
    for (; i < text.size(); ++i)
        count += is_continuation_signed(text[i]) ? 1 : 0;
    return count;
}

} // namespace

std::size_t code_points(std::string_view text) {
    // In valid text each code point has exactly one byte that is not a continuation.
    return text.size() - continuations(text);
}

bool valid_utf8(std::string_view text) {
    std::size_t i = 0;
    while (i < text.size()) {
        const auto lead = static_cast<unsigned char>(text[i]);
        const std::size_t length = sequence_length(lead);
        // A sequence longer than the bytes left is truncated.
        if (length == 0 || length > text.size() - i)
            return false;
        if (length == 1) {
            ++i;
            continue;
        }
        // The lead keeps its payload bits: length 2 masks with 0x1F, length 3 with 0x0F, length 4
        // with 0x07.
        char32_t code_point = lead & (0x7Fu >> length);
        for (std::size_t k = 1; k < length; ++k) {
            const auto byte = static_cast<unsigned char>(text[i + k]);
            if (!is_continuation(byte))
                return false;
            code_point = (code_point << 6) | (byte & 0x3Fu);
        }
        const bool surrogate = code_point >= 0xD800 && code_point <= 0xDFFF;
        // E0 80 80 decodes to 0, below 0x800, so it is rejected as overlong.
        if (code_point < shortest_form(length) || surrogate || code_point > 0x10FFFF)
            return false;
        i += length;
    }
    return true;
}

// The range of c sets the byte count: 0xE9 gives 0xC0|3 = C3, then 0x80|0x29 = A9.
void append_utf8(std::string& out, char32_t c) {
    if (c < 0x80) {
        out += static_cast<char>(c);
    } else if (c < 0x800) {
        out += static_cast<char>(0xC0 | (c >> 6));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else if (c < 0x10000) {
        out += static_cast<char>(0xE0 | (c >> 12));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    } else {
        out += static_cast<char>(0xF0 | (c >> 18));
        out += static_cast<char>(0x80 | ((c >> 12) & 0x3F));
        out += static_cast<char>(0x80 | ((c >> 6) & 0x3F));
        out += static_cast<char>(0x80 | (c & 0x3F));
    }
}

} // namespace veyra::ui::detail
