#include "native/gpu/backend.hpp"
#include "native/gpu/error.hpp"
#include "native/gpu/host_state.hpp"
#include "native/gpu/owned_textures.hpp"
#include "native/gpu/resources.hpp"

using namespace veyra::ui::detail;

int vb_open(const vb_shaders* sources) {
    vb_clear_error();
    if (opened) {
        set_error("Only one VeyraUI renderer per process.");
        return 0;
    }
    if (!load_library() || !load_entry_points() || !check_version()) {
        return 0;
    }
    // Known before the host state is saved, so that even the restore after a
    // failed build puts back the blend state of draw buffer 0 alone.
    load_indexed_blending();

    host_state host;
    save_state(host);
    resources_ready = true;
    glGenVertexArrays_(1, &vao);
    if (!build_programs(*sources)) {
        restore_state(host);
        delete_resources();
        free_library();
        return 0;
    }
    create_targets();
    restore_state(host);
    opened = true;
    return 1;
}

void vb_close() {
    if (resources_ready) {
        delete_resources();
    }
    // Names left undeleted belong to no one after the close.
    disown_all_textures();
    opened = false;
    free_library();
}

const char* vb_device() {
    if (!opened) {
        return "not initialized";
    }
    const auto* name = reinterpret_cast<const char*>(glGetString_(GL_RENDERER));
    return name != nullptr ? name : "";
}

unsigned vb_gl_error() {
    return opened ? glGetError_() : 0;
}
