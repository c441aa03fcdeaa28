#pragma once

#include <string>

namespace veyra::ui::detail {

// The full path of a relative or absolute one, resolved as Windows resolves
// a path to open; empty, with the error in GetLastError (0 when none is
// set), when it cannot be.
std::wstring full_path(const std::wstring& path);

// The "\\?\" form of a full path: it lifts the MAX_PATH limit and is used as
// written, so a name that ends in a space or a dot keeps it.
std::wstring extended_length(const std::wstring& full);

} // namespace veyra::ui::detail
