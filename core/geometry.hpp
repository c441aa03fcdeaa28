#pragma once

namespace veyra::ui {

// A point or a size in logical pixels.
struct Vec2 {
    float x = 0;
    float y = 0;
};

// x, y is the top-left corner; nothing is enforced here, the canvas validates.
struct Rect {
    float x = 0;
    float y = 0;
    float w = 0;
    float h = 0;

    // Half-open: left and top edges inside, right and bottom edges outside.
    bool contains(Vec2 p) const;
    // Sizes that do not come out positive (NaN included) become 0.
    Rect intersect(Rect other) const;
};

} // namespace veyra::ui
