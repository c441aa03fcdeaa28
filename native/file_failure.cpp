#include "native/file_failure.hpp"

#include "native/extended_path.hpp"
#include "native/wide.hpp"

#include <windows.h>

#include <stdexcept>

namespace veyra::ui::detail {

namespace {

// Below this a volume counts as full: an encoder writes in buffers of a few
// kilobytes, and a write that failed with more room left had another cause.
constexpr ULONGLONG full_volume_room = 64 * 1024;

bool is_disk_full(unsigned long error) {
    return error == ERROR_DISK_FULL || error == ERROR_HANDLE_DISK_FULL;
}

// Errors that a file where a folder should be gives on the way to a path.
bool may_be_blocked_by_a_file(unsigned long error) {
    return error == ERROR_PATH_NOT_FOUND || error == ERROR_FILE_NOT_FOUND ||
           error == ERROR_DIRECTORY || error == ERROR_ALREADY_EXISTS ||
           error == ERROR_FILE_EXISTS || error == ERROR_INVALID_NAME;
}

DWORD attributes_of(const std::wstring& full) {
    return GetFileAttributesW(extended_length(full).c_str());
}

// The path cut at its last separator; empty at the root.
std::wstring parent_of(const std::wstring& full) {
    const std::size_t cut = full.find_last_of(L"\\/");
    constexpr std::size_t root_length = 3; // "C:\"
    if (cut == std::wstring::npos || cut < root_length - 1)
        return {};
    return full.substr(0, cut);
}

// The deepest existing part of the path when it is a file; empty when it is
// a folder or nothing of the path exists.
std::wstring file_in_the_way(const std::wstring& path) {
    for (std::wstring part = full_path(path); !part.empty(); part = parent_of(part)) {
        const DWORD attributes = attributes_of(part);
        if (attributes != INVALID_FILE_ATTRIBUTES)
            return (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0 ? std::wstring() : part;
    }
    return {};
}

std::string to_utf8(const std::wstring& text) {
    return detail::utf8(text.data(), text.size());
}

// The system's text for a code, without its closing full stop and line feed.
std::string system_text(unsigned long code) {
    wchar_t* text = nullptr;
    const DWORD length = FormatMessageW(
        FORMAT_MESSAGE_ALLOCATE_BUFFER | FORMAT_MESSAGE_FROM_SYSTEM | FORMAT_MESSAGE_IGNORE_INSERTS,
        nullptr, code, 0, reinterpret_cast<wchar_t*>(&text), 0, nullptr);
    std::wstring message = length != 0 ? std::wstring(text, length) : std::wstring();
    LocalFree(text);
    while (!message.empty() && (message.back() == L'.' || message.back() <= L' '))
        message.pop_back();
    return message.empty() ? "failed" : to_utf8(message);
}

std::string denied_cause(const std::wstring& path) {
    const DWORD attributes = attributes_of(full_path(path));
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_DIRECTORY) != 0)
        return "a folder has that name";
    if (attributes != INVALID_FILE_ATTRIBUTES && (attributes & FILE_ATTRIBUTE_READONLY) != 0)
        return "the file is read-only";
    return "access denied";
}

bool volume_full(const std::wstring& path) {
    const std::wstring folder = parent_of(full_path(path));
    ULARGE_INTEGER available{};
    return !folder.empty() &&
           GetDiskFreeSpaceExW((folder + L"\\").c_str(), &available, nullptr, nullptr) &&
           available.QuadPart < full_volume_room;
}

} // namespace

std::string failure_cause(const std::wstring& path, unsigned long error) {
    if (is_disk_full(error))
        return "disk full";
    if (may_be_blocked_by_a_file(error)) {
        if (const std::wstring file = file_in_the_way(path); !file.empty())
            return "a part of the path is a file: " + to_utf8(file);
        if (error == ERROR_PATH_NOT_FOUND)
            return "a folder of the path is missing";
    }
    if (error == ERROR_ACCESS_DENIED)
        return denied_cause(path);
    return system_text(error);
}

std::string failure_cause(const std::wstring& path, long code, bool wrote) {
    if (HRESULT_FACILITY(code) == FACILITY_WIN32)
        return failure_cause(path, static_cast<unsigned long>(HRESULT_CODE(code)));
    if (code == STG_E_MEDIUMFULL || (wrote && volume_full(path)))
        return "disk full";
    return system_text(static_cast<unsigned long>(code));
}

void file_win_error(const char* step, const std::string& path, const std::string& cause,
                    unsigned long error) {
    throw std::runtime_error(std::string(step) + ": " + path + ": " + cause +
                             " (Win32=" + std::to_string(error) + ")");
}

void file_hresult_error(const char* step, const std::string& path, const std::string& cause,
                        long code) {
    throw std::runtime_error(std::string(step) + ": " + path + ": " + cause +
                             " (HRESULT=" + std::to_string(code) + ")");
}

} // namespace veyra::ui::detail
