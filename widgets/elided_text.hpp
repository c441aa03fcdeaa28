#pragma once

#include <string>

namespace veyra::ui {

class Canvas;

// Where a line too wide for its place is cut for the "…" that stands in for
// what is left out.
enum class Elide {
    end,    // keeps the start
    middle, // keeps the start and the end, a file name's extension included
};

namespace detail {

// `line` when it fits in `width`, else as much of it as fits with "…", cut
// between code points. The result is "…" alone when nothing more fits.
std::string elided(const Canvas& canvas, const std::string& line, float width, float size,
                   int weight, Elide cut);

} // namespace detail

} // namespace veyra::ui
