/*
 * Holds the backend's shared GL objects as namespace-scope globals and creates, sizes and deletes
 * them. create_targets only names the scene and blur objects. resize_textures gives them storage
 * whenever the target size changes, with the blur buffers at half size rounded up. Offscreen
 * targets made for callers are kept in a vector, so read-back can check their size and
 * delete_resources can free them. delete_resources zeroes every handle and size, so a later open
 * starts from nothing.
 */
#include "native/gpu/resources.hpp"
#include "native/gpu/error.hpp"

namespace veyra::ui::detail {

bool opened = false;
bool resources_ready = false;

GLuint vao = 0;
GLuint program_bg = 0, program_blur = 0, program_glass = 0, program_shape = 0, program_text = 0;
// A value of -1 marks a uniform that is not looked up or is absent.
GLint bg_res = -1, bg_time = -1, bg_grid = -1, bg_palette = -1, bg_color = -1, bg_accent = -1;
GLint bl_src = -1, bl_step = -1, bl_sigma = -1;
quad_uniforms ug{}, ut{}, us{};

GLuint scene_tex = 0, scene_fbo = 0, blur_a_tex = 0, blur_a_fbo = 0, blur_b_tex = 0, blur_b_fbo = 0;
int tex_w = 0, tex_h = 0, blur_w = 0, blur_h = 0;
std::vector<offscreen_target> offscreen_targets;

namespace {

// The handle is zeroed through the reference, so a second call skips the delete.
void delete_program(GLuint& program) {
    if (program != 0) {
        glDeleteProgram_(program);
    }
    program = 0;
}

void allocate(GLuint texture, int width, int height) {
    glBindTexture_(GL_TEXTURE_2D, texture);
    glTexImage2D_(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    // Linear filtering with no mipmaps makes the single level complete; the default minifying
    // filter would require mipmaps.
    glTexParameteri_(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri_(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri_(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri_(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
}

// This leaves the framebuffer bound as the draw target; callers restore the host's binding.
bool attach(GLuint framebuffer, GLuint texture) {
    glBindFramebuffer_(GL_DRAW_FRAMEBUFFER, framebuffer);
    glFramebufferTexture2D_(GL_DRAW_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, texture, 0);
    glDrawBuffer_(GL_COLOR_ATTACHMENT0);
    return glCheckFramebufferStatus_(GL_DRAW_FRAMEBUFFER) == GL_FRAMEBUFFER_COMPLETE;
}

bool within_texture_limit(int width, int height) {
    GLint max_size = 0;
    glGetIntegerv_(GL_MAX_TEXTURE_SIZE, &max_size);
    return width <= max_size && height <= max_size;
}

void delete_target(const offscreen_target& target) {
    glDeleteFramebuffers_(1, &target.framebuffer);
    glDeleteTextures_(1, &target.texture);
}

} // namespace

void create_targets() {
    glGenTextures_(1, &scene_tex);
    glGenTextures_(1, &blur_a_tex);
    glGenTextures_(1, &blur_b_tex);
    glGenFramebuffers_(1, &scene_fbo);
    glGenFramebuffers_(1, &blur_a_fbo);
    glGenFramebuffers_(1, &blur_b_fbo);
    // A zero size makes the first resize_textures call allocate, whatever size it asks for.
    tex_w = tex_h = 0;
}

void delete_resources() {
    const GLuint framebuffers[] = {scene_fbo, blur_a_fbo, blur_b_fbo};
    const GLuint textures[] = {scene_tex, blur_a_tex, blur_b_tex};
    // Names still 0 are ignored by the delete calls.
    glDeleteFramebuffers_(3, framebuffers);
    glDeleteTextures_(3, textures);
    delete_program(program_bg);
    delete_program(program_blur);
    delete_program(program_glass);
    delete_program(program_shape);
    delete_program(program_text);
    glDeleteVertexArrays_(1, &vao);
    for (const offscreen_target& target : offscreen_targets) {
        delete_target(target);
    }
    offscreen_targets.clear();
    vao = scene_tex = scene_fbo = blur_a_tex = blur_a_fbo = blur_b_tex = blur_b_fbo = 0;
    tex_w = tex_h = blur_w = blur_h = 0;
    blendFuncIndexed = nullptr;
    blendEquationIndexed = nullptr;
    resources_ready = false;
}

bool resize_textures(int width, int height) {
    if (width == tex_w && height == tex_h) {
        return true;
    }
    if (!within_texture_limit(width, height)) {
        set_error("Framebuffer exceeds GL_MAX_TEXTURE_SIZE");
        return false;
    }
    // Halves round up, so for example 1919 x 1080 gives 960 x 540 blur buffers.
    const int half_width = (width + 1) / 2;
    const int half_height = (height + 1) / 2;
    glActiveTexture_(GL_TEXTURE0);
    allocate(scene_tex, width, height);
    allocate(blur_a_tex, half_width, half_height);
    allocate(blur_b_tex, half_width, half_height);
    // Evaluation stops at the first incomplete framebuffer.
    if (!attach(scene_fbo, scene_tex) || !attach(blur_a_fbo, blur_a_tex) ||
        !attach(blur_b_fbo, blur_b_tex)) {
        // The recorded size stays, so the next submit tries again.
        set_error("Internal Opalwave framebuffer is incomplete.");
        return false;
    }
    tex_w = width;
    tex_h = height;
    blur_w = half_width;
    blur_h = half_height;
    return true;
}

offscreen_target create_offscreen(int width, int height) {
    if (!within_texture_limit(width, height)) {
        set_error("Offscreen target exceeds GL_MAX_TEXTURE_SIZE");
        return {};
    }
    // The framebuffer and texture names start at 0 and are filled by the generate calls below.
    offscreen_target target{0, 0, width, height};
    glGenTextures_(1, &target.texture);
    glGenFramebuffers_(1, &target.framebuffer);
    glActiveTexture_(GL_TEXTURE0);
    allocate(target.texture, width, height);
    if (!attach(target.framebuffer, target.texture)) {
        // Both names are freed, so the empty target returned has framebuffer 0 and nothing is
        // recorded.
        delete_target(target);
        set_error("Offscreen target is incomplete");
        return {};
    }
    offscreen_targets.push_back(target);
    return target;
}

const offscreen_target* find_offscreen(GLuint framebuffer) {
    for (const offscreen_target& target : offscreen_targets) {
        // A framebuffer of 0 never matches, so asking for 0 returns null.
        if (framebuffer != 0 && target.framebuffer == framebuffer) {
            return &target;
        }
    }
    return nullptr;
}

bool delete_offscreen(GLuint framebuffer) {
    const offscreen_target* target = find_offscreen(framebuffer);
    if (target == nullptr) {
        return false;
    }
    delete_target(*target);
    // The pointer difference gives the element's index; target dangles after the erase.
    offscreen_targets.erase(offscreen_targets.begin() + (target - offscreen_targets.data()));
    return true;
}

} // namespace veyra::ui::detail
