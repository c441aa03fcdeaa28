// Unicode text on the clipboard through movable global memory.
#include "native/wide.hpp"
#include "native/window_impl.hpp"

#include <cstring>
#include <cwchar>

namespace veyra::ui::detail {

namespace {

// Clipboard text ends its lines with CR LF: a bare line feed gets its return.
std::wstring with_crlf(const std::wstring& units) {
    std::wstring lines;
    lines.reserve(units.size());
    for (std::size_t i = 0; i < units.size(); ++i) {
        if (units[i] == L'\n' && (i == 0 || units[i - 1] != L'\r'))
            lines += L'\r';
        lines += units[i];
    }
    return lines;
}

} // namespace

std::string clipboard(HWND hwnd) {
    if (!OpenClipboard(hwnd))
        return {};
    std::string text;
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        if (const auto* units = static_cast<const wchar_t*>(GlobalLock(data))) {
            // The block may be larger than the text; it ends at the first zero
            // or at the end of the block, whichever comes first.
            const std::size_t capacity = GlobalSize(data) / sizeof(wchar_t);
            text = utf8(units, wcsnlen(units, capacity));
            GlobalUnlock(data);
        }
    }
    CloseClipboard();
    return text;
}

void set_clipboard(HWND hwnd, const std::string& text) {
    const std::wstring units = with_crlf(wide(text));
    const std::size_t bytes = (units.size() + 1) * sizeof(wchar_t);
    const HGLOBAL memory = GlobalAlloc(GMEM_MOVEABLE, bytes);
    if (!memory)
        win_error("Clipboard allocation");
    void* target = GlobalLock(memory);
    if (!target) {
        const DWORD code = GetLastError();
        GlobalFree(memory);
        SetLastError(code);
        win_error("Clipboard lock");
    }
    std::memcpy(target, units.c_str(), bytes);
    GlobalUnlock(memory);

    if (!OpenClipboard(hwnd)) {
        GlobalFree(memory);
        return;
    }
    if (!EmptyClipboard() || !SetClipboardData(CF_UNICODETEXT, memory))
        GlobalFree(memory);
    CloseClipboard();
}

} // namespace veyra::ui::detail
