#pragma once

#include "core/key_codes.hpp"

#include <algorithm>
#include <optional>

// One rule for the keys that move through a vertical list: Up and Down by one,
// PageUp and PageDown by a page, Home and End to the ends. Every list, tree,
// table and popup list takes its current row from here, so none can miss a key.
namespace veyra::ui {

// The row the key moves to, clamped to [0, count); nullopt for a key that does
// not move through a list or for an empty list. With no current row (negative)
// End goes to the last row and every other key to the first. `page` is the
// number of rows drawn whole (at least one row is moved).
inline std::optional<int> list_key_row(int key, int current, int count, int page) {
    if (count <= 0)
        return std::nullopt;
    const int last = count - 1;
    const int step = std::max(page, 1);
    if (key != key_up && key != key_down && key != key_page_up && key != key_page_down &&
        key != key_home && key != key_end)
        return std::nullopt;
    if (current < 0)
        return key == key_end ? last : 0;
    switch (key) {
    case key_up:
        return std::max(current - 1, 0);
    case key_down:
        return std::min(current + 1, last);
    case key_page_up:
        return std::max(current - step, 0);
    case key_page_down:
        return std::min(current + step, last);
    case key_home:
        return 0;
    default:
        return last;
    }
}

// The value the key moves a range control to: Right and Up by `step`, Left and
// Down back by it, PageUp and PageDown by a tenth of the range, Home and End to
// the ends. A step is not clamped; callers clamp and snap. A page stops at the
// end it heads for, and its tenth is taken of each end apart, so that neither
// overflows on a range as wide as the doubles.
inline std::optional<double> value_key_target(int key, double value, double min, double max,
                                              double step) {
    const double page = max / 10.0 - min / 10.0;
    switch (key) {
    case key_left:
    case key_down:
        return value - step;
    case key_right:
    case key_up:
        return value + step;
    case key_page_down:
        return value - std::min(page, value - min);
    case key_page_up:
        return value + std::min(page, max - value);
    case key_home:
        return min;
    case key_end:
        return max;
    default:
        return std::nullopt;
    }
}

} // namespace veyra::ui
