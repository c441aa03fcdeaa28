/*
 * Draws a background into a host framebuffer with the backend's background program. The target is
 * checked first, then the host's GL state and the target's draw buffers are saved. Uniforms are
 * set from the arguments and three vertices are drawn. Both saved parts are then put back in the
 * reverse of the order they were saved.
 */
#include "native/gpu/backend.hpp"
#include "native/gpu/error.hpp"
#include "native/gpu/host_state.hpp"
#include "native/gpu/resources.hpp"
#include "native/gpu/target_buffers.hpp"

namespace {

using namespace veyra::ui::detail;

void set_rgb(GLint location, unsigned argb) {
    // Takes the byte at `shift` and scales it to 0..1; for 0xFF336699, shift 16 gives 0x33 = 51,
    // which is 0.2.
    const auto channel = [argb](int shift) { return ((argb >> shift) & 0xFFu) / 255.0f; };
    // The top byte of the colour is never read, and alpha is always 1.
    glUniform4f_(location, channel(16), channel(8), channel(0), 1.0f);
}

} // namespace

void vb_background(unsigned framebuffer, unsigned draw_buffer, int width, int height, float time,
                   int grid, int light, unsigned background, unsigned accent) {
    // Returns without setting an error while the backend is not opened.
    if (!opened) {
        return;
    }
    // Rejects framebuffers the backend owns or that do not exist before any state is touched.
    if (is_internal(framebuffer) || !is_existing(framebuffer)) {
        set_error("Invalid draw buffer or framebuffer parameters");
        return;
    }
    host_state host;
    save_state(host);
    // The target's draw buffers are host state too.
    target_buffers buffers;
    if (!record_buffers(framebuffer, buffers)) {
        // The host state was saved already, so it must be restored even on this early return.
        restore_state(host);
        set_error("More than 32 draw buffers is not supported");
        return;
    }
    prepare_state(host, vao);
    glBindFramebuffer_(GL_DRAW_FRAMEBUFFER, framebuffer);
    glDrawBuffer_(draw_buffer);
    glViewport_(0, 0, width, height);
    glUseProgram_(program_bg);
    glUniform2f_(bg_res, static_cast<float>(width), static_cast<float>(height));
    glUniform1f_(bg_time, time);
    glUniform1f_(bg_grid, grid != 0 ? 1.0f : 0.0f);
    glUniform1f_(bg_palette, light != 0 ? 1.0f : 0.0f);
    set_rgb(bg_color, background);
    set_rgb(bg_accent, accent);
    glDrawArrays_(GL_TRIANGLES, 0, 3);
    // Buffers go back before the host state that was saved before them.
    restore_buffers(framebuffer, buffers);
    restore_state(host);
}
