#include "native/gpu/commands.hpp"

#include "native/gpu/backdrop.hpp"
#include "native/gpu/far_ring.hpp"
#include "native/gpu/owned_textures.hpp"
#include "native/gpu/resources.hpp"
#include "native/gpu/visible_line.hpp"
#include "native/gpu/visible_rect.hpp"

#include <bit>
#include <cmath>
#include <cstdint>

namespace veyra::ui::detail {
namespace {

enum program_slot { glass_slot, text_slot, shape_slot, no_program };

// The shaped clips in force, in the layout the programs' uniform arrays take.
struct clip_stack {
    float rects[max_shaped_clips][4];
    float radii[max_shaped_clips][4];
    float handles[max_shaped_clips][4];
    float info[max_shaped_clips][4];
    int depth = 0;
    int serial = 1; // rises at every push and pop
};

struct walk_state {
    GLuint backdrop = 0;
    program_slot current = no_program;
    int uploaded_serial[3] = {0, 0, 0};
    clip_stack clips{};
};

void copy4(float* to, const float* from) {
    for (int i = 0; i < 4; ++i) {
        to[i] = from[i];
    }
}

// Logical units per device pixel, the larger of the two axes.
double pixel_unit(const frame_target& t) {
    return std::fmax(double(t.logical_width) / t.width, double(t.logical_height) / t.height);
}

// How far outside the visible area an edge still shapes what is drawn inside
// it: the corners, a stroke and the antialiased fringe, with room to spare.
double shape_margin(const float* radii, float thickness, const frame_target& t) {
    double largest = 0;
    for (int i = 0; i < 4; ++i) {
        largest = std::fmax(largest, radii[i]);
    }
    return 2 * largest + std::fmax(thickness, 0.0f) + 16 + 16 * pixel_unit(t);
}

void push_clip(clip_stack& clips, const float* c, const frame_target& t) {
    const int i = clips.depth;
    // Every later draw lies within the frame.
    const logical_area frame{0, 0, t.logical_width, t.logical_height};
    if (!clamp_to_area(c + 1, frame, shape_margin(c + 28, 0, t), clips.rects[i])) {
        clips.rects[i][2] = 0; // nothing of the frame is inside it
    }
    copy4(clips.radii[i], c + 28);
    copy4(clips.handles[i], c + 32);
    const float info[4] = {c[44], c[27], 0.0f, 0.0f};
    copy4(clips.info[i], info);
    ++clips.depth;
    ++clips.serial;
}

// NaN maps to the upper bound, so a broken clip rectangle ends up empty.
float clamp_edge(float value, float upper) {
    return std::fmax(0.0f, std::fmin(value, upper));
}

// Device-pixel edges, top-down, of what a command may draw.
struct device_edges {
    float left;
    float right;
    float top;
    float bottom;
};

// The command's clip rectangle in device pixels, limited to the target and
// the host's scissor box; false when nothing of it is left to draw.
bool visible_edges(const float* c, const frame_target& t, device_edges& e) {
    const float scale_x = t.width / t.logical_width;
    const float scale_y = t.height / t.logical_height;
    const float width = static_cast<float>(t.width);
    const float height = static_cast<float>(t.height);
    e.left = clamp_edge(c[18] * scale_x, width);
    e.right = clamp_edge((c[18] + c[20]) * scale_x, width);
    e.top = clamp_edge(c[19] * scale_y, height);
    e.bottom = clamp_edge((c[19] + c[21]) * scale_y, height);
    if (t.host_scissor) {
        const GLint* host = t.host_scissor_box;
        e.left = std::fmax(e.left, static_cast<float>(host[0]));
        e.right = std::fmin(e.right, static_cast<float>(host[0] + host[2]));
        e.top = std::fmax(e.top, height - static_cast<float>(host[1] + host[3]));
        e.bottom = std::fmin(e.bottom, height - static_cast<float>(host[1]));
    }
    return e.left < e.right && e.top < e.bottom;
}

void set_scissor(const device_edges& e, const frame_target& t) {
    const float height = static_cast<float>(t.height);
    const GLint x = static_cast<GLint>(e.left);
    const GLint y = static_cast<GLint>(height - e.bottom);
    glEnable_(GL_SCISSOR_TEST);
    glScissor_(x, y, static_cast<GLint>(e.right + 0.999f) - x,
               static_cast<GLint>(height - e.top + 0.999f) - y);
}

// Kinds drawn as a rounded box from their rectangle.
bool is_box(int kind) {
    return kind != kind_glyph && kind != kind_ring && kind != kind_line && kind != kind_color_plane;
}

// What the programs draw of one command, brought near the visible area.
struct drawn_shape {
    float rect[4];
    float plane_uv[4] = {0, 0, 1, 1}; // the part of a colour plane's hues the rectangle shows
    bool far_ring = false;
    ring_view ring{};
};

logical_area visible_area(const device_edges& e, const frame_target& t) {
    const double scale_x = double(t.width) / t.logical_width;
    const double scale_y = double(t.height) / t.logical_height;
    return {e.left / scale_x, e.top / scale_y, e.right / scale_x, e.bottom / scale_y};
}

// The margin of an edge with no corners.
double straight_margin(float thickness, const frame_target& t) {
    const float no_corners[4] = {0, 0, 0, 0};
    return shape_margin(no_corners, thickness, t);
}

// A plane that reaches far is cut to what can be visible and keeps the
// colours of its whole rectangle.
bool cut_plane(const float* c, const logical_area& visible, const frame_target& t,
               drawn_shape& shape) {
    copy4(shape.rect, c + 1);
    if (visible.holds(c[1], c[2], far_reach) &&
        visible.holds(double(c[1]) + c[3], double(c[2]) + c[4], far_reach)) {
        return true;
    }
    if (!clamp_to_area(c + 1, visible, straight_margin(0, t), shape.rect)) {
        return false;
    }
    if (shape.rect[2] != c[3] || shape.rect[0] != c[1]) {
        shape.plane_uv[0] = static_cast<float>((double(shape.rect[0]) - c[1]) / c[3]);
        shape.plane_uv[2] = static_cast<float>(double(shape.rect[2]) / c[3]);
    }
    if (shape.rect[3] != c[4] || shape.rect[1] != c[2]) {
        shape.plane_uv[1] = static_cast<float>((double(shape.rect[1]) - c[2]) / c[4]);
        shape.plane_uv[3] = static_cast<float>(double(shape.rect[3]) / c[4]);
    }
    return true;
}

// A huge ring is drawn over its visible part and evaluated from there.
bool view_far_ring(const float* c, const logical_area& visible, const frame_target& t,
                   drawn_shape& shape) {
    const double margin = straight_margin(c[10], t);
    shape.far_ring = true;
    return view_ring(c, visible, margin, shape.ring) &&
           clamp_to_area(c + 1, visible, margin, shape.rect);
}

// The programs evaluate shapes in single precision, so each kind is brought
// to what can be visible; glyphs and small rings draw as recorded. False
// when the shape lies wholly out of sight.
bool drawn_geometry(const float* c, int kind, const device_edges& e, const frame_target& t,
                    drawn_shape& shape) {
    const logical_area visible = visible_area(e, t);
    if (kind == kind_line) {
        return cut_segment(c + 1, visible, straight_margin(c[10], t), shape.rect);
    }
    if (kind == kind_color_plane) {
        return cut_plane(c, visible, t, shape);
    }
    if (kind == kind_ring && is_far_ring(c + 1)) {
        return view_far_ring(c, visible, t, shape);
    }
    if (!is_box(kind)) {
        copy4(shape.rect, c + 1);
        return true;
    }
    return clamp_to_area(c + 1, visible, shape_margin(c + 28, c[10], t), shape.rect);
}

GLuint texture_name(const float* c) {
    return std::bit_cast<std::uint32_t>(c[17]);
}

program_slot program_for(int kind) {
    if (kind == kind_glass) {
        return glass_slot;
    }
    return kind == kind_glyph ? text_slot : shape_slot;
}

GLuint program_name(program_slot slot) {
    const GLuint names[] = {program_glass, program_text, program_shape};
    return names[slot];
}

const quad_uniforms& uniforms_of(program_slot slot) {
    const quad_uniforms* all[] = {&ug, &ut, &us};
    return *all[slot];
}

void use_program(walk_state& walk, program_slot slot, const frame_target& t) {
    if (walk.current == slot) {
        return;
    }
    glUseProgram_(program_name(slot));
    glUniform2f_(uniforms_of(slot).view, t.logical_width, t.logical_height);
    walk.current = slot;
}

void upload_clips(walk_state& walk, program_slot slot) {
    const clip_stack& clips = walk.clips;
    if (walk.uploaded_serial[slot] == clips.serial) {
        return;
    }
    const quad_uniforms& u = uniforms_of(slot);
    glUniform1i_(u.shapeClipCount, clips.depth);
    if (clips.depth > 0) {
        glUniform4fv_(u.shapeClipRects, clips.depth, &clips.rects[0][0]);
        glUniform4fv_(u.shapeClipRadii, clips.depth, &clips.radii[0][0]);
        glUniform4fv_(u.shapeClipHandles, clips.depth, &clips.handles[0][0]);
        glUniform4fv_(u.shapeClipInfo, clips.depth, &clips.info[0][0]);
    }
    walk.uploaded_serial[slot] = clips.serial;
}

void set_common_uniforms(const quad_uniforms& u, const float* c, const float* rect, int kind) {
    glUniform4f_(u.rect, rect[0], rect[1], rect[2], rect[3]);
    glUniform1i_(u.kind, kind);
    glUniform4f_(u.extra, c[10], c[11], c[12], 0.0f);
    glUniform4f_(u.ink, c[6], c[7], c[8], c[9]);
    glUniform1f_(u.radius, c[5]);
    glUniform4f_(u.cornerRadii, c[28], c[29], c[30], c[31]);
    glUniform4f_(u.cornerHandles, c[32], c[33], c[34], c[35]);
    glUniform4f_(u.quality, c[27], c[44], c[45], 0.0f);
}

void set_glass_inputs(const float* c, const frame_target& t, GLuint backdrop) {
    glActiveTexture_(GL_TEXTURE1);
    glBindTexture_(GL_TEXTURE_2D, backdrop);
    glActiveTexture_(GL_TEXTURE0);
    glBindTexture_(GL_TEXTURE_2D, scene_tex);
    const float blur_mix = t.sigma > min_blur_sigma ? c[22] : 0.0f;
    glUniform4f_(ug.optics, c[23], c[26], blur_mix, c[5]);
    glUniform4f_(ug.material, c[25], c[24], 0.0f, 0.0f);
    glUniform4f_(ug.pointerv, t.pointer_x, t.pointer_y, 1.0f, 0.0f);
    // The light and the sheen follow the whole panel, not the part drawn.
    glUniform4f_(ug.panel, c[1], c[2], c[3], c[4]);
    glUniform4f_(ug.highlightColor, c[36], c[37], c[38], c[39]);
    glUniform4f_(ug.shadowColor, c[40], c[41], c[42], c[43]);
}

void set_text_inputs(const float* c) {
    glActiveTexture_(GL_TEXTURE0);
    glBindTexture_(GL_TEXTURE_2D, texture_name(c));
    glUniform4f_(ut.texRect, c[13], c[14], c[15], c[16]);
}

void set_shape_inputs(int kind, const drawn_shape& shape) {
    if (kind == kind_color_plane) {
        const float* uv = shape.plane_uv;
        glUniform4f_(us.planeUv, uv[0], uv[1], uv[2], uv[3]);
    } else if (kind == kind_ring) {
        const ring_view& ring = shape.ring;
        glUniform4f_(us.ringNormal, ring.normal[0], ring.normal[1], shape.far_ring ? 1.0f : 0.0f,
                     0.0f);
        if (shape.far_ring) {
            glUniform4f_(us.ringOrigin, ring.origin[0], ring.origin[1], ring.offset, ring.reach);
            glUniform4fv_(us.ringArc, 1, ring.arc);
            glUniform4fv_(us.ringCaps, 1, ring.caps);
        }
    }
}

// Where the command draws and what; false when it draws nothing.
bool plan_draw(const float* c, int kind, const frame_target& t, device_edges& edges,
               drawn_shape& shape) {
    if (!visible_edges(c, t, edges) || !(c[9] > 0.0f)) {
        return false;
    }
    if (kind == kind_glyph && !owns_texture(texture_name(c))) {
        return false;
    }
    return drawn_geometry(c, kind, edges, t, shape);
}

void draw(walk_state& walk, const float* c, int kind, const frame_target& t) {
    device_edges edges;
    drawn_shape shape;
    if (!plan_draw(c, kind, t, edges, shape)) {
        return;
    }
    const program_slot slot = program_for(kind);
    set_scissor(edges, t);
    use_program(walk, slot, t);
    upload_clips(walk, slot);
    set_common_uniforms(uniforms_of(slot), c, shape.rect, kind);
    if (slot == glass_slot) {
        set_glass_inputs(c, t, walk.backdrop);
    } else if (slot == text_slot) {
        set_text_inputs(c);
    } else {
        set_shape_inputs(kind, shape);
    }
    glDrawArrays_(GL_TRIANGLES, 0, 6);
}

// Whether a glass that draws comes before the next backdrop command: a
// capture that none reads would change no pixel, so it is not made.
bool capture_is_read(const float* commands, int from, int command_count, const frame_target& t) {
    for (int i = from; i < command_count; ++i) {
        const float* c = commands + static_cast<std::size_t>(i) * command_floats;
        const int kind = kind_of(c);
        if (kind == kind_backdrop) {
            return false;
        }
        device_edges edges;
        drawn_shape shape;
        if (kind == kind_glass && plan_draw(c, kind, t, edges, shape)) {
            return true;
        }
    }
    return false;
}

void capture(walk_state& walk, const frame_target& t) {
    walk.backdrop = snapshot(t.framebuffer, t.draw_buffer, t.width, t.height, t.sigma);
    walk.current = no_program;
}

} // namespace

int kind_of(const float* command) {
    // Out-of-range values cannot be converted; they draw as shapes like any unknown kind.
    const float kind = command[0];
    return kind > -1e9f && kind < 1e9f ? static_cast<int>(kind) : -1;
}

void draw_commands(const float* commands, int command_count, const frame_target& t) {
    walk_state walk;
    bind_target(t.framebuffer, t.draw_buffer, t.width, t.height);
    // The frame's start and every backdrop command are capture points; a
    // glass shows the pixels of the last one before it.
    if (capture_is_read(commands, 0, command_count, t)) {
        capture(walk, t);
    }
    for (int i = 0; i < command_count; ++i) {
        const float* c = commands + static_cast<std::size_t>(i) * command_floats;
        const int kind = kind_of(c);
        if (kind == kind_backdrop) {
            if (capture_is_read(commands, i + 1, command_count, t)) {
                capture(walk, t);
            }
        } else if (kind == kind_push_clip) {
            push_clip(walk.clips, c, t);
        } else if (kind == kind_pop_clip) {
            --walk.clips.depth;
            ++walk.clips.serial;
        } else {
            draw(walk, c, kind, t);
        }
    }
}

} // namespace veyra::ui::detail
