#pragma once

#include <string>
#include <vector>

namespace veyra::ui::detail {

// The roots of the logical drives in letter order ("C:\" ...); the single
// root "/" where the system has no drive letters.
std::vector<std::string> logical_drives();

} // namespace veyra::ui::detail
