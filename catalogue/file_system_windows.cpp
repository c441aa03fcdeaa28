#include "catalogue/file_system.hpp"

#include "catalogue/system_text.hpp"

#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <string>
#include <string_view>

namespace veyra::ui::detail {

namespace {

namespace fs = std::filesystem;

// The long-path form of `path`: made absolute and normal the way the system
// reads the ordinary form, then marked "\\?\" ("\\?\UNC\" for a share) so that
// no length limit applies. The runtime's own calls stop near 260 units; past
// that the C runtime's directory listing even reads the working folder.
std::wstring long_path(const fs::path& path) {
    const std::wstring& native = path.native();
    if (native.starts_with(L"\\\\?\\") || native.starts_with(L"\\\\.\\"))
        return native;
    const DWORD size = GetFullPathNameW(native.c_str(), 0, nullptr, nullptr);
    if (size == 0)
        return native;
    std::wstring full(size, L'\0');
    const DWORD length = GetFullPathNameW(native.c_str(), size, full.data(), nullptr);
    if (length == 0 || length >= size)
        return native;
    full.resize(length);
    if (full.starts_with(L"\\\\"))
        return L"\\\\?\\UNC\\" + full.substr(2);
    return L"\\\\?\\" + full;
}

fs::file_type type_of(DWORD attributes) {
    return attributes & FILE_ATTRIBUTE_DIRECTORY ? fs::file_type::directory
                                                 : fs::file_type::regular;
}

// A link or junction is opened, which follows it to what it names.
fs::file_type linked_type(const std::wstring& name) {
    const HANDLE file = CreateFileW(name.c_str(), FILE_READ_ATTRIBUTES,
                                    FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr,
                                    OPEN_EXISTING, FILE_FLAG_BACKUP_SEMANTICS, nullptr);
    if (file == INVALID_HANDLE_VALUE)
        return fs::file_type::none;
    BY_HANDLE_FILE_INFORMATION information{};
    const bool read = GetFileInformationByHandle(file, &information);
    CloseHandle(file);
    return read ? type_of(information.dwFileAttributes) : fs::file_type::none;
}

fs::file_type type_from_attributes(DWORD attributes, const fs::path& path) {
    if (attributes & FILE_ATTRIBUTE_REPARSE_POINT)
        return linked_type(long_path(path));
    return type_of(attributes);
}

} // namespace

void name_text(const fs::path::string_type& name, std::string& text) {
    text = path_text(name);
}

fs::file_type followed_type(const fs::path& path) {
    const DWORD attributes = GetFileAttributesW(long_path(path).c_str());
    if (attributes == INVALID_FILE_ATTRIBUTES)
        return fs::file_type::none;
    return type_from_attributes(attributes, path);
}

struct DirectoryReader::State {
    fs::path directory;
    HANDLE search = INVALID_HANDLE_VALUE;
    WIN32_FIND_DATAW found{};
    bool unread = false; // `found` holds an entry that next has not handed out

    ~State() {
        if (search != INVALID_HANDLE_VALUE)
            FindClose(search);
    }
};

DirectoryReader::DirectoryReader(const fs::path& directory, std::error_code& error)
    : state(std::make_unique<State>()) {
    error.clear();
    state->directory = directory;
    std::wstring pattern = long_path(directory);
    if (!pattern.ends_with(L'\\'))
        pattern += L'\\';
    pattern += L'*';
    state->search = FindFirstFileExW(pattern.c_str(), FindExInfoBasic, &state->found,
                                     FindExSearchNameMatch, nullptr, FIND_FIRST_EX_LARGE_FETCH);
    if (state->search != INVALID_HANDLE_VALUE) {
        state->unread = true;
        return;
    }
    const DWORD code = GetLastError();
    // Nothing matched: an empty drive root, which has no "." entry.
    if (code != ERROR_FILE_NOT_FOUND || followed_type(directory) != fs::file_type::directory)
        error.assign(static_cast<int>(code), std::system_category());
}

DirectoryReader::~DirectoryReader() = default;

bool DirectoryReader::next(Item& item, std::error_code& error) {
    error.clear();
    while (state->search != INVALID_HANDLE_VALUE) {
        if (!state->unread && !FindNextFileW(state->search, &state->found)) {
            const DWORD code = GetLastError();
            if (code != ERROR_NO_MORE_FILES)
                error.assign(static_cast<int>(code), std::system_category());
            return false;
        }
        state->unread = false;
        const std::wstring_view name = state->found.cFileName;
        if (name == L"." || name == L"..")
            continue;
        item.name.assign(name);
        // The entry's path is made only for a link, which must be opened.
        const DWORD attributes = state->found.dwFileAttributes;
        item.type = attributes & FILE_ATTRIBUTE_REPARSE_POINT
                        ? type_from_attributes(attributes, state->directory / name)
                        : type_of(attributes);
        return true;
    }
    return false;
}

} // namespace veyra::ui::detail
