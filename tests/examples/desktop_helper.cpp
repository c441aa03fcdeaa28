// What a driven test cannot do through the X server:
//     desktop-helper clipboard TEXT [COUNT]   TEXT repeated COUNT times onto the clipboard
//     desktop-helper show TITLE minimize|restore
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
    std::fprintf(stderr, "usage: desktop-helper clipboard TEXT [COUNT] | show TITLE minimize|restore\n");
    return 1;
}
