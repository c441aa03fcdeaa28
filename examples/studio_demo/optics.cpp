/*
 * Paints the refraction test plate inside a rounded clip: a dark fill, thirteen slanted stripes
 * blending between two colours, a 22-unit grid and text, then two glass panes over it. The
 * showcase page and the refraction shots both draw it.
 */
#include "demo.hpp"

#include "core/color.hpp"

namespace studio {

void optics(Canvas& canvas, Rect r, const Theme& glass) {
    canvas.push_clip(r, 24);
    canvas.fill(r, 0xff234969, 24);
    for (int i = 0; i <= 12; ++i) {
        const float offset = 38.0f * static_cast<float>(i);
        canvas.line({r.x + 20 + offset, r.y + 12}, {r.x - 65 + offset, r.y + r.h - 12},
                    mix(0xff66abc7, 0xffb89ac5, static_cast<float>(i) / 12.0f), 20);
    }
    // Grid lines start 10 and 12 units in and stop before the right or bottom edge, so their count
    // follows r; e.g. a width of 684 gives 31 columns.
    for (int k = 0;; ++k) {
        const float x = r.x + 10 + 22.0f * static_cast<float>(k);
        if (!(x < r.x + r.w))
            break;
        canvas.line({x, r.y}, {x, r.y + r.h}, 0x95d6eaf4, 1);
    }
    for (int k = 0;; ++k) {
        const float y = r.y + 12 + 22.0f * static_cast<float>(k);
        if (!(y < r.y + r.h))
            break;
        canvas.line({r.x, y}, {r.x + r.w, y}, 0x95d6eaf4, 1);
    }
    canvas.text("VEYRA", {r.x + 58, r.y + 0.38f * r.h}, 66, 0xff153450, 600);
    canvas.text("0123456789 / TRUE REFRACTION", {r.x + 25, r.y + r.h - 55}, 13, 0xff152f47, 600);
    canvas.backdrop();
    canvas.glass({r.x + 38, r.y + 40, 0.49f * r.w, r.h - 82}, glass, 42);
    canvas.glass({r.x + 0.59f * r.w, r.y + 50, 0.32f * r.w, r.h - 100}, glass, 48);
    canvas.pop_clip();
}

} // namespace studio
