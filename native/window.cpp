/*
 * Creates and runs the one top-level window. The constructor validates the size, makes the process
 * DPI aware, registers the class once and creates the window with Impl as its creation parameter.
 * It then sets a pixel format and an OpenGL context on the window's own DC, and sizes and shows
 * the window. Each frame, poll resets the input record and pumps only the queued messages that
 * takes accepts, leaving the rest for the next poll. Every public member first checks the creating
 * thread.
 */
#include "native/window.hpp"

#include "native/wide.hpp"
#include "native/window_impl.hpp"

#include <imm.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <optional>
#include <stdexcept>
#include <utility>

namespace veyra::ui {

using detail::wide;
using detail::win_error;

namespace {

constexpr wchar_t class_name[] = L"VeyraUI.Prism.0.1";
// Bounds of a client side in device pixels: the constructor rejects requested sizes outside them,
// and opening_size clamps its scaled result into them.
constexpr int min_side = 64;
constexpr int max_side = 16384;

// WGL_ARB_create_context values.
constexpr int wgl_context_major_version = 0x2091;
constexpr int wgl_context_minor_version = 0x2092;
constexpr int wgl_context_profile_mask = 0x9126;
constexpr int wgl_context_compatibility_profile = 0x0002;

using SetDpiAwarenessContext = BOOL(WINAPI*)(HANDLE);
using GetDpiForWindowFunction = UINT(WINAPI*)(HWND);
using CreateContextAttribs = HGLRC(WINAPI*)(HDC, HGLRC, const int*);
using SwapInterval = BOOL(WINAPI*)(int);

// Looked up at run time rather than linked, so a user32 without the export gives null and the
// caller skips that step.
template <typename Function> Function user32_function(const char* name) {
    const HMODULE user32 = GetModuleHandleW(L"user32.dll");
    if (!user32)
        return nullptr;
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(GetProcAddress(user32, name)));
}

// wglGetProcAddress resolves only while a context is current, so these lookups come after
// create_context makes the legacy context current.
template <typename Function> Function wgl_function(const char* name) {
    return reinterpret_cast<Function>(reinterpret_cast<void (*)()>(wglGetProcAddress(name)));
}

void become_dpi_aware() {
    if (const auto set = user32_function<SetDpiAwarenessContext>("SetProcessDpiAwarenessContext"))
        set(reinterpret_cast<HANDLE>(static_cast<INT_PTR>(-4))); // per monitor, version 2
}

void register_class() {
    static std::once_flag registered;
    std::call_once(registered, [] {
        WNDCLASSW wc{};
        // CS_OWNDC gives the window a device context of its own, so the DC taken in the
        // constructor keeps its pixel format and context for the window's life.
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = &Window::Impl::procedure;
        wc.hInstance = GetModuleHandleW(nullptr);
        wc.hCursor = LoadCursorW(nullptr, reinterpret_cast<LPCWSTR>(IDC_ARROW));
        wc.lpszClassName = class_name;
        if (!RegisterClassW(&wc) && GetLastError() != ERROR_CLASS_ALREADY_EXISTS)
            win_error("RegisterClass");
    });
}

void choose_pixel_format(HDC dc) {
    PIXELFORMATDESCRIPTOR pfd{};
    pfd.nSize = sizeof(pfd);
    pfd.nVersion = 1;
    pfd.dwFlags = PFD_DRAW_TO_WINDOW | PFD_SUPPORT_OPENGL | PFD_DOUBLEBUFFER;
    pfd.iPixelType = PFD_TYPE_RGBA;
    pfd.cColorBits = 32;
    pfd.cAlphaBits = 8;
    pfd.cDepthBits = 24;
    pfd.cStencilBits = 8;
    pfd.iLayerType = PFD_MAIN_PLANE;
    const int format = ChoosePixelFormat(dc, &pfd);
    if (format == 0 || !SetPixelFormat(dc, format, &pfd))
        win_error("Pixel format");
}

// Swaps the legacy context for a 3.3 compatibility one when the driver offers
// it; the legacy context stays in use otherwise.
void upgrade_context(Window::Impl& impl) {
    const auto create = wgl_function<CreateContextAttribs>("wglCreateContextAttribsARB");
    if (!create)
        return;
    const int attributes[] = {wgl_context_major_version,
                              3,
                              wgl_context_minor_version,
                              3,
                              wgl_context_profile_mask,
                              wgl_context_compatibility_profile,
                              0};
    // The legacy context is deleted only after the new one is current, so a usable context remains
    // in every outcome; on failure the legacy one is made current again.
    const HGLRC modern = create(impl.dc, nullptr, attributes);
    if (!modern)
        return;
    if (!wglMakeCurrent(impl.dc, modern)) {
        wglDeleteContext(modern);
        wglMakeCurrent(impl.dc, impl.context);
        return;
    }
    wglDeleteContext(impl.context);
    impl.context = modern;
}

void create_context(Window::Impl& impl) {
    impl.context = wglCreateContext(impl.dc);
    if (!impl.context || !wglMakeCurrent(impl.dc, impl.context))
        win_error("Create WGL context");
    upgrade_context(impl);
    // An interval of 1 makes each SwapBuffers wait for a vertical refresh; without the extension,
    // the driver's default stays.
    if (const auto interval = wgl_function<SwapInterval>("wglSwapIntervalEXT"))
        interval(1);
}

void show(HWND hwnd, bool visible) {
    if (visible) {
        ShowWindow(hwnd, SW_SHOW);
        UpdateWindow(hwnd);
        return;
    }
    // Moved off screen first, then shown without activation, so a hidden window does not take the
    // focus.
    SetWindowPos(hwnd, nullptr, -10000, -10000, 0, 0, SWP_NOACTIVATE | SWP_NOZORDER | SWP_NOSIZE);
    ShowWindow(hwnd, SW_SHOWNOACTIVATE);
}

// The window manager may shrink a window to the screen; put the client size back.
void enforce_client_size(HWND hwnd, int width, int height) {
    RECT client{};
    RECT outer{};
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &outer);
    const int client_w = client.right - client.left;
    const int client_h = client.bottom - client.top;
    if (client_w == width && client_h == height)
        return;
    // The frame is whatever the outer rectangle adds to the client area, so the new outer size
    // leaves the client at exactly width by height.
    const int frame_w = (outer.right - outer.left) - client_w;
    const int frame_h = (outer.bottom - outer.top) - client_h;
    SetWindowPos(hwnd, nullptr, 0, 0, width + frame_w, height + frame_h,
                 SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOZORDER);
}

// The work area of the window's monitor, the screen less the taskbar.
std::optional<RECT> work_area(HWND hwnd) {
    MONITORINFO monitor{};
    monitor.cbSize = sizeof(monitor);
    if (!GetMonitorInfoW(MonitorFromWindow(hwnd, MONITOR_DEFAULTTONEAREST), &monitor))
        return std::nullopt;
    return monitor.rcWork;
}

struct ClientSize {
    int width;
    int height;
};

// The client size the window opens at: a size at 96 DPI is scaled to the
// window's DPI, then shrunk, keeping its proportions, until the window with
// its frame fits the work area of its monitor.
ClientSize opening_size(HWND hwnd, const WindowOptions& options, float dpi_scale) {
    if (!options.dpi_scaled)
        return {options.width, options.height};
    const double width = options.width * static_cast<double>(dpi_scale);
    const double height = options.height * static_cast<double>(dpi_scale);
    RECT client{};
    RECT outer{};
    GetClientRect(hwnd, &client);
    GetWindowRect(hwnd, &outer);
    double fit = 1;
    if (const auto work = work_area(hwnd)) {
        const int frame_w = (outer.right - outer.left) - (client.right - client.left);
        const int frame_h = (outer.bottom - outer.top) - (client.bottom - client.top);
        // fit starts at 1, so the window is only ever shrunk. At scale 2, 800 by 600 wants 1600 by
        // 1200; with a work area of 1920 by 1040 and a frame of 16 by 39, fit is min(1, 1904/1600,
        // 1001/1200) = 0.834, giving 1335 by 1001.
        fit = std::min({fit, (work->right - work->left - frame_w) / width,
                        (work->bottom - work->top - frame_h) / height});
    }
    const auto side = [fit](double length) {
        // Rounded half up, then clamped, so a tiny work area cannot yield a side under 64.
        return std::clamp(static_cast<int>(std::floor(length * fit + 0.5)), min_side, max_side);
    };
    return {side(width), side(height)};
}

// A window made larger than it was created may reach past the work area:
// moved back into it, the top left corner first.
void keep_in_work_area(HWND hwnd) {
    RECT outer{};
    GetWindowRect(hwnd, &outer);
    const auto found = work_area(hwnd);
    if (!found)
        return;
    const RECT& work = *found;
    // Each coordinate is pulled back so the far edge fits, then pushed to the work area's start.
    // Left 1500 and width 600 in a work area of 0..1920 gives 1320; a window wider than the work
    // area starts at work.left.
    const LONG x =
        std::max(std::min(outer.left, work.right - (outer.right - outer.left)), work.left);
    const LONG y =
        std::max(std::min(outer.top, work.bottom - (outer.bottom - outer.top)), work.top);
    if (x != outer.left || y != outer.top)
        SetWindowPos(hwnd, nullptr, x, y, 0, 0, SWP_NOSIZE | SWP_NOACTIVATE | SWP_NOZORDER);
}

} // namespace

Window::Window(const WindowOptions& options)
    : impl_(std::make_unique<Impl>(std::this_thread::get_id())) {
    if (options.width < min_side || options.width > max_side || options.height < min_side ||
        options.height > max_side)
        throw std::invalid_argument("Window size");
    // Awareness is set before the window exists, so GetDpiForWindow reports the monitor's real DPI
    // rather than a virtualised 96.
    become_dpi_aware();
    register_class();

    RECT outer{0, 0, options.width, options.height};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    // The context current before this window's is saved, so the destructor can make it current
    // again.
    impl_->previous_dc = wglGetCurrentDC();
    impl_->previous_context = wglGetCurrentContext();

    const std::wstring title = wide(options.title);
    if (!CreateWindowExW(0, class_name, title.c_str(), WS_OVERLAPPEDWINDOW, CW_USEDEFAULT,
                         CW_USEDEFAULT, outer.right - outer.left, outer.bottom - outer.top, nullptr,
                         nullptr, GetModuleHandleW(nullptr), impl_.get()))
        win_error("CreateWindow");
    if (const auto dpi = user32_function<GetDpiForWindowFunction>("GetDpiForWindow"))
        impl_->dpi_scale = static_cast<float>(dpi(impl_->hwnd)) / 96.0f;

    impl_->dc = GetDC(impl_->hwnd);
    if (!impl_->dc)
        win_error("GetDC");
    choose_pixel_format(impl_->dc);
    create_context(*impl_);

    // Detaching the input method context keeps composition off until text_input(true) restores the
    // default one.
    ImmAssociateContextEx(impl_->hwnd, nullptr, 0);
    const ClientSize size = opening_size(impl_->hwnd, options, impl_->dpi_scale);
    if (options.dpi_scaled && options.visible) {
        // Sized before it shows, so its first frame is drawn at its size.
        enforce_client_size(impl_->hwnd, size.width, size.height);
        keep_in_work_area(impl_->hwnd);
    }
    show(impl_->hwnd, options.visible);
    // Repeated after showing, since showing may change the size again; for a hidden or unscaled
    // window, this is the only sizing.
    enforce_client_size(impl_->hwnd, size.width, size.height);
    impl_->resized(); // sizes recorded before the scale was known were not in its units
}

Window::~Window() = default;

Window::Impl::~Impl() {
    // A destructor cannot throw, so use from another thread ends the process instead of raising
    // check's logic_error.
    if (std::this_thread::get_id() != thread)
        std::terminate();
    if (context) {
        if (wglGetCurrentContext() == context)
            wglMakeCurrent(nullptr, nullptr);
        wglDeleteContext(context);
    }
    if (previous_context)
        wglMakeCurrent(previous_dc, previous_context);
    if (hwnd) {
        // Messages sent while the window goes away must not reach this dying record.
        SetWindowLongPtrW(hwnd, GWLP_USERDATA, 0);
        if (dc)
            ReleaseDC(hwnd, dc);
        DestroyWindow(hwnd);
    }
}

void Window::Impl::check() const {
    if (std::this_thread::get_id() != thread)
        throw std::logic_error("Window used from another thread");
}

void Window::Impl::start_frame() {
    // Keep the string buffers so a steady frame does not allocate.
    std::string text = std::move(input.text);
    std::string paste = std::move(input.paste);
    text.clear();
    paste.clear();
    // Only the pointer position, the client size and the button's held state carry over; every
    // edge, key, wheel and text field starts empty.
    const Vec2 pointer = input.pointer;
    const Vec2 client_size = input.client_size;
    const bool down = input.down;
    input = Input{};
    input.pointer = pointer;
    input.client_size = client_size;
    input.down = down;
    input.text = std::move(text);
    input.paste = std::move(paste);
    // GetKeyState sets the high bit, making the value negative, while the key is down, as of the
    // messages this thread has read so far.
    input.ctrl = GetKeyState(VK_CONTROL) < 0;
    input.shift = GetKeyState(VK_SHIFT) < 0;
    // pointer_moved limits which clicks takes lets join the frame, and pointer_message decides
    // whether poll refreshes client_size.
    pointer_moved = false;
    pointer_message = false;
}

bool Window::poll() {
    impl_->check();
    impl_->start_frame();
    // Input faster than frames is spread over consecutive frames: a message
    // the frame cannot take stays queued for the next poll.
    MSG message;
    // Peeking without removal lets takes judge the next message first; a refused one stays at the
    // head of the queue for the next poll.
    while (PeekMessageW(&message, nullptr, 0, 0, PM_NOREMOVE) && impl_->takes(message)) {
        // Removed by filtering on its own message number; if it is no longer there, the loop ends.
        if (!PeekMessageW(&message, nullptr, message.message, message.message, PM_REMOVE))
            break;
        if (message.message == WM_QUIT) {
            // WM_QUIT only marks the window closed; the loop goes on with the remaining messages.
            impl_->open = false;
            continue;
        }
        TranslateMessage(&message);
        DispatchMessageW(&message);
    }
    // A pointer that did not move is where it was in the window as it is now.
    if (!impl_->pointer_message)
        impl_->input.client_size = impl_->client_size_now();
    return impl_->open;
}

void Window::swap() {
    impl_->check();
    if (!SwapBuffers(impl_->dc))
        win_error("SwapBuffers");
}

void Window::close() {
    impl_->check();
    impl_->open = false;
}

int Window::width() const {
    impl_->check();
    RECT client{};
    GetClientRect(impl_->hwnd, &client);
    return client.right - client.left;
}

int Window::height() const {
    impl_->check();
    RECT client{};
    GetClientRect(impl_->hwnd, &client);
    return client.bottom - client.top;
}

float Window::dpi_scale() const {
    impl_->check();
    return impl_->dpi_scale;
}

const Input& Window::input() const {
    impl_->check();
    return impl_->input;
}

void Window::title(const std::string& text) {
    impl_->check();
    SetWindowTextW(impl_->hwnd, wide(text).c_str());
}

void Window::text_input(bool enabled) {
    impl_->check();
    if (enabled == impl_->text_enabled)
        return;
    // IACE_DEFAULT restores the window's default input method context; 0 with a null context
    // detaches it, as the constructor does.
    ImmAssociateContextEx(impl_->hwnd, nullptr, enabled ? IACE_DEFAULT : 0);
    impl_->text_enabled = enabled;
}

void Window::clipboard_text(const std::string& text) {
    impl_->check();
    detail::set_clipboard(impl_->hwnd, text);
}

void* Window::native_handle() const {
    impl_->check();
    return impl_->hwnd;
}

} // namespace veyra::ui
