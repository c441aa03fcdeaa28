/*
 * Records, neutralises and restores the host application's GL state around the backend's own
 * drawing. The order is save_state, then prepare_state with the backend's vertex array, then
 * drawing, then restore_state with the same host_state. Blend factors and equations of draw buffer
 * 0 are read through indexed queries when load_indexed_blending found the indexed functions, and
 * written through set_blend, which makes the same choice. Only texture units 0 and 1 are recorded,
 * matching the two units the backend's programs sample.
 */
#include "native/gpu/host_state.hpp"

#include <algorithm>

namespace veyra::ui::detail {
namespace {

// The order matches set_blend's parameters, so restore_state can pass blend[0] through blend[5]
// positionally.
constexpr GLenum blend_queries[6] = {GL_BLEND_SRC_RGB,      GL_BLEND_DST_RGB,
                                     GL_BLEND_SRC_ALPHA,    GL_BLEND_DST_ALPHA,
                                     GL_BLEND_EQUATION_RGB, GL_BLEND_EQUATION_ALPHA};

void set_capability(GLenum capability, bool enabled) {
    if (enabled) {
        glEnable_(capability);
    } else {
        glDisable_(capability);
    }
}

// This changes the active unit, so the caller must reset it afterwards, as save_state does right
// after both units.
void save_texture_unit(host_state& state, int unit) {
    glActiveTexture_(GL_TEXTURE0 + unit);
    glGetIntegerv_(GL_TEXTURE_BINDING_2D, &state.textures[unit]);
    glGetIntegerv_(GL_SAMPLER_BINDING, &state.samplers[unit]);
}

void restore_texture_unit(const host_state& state, int unit) {
    glActiveTexture_(GL_TEXTURE0 + unit);
    glBindTexture_(GL_TEXTURE_2D, state.textures[unit]);
    glBindSampler_(unit, state.samplers[unit]);
}

void save_blend(host_state& state) {
    for (int i = 0; i < 6; ++i) {
        if (blendFuncIndexed != nullptr) {
            // With the indexed functions present, the index-0 query returns draw buffer 0's own
            // value, the one set_blend writes.
            glGetIntegeri_v_(blend_queries[i], 0, &state.blend[i]);
        } else {
            glGetIntegerv_(blend_queries[i], &state.blend[i]);
        }
    }
}

void restore_polygon_mode(const host_state& state) {
    // When both faces agree, a single call is enough; a core context accepts only
    // GL_FRONT_AND_BACK.
    if (state.polygon_mode[0] == state.polygon_mode[1]) {
        glPolygonMode_(GL_FRONT_AND_BACK, state.polygon_mode[0]);
    } else {
        glPolygonMode_(GL_FRONT, state.polygon_mode[0]);
        glPolygonMode_(GL_BACK, state.polygon_mode[1]);
    }
}

} // namespace

void save_state(host_state& state) {
    glGetIntegerv_(GL_CURRENT_PROGRAM, &state.program);
    glGetIntegerv_(GL_VERTEX_ARRAY_BINDING, &state.vertex_array);
    glGetIntegerv_(GL_DRAW_FRAMEBUFFER_BINDING, &state.draw_framebuffer);
    glGetIntegerv_(GL_READ_FRAMEBUFFER_BINDING, &state.read_framebuffer);
    // The active unit is read before save_texture_unit switches it, so the host's choice is what
    // gets restored.
    glGetIntegerv_(GL_ACTIVE_TEXTURE, &state.active_texture);
    glGetIntegerv_(GL_PIXEL_UNPACK_BUFFER_BINDING, &state.unpack_buffer);
    glGetIntegerv_(GL_VIEWPORT, state.viewport);
    glGetIntegerv_(GL_SCISSOR_BOX, state.scissor);
    // A core context may report one face only; then both faces share it.
    state.polygon_mode[1] = -1;
    glGetIntegerv_(GL_POLYGON_MODE, state.polygon_mode);
    if (state.polygon_mode[1] == -1) {
        state.polygon_mode[1] = state.polygon_mode[0];
    }
    glGetIntegeri_v_(GL_COLOR_WRITEMASK, 0, state.color_mask);
    save_texture_unit(state, 0);
    save_texture_unit(state, 1);
    glActiveTexture_(state.active_texture);
    save_blend(state);
    for (int i = 0; i < capability_count; ++i) {
        state.capabilities[i] = glIsEnabled_(host_capabilities[i]);
    }
    state.blend_enabled = glIsEnabledi_(GL_BLEND, 0);

    GLint profile = 0;
    glGetIntegerv_(GL_CONTEXT_PROFILE_MASK, &profile);
    // Alpha test exists only in a compatibility profile; querying it on a core context is an
    // invalid-enum error, hence the guard.
    state.compatibility = (profile & GL_CONTEXT_COMPATIBILITY_PROFILE_BIT) != 0;
    state.alpha_test = state.compatibility ? glIsEnabled_(GL_ALPHA_TEST) : GL_FALSE;

    GLint clip_count = 0;
    glGetIntegerv_(GL_MAX_CLIP_DISTANCES, &clip_count);
    // The clamp keeps the loop inside the 32-entry array. For example, a driver reporting 8 gives
    // 8 entries, and a negative value gives none.
    state.clip_distance_count = std::clamp(clip_count, 0, max_clip_distances);
    for (int i = 0; i < state.clip_distance_count; ++i) {
        state.clip_distances[i] = glIsEnabled_(GL_CLIP_DISTANCE0 + i);
    }
}

// Program, framebuffers, viewport and textures are left as they are for the caller to set. Scissor
// testing is switched off with the other host capabilities.
void prepare_state(const host_state& state, GLuint vertex_array) {
    for (const GLenum capability : host_capabilities) {
        glDisable_(capability);
    }
    for (int i = 0; i < state.clip_distance_count; ++i) {
        glDisable_(GL_CLIP_DISTANCE0 + i);
    }
    if (state.compatibility) {
        glDisable_(GL_ALPHA_TEST);
    }
    glDisablei_(GL_BLEND, 0);
    glColorMaski_(0, GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
    glPolygonMode_(GL_FRONT_AND_BACK, GL_FILL);
    // With no unpack buffer bound, texture uploads read client memory rather than an offset into
    // the host's buffer.
    glBindBuffer_(GL_PIXEL_UNPACK_BUFFER, 0);
    // Unbinding the samplers lets each texture's own filter and wrap parameters apply on units 0
    // and 1.
    glBindSampler_(0, 0);
    glBindSampler_(1, 0);
    glBindVertexArray_(vertex_array);
}

void restore_state(const host_state& state) {
    glUseProgram_(state.program);
    glBindVertexArray_(state.vertex_array);
    glBindFramebuffer_(GL_DRAW_FRAMEBUFFER, state.draw_framebuffer);
    glBindFramebuffer_(GL_READ_FRAMEBUFFER, state.read_framebuffer);
    glViewport_(state.viewport[0], state.viewport[1], state.viewport[2], state.viewport[3]);
    glScissor_(state.scissor[0], state.scissor[1], state.scissor[2], state.scissor[3]);
    restore_polygon_mode(state);
    glColorMaski_(0, state.color_mask[0] != 0, state.color_mask[1] != 0, state.color_mask[2] != 0,
                  state.color_mask[3] != 0);
    // The factors are written before the enable flag is restored; both calls address draw buffer
    // 0.
    set_blend(state.blend[0], state.blend[1], state.blend[2], state.blend[3], state.blend[4],
              state.blend[5]);
    if (state.blend_enabled) {
        glEnablei_(GL_BLEND, 0);
    } else {
        glDisablei_(GL_BLEND, 0);
    }
    for (int i = 0; i < capability_count; ++i) {
        set_capability(host_capabilities[i], state.capabilities[i]);
    }
    for (int i = 0; i < state.clip_distance_count; ++i) {
        set_capability(GL_CLIP_DISTANCE0 + i, state.clip_distances[i]);
    }
    if (state.compatibility) {
        set_capability(GL_ALPHA_TEST, state.alpha_test);
    }
    // restore_texture_unit switches units, so the host's active unit is set only after both units
    // are restored.
    restore_texture_unit(state, 0);
    restore_texture_unit(state, 1);
    glActiveTexture_(state.active_texture);
    glBindBuffer_(GL_PIXEL_UNPACK_BUFFER, state.unpack_buffer);
}

void set_blend(GLenum source_rgb, GLenum destination_rgb, GLenum source_alpha,
               GLenum destination_alpha, GLenum equation_rgb, GLenum equation_alpha) {
    if (blendFuncIndexed != nullptr) {
        blendFuncIndexed(0, source_rgb, destination_rgb, source_alpha, destination_alpha);
        blendEquationIndexed(0, equation_rgb, equation_alpha);
    } else {
        glBlendFuncSeparate_(source_rgb, destination_rgb, source_alpha, destination_alpha);
        glBlendEquationSeparate_(equation_rgb, equation_alpha);
    }
}

} // namespace veyra::ui::detail
