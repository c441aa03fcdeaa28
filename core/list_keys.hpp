#pragma once

#include "core/key_codes.hpp"

#include <algorithm>
#include <cmath>
#include <optional>

// One rule for the keys that move through a list: the arrows step, PageUp and
// PageDown move by a page, Home and End go to the ends. Every list, grid,
// strip, tree, table and popup list takes its current item from here, so none
// can miss a key.
namespace veyra::ui {

// The cell the key moves to in a grid of `columns` laid out row by row, kept
// in [0, count); nullopt for a key that does not move through a grid or for
// an empty one. Left and Right step one cell, Up and Down one row, PageUp and
// PageDown `page_rows` rows (at least one). With no current cell (negative)
// End goes to the last cell and every other key to the first; a current cell
// past the end moves from the last.
inline std::optional<int> grid_key_cell(int key, int current, int count, int columns,
                                        int page_rows) {
    if (count <= 0)
        return std::nullopt;
    const long long last = count - 1;
    const long long row = std::max(columns, 1);
    const long long page = std::max(page_rows, 1) * row;
    long long step = 0;
    switch (key) {
    case key_left:
        step = -1;
        break;
    case key_right:
        step = 1;
        break;
    case key_up:
        step = -row;
        break;
    case key_down:
        step = row;
        break;
    case key_page_up:
        step = -page;
        break;
    case key_page_down:
        step = page;
        break;
    case key_home:
        return 0;
    case key_end:
        return static_cast<int>(last);
    default:
        return std::nullopt;
    }
    if (current < 0)
        return 0;
    return static_cast<int>(std::clamp(std::min<long long>(current, last) + step, 0LL, last));
}

// The row the key moves to in a column of rows: as a one-column grid, where
// Left and Right do not move.
inline std::optional<int> list_key_row(int key, int current, int count, int page) {
    if (key == key_left || key == key_right)
        return std::nullopt;
    return grid_key_cell(key, current, count, 1, page);
}

// The item the key moves to in a strip of items side by side: Left and Right
// step, Up and Down do not move.
inline std::optional<int> strip_key_item(int key, int current, int count, int page) {
    if (key == key_up || key == key_down)
        return std::nullopt;
    return grid_key_cell(key, current, count, 1, page);
}

// A tenth of the range from `min` to `max` in whole steps, at least one, so
// that a value on its steps stays on them. The tenth is taken of each end
// apart, so that it does not overflow on a range as wide as the doubles; a
// tenth too many steps wide to count stays as it is.
inline double value_page(double min, double max, double step) {
    const double tenth = max / 10.0 - min / 10.0;
    if (!(step > 0))
        return tenth;
    const double steps = std::round(tenth / step);
    if (!(steps < 9007199254740992.0)) // 2^53
        return tenth;
    return std::max(steps, 1.0) * step;
}

// The value the key moves a range control to: Right and Up by `step`, Left and
// Down back by it, PageUp and PageDown by a page (value_page), Home and End to
// the ends. A step is not clamped; callers clamp and snap. A page stops at the
// end it heads for.
inline std::optional<double> value_key_target(int key, double value, double min, double max,
                                              double step) {
    const double page = value_page(min, max, step);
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
