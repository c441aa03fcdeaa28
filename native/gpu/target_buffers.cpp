/*
 * Saves and restores a target framebuffer's read buffer and draw buffer list around UI drawing. It
 * also sorts framebuffer names into internal ones and ones that exist. record_buffers and
 * restore_buffers each leave the target bound for both reading and drawing.
 */
#include "native/gpu/target_buffers.hpp"

#include "native/gpu/resources.hpp"

namespace veyra::ui::detail {

bool record_buffers(GLuint framebuffer, target_buffers& buffers) {
    glBindFramebuffer_(GL_DRAW_FRAMEBUFFER, framebuffer);
    glBindFramebuffer_(GL_READ_FRAMEBUFFER, framebuffer);
    glGetIntegerv_(GL_READ_BUFFER, &buffers.read_buffer);
    GLint count = 0;
    // The slot count is the driver's GL_MAX_DRAW_BUFFERS, not the number in use. Each slot i is
    // read through GL_DRAW_BUFFER0 + i.
    glGetIntegerv_(GL_MAX_DRAW_BUFFERS, &count);
    if (count > max_recorded_draw_buffers) {
        return false;
    }
    buffers.draw_buffer_count = count;
    for (GLint i = 0; i < count; ++i) {
        GLint buffer = GL_NONE;
        glGetIntegerv_(GL_DRAW_BUFFER0 + i, &buffer);
        buffers.draw_buffers[i] = static_cast<GLenum>(buffer);
    }
    return true;
}

void restore_buffers(GLuint framebuffer, const target_buffers& buffers) {
    glBindFramebuffer_(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer_(buffers.read_buffer);
    glBindFramebuffer_(GL_DRAW_FRAMEBUFFER, framebuffer);
    // A framebuffer object gets its whole list back through glDrawBuffers, which is looked up on
    // every call and skipped when absent. The default framebuffer gets only its first draw buffer
    // back.
    if (framebuffer != 0) {
        const auto draw_buffers = reinterpret_cast<PFNGLDRAWBUFFERSPROC>(proc("glDrawBuffers"));
        if (draw_buffers != nullptr) {
            draw_buffers(buffers.draw_buffer_count, buffers.draw_buffers);
        }
    } else if (buffers.draw_buffer_count > 0) {
        glDrawBuffer_(buffers.draw_buffers[0]);
    }
}

bool is_internal(unsigned framebuffer) {
    // Zero is the default framebuffer and never counts as internal, even if an internal name is
    // also zero.
    return framebuffer != 0 &&
           (framebuffer == scene_fbo || framebuffer == blur_a_fbo || framebuffer == blur_b_fbo);
}

bool is_existing(unsigned framebuffer) {
    return framebuffer == 0 || glIsFramebuffer_(framebuffer) == GL_TRUE;
}

} // namespace veyra::ui::detail
