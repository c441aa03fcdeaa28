#pragma once

#include <filesystem>
#include <string>

namespace veyra::ui::detail {

// The toolkit's paths are UTF-8 strings; these convert without the narrow
// code page getting in the way on Windows.
std::filesystem::path utf8_path(const std::string& text);
std::string path_utf8(const std::filesystem::path& path);

} // namespace veyra::ui::detail
