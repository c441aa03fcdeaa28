// What a driven test cannot do through the X server:
//     desktop-helper clipboard TEXT [COUNT]   TEXT repeated COUNT times onto the clipboard
//     desktop-helper show TITLE minimize|restore
//     desktop-helper resize TITLE WIDTH HEIGHT [X Y]   the client size; with X Y, a
//                                          click there posted just before
// Exit code 0 when done, 1 with a message otherwise.
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

namespace {

std::wstring wide(const char* text) {
    const int units = MultiByteToWideChar(CP_UTF8, 0, text, -1, nullptr, 0);
    std::wstring out(static_cast<std::size_t>(units > 0 ? units : 1), L'\0');
    MultiByteToWideChar(CP_UTF8, 0, text, -1, out.data(), units);
    out.resize(out.size() - 1);
    return out;
}

int fail(const char* step) {
    std::fprintf(stderr, "desktop-helper: %s failed (Win32=%lu)\n", step, GetLastError());
    return 1;
}

// The clipboard takes data only from an owner window; the data outlives it.
int set_clipboard(const std::wstring& text) {
    const HWND owner = CreateWindowExW(0, L"STATIC", L"", 0, 0, 0, 0, 0, HWND_MESSAGE, nullptr,
                                       nullptr, nullptr);
    if (!owner)
        return fail("CreateWindowExW");
    const std::size_t bytes = (text.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        return fail("GlobalAlloc");
    std::memcpy(GlobalLock(memory), text.c_str(), bytes);
    GlobalUnlock(memory);
    if (!OpenClipboard(owner))
        return fail("OpenClipboard");
    EmptyClipboard();
    const bool set = SetClipboardData(CF_UNICODETEXT, memory) != nullptr;
    CloseClipboard();
    DestroyWindow(owner);
    return set ? 0 : fail("SetClipboardData");
}

int show(const char* title, const char* how) {
    const HWND window = FindWindowW(nullptr, wide(title).c_str());
    if (!window)
        return fail("FindWindowW");
    const bool minimize = std::strcmp(how, "minimize") == 0;
    ShowWindow(window, minimize ? SW_MINIMIZE : SW_RESTORE);
    return IsIconic(window) == minimize ? 0 : fail("ShowWindow");
}

// A click posted to the window, then at once a new client size: both reach
// the window before its next frame.
int resize(const char* title, int width, int height, const char* click_x, const char* click_y) {
    const HWND window = FindWindowW(nullptr, wide(title).c_str());
    if (!window)
        return fail("FindWindowW");
    if (click_x) {
        const LPARAM at = MAKELPARAM(std::atoi(click_x), std::atoi(click_y));
        PostMessageW(window, WM_LBUTTONDOWN, MK_LBUTTON, at);
        PostMessageW(window, WM_LBUTTONUP, 0, at);
    }
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, static_cast<DWORD>(GetWindowLongW(window, GWL_STYLE)), FALSE, 0);
    if (!SetWindowPos(window, nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE))
        return fail("SetWindowPos");
    RECT client{};
    GetClientRect(window, &client);
    return client.right == width && client.bottom == height ? 0 : fail("client size");
}

} // namespace

int main(int argc, char** argv) {
    if (argc >= 3 && std::strcmp(argv[1], "clipboard") == 0) {
        const std::wstring piece = wide(argv[2]);
        const long count = argc >= 4 ? std::strtol(argv[3], nullptr, 10) : 1;
        std::wstring text;
        for (long i = 0; i < count; ++i)
            text += piece;
        return set_clipboard(text);
    }
    if (argc == 4 && std::strcmp(argv[1], "show") == 0 &&
        (std::strcmp(argv[3], "minimize") == 0 || std::strcmp(argv[3], "restore") == 0))
        return show(argv[2], argv[3]);
    if ((argc == 5 || argc == 7) && std::strcmp(argv[1], "resize") == 0)
        return resize(argv[2], std::atoi(argv[3]), std::atoi(argv[4]), argc == 7 ? argv[5] : nullptr,
                      argc == 7 ? argv[6] : nullptr);
    std::fprintf(stderr, "usage: desktop-helper clipboard TEXT [COUNT] | show TITLE minimize|restore"
                         " | resize TITLE WIDTH HEIGHT [X Y]\n");
    return 1;
}
