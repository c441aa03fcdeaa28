/*
 * Tells from which byte a text field's kept widths stop holding, and measures pieces of one line
 * by the renderer or, with none bound, by the per-code-point estimate. changed_from is read first;
 * remeasured then keeps seen's bytes below that offset and restamps. back_to and on_to walk an
 * offset and its x in doubling chunks cut at code-point starts.
 */
#include "core/text_view.hpp"

#include "core/canvas.hpp"
#include "core/text_estimate.hpp"
#include "core/utf8.hpp"

#include <algorithm>
#include <cstring>
#include <string_view>

namespace veyra::ui::detail {

namespace {

constexpr int body_weight = 400;
// The smallest chunk measured; what on_to() may stop short of its limit by.
constexpr std::uint64_t least_chunk = 16;

bool is_continuation(char byte) {
    // Bytes of the form 10xxxxxx continue a UTF-8 sequence; a code point starts at any other byte.
    return (static_cast<unsigned char>(byte) & 0xC0) == 0x80;
}

} // namespace

} // namespace veyra::ui::detail

namespace veyra::ui {

std::uint64_t TextView::changed_from(const std::string& text, const Canvas& canvas) const {
    if (!measure.holds_for(canvas))
        return 0;
    if (text.size() == seen.size() && std::memcmp(text.data(), seen.data(), text.size()) == 0)
        return unchanged;
    const std::size_t common = std::min(text.size(), seen.size());
    // Only the common length is scanned: "ab" against "abc" returns 2, the shorter size.
    return static_cast<std::uint64_t>(
        std::mismatch(text.begin(), text.begin() + static_cast<std::ptrdiff_t>(common),
                      seen.begin())
            .first -
        text.begin());
}

void TextView::remeasured(const std::string& text, std::uint64_t kept, const Canvas& canvas) {
    // Only what lies past `kept` is copied: an edit at the end copies little.
    seen.resize(std::min<std::uint64_t>({kept, seen.size(), text.size()}));
    seen.append(text, seen.size());
    measure = TextMeasureStamp(canvas);
}

} // namespace veyra::ui

namespace veyra::ui::detail {

LineMeasure::LineMeasure(const Canvas& canvas, const std::string& text, float size,
                         std::string& scratch)
    : canvas(canvas), text(text), size(size), scratch(scratch) {}

float LineMeasure::width(std::uint64_t from, std::uint64_t to) const {
    if (to <= from)
        return 0;
    if (!canvas.renderer) {
        require_text_size(size);
        const std::string_view piece = std::string_view(text).substr(from, to - from);
        return estimated_text_width(code_points(piece), size);
    }
    if (from == 0 && to == text.size())
        return canvas.text_width(text, size, body_weight);
    scratch.assign(text, from, to - from);
    return canvas.text_width(scratch, size, body_weight);
}

std::uint64_t LineMeasure::ahead(std::uint64_t at, std::uint64_t bytes) const {
    // Comparing with the bytes left, rather than adding, keeps at + bytes from overflowing when
    // bytes is huge.
    if (bytes >= text.size() - at)
        return text.size();
    std::uint64_t to = at + bytes;
    while (to < text.size() && is_continuation(text[to]))
        ++to;
    return to;
}

std::uint64_t LineMeasure::past(std::uint64_t at) const {
    return ahead(at, least_chunk);
}

void LineMeasure::back_to(std::uint64_t& at, float& x, float limit) const {
    std::uint64_t chunk = least_chunk;
    while (at > 0 && x > limit) {
        // Once the chunk covers everything before at, from is 0 and x is set to exactly 0 rather
        // than reduced.
        const std::uint64_t from = chunk >= at ? 0 : boundary(text, at - chunk);
        x = from == 0 ? 0 : x - width(from, at);
        at = from;
        // Chunks double each pass, capped just above the text size so that doubling never
        // overflows.
        chunk = std::min(chunk * 2, text.size() + 1);
    }
}

void LineMeasure::on_to(std::uint64_t& at, float& x, float limit) const {
    std::uint64_t chunk = least_chunk;
    while (at < text.size()) {
        const std::uint64_t to = ahead(at, chunk);
        const float w = width(at, to);
        // A chunk that fits is taken and the next doubles; one that overshoots is halved down to
        // least_chunk, where the walk stops short.
        if (x + w <= limit) {
            at = to;
            x += w;
            chunk = std::min(chunk * 2, text.size() + 1);
        } else if (chunk > least_chunk) {
            chunk /= 2;
        } else {
            return;
        }
    }
}

} // namespace veyra::ui::detail
