/*
 * Loads the system OpenGL library on Windows and fills the function-pointer globals that the rest
 * of the backend calls through. load_library must run first, so that proc has both
 * wglGetProcAddress and the library's own exports to search. load_entry_points then resolves every
 * required name, and check_version rejects drivers below 3.3; both record a message and unload the
 * library on failure. load_indexed_blending queries the current context, so it needs a current
 * context and the resolved entry points, and it may leave its two pointers null.
 */
#include "native/gpu/error.hpp"
#include "native/gpu/gl_api.hpp"

#include <cstdint>
#include <cstring>

namespace veyra::ui::detail {

// Each required name gets a global pointer of its own function type with a trailing underscore,
// null until load_entry_points fills it.
#define VB_DEFINE_ENTRY_POINT(name) decltype(&::name) name##_ = nullptr;
VB_REQUIRED_ENTRY_POINTS(VB_DEFINE_ENTRY_POINT)
#undef VB_DEFINE_ENTRY_POINT

PFNGLBLENDFUNCSEPARATEIPROC blendFuncIndexed = nullptr;
PFNGLBLENDEQUATIONSEPARATEIPROC blendEquationIndexed = nullptr;

namespace {

using GenericProc = void (*)();
using GetProcAddressFn = PROC(WINAPI*)(LPCSTR);

HMODULE gl_lib = nullptr;
GetProcAddressFn wglGetProcAddress_ = nullptr;

// Some drivers answer "not found" with small sentinel values instead of null.
bool is_answer(PROC result) {
    const auto value = reinterpret_cast<std::intptr_t>(result);
    // Results from -1 through 3 count as not found, so proc falls back. For example, a result of 2
    // gives false, and proc asks opengl32.dll instead.
    return value < -1 || value > 3;
}

// The slot is written even on failure, so it ends null, and the message names the function that is
// missing.
template <class Function> bool resolve(Function& slot, const char* name) {
    slot = reinterpret_cast<Function>(proc(name));
    if (slot == nullptr) {
        set_error("Missing OpenGL entry point: ", name);
    }
    return slot != nullptr;
}

bool has_extension(const char* wanted) {
    GLint count = 0;
    glGetIntegerv_(GL_NUM_EXTENSIONS, &count);
    // This is a linear scan over the indexed extension list, so glGetIntegerv_ and glGetStringi_
    // must already be resolved.
    for (GLint i = 0; i < count; ++i) {
        const auto* name = reinterpret_cast<const char*>(glGetStringi_(GL_EXTENSIONS, i));
        if (name != nullptr && std::strcmp(name, wanted) == 0) {
            return true;
        }
    }
    return false;
}

} // namespace

// wglGetProcAddress serves extension and post-1.1 functions, while the 1.1 functions are exported
// by opengl32.dll itself, hence the fallback.
GenericProc proc(const char* name) {
    if (wglGetProcAddress_ != nullptr) {
        const PROC result = wglGetProcAddress_(name);
        if (is_answer(result)) {
            return reinterpret_cast<GenericProc>(result);
        }
    }
    return reinterpret_cast<GenericProc>(GetProcAddress(gl_lib, name));
}

bool load_library() {
    // The search is restricted to the system directory, so a DLL with this name placed beside the
    // executable is not loaded.
    gl_lib = LoadLibraryExW(L"opengl32.dll", nullptr, LOAD_LIBRARY_SEARCH_SYSTEM32);
    if (gl_lib == nullptr) {
        set_error("Cannot load system opengl32.dll.");
        return false;
    }
    // If the export is absent, the pointer is null and proc uses GetProcAddress alone.
    wglGetProcAddress_ = reinterpret_cast<GetProcAddressFn>(
        reinterpret_cast<GenericProc>(GetProcAddress(gl_lib, "wglGetProcAddress")));
    return true;
}

bool load_entry_points() {
#define VB_RESOLVE_ENTRY_POINT(name)                                                               \
    if (!resolve(name##_, #name)) {                                                                \
        free_library();                                                                            \
        return false;                                                                              \
    }
    // Expansion stops at the first missing name; its message remains and the library is freed.
    VB_REQUIRED_ENTRY_POINTS(VB_RESOLVE_ENTRY_POINT)
#undef VB_RESOLVE_ENTRY_POINT
    return true;
}

bool check_version() {
    GLint major = 0;
    GLint minor = 0;
    glGetIntegerv_(GL_MAJOR_VERSION, &major);
    glGetIntegerv_(GL_MINOR_VERSION, &minor);
    // For example, 3.2 and 2.1 are rejected, while 3.3 and 4.0 pass.
    if (major < 3 || (major == 3 && minor <= 2)) {
        set_error("The active driver exposes less than OpenGL 3.3. Update the GPU driver or use a "
                  "machine with desktop OpenGL 3.3+.");
        free_library();
        return false;
    }
    return true;
}

void load_indexed_blending() {
    GLint major = 0;
    glGetIntegerv_(GL_MAJOR_VERSION, &major);
    // Version 4.0 and later have the indexed functions in core; on 3.x they exist only with this
    // extension, otherwise both pointers stay null.
    if (major <= 3 && !has_extension("GL_ARB_draw_buffers_blend")) {
        return;
    }
    blendFuncIndexed = reinterpret_cast<PFNGLBLENDFUNCSEPARATEIPROC>(proc("glBlendFuncSeparatei"));
    blendEquationIndexed =
        reinterpret_cast<PFNGLBLENDEQUATIONSEPARATEIPROC>(proc("glBlendEquationSeparatei"));
    if (blendFuncIndexed == nullptr || blendEquationIndexed == nullptr) {
        blendFuncIndexed =
            reinterpret_cast<PFNGLBLENDFUNCSEPARATEIPROC>(proc("glBlendFuncSeparateiARB"));
        blendEquationIndexed =
            reinterpret_cast<PFNGLBLENDEQUATIONSEPARATEIPROC>(proc("glBlendEquationSeparateiARB"));
        // Clearing the function pointer here lets set_blend's single test on blendFuncIndexed
        // decide for both calls.
        if (blendEquationIndexed == nullptr) {
            blendFuncIndexed = nullptr;
        }
    }
}

// This can run when nothing is loaded; it still clears both globals. The entry-point pointers
// themselves are left as they are.
void free_library() {
    if (gl_lib != nullptr) {
        FreeLibrary(gl_lib);
    }
    gl_lib = nullptr;
    wglGetProcAddress_ = nullptr;
}

} // namespace veyra::ui::detail
