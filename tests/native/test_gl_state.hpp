/*
 * Snapshots the host GL state a renderer might leave changed into a map from readable names to
 * vectors of integers, so two captures compare with operator== and a mismatch is reported by key.
 * capture_state reads the following: global bindings, viewport, scissor and polygon mode;
 * pixel-store values; per-buffer mask and blend state for draw buffers 0 and 1; capability flags;
 * every clip distance; and the texture and sampler of units 0 and 1. It then hands off to
 * framebuffer_buffers for the read and draw buffers of the default framebuffer and, when nonzero,
 * the target. Each binding switched to read a value is put back before returning.
 */
#pragma once

// Every piece of host GL state the backend could disturb, read into a map so
// that a before/after comparison names what changed.

#include "tests/native/test_gl_context.hpp"

#include <map>
#include <string>
#include <vector>

namespace veyra::test {

using GlState = std::map<std::string, std::vector<GLint>>;

namespace detail {

// The vector is filled with -12345 before the query. A name the driver answers with fewer values
// than count leaves that fill in place rather than zero, so a short answer still shows up in a
// comparison.
inline std::vector<GLint> integers(GLenum name, int count) {
    std::vector<GLint> values(count, -12345);
    glGetIntegerv(name, values.data());
    return values;
}

// Works like integers but for an indexed query. It goes through gl because glGetIntegeri_v is
// reached through TestGl rather than the plain GL header.
inline std::vector<GLint> indexed(const TestGl& gl, GLenum name, GLuint index, int count) {
    std::vector<GLint> values(count, -12345);
    gl.glGetIntegeri_v(name, index, values.data());
    return values;
}

// The read buffer and draw buffers of one framebuffer; the bindings are put back.
inline void framebuffer_buffers(const TestGl& gl, GLuint framebuffer, const std::string& name,
                                GlState& state) {
    GLint draw = 0;
    GLint read = 0;
    // Both bindings are saved because GL_READ_BUFFER is read with the framebuffer bound for
    // reading, and the draw buffers with it bound for drawing.
    glGetIntegerv(GL_DRAW_FRAMEBUFFER_BINDING, &draw);
    glGetIntegerv(GL_READ_FRAMEBUFFER_BINDING, &read);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    state[name + " read buffer"] = integers(GL_READ_BUFFER, 1);
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, framebuffer);
    // Only draw buffers 0 to 3 are recorded. For name "target" the keys run from "target draw
    // buffer 0" to "target draw buffer 3".
    for (int i = 0; i < 4; ++i) {
        state[name + " draw buffer " + std::to_string(i)] = integers(GL_DRAW_BUFFER0 + i, 1);
    }
    // Each target is restored from its own saved value, so both bindings end as they were found.
    gl.glBindFramebuffer(GL_DRAW_FRAMEBUFFER, draw);
    gl.glBindFramebuffer(GL_READ_FRAMEBUFFER, read);
}

} // namespace detail

inline GlState capture_state(const TestGl& gl, GLuint target_framebuffer) {
    using detail::indexed;
    using detail::integers;
    GlState state;
    state["program"] = integers(GL_CURRENT_PROGRAM, 1);
    state["vertex array"] = integers(GL_VERTEX_ARRAY_BINDING, 1);
    state["draw framebuffer"] = integers(GL_DRAW_FRAMEBUFFER_BINDING, 1);
    state["read framebuffer"] = integers(GL_READ_FRAMEBUFFER_BINDING, 1);
    state["unpack buffer"] = integers(GL_PIXEL_UNPACK_BUFFER_BINDING, 1);
    state["pack buffer"] = integers(GL_PIXEL_PACK_BUFFER_BINDING, 1);
    state["viewport"] = integers(GL_VIEWPORT, 4);
    state["scissor box"] = integers(GL_SCISSOR_BOX, 4);
    state["polygon mode"] = integers(GL_POLYGON_MODE, 2);
    // Keys carry the enum's decimal value rather than its symbol, as the blend keys below also do.
    const GLenum pixel_store[] = {GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH, GL_UNPACK_SKIP_PIXELS,
                                  GL_UNPACK_SKIP_ROWS, GL_PACK_ALIGNMENT,    GL_PACK_ROW_LENGTH,
                                  GL_PACK_SKIP_PIXELS, GL_PACK_SKIP_ROWS};
    for (const GLenum name : pixel_store) {
        state["pixel store " + std::to_string(name)] = integers(name, 1);
    }
    const GLenum blend[] = {GL_BLEND_SRC_RGB,   GL_BLEND_DST_RGB,      GL_BLEND_SRC_ALPHA,
                            GL_BLEND_DST_ALPHA, GL_BLEND_EQUATION_RGB, GL_BLEND_EQUATION_ALPHA};
    // Draw buffers 0 and 1 each get a colour mask of four values, the blend enable and six blend
    // factors and equations. The suffix " of buffer N" keeps the two buffers' keys apart.
    for (GLuint buffer = 0; buffer < 2; ++buffer) {
        const std::string suffix = " of buffer " + std::to_string(buffer);
        state["colour mask" + suffix] = indexed(gl, GL_COLOR_WRITEMASK, buffer, 4);
        state["blending" + suffix] = {gl.glIsEnabledi(GL_BLEND, buffer)};
        for (const GLenum name : blend) {
            state["blend " + std::to_string(name) + suffix] = indexed(gl, name, buffer, 1);
        }
    }
    const std::pair<GLenum, const char*> flags[] = {
        {GL_DEPTH_TEST, "depth test"},
        {GL_STENCIL_TEST, "stencil test"},
        {GL_CULL_FACE, "face culling"},
        {GL_SCISSOR_TEST, "scissor test"},
        {GL_COLOR_LOGIC_OP, "logic op"},
        {GL_RASTERIZER_DISCARD, "rasterizer discard"},
        {GL_SAMPLE_ALPHA_TO_COVERAGE, "alpha to coverage"},
        {GL_SAMPLE_ALPHA_TO_ONE, "alpha to one"},
        {GL_SAMPLE_COVERAGE, "sample coverage"},
        {GL_SAMPLE_MASK, "sample mask"},
        {GL_FRAMEBUFFER_SRGB, "framebuffer sRGB"},
        {GL_ALPHA_TEST, "alpha test"},
    };
    for (const auto& [flag, name] : flags) {
        // glIsEnabled returns a GLboolean, stored as a one-element vector so that flags compare
        // like every other entry.
        state[name] = {glIsEnabled(flag)};
    }
    GLint clip_distances = 0;
    // The loop bound is the implementation's maximum, so the number of clip-distance keys can
    // differ between drivers but not between two captures on one context.
    glGetIntegerv(GL_MAX_CLIP_DISTANCES, &clip_distances);
    for (int i = 0; i < clip_distances; ++i) {
        state["clip distance " + std::to_string(i)] = {glIsEnabled(GL_CLIP_DISTANCE0 + i)};
    }
    // The active unit is recorded first and restored after the loop. The loop switches to units 0
    // and 1 to read their 2D texture and sampler bindings.
    const std::vector<GLint> active = integers(GL_ACTIVE_TEXTURE, 1);
    state["active texture"] = active;
    for (int unit = 0; unit < 2; ++unit) {
        gl.glActiveTexture(GL_TEXTURE0 + unit);
        state["texture of unit " + std::to_string(unit)] = integers(GL_TEXTURE_BINDING_2D, 1);
        state["sampler of unit " + std::to_string(unit)] = integers(GL_SAMPLER_BINDING, 1);
    }
    gl.glActiveTexture(active[0]);
    detail::framebuffer_buffers(gl, 0, "default framebuffer", state);
    // A zero target would only repeat the default framebuffer's entries, so it is skipped.
    if (target_framebuffer != 0) {
        detail::framebuffer_buffers(gl, target_framebuffer, "target", state);
    }
    return state;
}

} // namespace veyra::test
