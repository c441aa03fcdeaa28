#pragma once

#include "core/canvas.hpp"
#include "core/input.hpp"
#include "core/theme.hpp"
#include "core/ui.hpp"
#include "native/png.hpp"
#include "native/renderer.hpp"
#include "native/window.hpp"
#include "state.hpp"

#include <string>

namespace studio {

inline constexpr const char* version = VEYRA_VERSION; // the CMake project's
inline constexpr const char* edition = "Prism";
inline constexpr float design_width = 1280;
inline constexpr float design_height = 800;

// The canvas theme of a frame: the dark or light skin of the demo.
Theme skin(bool light);

// One complete frame of the design, into the window's back buffer unless
// another target is given; it does not swap.
void draw(Renderer& renderer, Canvas& canvas, Ui& ui, Window& window, Demo& demo,
          const Input& input, const FrameTarget& target = {});

// The striped, gridded plate with two glass panes.
void optics(Canvas& canvas, Rect r, const Theme& glass);

// The refraction comparison scene, drawn into the target and read back.
Pixels refraction(Renderer& renderer, Canvas& canvas, Window& window, const FrameTarget& target,
                  bool strong);

// Writes the three page PNGs, the refraction shot and the report; prints the PASS line.
void render_all(Renderer& renderer, Canvas& canvas, Ui& ui, Window& window, Demo& demo,
                const std::string& directory);

} // namespace studio
