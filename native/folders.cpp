#include "native/folders.hpp"

#include "native/extended_path.hpp"
#include "native/file_failure.hpp"
#include "native/wide.hpp"

#include <windows.h>

namespace veyra::ui {

namespace {

[[noreturn]] void creation_failed(const std::string& path, const std::wstring& wide_path,
                                  DWORD error) {
    detail::file_win_error("Create folder", path, detail::failure_cause(wide_path, error), error);
}

bool is_folder(const std::wstring& path) {
    const DWORD attributes = GetFileAttributesW((path + L"\\").c_str());
    return attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0;
}

// `folder` is an extended-length path without a trailing separator; 0, or
// the error that stopped it.
DWORD create_with_parents(const std::wstring& folder) {
    if (is_folder(folder) || CreateDirectoryW(folder.c_str(), nullptr))
        return 0;
    const DWORD error = GetLastError();
    if (error == ERROR_ALREADY_EXISTS && is_folder(folder))
        return 0; // made meanwhile by another program
    const std::size_t cut = folder.find_last_of(L'\\');
    constexpr std::size_t prefix = 4; // "\\?\"
    if (error != ERROR_PATH_NOT_FOUND || cut == std::wstring::npos || cut <= prefix)
        return error;
    if (const DWORD parent = create_with_parents(folder.substr(0, cut)))
        return parent;
    return CreateDirectoryW(folder.c_str(), nullptr) || is_folder(folder) ? 0 : GetLastError();
}

} // namespace

void create_folders(const std::string& path) {
    // Resolved with a separator after it, as the folder is resolved in the
    // path of a file inside it.
    const std::wstring wide_path = detail::wide(path);
    std::wstring full = detail::full_path(wide_path + L"\\");
    if (full.empty()) {
        const DWORD error = GetLastError();
        creation_failed(path, wide_path, error != 0 ? error : ERROR_PATH_NOT_FOUND);
    }
    while (full.size() > 1 && full.back() == L'\\')
        full.pop_back();
    if (const DWORD error = create_with_parents(detail::extended_length(full)))
        creation_failed(path, full, error);
}

} // namespace veyra::ui
