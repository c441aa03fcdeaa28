#pragma once

#include "core/text_measure_stamp.hpp"

#include <cstddef>
#include <cstdint>
#include <string>

namespace veyra::ui {

class Canvas;

// What a one-line text field last showed of its text, so that the next frame
// measures and draws what is in sight rather than the whole text. Its widths
// hold below the first byte in which the text differs from `seen`, while it is
// measured the same way; a program may change the text in place, so the
// content is compared, not the buffer.
struct TextView {
    // Returned by changed_from() for a text the whole view still holds for.
    static constexpr std::uint64_t unchanged = UINT64_MAX;

    std::string seen; // the text as it was measured
    TextMeasureStamp measure;
    float text_width = 0;   // of the whole text
    std::uint64_t from = 0; // a code-point start at or left of the field's left edge
    float from_x = 0;       // its x in the text
    std::uint64_t to = 0;   // the first code-point start past the right edge, or the size
    float right = -1;       // the x in the text of the right edge that `to` was found for

    // The first offset at which the widths of the view may no longer hold for
    // text as this canvas measures it: 0 when the measuring changed, where
    // text first differs from `seen` otherwise, `unchanged` when it does not.
    std::uint64_t changed_from(const std::string& text, const Canvas& canvas) const;
    // Takes text as the one measured now by this canvas; `kept` is an offset
    // below which text is what `seen` holds.
    void remeasured(const std::string& text, std::uint64_t kept, const Canvas& canvas);
};

namespace detail {

// Widths of pieces of one line of text as the canvas measures them, and the
// code-point starts near a given x, found by measuring chunks rather than
// the text from its start.
class LineMeasure {
public:
    // `scratch` holds the piece being measured, so that measuring allocates
    // nothing from frame to frame.
    LineMeasure(const Canvas& canvas, const std::string& text, float size, std::string& scratch);

    float width(std::uint64_t from, std::uint64_t to) const;
    // Moves (at, x) back until x <= limit.
    void back_to(std::uint64_t& at, float& x, float limit) const;
    // Moves (at, x) on, as far as it goes without passing limit; it stops
    // within a few code points of it.
    void on_to(std::uint64_t& at, float& x, float limit) const;
    // The code-point start a few code points past `at`: past a glyph that
    // on_to() stopped short of.
    std::uint64_t past(std::uint64_t at) const;

private:
    // The code-point start `bytes` on from `at`, or the size.
    std::uint64_t ahead(std::uint64_t at, std::uint64_t bytes) const;

    const Canvas& canvas;
    const std::string& text;
    float size;
    std::string& scratch;
};

} // namespace detail

} // namespace veyra::ui
