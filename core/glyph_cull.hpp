#pragma once

#include "core/canvas.hpp"
#include "core/geometry.hpp"

#include <limits>

namespace veyra::ui {

// Where a glyph box stands against the part of the canvas its text can show in.
enum class GlyphPlace {
    shown,     // meets that part: record it
    hidden,    // wholly left of it: skip it, the pen may still come in
    line_over, // right of it or above it, and so is the rest of the line
    run_over,  // below it, and so is every later line
};

// The glyphs of one text run against the canvas's current clip and frame, so
// that text out of sight records nothing and costs no layout. It relies on how
// a run is laid out: the boxes of a line share their top and height, their left
// edges never move left, and each line lies below the one before.
class GlyphCull {
public:
    // fringe: how far, in logical units, a box may reach pixels past its own
    // edges, as the GPU snaps the clip outwards to whole pixels.
    GlyphCull(const Canvas& canvas, float fringe) {
        const Rect area = canvas.clip_rect.intersect({0, 0, canvas.width, canvas.height});
        if (area.w <= 0 || area.h <= 0) {
            // Nothing can show; every box lies "below" this.
            bottom_ = -std::numeric_limits<float>::infinity();
            return;
        }
        left_ = area.x - fringe;
        top_ = area.y - fringe;
        right_ = area.x + area.w + fringe;
        bottom_ = area.y + area.h + fringe;
    }

    // A box with a NaN edge compares false everywhere and is shown, as before.
    GlyphPlace place(Rect box) const {
        if (box.y > bottom_)
            return GlyphPlace::run_over;
        if (box.x > right_ || box.y + box.h < top_)
            return GlyphPlace::line_over;
        if (box.x + box.w < left_)
            return GlyphPlace::hidden;
        return GlyphPlace::shown;
    }

private:
    float left_ = 0;
    float top_ = 0;
    float right_ = 0;
    float bottom_ = 0;
};

} // namespace veyra::ui
