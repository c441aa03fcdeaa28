#include "widgets/number_parse.hpp"

#include <charconv>
#include <cmath>
#include <system_error>

namespace veyra::ui::detail {

std::optional<double> parse_number(std::string_view text) {
    // from_chars reads the text whatever the program's locale, but knows no
    // plus sign.
    if (!text.empty() && text.front() == '+')
        text.remove_prefix(1);
    double result = 0;
    const char* end = text.data() + text.size();
    const auto [stop, error] = std::from_chars(text.data(), end, result);
    if (error != std::errc{} || stop != end || !std::isfinite(result))
        return std::nullopt;
    return result;
}

} // namespace veyra::ui::detail
