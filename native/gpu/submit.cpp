/*
 * Checks a command list and its target framebuffer, then draws the list into that framebuffer and
 * leaves the host's GL state as it found it. The checks come in a fixed order: the arguments and
 * the clip nesting need no GL call, and the existence query binds nothing. After that, save_state
 * runs before anything is bound, so every later failure restores the host state before it returns.
 * A successful call records the target's buffers, prepares state and textures, draws, and then
 * restores the buffers and the host state.
 */
#include "native/gpu/backend.hpp"
#include "native/gpu/commands.hpp"
#include "native/gpu/error.hpp"
#include "native/gpu/host_state.hpp"
#include "native/gpu/resources.hpp"
#include "native/gpu/target_buffers.hpp"

namespace {

using namespace veyra::ui::detail;

// Upper bound on the blur sigma. A larger or negative sigma fails the whole call.
constexpr float max_sigma = 32.0f;

bool valid_arguments(const float* commands, std::size_t float_count, int command_count,
                     unsigned framebuffer, int width, int height, float logical_width,
                     float logical_height, float sigma) {
    // Each logical size and the sigma test is written as a negated comparison, so a NaN passes it.
    // The float count must cover command_count times command_floats, multiplied in size_t.
    // Internal framebuffers are refused because drawing into one would read and write it at once.
    return commands != nullptr && command_count >= 0 && !is_internal(framebuffer) &&
           float_count >= static_cast<std::size_t>(command_count) * command_floats && width > 0 &&
           height > 0 && !(logical_width <= 0.0f) && !(logical_height <= 0.0f) &&
           !(sigma > max_sigma) && !(sigma < 0.0f);
}

// Every shaped clip must be closed within the list, and no deeper than the programs hold.
const char* clip_balance_error(const float* commands, int command_count) {
    // Counts the open pushes. Push, push, pop ends at depth 1 and reports unbalanced pushes. A pop
    // that comes first reports at once.
    int depth = 0;
    for (int i = 0; i < command_count; ++i) {
        const int kind = kind_of(commands + static_cast<std::size_t>(i) * command_floats);
        if (kind == kind_push_clip) {
            // The test comes before the increment, so depth never passes max_shaped_clips.
            if (depth == max_shaped_clips) {
                return "Shaped clip depth exceeds 32";
            }
            ++depth;
        } else if (kind == kind_pop_clip) {
            if (depth == 0) {
                return "Unbalanced shaped clip pop";
            }
            --depth;
        }
    }
    return depth != 0 ? "Unbalanced shaped clip pushes" : nullptr;
}

bool is_multisampled(GLuint framebuffer) {
    // GL_SAMPLES describes the bound draw framebuffer, so the target is bound first. Because
    // save_state has already run, restore_state undoes this binding.
    glBindFramebuffer_(GL_DRAW_FRAMEBUFFER, framebuffer);
    GLint samples = 0;
    glGetIntegerv_(GL_SAMPLES, &samples);
    return samples >= 1;
}

} // namespace

void vb_submit(const float* commands, std::size_t float_count, int command_count,
               unsigned framebuffer, unsigned draw_buffer, int width, int height,
               float logical_width, float logical_height, float sigma, float pointer_x,
               float pointer_y) {
    if (!opened) {
        set_error("Renderer is not initialized");
        return;
    }
    if (!valid_arguments(commands, float_count, command_count, framebuffer, width, height,
                         logical_width, logical_height, sigma)) {
        set_error("Invalid draw buffer or framebuffer parameters");
        return;
    }
    if (const char* clip_error = clip_balance_error(commands, command_count)) {
        set_error(clip_error);
        return;
    }
    if (!is_existing(framebuffer)) {
        set_error("Invalid draw buffer or framebuffer parameters");
        return;
    }

    // Saved before is_multisampled, which is the first call that binds anything.
    host_state host;
    save_state(host);
    if (is_multisampled(framebuffer)) {
        restore_state(host);
        set_error("Resolve MSAA to a single-sample framebuffer before drawing UI");
        return;
    }
    target_buffers buffers;
    // record_buffers binds the target for reading and drawing.
    if (!record_buffers(framebuffer, buffers)) {
        restore_state(host);
        set_error("More than 32 draw buffers is not supported");
        return;
    }
    prepare_state(host, vao);
    // No message is set on this path, but the host state is restored all the same.
    if (!resize_textures(width, height)) {
        restore_state(host);
        return;
    }

    frame_target target{framebuffer,   draw_buffer,    width, height,
                        logical_width, logical_height, sigma, pointer_x,
                        pointer_y,     false,          {}};
    // The host's scissor enable flag and box, captured by save_state, travel with the target into
    // draw_commands.
    target.host_scissor = host.capabilities[scissor_capability] != GL_FALSE;
    for (int i = 0; i < 4; ++i) {
        target.host_scissor_box[i] = host.scissor[i];
    }
    draw_commands(commands, command_count, target);
    // restore_buffers rebinds the target, so restore_state must run after it to put the host's own
    // bindings back last.
    restore_buffers(framebuffer, buffers);
    restore_state(host);
}
