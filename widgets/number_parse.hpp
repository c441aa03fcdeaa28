#pragma once

#include <optional>
#include <string_view>

namespace veyra::ui::detail {

// The whole text as a finite number; nothing for a text that is still
// incomplete ("", "-", "."), holds anything else, or reads as an infinity.
// Locale-independent; a leading plus sign is allowed.
std::optional<double> parse_number(std::string_view text);

} // namespace veyra::ui::detail
