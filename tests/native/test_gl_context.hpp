/*
 * Gives backend tests a real OpenGL 3.3 compatibility context on Windows, inside a window placed
 * far off screen. The constructor creates the window, takes its device context, sets a
 * double-buffered pixel format, makes a 3.3 context current, and only then builds TestGl, whose
 * lookups need that current context. gl() and dc() hand these to tests, and the destructor
 * releases everything in reverse order. Every failed step throws std::runtime_error naming that
 * step.
 */
#pragma once

// A real WGL context for backend tests: an off-screen window with a legacy
// context, replaced by a 3.3 compatibility context, plus the GL 2+ entry
// points the tests call themselves.

#include <windows.h>

#define GL_GLEXT_PROTOTYPES
#include <GL/gl.h>
#include <GL/glext.h>
#include <GL/wglext.h>

#include <cstdint>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

namespace veyra::test {

// wglGetProcAddress resolves only while a context is current, so call this after create_context. A
// null result throws instead of leaving a null pointer to crash later.
template <class Function> Function gl_function(const char* name) {
    const PROC found = wglGetProcAddress(name);
    if (found == nullptr) {
        throw std::runtime_error(std::string("missing test entry point ") + name);
    }
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(found));
}

// GL_GLEXT_PROTOTYPES declares each ::name, so decltype gives the member its exact signature and
// the stringized name is looked up as the member initializes.
#define VEYRA_TEST_GL(name) decltype(&::name) name = gl_function<decltype(&::name)>(#name)

// The entry points beyond OpenGL 1.1 that the tests use to set and read host state.
struct TestGl {
    VEYRA_TEST_GL(glActiveTexture);
    VEYRA_TEST_GL(glGenFramebuffers);
    VEYRA_TEST_GL(glBindFramebuffer);
    VEYRA_TEST_GL(glDeleteFramebuffers);
    VEYRA_TEST_GL(glFramebufferTexture2D);
    VEYRA_TEST_GL(glFramebufferRenderbuffer);
    VEYRA_TEST_GL(glCheckFramebufferStatus);
    VEYRA_TEST_GL(glDrawBuffers);
    VEYRA_TEST_GL(glGenRenderbuffers);
    VEYRA_TEST_GL(glBindRenderbuffer);
    VEYRA_TEST_GL(glDeleteRenderbuffers);
    VEYRA_TEST_GL(glRenderbufferStorageMultisample);
    VEYRA_TEST_GL(glCreateShader);
    VEYRA_TEST_GL(glShaderSource);
    VEYRA_TEST_GL(glCompileShader);
    VEYRA_TEST_GL(glCreateProgram);
    VEYRA_TEST_GL(glAttachShader);
    VEYRA_TEST_GL(glLinkProgram);
    VEYRA_TEST_GL(glDeleteShader);
    VEYRA_TEST_GL(glUseProgram);
    VEYRA_TEST_GL(glDeleteProgram);
    VEYRA_TEST_GL(glGenVertexArrays);
    VEYRA_TEST_GL(glBindVertexArray);
    VEYRA_TEST_GL(glDeleteVertexArrays);
    VEYRA_TEST_GL(glGenSamplers);
    VEYRA_TEST_GL(glBindSampler);
    VEYRA_TEST_GL(glDeleteSamplers);
    VEYRA_TEST_GL(glGenBuffers);
    VEYRA_TEST_GL(glBindBuffer);
    VEYRA_TEST_GL(glDeleteBuffers);
    VEYRA_TEST_GL(glGetIntegeri_v);
    VEYRA_TEST_GL(glColorMaski);
    VEYRA_TEST_GL(glEnablei);
    VEYRA_TEST_GL(glDisablei);
    VEYRA_TEST_GL(glIsEnabledi);
    VEYRA_TEST_GL(glBlendFuncSeparatei);
    VEYRA_TEST_GL(glBlendEquationSeparatei);
    VEYRA_TEST_GL(glBlendEquationSeparate);
    VEYRA_TEST_GL(glSampleCoverage);
    VEYRA_TEST_GL(glSampleMaski);
    VEYRA_TEST_GL(glIsProgram);
    VEYRA_TEST_GL(glIsShader);
    VEYRA_TEST_GL(glIsVertexArray);
    VEYRA_TEST_GL(glIsFramebuffer);
    VEYRA_TEST_GL(glIsSampler);
    VEYRA_TEST_GL(glIsBuffer);
    VEYRA_TEST_GL(glGenQueries);
    VEYRA_TEST_GL(glDeleteQueries);
    VEYRA_TEST_GL(glBeginQuery);
    VEYRA_TEST_GL(glEndQuery);
    VEYRA_TEST_GL(glGetQueryObjectuiv);
};

#undef VEYRA_TEST_GL

// The window and its context, current on the creating thread for the object's life.
class TestGlContext {
public:
    // RegisterClassW's result is ignored, so a second instance still gets its window from the
    // class that is already registered.
    explicit TestGlContext(int width = 640, int height = 480) {
        const HINSTANCE instance = GetModuleHandleW(nullptr);
        WNDCLASSW window_class{};
        window_class.style = CS_OWNDC;
        window_class.lpfnWndProc = DefWindowProcW;
        window_class.hInstance = instance;
        window_class.lpszClassName = L"PrismBackendTest";
        RegisterClassW(&window_class);
        // AdjustWindowRect turns the wanted client size into the outer window size that
        // CreateWindowExW expects.
        RECT frame{0, 0, width, height};
        AdjustWindowRect(&frame, WS_POPUP, FALSE);
        // The position of -10000, -10000 keeps the window off every screen while it still exists
        // for GL.
        window_ = CreateWindowExW(0, window_class.lpszClassName, L"Prism backend test", WS_POPUP,
                                  -10000, -10000, frame.right - frame.left,
                                  frame.bottom - frame.top, nullptr, nullptr, instance, nullptr);
        require(window_ != nullptr, "CreateWindowExW");
        // SW_SHOWNOACTIVATE shows the window without taking focus from whatever is active.
        ShowWindow(window_, SW_SHOWNOACTIVATE);
        dc_ = GetDC(window_);
        choose_pixel_format();
        create_context();
        gl_ = std::make_unique<TestGl>();
    }

    // gl_ is dropped first, and the context is made not current before it is deleted, with the DC
    // and window released last.
    ~TestGlContext() {
        gl_.reset();
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context_);
        ReleaseDC(window_, dc_);
        DestroyWindow(window_);
    }

    TestGlContext(const TestGlContext&) = delete;
    TestGlContext& operator=(const TestGlContext&) = delete;

    // The pointers are only usable on the creating thread, and only while this object lives.
    const TestGl& gl() const { return *gl_; }
    HDC dc() const { return dc_; }

private:
    static void require(bool ok, const char* step) {
        if (!ok) {
            throw std::runtime_error(std::string(step) + " failed");
        }
    }

    // Asks for 32-bit RGBA with 8 alpha, 24 depth and 8 stencil bits. ChoosePixelFormat returns
    // the closest match, and a window's pixel format can be set only once.
    void choose_pixel_format() {
        PIXELFORMATDESCRIPTOR format{};
        format.nSize = sizeof(format);
        format.nVersion = 1;
        format.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
        format.iPixelType = PFD_TYPE_RGBA;
        format.cColorBits = 32;
        format.cAlphaBits = 8;
        format.cDepthBits = 24;
        format.cStencilBits = 8;
        const int index = ChoosePixelFormat(dc_, &format);
        require(index != 0 && SetPixelFormat(dc_, index, &format), "SetPixelFormat");
    }

    // wglCreateContextAttribsARB can be fetched only through a current context, so a throwaway
    // legacy context is made current just for that lookup.
    void create_context() {
        const HGLRC legacy = wglCreateContext(dc_);
        require(legacy != nullptr && wglMakeCurrent(dc_, legacy), "legacy context");
        const auto create_attribs = reinterpret_cast<PFNWGLCREATECONTEXTATTRIBSARBPROC>(
            reinterpret_cast<void (*)()>(wglGetProcAddress("wglCreateContextAttribsARB")));
        // The attribute list is a zero-terminated run of key and value pairs: major 3, minor 3,
        // compatibility profile.
        const int attributes[] = {WGL_CONTEXT_MAJOR_VERSION_ARB,
                                  3,
                                  WGL_CONTEXT_MINOR_VERSION_ARB,
                                  3,
                                  WGL_CONTEXT_PROFILE_MASK_ARB,
                                  WGL_CONTEXT_COMPATIBILITY_PROFILE_BIT_ARB,
                                  0};
        context_ = create_attribs != nullptr ? create_attribs(dc_, nullptr, attributes) : nullptr;
        // The legacy context is released and deleted whether or not the 3.3 context was created,
        // so a failure throws without leaking it.
        wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(legacy);
        require(context_ != nullptr && wglMakeCurrent(dc_, context_), "3.3 context");
    }

    HWND window_ = nullptr;
    HDC dc_ = nullptr;
    // Owned here, and deleted in the destructor once it is no longer current.
    HGLRC context_ = nullptr;
    std::unique_ptr<TestGl> gl_;
};

} // namespace veyra::test
