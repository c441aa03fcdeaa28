#pragma once

#include <cstddef>

namespace veyra::ui {

// Values stored as a float in slot 0 of a command; 6 to 8 are unassigned.
enum class CommandKind : int {
    glass = 0,
    rect = 1,
    glyph = 2,
    ring = 3,
    line = 4,
    color_plane = 5,
    backdrop = 9,
    push_clip = 10,
    pop_clip = 11,
};

// One draw command: 64 floats whose slot indices the GPU programs read directly.
struct Command {
    float kind;              // 0
    float rect[4];           // 1-4: x, y, w, h; a line stores start and delta
    float radius;            // 5
    float color[4];          // 6-9: R, G, B, A in 0..1
    float thickness;         // 10: stroke, line or ring width
    float amount;            // 11: ring progress or colour-plane hue
    float start;             // 12: ring start in turns
    float tex_rect[4];       // 13-16: glyph rectangle in atlas units
    float texture;           // 17: atlas texture name, bit pattern of a 32-bit integer
    float clip[4];           // 18-21: current clip rectangle
    float material[5];       // 22-26: blur, refraction, shine, tint, dispersion
    float antialiasing;      // 27
    float corner_radii[4];   // 28-31
    float corner_handles[4]; // 32-35
    float highlight[4];      // 36-39
    float shadow[4];         // 40-43
    float bezier;            // 44
    float text_contrast;     // 45
    float reserved[18];      // 46-63: never written
};

static_assert(sizeof(Command) == 64 * sizeof(float), "Command is a 64-float record");
static_assert(offsetof(Command, clip) == 18 * sizeof(float));
static_assert(offsetof(Command, material) == 22 * sizeof(float));
static_assert(offsetof(Command, corner_handles) == 32 * sizeof(float));
static_assert(offsetof(Command, bezier) == 44 * sizeof(float));
static_assert(offsetof(Command, text_contrast) == 45 * sizeof(float));

} // namespace veyra::ui
