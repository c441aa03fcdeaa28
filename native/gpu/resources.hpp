#pragma once

#include "native/gpu/backend.hpp"
#include "native/gpu/gl_api.hpp"

#include <vector>

namespace veyra::ui::detail {

// Uniform locations of one quad program (-1 where the program has no such uniform).
struct quad_uniforms {
    GLint rect, view, kind, extra, radius, ink, texRect, optics, material, pointerv;
    GLint cornerRadii, cornerHandles, quality, highlightColor, shadowColor;
    GLint shapeClipCount, shapeClipRects, shapeClipRadii, shapeClipHandles, shapeClipInfo;
    GLint panel; // glass only: the whole rectangle, where rect may be cut to the visible part
    // Shapes only: the hues a cut colour plane shows, and a huge ring seen from near the frame.
    GLint planeUv, ringOrigin, ringNormal, ringArc, ringCaps;
};

extern bool opened;
extern bool resources_ready;

extern GLuint vao;
extern GLuint program_bg, program_blur, program_glass, program_shape, program_text;
extern GLint bg_res, bg_time, bg_grid, bg_palette, bg_color, bg_accent;
extern GLint bl_src, bl_step, bl_sigma;
extern quad_uniforms ug, ut, us;

// The sharp copy of the target and the two half-size blur buffers.
extern GLuint scene_tex, scene_fbo, blur_a_tex, blur_a_fbo, blur_b_tex, blur_b_fbo;
extern int tex_w, tex_h, blur_w, blur_h;

// A target of vb_offscreen: its framebuffer, the texture behind its colour
// buffer and their size.
struct offscreen_target {
    GLuint framebuffer = 0;
    GLuint texture = 0;
    int width = 0;
    int height = 0;
};
// Every target of vb_offscreen not yet deleted.
extern std::vector<offscreen_target> offscreen_targets;

// Builds the five programs and looks up their uniforms; false when any failed.
bool build_programs(const vb_shaders& sources);
// Names the backdrop textures and framebuffers, with no storage yet.
void create_targets();
// Deletes every GL object above and forgets the indexed blend functions.
void delete_resources();
// Gives the backdrop textures storage for a target of that size.
bool resize_textures(int width, int height);
// A new offscreen target of that size, recorded; one with no framebuffer,
// and nothing left behind, with the message when the driver cannot.
offscreen_target create_offscreen(int width, int height);
// The recorded target of that framebuffer, or null.
const offscreen_target* find_offscreen(GLuint framebuffer);
// Deletes a recorded target; false when the name is none.
bool delete_offscreen(GLuint framebuffer);

} // namespace veyra::ui::detail
