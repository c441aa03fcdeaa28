#pragma once

#include "native/gpu/gl_api.hpp"

namespace veyra::ui::detail {

inline constexpr int command_floats = 64;
inline constexpr int max_shaped_clips = 32;

// Slot 0 of a command, read as the kind it names.
enum command_kind : int {
    kind_glass = 0,
    kind_glyph = 2,
    kind_ring = 3,
    kind_line = 4,
    kind_color_plane = 5,
    kind_backdrop = 9,
    kind_push_clip = 10,
    kind_pop_clip = 11,
};

int kind_of(const float* command);

// Where one submit draws, and what it saves of the host for the scissor.
struct frame_target {
    GLuint framebuffer;
    GLenum draw_buffer;
    int width;
    int height;
    float logical_width;
    float logical_height;
    float sigma;
    float pointer_x;
    float pointer_y;
    bool host_scissor;
    GLint host_scissor_box[4];
};

// Draws the commands in order. The backdrop is captured at the start and at
// backdrop commands, but only where a glass reads it before the next one.
void draw_commands(const float* commands, int command_count, const frame_target& target);

} // namespace veyra::ui::detail
