#pragma once

// Private state of Window, shared by the units that build it, run its message
// procedure and talk to the clipboard.

#include "native/window.hpp"

#include <windows.h>

#include <string>
#include <thread>
#include <vector>

namespace veyra::ui {

struct Window::Impl {
    HWND hwnd = nullptr;
    HDC dc = nullptr; // the class owns its DC, so it is kept for the window's life
    HGLRC context = nullptr;
    HDC previous_dc = nullptr;
    HGLRC previous_context = nullptr;
    Input input;
    bool open = true;
    bool text_enabled = false;
    float dpi_scale = 1;
    wchar_t high_surrogate = 0; // a UTF-16 high half waiting for its low half
    bool pointer_moved = false; // a move of this frame changed the pointer
    bool pointer_message = false; // the frame took a message with a position
    // The client sizes the window has had, in logical units, each from the
    // tick it took effect; the last is the size now.
    struct SizeSince {
        DWORD since = 0;
        Vec2 size;
    };
    std::vector<SizeSince> client_sizes;
    std::thread::id thread;

    explicit Impl(std::thread::id creator) : thread(creator) {}
    ~Impl();
    Impl(const Impl&) = delete;
    Impl& operator=(const Impl&) = delete;

    void check() const;
    void start_frame();
    // Whether the frame can take the message without losing or reordering
    // what it already holds; otherwise the message waits for the next frame.
    bool takes(const MSG& message) const;
    // Whether taking the message would change the pointer or its client size.
    bool moves_pointer(const MSG& message) const;
    void character(wchar_t unit);
    // The client size, in logical units, that the window had at a message's
    // time: a change in the same tick came after the message.
    Vec2 client_size_at(DWORD time) const;
    Vec2 client_size_now() const;
    // Records the client size from now on.
    void resized();

    static LRESULT CALLBACK procedure(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam);

private:
    LRESULT handle(UINT message, WPARAM wparam, LPARAM lparam);
    void key_down(WPARAM key);
    void paste();
    void refresh_modifiers();
    Vec2 pointer_at(LPARAM lparam) const;
    // The pointer and the client size of the message being handled.
    void take_pointer(LPARAM lparam);
};

namespace detail {
inline bool same(Vec2 a, Vec2 b) {
    return a.x == b.x && a.y == b.y;
}
// The clipboard's Unicode text, or an empty string when there is none or the
// clipboard cannot be opened.
std::string clipboard(HWND hwnd);
// Puts text on the clipboard; a clipboard that cannot be opened is not an error.
void set_clipboard(HWND hwnd, const std::string& text);
} // namespace detail

} // namespace veyra::ui
