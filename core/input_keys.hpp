#pragma once

#include "core/input.hpp"
#include "core/list_keys.hpp"

#include <algorithm>

// This frame's list and value keys put through the one rule of list_keys.hpp.
// A frame may hold several keys: they apply one at a time, in a fixed order.
namespace veyra::ui {

inline constexpr KeyFlag movement_keys[] = {
    {key_left, &Input::arrow_left}, {key_right, &Input::arrow_right},
    {key_up, &Input::arrow_up},     {key_down, &Input::arrow_down},
    {key_page_up, &Input::page_up}, {key_page_down, &Input::page_down},
    {key_home, &Input::home},       {key_end, &Input::end}};

// The row this frame's keys move a list's current row to.
inline int keyed_row(const Input& input, int current, int count, int page) {
    int row = current;
    for (const KeyFlag& key : movement_keys)
        if (input.*key.flag)
            row = list_key_row(key.key, row, count, page).value_or(row);
    return row;
}

// The value this frame's keys move a range control to, kept in the range after
// each key. The step is a double, and each move is clamped before it becomes a
// float again, so a range as wide as the floats neither overflows nor sticks.
inline float keyed_value(const Input& input, float value, float min, float max, double step) {
    double moved = value;
    for (const KeyFlag& key : movement_keys)
        if (input.*key.flag)
            moved = std::clamp(value_key_target(key.key, moved, min, max, step).value_or(moved),
                               static_cast<double>(min), static_cast<double>(max));
    return static_cast<float>(moved);
}

} // namespace veyra::ui
