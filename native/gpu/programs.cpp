/*
 * Compiles and links the backend's five shader programs from caller-supplied sources. It then
 * caches their uniform locations in the shared globals and points each sampler uniform at its
 * texture unit. Compile and link failures put the driver's info log into set_error and yield 0.
 * build_programs returns false before any uniform lookup when any program is 0.
 */
#include "native/gpu/error.hpp"
#include "native/gpu/resources.hpp"

namespace veyra::ui::detail {
namespace {

// Logs longer than 2047 characters are truncated; the driver always terminates the copy.
constexpr GLsizei log_capacity = 2048;

GLuint compile(GLenum type, const char* source) {
    const GLuint shader = glCreateShader_(type);
    glShaderSource_(shader, 1, &source, nullptr);
    glCompileShader_(shader);
    GLint compiled = GL_FALSE;
    glGetShaderiv_(shader, GL_COMPILE_STATUS, &compiled);
    if (compiled == GL_FALSE) {
        // Zero-initialising the buffer leaves an empty message when the driver writes no log.
        char log[log_capacity] = "";
        glGetShaderInfoLog_(shader, log_capacity, nullptr, log);
        set_error(log);
        glDeleteShader_(shader);
        return 0;
    }
    return shader;
}

// The driver's log is the whole message: it names the failing line.
GLuint make_program(const char* vertex_source, const char* fragment_source) {
    const GLuint vertex = compile(GL_VERTEX_SHADER, vertex_source);
    if (vertex == 0) {
        return 0;
    }
    const GLuint fragment = compile(GL_FRAGMENT_SHADER, fragment_source);
    if (fragment == 0) {
        // The vertex shader already compiled, so it is deleted here to leave nothing behind.
        glDeleteShader_(vertex);
        return 0;
    }
    const GLuint program = glCreateProgram_();
    glAttachShader_(program, vertex);
    glAttachShader_(program, fragment);
    glLinkProgram_(program);
    // Deleting the attached shaders only flags them; they are freed with the program.
    glDeleteShader_(vertex);
    glDeleteShader_(fragment);
    GLint linked = GL_FALSE;
    glGetProgramiv_(program, GL_LINK_STATUS, &linked);
    if (linked == GL_FALSE) {
        char log[log_capacity] = "";
        glGetProgramInfoLog_(program, log_capacity, nullptr, log);
        set_error(log);
        glDeleteProgram_(program);
        return 0;
    }
    return program;
}

quad_uniforms quad_locations(GLuint program) {
    // Names the program lacks return -1, and uniform calls given -1 are ignored.
    const auto at = [program](const char* name) { return glGetUniformLocation_(program, name); };
    // Aggregate initialisation is positional, so this order must match the field order of
    // quad_uniforms.
    return {
        at("rect"),
        at("view"),
        at("kind"),
        at("extra"),
        at("radius"),
        at("ink"),
        at("texRect"),
        at("optics"),
        at("material"),
        at("pointerv"),
        at("cornerRadii"),
        at("cornerHandles"),
        at("quality"),
        at("highlightColor"),
        at("shadowColor"),
        at("shapeClipCount"),
        at("shapeClipRects[0]"),
        at("shapeClipRadii[0]"),
        at("shapeClipHandles[0]"),
        at("shapeClipInfo[0]"),
        at("panel"),
        at("planeUv"),
        at("ringOrigin"),
        at("ringNormal"),
        at("ringArc"),
        at("ringCaps"),
    };
}

void look_up_uniforms() {
    bg_res = glGetUniformLocation_(program_bg, "res");
    bg_time = glGetUniformLocation_(program_bg, "time");
    bg_grid = glGetUniformLocation_(program_bg, "grid");
    bg_palette = glGetUniformLocation_(program_bg, "palette");
    bg_color = glGetUniformLocation_(program_bg, "backgroundColor");
    bg_accent = glGetUniformLocation_(program_bg, "backgroundAccent");
    bl_src = glGetUniformLocation_(program_blur, "src");
    bl_step = glGetUniformLocation_(program_blur, "stepv");
    bl_sigma = glGetUniformLocation_(program_blur, "sigma");
    ug = quad_locations(program_glass);
    ut = quad_locations(program_text);
    us = quad_locations(program_shape);
}

// glUniform writes to the current program, hence the glUseProgram before each group. Units 0 and 1
// are the two units host_state saves. program_text is left bound.
void bind_sampler_units() {
    glUseProgram_(program_blur);
    glUniform1i_(bl_src, 0);
    glUseProgram_(program_glass);
    glUniform1i_(glGetUniformLocation_(program_glass, "sharpTex"), 0);
    glUniform1i_(glGetUniformLocation_(program_glass, "blurTex"), 1);
    glUseProgram_(program_text);
    glUniform1i_(glGetUniformLocation_(program_text, "atlas"), 0);
}

} // namespace

bool build_programs(const vb_shaders& sources) {
    // Every program is attempted so that the last failure's log is the one reported.
    program_bg = make_program(sources.fullscreen_vertex, sources.background_fragment);
    program_blur = make_program(sources.fullscreen_vertex, sources.blur_fragment);
    program_glass = make_program(sources.quad_vertex, sources.glass_fragment);
    program_shape = make_program(sources.quad_vertex, sources.shape_fragment);
    program_text = make_program(sources.quad_vertex, sources.text_fragment);
    // Programs that did link stay in their globals when another fails, and delete_resources frees
    // every nonzero one.
    if (program_bg == 0 || program_blur == 0 || program_glass == 0 || program_shape == 0 ||
        program_text == 0) {
        return false;
    }
    look_up_uniforms();
    bind_sampler_units();
    return true;
}

} // namespace veyra::ui::detail
