#pragma once

// Failures of writing a file or making a folder, told as a user needs them:
// which path, and what stood in the way.

#include <string>

namespace veyra::ui::detail {

// Why the path could not be made or written, from a Win32 error: "disk full",
// "a part of the path is a file: <that part>", "a folder of the path is
// missing", or the system's own text for the error.
std::string failure_cause(const std::wstring& path, unsigned long error);

// The same from an HRESULT. An encoder may report a failed write with no
// cause of its own; `wrote` says the call was writing, so that a volume left
// without room tells the cause.
std::string failure_cause(const std::wstring& path, long code, bool wrote);

// Throws std::runtime_error "<step>: <path>: <cause> (Win32=<error>)".
[[noreturn]] void file_win_error(const char* step, const std::string& path,
                                 const std::string& cause, unsigned long error);

// Throws std::runtime_error "<step>: <path>: <cause> (HRESULT=<code>)".
[[noreturn]] void file_hresult_error(const char* step, const std::string& path,
                                     const std::string& cause, long code);

} // namespace veyra::ui::detail
