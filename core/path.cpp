/*
 * Converts between UTF-8 strings and filesystem paths by copying bytes through std::u8string, so
 * no code page applies.
 */
#include "core/path.hpp"

namespace veyra::ui::detail {

std::filesystem::path utf8_path(const std::string& text) {
    return std::filesystem::path(std::u8string(text.begin(), text.end()));
}

std::string path_utf8(const std::filesystem::path& path) {
    const std::u8string text = path.u8string();
    return std::string(text.begin(), text.end());
}

} // namespace veyra::ui::detail
