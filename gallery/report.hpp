#pragma once

#include <cstdint>
#include <filesystem>
#include <functional>
#include <set>
#include <string>
#include <vector>

namespace gallery {

// What a render-all run produced, as the report and the exit code see it.
struct RenderFigures {
    int width = 0; // client size in device pixels
    int height = 0;
    int gallery_screenshots = 0;
    std::uint64_t changed_pixels = 0;
};

struct Verdict {
    std::vector<std::string> rendered;     // catalogue order
    std::vector<std::string> not_rendered; // catalogue order
    std::string report;                    // one line, no line break at its end
    int exit_code = 0;
};

inline constexpr std::uint64_t required_changed_pixels = 1000; // more than this passes

// Turns the painted classes and the figures into the report, the classes
// never painted and the exit code (0, or 2 when a class or the refraction is missing).
Verdict judge(const std::set<std::string, std::less<>>& painted, const RenderFigures& figures);

// Throws std::runtime_error when the file cannot be opened or written.
void write_report(const std::filesystem::path& path, const std::string& text);

} // namespace gallery
