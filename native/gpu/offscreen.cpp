/*
 * Exported calls that create and delete offscreen render targets, keeping the host's GL bindings
 * intact around the allocation.
 */
#include "native/gpu/backend.hpp"
#include "native/gpu/error.hpp"
#include "native/gpu/host_state.hpp"
#include "native/gpu/resources.hpp"

using namespace veyra::ui::detail;

unsigned vb_offscreen(int width, int height) {
    if (!opened || width <= 0 || height <= 0) {
        set_error("Invalid offscreen target");
        return 0;
    }
    host_state host;
    save_state(host);
    // Also unbinds the pixel-unpack buffer, which allocating storage would read.
    prepare_state(host, vao);
    const offscreen_target target = create_offscreen(width, height);
    restore_state(host);
    // This is 0 when create_offscreen failed, and its message is already set.
    return target.framebuffer;
}

void vb_delete_offscreen(unsigned framebuffer) {
    if (opened) {
        delete_offscreen(framebuffer);
    }
}
