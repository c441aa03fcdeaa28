#pragma once

#include "core/canvas.hpp"
#include "core/ui.hpp"
#include "state.hpp"

namespace studio {

// The native controls in a glass panel.
void controls_page(Ui& ui, Demo& demo);

// The music-player mock-up: a searchable track list and player controls;
// theme is the frame's canvas theme.
void music_page(Canvas& canvas, Ui& ui, const Theme& theme, Demo& demo);

} // namespace studio
