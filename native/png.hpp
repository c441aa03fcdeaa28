#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace veyra::ui {

// An image as RGBA8 bytes, top row first, rows of width x 4 bytes.
struct Pixels {
    int width = 0;
    int height = 0;
    std::vector<std::uint8_t> rgba;
};

// Writes pixels to a PNG file (UTF-8 path) through the Windows Imaging
// Component. Safe on any thread: it initialises COM there when needed. On
// failure an earlier file of that name is left as it was, and no partial file.
void save_png(const std::string& path, const Pixels& pixels);

} // namespace veyra::ui
