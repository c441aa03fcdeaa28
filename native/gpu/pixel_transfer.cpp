/*
 * Exported texture creation, upload, deletion and framebuffer read-back. Each call checks that the
 * renderer is open and the sizes and buffer are valid, and it records an error and returns on bad
 * input. Otherwise it borrows texture unit 0, the unpack or pack buffer and the pixel-store
 * parameters only for the call, and it puts the host's values back before returning. Textures made
 * here join the owned set, and they leave it when deleted.
 */
#include "native/gpu/backend.hpp"
#include "native/gpu/error.hpp"
#include "native/gpu/owned_textures.hpp"
#include "native/gpu/resources.hpp"
#include "native/gpu/target_buffers.hpp"

#include <cstdint>

namespace {

using namespace veyra::ui::detail;

// bytes >= width x height x 4, for positive sizes, without overflowing.
bool holds_rgba(std::size_t bytes, int width, int height) {
    // Dividing the bytes instead of multiplying the size avoids overflow, and the product is
    // computed in 64 bits. For example, a 100 by 50 image needs 20000 bytes: 19999 / 4 = 4999 <
    // 5000 is rejected, while 20000 / 4 = 5000 passes.
    return bytes / 4 >= static_cast<std::uint64_t>(width) * static_cast<std::uint64_t>(height);
}

// Unit 0's 2-D texture and the unpack buffer, which texture set-up borrows.
struct unit_zero_binding {
    GLint active_texture = GL_TEXTURE0;
    GLint texture = 0;
    GLint unpack_buffer = 0;

    // The active unit is read before switching to unit 0, so the texture read next is unit 0's.
    // The unpack buffer is unbound so pixel pointers are client addresses.
    unit_zero_binding() {
        glGetIntegerv_(GL_ACTIVE_TEXTURE, &active_texture);
        glActiveTexture_(GL_TEXTURE0);
        glGetIntegerv_(GL_TEXTURE_BINDING_2D, &texture);
        glGetIntegerv_(GL_PIXEL_UNPACK_BUFFER_BINDING, &unpack_buffer);
        glBindBuffer_(GL_PIXEL_UNPACK_BUFFER, 0);
    }
    // The texture is rebound before the active unit is switched back, so it lands on unit 0.
    void restore() const {
        glBindTexture_(GL_TEXTURE_2D, texture);
        glBindBuffer_(GL_PIXEL_UNPACK_BUFFER, unpack_buffer);
        glActiveTexture_(active_texture);
    }
};

constexpr GLenum unpack_parameters[4] = {GL_UNPACK_ALIGNMENT, GL_UNPACK_ROW_LENGTH,
                                         GL_UNPACK_SKIP_PIXELS, GL_UNPACK_SKIP_ROWS};
// An alignment of 1 with no row length or skips means rows are packed with no padding, matching
// holds_rgba's width x height x 4.
constexpr GLint tight_rows[4] = {1, 0, 0, 0};

} // namespace

unsigned vb_texture(int width, int height) {
    if (!opened || width <= 0 || height <= 0) {
        set_error("Invalid texture creation");
        return 0;
    }
    const unit_zero_binding host;
    GLuint texture = 0;
    glGenTextures_(1, &texture);
    glBindTexture_(GL_TEXTURE_2D, texture);
    // With no unpack buffer bound and null data, the storage is allocated but left uninitialised.
    glTexImage2D_(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri_(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri_(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri_(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri_(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    host.restore();
    // Recording the name lets glyph records refer to this texture.
    own_texture(texture);
    return texture;
}

void vb_upload(unsigned texture, int x, int y, int width, int height, const void* rgba,
               std::size_t bytes) {
    // The entry points are gone while closed; calling them would crash.
    if (!opened) {
        set_error("Renderer is not initialized");
        return;
    }
    if (width <= 0 || height <= 0 || rgba == nullptr || !holds_rgba(bytes, width, height)) {
        set_error("Invalid texture upload buffer");
        return;
    }
    const unit_zero_binding host;
    GLint host_unpack[4] = {};
    for (int i = 0; i < 4; ++i) {
        // Each host value is read before the tight value replaces it.
        glGetIntegerv_(unpack_parameters[i], &host_unpack[i]);
        glPixelStorei_(unpack_parameters[i], tight_rows[i]);
    }
    glBindTexture_(GL_TEXTURE_2D, texture);
    glTexSubImage2D_(GL_TEXTURE_2D, 0, x, y, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    // The bindings are put back in restore's order, then the pixel-store values, and the active
    // unit last.
    glBindTexture_(GL_TEXTURE_2D, host.texture);
    glBindBuffer_(GL_PIXEL_UNPACK_BUFFER, host.unpack_buffer);
    for (int i = 0; i < 4; ++i) {
        glPixelStorei_(unpack_parameters[i], host_unpack[i]);
    }
    glActiveTexture_(host.active_texture);
}

void vb_delete_texture(unsigned texture) {
    if (opened) {
        // The texture is deleted before it leaves the owned set.
        glDeleteTextures_(1, &texture);
        disown_texture(texture);
    }
}

void vb_read_pixels(unsigned framebuffer, unsigned read_buffer, int width, int height, void* rgba,
                    std::size_t bytes) {
    if (!opened) {
        set_error("Renderer is not initialized");
        return;
    }
    if (rgba == nullptr || width <= 0 || height <= 0 || !holds_rgba(bytes, width, height)) {
        set_error("Screenshot buffer is too small");
        return;
    }
    // Pixels beyond the target's edge would be undefined, not drawn.
    const offscreen_target* offscreen = find_offscreen(framebuffer);
    if (offscreen != nullptr && (width > offscreen->width || height > offscreen->height)) {
        set_error("Screenshot exceeds the offscreen target");
        return;
    }
    if (is_internal(framebuffer) || !is_existing(framebuffer)) {
        set_error("Invalid draw buffer or framebuffer parameters");
        return;
    }
    constexpr GLenum pack_parameters[4] = {GL_PACK_ALIGNMENT, GL_PACK_ROW_LENGTH,
                                           GL_PACK_SKIP_PIXELS, GL_PACK_SKIP_ROWS};
    GLint read_framebuffer = 0;
    GLint pack_buffer = 0;
    GLint host_pack[4] = {};
    glGetIntegerv_(GL_READ_FRAMEBUFFER_BINDING, &read_framebuffer);
    glGetIntegerv_(GL_PIXEL_PACK_BUFFER_BINDING, &pack_buffer);
    for (int i = 0; i < 4; ++i) {
        glGetIntegerv_(pack_parameters[i], &host_pack[i]);
    }
    glBindFramebuffer_(GL_READ_FRAMEBUFFER, framebuffer);
    GLint host_read_buffer = GL_BACK;
    // The read buffer is per-framebuffer state, so it is queried after binding the target.
    glGetIntegerv_(GL_READ_BUFFER, &host_read_buffer);
    glReadBuffer_(read_buffer);
    // Unbinding the pack buffer makes rgba a client pointer rather than a buffer offset.
    glBindBuffer_(GL_PIXEL_PACK_BUFFER, 0);
    for (int i = 0; i < 4; ++i) {
        glPixelStorei_(pack_parameters[i], tight_rows[i]);
    }
    // The read starts at the lower-left corner, so the first row in rgba is the bottom row.
    glReadPixels_(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, rgba);
    for (int i = 0; i < 4; ++i) {
        glPixelStorei_(pack_parameters[i], host_pack[i]);
    }
    glBindBuffer_(GL_PIXEL_PACK_BUFFER, pack_buffer);
    // The read buffer is put back while the target is still bound, because it belongs to that
    // framebuffer.
    glReadBuffer_(host_read_buffer);
    glBindFramebuffer_(GL_READ_FRAMEBUFFER, read_framebuffer);
}
