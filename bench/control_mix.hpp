// A page of controls of mixed kinds, all visible in a 1280 x 800 frame: a grid
// of buttons, checkboxes, sliders, text fields and closed combos, with lists of
// eight rows along the bottom. A larger mix repeats the page in bands below one
// another on a taller frame, so every control is still visible and costs what
// it costs on the small page. Shared by the immediate and retained benchmarks.
#pragma once

#include "core/geometry.hpp"

#include <cmath>

namespace veyra::ui::bench {

constexpr float page_width = 1280;
constexpr float page_height = 800;

struct ControlMix {
    int buttons;
    int checkboxes;
    int sliders;
    int text_fields;
    int combos;
    int lists;
    int bands = 1;

    // A list of eight rows counts as one control.
    int controls() const { return band_controls() * bands; }
    int band_controls() const { return cells() + lists; }
    int cells() const { return buttons + checkboxes + sliders + text_fields + combos; }
    float frame_height() const { return page_height * static_cast<float>(bands); }

    static constexpr int list_rows = 8;
    static constexpr float list_row_height = 16;
};

constexpr ControlMix two_hundred_controls{50, 50, 50, 40, 5, 5};
constexpr ControlMix sixty_controls{15, 15, 15, 12, 1, 2};
constexpr ControlMix two_thousand_controls{50, 50, 50, 40, 5, 5, 10};

constexpr int grid_columns = 6;
constexpr float cell_width = 200;
constexpr float cell_pitch_x = 210;
constexpr float cell_pitch_y = 20;

inline Rect grid_cell(int index, int band = 0) {
    return {10 + static_cast<float>(index % grid_columns) * cell_pitch_x,
            10 + static_cast<float>(index / grid_columns) * cell_pitch_y +
                static_cast<float>(band) * page_height,
            cell_width, cell_pitch_y - 2};
}

// Lists sit side by side under the grid.
inline Rect list_area(int index, int band = 0) {
    const float height = ControlMix::list_rows * ControlMix::list_row_height;
    return {10 + static_cast<float>(index) * cell_pitch_x,
            static_cast<float>(band + 1) * page_height - height - 2, cell_width, height};
}

// A slow sweep over the whole page, so hover moves from control to control.
inline Vec2 sweep(long frame) {
    const auto t = static_cast<float>(frame) * 0.01f;
    return {page_width * (0.5f + 0.48f * std::sin(t * 1.3f)),
            page_height * (0.5f + 0.48f * std::sin(t * 0.7f))};
}

} // namespace veyra::ui::bench
