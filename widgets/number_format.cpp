#include "widgets/number_format.hpp"

#include <algorithm>
#include <charconv>
#include <system_error>

namespace veyra::ui::detail {

std::string number(double x, int decimals) {
    const int places = std::max(decimals, 0);
    // Locale-independent, so a program's global locale cannot turn the point
    // into a comma that the number fields would then refuse.
    std::string out(32 + static_cast<std::size_t>(places), '\0');
    for (;;) {
        const auto [end, error] =
            std::to_chars(out.data(), out.data() + out.size(), x, std::chars_format::fixed, places);
        if (error == std::errc{}) {
            out.resize(static_cast<std::size_t>(end - out.data()));
            break;
        }
        out.resize(out.size() * 2); // very large magnitudes have hundreds of digits
    }
    if (out.find('.') == std::string::npos)
        return out;
    out.erase(out.find_last_not_of('0') + 1);
    if (out.back() == '.')
        out.pop_back();
    return out;
}

} // namespace veyra::ui::detail
