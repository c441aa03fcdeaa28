/*
 * Captures a render target as the backdrop the glass samples, then rebinds the target. snapshot
 * copies the target into scene_fbo at full size; above min_blur_sigma it downsamples into blur_a,
 * blurs horizontally into blur_b and vertically back into blur_a. Scissor and blending are off
 * during the copies, and bind_target turns blending on again.
 */
#include "native/gpu/backdrop.hpp"

#include "native/gpu/host_state.hpp"
#include "native/gpu/resources.hpp"

namespace veyra::ui::detail {
namespace {

void blur_pass(GLuint source, GLuint target, float step_x, float step_y, float sigma) {
    glBindFramebuffer_(GL_DRAW_FRAMEBUFFER, target);
    glBindTexture_(GL_TEXTURE_2D, source);
    glUniform2f_(bl_step, step_x, step_y);
    glUniform1f_(bl_sigma, sigma);
    glDrawArrays_(GL_TRIANGLES, 0, 3);
}

// Two separable passes at half size; the result ends in blur_a_tex.
void blur_scene(int width, int height, float sigma) {
    glBindFramebuffer_(GL_READ_FRAMEBUFFER, scene_fbo);
    glBindFramebuffer_(GL_DRAW_FRAMEBUFFER, blur_a_fbo);
    glBlitFramebuffer_(0, 0, width, height, 0, 0, blur_w, blur_h, GL_COLOR_BUFFER_BIT, GL_LINEAR);
    glUseProgram_(program_blur);
    glViewport_(0, 0, blur_w, blur_h);
    glActiveTexture_(GL_TEXTURE0);
    // Sigma is given in target pixels and is scaled to blur texels; e.g. sigma 8 on a
    // 1000-pixel-wide target with blur_w 500 gives 4.
    blur_pass(blur_a_tex, blur_b_fbo, 1.0f / blur_w, 0.0f, sigma * blur_w / width);
    blur_pass(blur_b_tex, blur_a_fbo, 0.0f, 1.0f / blur_h, sigma * blur_h / height);
}

} // namespace

GLuint snapshot(GLuint framebuffer, GLenum draw_buffer, int width, int height, float sigma) {
    glDisable_(GL_SCISSOR_TEST);
    glDisablei_(GL_BLEND, 0);

    glBindFramebuffer_(GL_READ_FRAMEBUFFER, framebuffer);
    glReadBuffer_(draw_buffer);
    glBindFramebuffer_(GL_DRAW_FRAMEBUFFER, scene_fbo);
    glBlitFramebuffer_(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);

    GLuint backdrop = scene_tex;
    if (sigma > min_blur_sigma) {
        blur_scene(width, height, sigma);
        backdrop = blur_a_tex;
    }

    bind_target(framebuffer, draw_buffer, width, height);
    return backdrop;
}

void bind_target(GLuint framebuffer, GLenum draw_buffer, int width, int height) {
    glBindFramebuffer_(GL_DRAW_FRAMEBUFFER, framebuffer);
    glDrawBuffer_(draw_buffer);
    glViewport_(0, 0, width, height);
    glEnablei_(GL_BLEND, 0);
    // Premultiplied blending: the source colour already carries its alpha, so it is added at full
    // weight over the destination scaled by one minus source alpha.
    set_blend(GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA, GL_FUNC_ADD,
              GL_FUNC_ADD);
}

} // namespace veyra::ui::detail
