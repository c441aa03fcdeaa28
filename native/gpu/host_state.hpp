#pragma once

#include "native/gpu/gl_api.hpp"

namespace veyra::ui::detail {

// The capability flags the backend switches off while it draws.
inline constexpr GLenum host_capabilities[] = {
    GL_DEPTH_TEST,
    GL_STENCIL_TEST,
    GL_CULL_FACE,
    GL_SCISSOR_TEST,
    GL_COLOR_LOGIC_OP,
    GL_RASTERIZER_DISCARD,
    GL_SAMPLE_ALPHA_TO_COVERAGE,
    GL_SAMPLE_ALPHA_TO_ONE,
    GL_SAMPLE_COVERAGE,
    GL_SAMPLE_MASK,
    GL_FRAMEBUFFER_SRGB,
};
inline constexpr int capability_count = sizeof(host_capabilities) / sizeof(host_capabilities[0]);
inline constexpr int scissor_capability = 3;
inline constexpr int max_clip_distances = 32;

// The host's GL state that the backend touches, recorded before and put back after.
struct host_state {
    GLint program = 0;
    GLint vertex_array = 0;
    GLint draw_framebuffer = 0;
    GLint read_framebuffer = 0;
    GLint active_texture = GL_TEXTURE0;
    GLint unpack_buffer = 0;
    GLint viewport[4] = {};
    GLint scissor[4] = {};
    GLint polygon_mode[2] = {GL_FILL, GL_FILL};
    GLint color_mask[4] = {};
    GLint textures[2] = {};
    GLint samplers[2] = {};
    GLint blend[6] = {}; // source RGB, destination RGB, source alpha, destination alpha, equations
    GLboolean capabilities[capability_count] = {};
    GLboolean blend_enabled = GL_FALSE;
    GLboolean alpha_test = GL_FALSE;
    GLboolean clip_distances[max_clip_distances] = {};
    GLint clip_distance_count = 0;
    GLboolean compatibility = GL_FALSE;
};

void save_state(host_state& state);
// Puts the context into the state every backend draw expects.
void prepare_state(const host_state& state, GLuint vertex_array);
void restore_state(const host_state& state);

// Blending of draw buffer 0, through the per-buffer functions where the driver has them.
void set_blend(GLenum source_rgb, GLenum destination_rgb, GLenum source_alpha,
               GLenum destination_alpha, GLenum equation_rgb, GLenum equation_alpha);

} // namespace veyra::ui::detail
