// Stands in for the library's number formatting when linked ahead of it: it
// keeps the trailing zeros that the real one trims, so a number field shows
// "10.00" where widget-checks expects "10".
#include "widgets/number_format.hpp"

#include <algorithm>
#include <cstdio>

namespace veyra::ui::detail {

std::string number(double x, int decimals) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", std::max(decimals, 0), x);
    return text;
}

} // namespace veyra::ui::detail
