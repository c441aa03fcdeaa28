#include "native/gpu/commands.hpp"

#include "native/gpu/backdrop.hpp"
#include "native/gpu/resources.hpp"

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

void push_clip(clip_stack& clips, const float* c) {
    const int i = clips.depth;
    copy4(clips.rects[i], c + 1);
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

// The command's clip rectangle in device pixels as a GL scissor box; false
// when nothing of it is left to draw.
bool scissor_box(const float* c, const frame_target& t, GLint box[4]) {
    const float scale_x = t.width / t.logical_width;
    const float scale_y = t.height / t.logical_height;
    const float width = static_cast<float>(t.width);
    const float height = static_cast<float>(t.height);
    float left = clamp_edge(c[18] * scale_x, width);
    float right = clamp_edge((c[18] + c[20]) * scale_x, width);
    float top = clamp_edge(c[19] * scale_y, height);
    float bottom = clamp_edge((c[19] + c[21]) * scale_y, height);
    if (t.host_scissor) {
        const GLint* host = t.host_scissor_box;
        left = std::fmax(left, static_cast<float>(host[0]));
        right = std::fmin(right, static_cast<float>(host[0] + host[2]));
        top = std::fmax(top, height - static_cast<float>(host[1] + host[3]));
        bottom = std::fmin(bottom, height - static_cast<float>(host[1]));
    }
    if (left >= right || top >= bottom) {
        return false;
    }
    box[0] = static_cast<GLint>(left);
    box[1] = static_cast<GLint>(height - bottom);
    box[2] = static_cast<GLint>(right + 0.999f) - box[0];
    box[3] = static_cast<GLint>(height - top + 0.999f) - box[1];
    return true;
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

void set_common_uniforms(const quad_uniforms& u, const float* c, int kind) {
    glUniform4f_(u.rect, c[1], c[2], c[3], c[4]);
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
    glUniform4f_(ug.highlightColor, c[36], c[37], c[38], c[39]);
    glUniform4f_(ug.shadowColor, c[40], c[41], c[42], c[43]);
}

void set_text_inputs(const float* c) {
    glActiveTexture_(GL_TEXTURE0);
    glBindTexture_(GL_TEXTURE_2D, std::bit_cast<std::uint32_t>(c[17]));
    glUniform4f_(ut.texRect, c[13], c[14], c[15], c[16]);
}

void draw(walk_state& walk, const float* c, int kind, const frame_target& t) {
    GLint box[4];
    if (!scissor_box(c, t, box) || !(c[9] > 0.0f)) {
        return;
    }
    glEnable_(GL_SCISSOR_TEST);
    glScissor_(box[0], box[1], box[2], box[3]);
    const program_slot slot = program_for(kind);
    use_program(walk, slot, t);
    upload_clips(walk, slot);
    set_common_uniforms(uniforms_of(slot), c, kind);
    if (slot == glass_slot) {
        set_glass_inputs(c, t, walk.backdrop);
    } else if (slot == text_slot) {
        set_text_inputs(c);
    }
    glDrawArrays_(GL_TRIANGLES, 0, 6);
}

} // namespace

int kind_of(const float* command) {
    // Out-of-range values cannot be converted; they draw as shapes like any unknown kind.
    const float kind = command[0];
    return kind > -1e9f && kind < 1e9f ? static_cast<int>(kind) : -1;
}

void draw_commands(const float* commands, int command_count, const frame_target& t) {
    walk_state walk;
    walk.backdrop = snapshot(t.framebuffer, t.draw_buffer, t.width, t.height, t.sigma);
    for (int i = 0; i < command_count; ++i) {
        const float* c = commands + static_cast<std::size_t>(i) * command_floats;
        const int kind = kind_of(c);
        if (kind == kind_backdrop) {
            walk.backdrop = snapshot(t.framebuffer, t.draw_buffer, t.width, t.height, t.sigma);
            walk.current = no_program;
        } else if (kind == kind_push_clip) {
            push_clip(walk.clips, c);
        } else if (kind == kind_pop_clip) {
            --walk.clips.depth;
            ++walk.clips.serial;
        } else {
            draw(walk, c, kind, t);
        }
    }
}

} // namespace veyra::ui::detail
