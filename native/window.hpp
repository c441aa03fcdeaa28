#pragma once

#include "core/input.hpp"

#include <memory>
#include <string>

namespace veyra::ui {

struct WindowOptions {
    std::string title; // UTF-8 caption
    int width = 0;     // client size in device pixels, 64..16384
    int height = 0;
    bool visible = false; // false: shown without activation at (-10000, -10000)
    // true: width and height are at 96 DPI, and the window opens at them times
    // its DPI scale, made smaller to fit the monitor's work area when needed.
    bool dpi_scaled = false;
};

// One top-level Win32 window with its own OpenGL context, current on the
// creating thread, and the message procedure that fills Input. Every member
// must be called on the creating thread.
class Window {
public:
    explicit Window(const WindowOptions& options);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    // Starts a new input frame and pumps the pending messages; false once the
    // window was asked to close.
    bool poll();
    void swap();
    void close();

    int width() const;
    int height() const;
    float dpi_scale() const;
    // Valid until the next poll.
    const Input& input() const;

    void title(const std::string& text);
    // While on, typed text is collected and Ctrl+V or Shift+Insert pastes.
    void text_input(bool enabled);
    // Puts the text on the clipboard, its line feeds as CR LF.
    void clipboard_text(const std::string& text);
    void* native_handle() const;

    struct Impl;

private:
    std::unique_ptr<Impl> impl_;
};

} // namespace veyra::ui
