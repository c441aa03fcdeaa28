#include "native/sibling_file.hpp"

#include "native/extended_path.hpp"
#include "native/file_failure.hpp"
#include "native/wide.hpp"

#include <windows.h>

namespace veyra::ui::detail {

namespace {

// Reported as the open of the file would report it.
[[noreturn]] void open_failed(DWORD error, const std::wstring& path, const std::string& shown,
                              const char* step) {
    file_hresult_error(step, shown, failure_cause(path, error),
                       static_cast<long>(HRESULT_FROM_WIN32(error)));
}

std::wstring resolved(const std::wstring& path, const std::string& shown, const char* step) {
    const std::wstring full = full_path(path);
    if (full.empty()) {
        // An empty path sets no error; opening it would find no path.
        const DWORD error = GetLastError();
        open_failed(error != 0 ? error : ERROR_PATH_NOT_FOUND, path, shown, step);
    }
    return full;
}

// A folder or a read-only file in the destination's place refuses the write
// as opening it would. Only its attributes are read: an open handle, however
// brief, would make another writer's replace of the same name fail.
void check_writable(const std::wstring& destination, const std::string& shown, const char* step) {
    const DWORD attributes = GetFileAttributesW(destination.c_str());
    if (attributes != INVALID_FILE_ATTRIBUTES &&
        (attributes & (FILE_ATTRIBUTE_DIRECTORY | FILE_ATTRIBUTE_READONLY)) != 0)
        open_failed(ERROR_ACCESS_DENIED, destination, shown, step);
}

// The process, the thread and the thread's own count keep two calls, two
// threads or two programs writing the same destination apart.
std::wstring sibling_name(const std::wstring& destination) {
    thread_local unsigned long named = 0;
    return destination + L".~" + std::to_wstring(GetCurrentProcessId()) + L"-" +
           std::to_wstring(GetCurrentThreadId()) + L"-" + std::to_wstring(named++) + L".tmp";
}

} // namespace

SiblingFile::SiblingFile(const std::wstring& destination, const std::string& shown,
                         const char* open_step)
    // The "\\?\" form lifts the MAX_PATH limit, so that the sibling's longer
    // name opens wherever the destination's would.
    : destination_(extended_length(resolved(destination, shown, open_step))),
      path_(sibling_name(destination_)), shown_(shown) {
    check_writable(destination_, shown_, open_step);
}

SiblingFile::~SiblingFile() {
    if (!replaced_)
        DeleteFileW(path_.c_str());
}

void SiblingFile::replace_destination(const char* step) {
    if (!MoveFileExW(path_.c_str(), destination_.c_str(), MOVEFILE_REPLACE_EXISTING)) {
        const DWORD error = GetLastError();
        file_win_error(step, shown_, failure_cause(destination_, error), error);
    }
    replaced_ = true;
}

} // namespace veyra::ui::detail
