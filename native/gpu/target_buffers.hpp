#pragma once

#include "native/gpu/gl_api.hpp"

namespace veyra::ui::detail {

inline constexpr GLint max_recorded_draw_buffers = 32;

// A target framebuffer's own read and draw buffers, which drawing into it
// and copying from it change.
struct target_buffers {
    GLint read_buffer = GL_NONE;
    GLint draw_buffer_count = 0;
    GLenum draw_buffers[max_recorded_draw_buffers] = {};
};

// False when the driver has more draw buffers than can be recorded. It
// binds the framebuffer for reading and drawing.
bool record_buffers(GLuint framebuffer, target_buffers& buffers);
// Leaves the framebuffer bound for reading and drawing.
void restore_buffers(GLuint framebuffer, const target_buffers& buffers);

// One of the backdrop buffers, which drawing into would read and write at
// once. No GL call.
bool is_internal(unsigned framebuffer);
// The default framebuffer or one that exists: a name nobody made would
// become a new framebuffer object when bound. The query binds nothing.
bool is_existing(unsigned framebuffer);

} // namespace veyra::ui::detail
