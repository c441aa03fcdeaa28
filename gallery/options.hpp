#pragma once

#include <filesystem>
#include <string>
#include <vector>

namespace gallery {

enum class Mode { interactive, smoke, render_all };

struct Options {
    Mode mode = Mode::interactive;
    std::filesystem::path output; // used by the render-all mode only
};

// The first entry is the program itself. A missing or empty second argument
// means the default output folder, never the root of the drive.
Options parse_options(const std::vector<std::string>& arguments);

} // namespace gallery
