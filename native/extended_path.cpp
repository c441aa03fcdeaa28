/*
 * Resolves a path to a full one, growing the buffer as GetFullPathNameW asks, then gives it the
 * extended-length prefix.
 */
#include "native/extended_path.hpp"

#include <windows.h>

namespace veyra::ui::detail {

std::wstring full_path(const std::wstring& path) {
    std::wstring full(MAX_PATH, L'\0');
    for (;;) {
        SetLastError(0);
        const DWORD length =
            GetFullPathNameW(path.c_str(), static_cast<DWORD>(full.size()), full.data(), nullptr);
        if (length == 0)
            return {};
        // A buffer that is too small returns the size needed including the terminator, so the
        // resized retry then fits.
        const bool fits = length < full.size();
        full.resize(length);
        if (fits)
            return full;
    }
}

std::wstring extended_length(const std::wstring& full) {
    if (full.starts_with(L"\\\\?\\") || full.starts_with(L"\\\\.\\"))
        return full;
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

} // namespace veyra::ui::detail
