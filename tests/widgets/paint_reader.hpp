/*
 * Reads a canvas's recorded commands back as Shape values for paint assertions. shapes_of keeps
 * the commands of one kind and packs each float RGBA color into an ARGB integer through argb_of.
 * fills_of and strokes_of split rect commands by thickness, and expect_rect compares two rects
 * field by field with float tolerance.
 */
#pragma once

#include "core/canvas.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

namespace veyra::ui::testing {

// A recorded rectangle, outline, ring or line read back in the units the
// widgets drew it with.
struct Shape {
    CommandKind kind;
    Rect rect;
    unsigned color;
    float radius;
    float thickness;
    float amount;
    float start;
};

// Each channel from 0 to 1 is scaled to 255 and rounded, so 0.5 gives 128. Alpha goes in the top
// byte, then red, green and blue.
inline unsigned argb_of(const float* rgba) {
    const auto byte = [](float channel) {
        return static_cast<unsigned>(std::lround(channel * 255.0f));
    };
    return byte(rgba[3]) << 24 | byte(rgba[0]) << 16 | byte(rgba[1]) << 8 | byte(rgba[2]);
}

inline std::vector<Shape> shapes_of(const Canvas& canvas, CommandKind kind) {
    std::vector<Shape> found;
    for (const auto& c : canvas.commands) {
        if (static_cast<int>(c.kind) != static_cast<int>(kind))
            continue;
        // The command's four rect floats become x, y, w and h, in that order.
        found.push_back({kind,
                         {c.rect[0], c.rect[1], c.rect[2], c.rect[3]},
                         argb_of(c.color),
                         c.radius,
                         c.thickness,
                         c.amount,
                         c.start});
    }
    return found;
}

// Filled rectangles only, in drawing order.
inline std::vector<Shape> fills_of(const Canvas& canvas) {
    std::vector<Shape> found;
    for (const auto& shape : shapes_of(canvas, CommandKind::rect)) {
        // Thickness 0 marks a fill and anything above 0 an outline, so a command with negative
        // thickness appears in neither list.
        if (shape.thickness == 0)
            found.push_back(shape);
    }
    return found;
}

// Outlines only, in drawing order.
inline std::vector<Shape> strokes_of(const Canvas& canvas) {
    std::vector<Shape> found;
    for (const auto& shape : shapes_of(canvas, CommandKind::rect)) {
        if (shape.thickness > 0)
            found.push_back(shape);
    }
    return found;
}

inline void expect_rect(Rect actual, Rect expected) {
    EXPECT_FLOAT_EQ(actual.x, expected.x);
    EXPECT_FLOAT_EQ(actual.y, expected.y);
    EXPECT_FLOAT_EQ(actual.w, expected.w);
    EXPECT_FLOAT_EQ(actual.h, expected.h);
}

} // namespace veyra::ui::testing
