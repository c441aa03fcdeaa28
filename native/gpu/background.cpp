#include "native/gpu/backend.hpp"
#include "native/gpu/host_state.hpp"
#include "native/gpu/resources.hpp"

namespace {

using namespace veyra::ui::detail;

void set_rgb(GLint location, unsigned argb) {
    const auto channel = [argb](int shift) { return ((argb >> shift) & 0xFFu) / 255.0f; };
    glUniform4f_(location, channel(16), channel(8), channel(0), 1.0f);
}

} // namespace

void vb_background(int width, int height, float time, int grid, int light, unsigned background,
                   unsigned accent) {
    if (!opened) {
        return;
    }
    host_state host;
    save_state(host);
    prepare_state(host, vao);
    glBindFramebuffer_(GL_DRAW_FRAMEBUFFER, 0);
    // The default framebuffer's draw buffer is host state too.
    GLint host_draw_buffer = GL_BACK;
    glGetIntegerv_(GL_DRAW_BUFFER, &host_draw_buffer);
    glDrawBuffer_(GL_BACK);
    glViewport_(0, 0, width, height);
    glUseProgram_(program_bg);
    glUniform2f_(bg_res, static_cast<float>(width), static_cast<float>(height));
    glUniform1f_(bg_time, time);
    glUniform1f_(bg_grid, grid != 0 ? 1.0f : 0.0f);
    glUniform1f_(bg_palette, light != 0 ? 1.0f : 0.0f);
    set_rgb(bg_color, background);
    set_rgb(bg_accent, accent);
    glDrawArrays_(GL_TRIANGLES, 0, 3);
    glDrawBuffer_(host_draw_buffer);
    restore_state(host);
}
