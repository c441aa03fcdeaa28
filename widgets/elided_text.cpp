#include "widgets/elided_text.hpp"

#include "core/canvas.hpp"
#include "core/utf8.hpp"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace veyra::ui::detail {

namespace {

const std::string ellipsis = "…";

// The byte offset of every code point start, and the size at the end.
std::vector<std::uint64_t> code_point_starts(const std::string& line) {
    std::vector<std::uint64_t> starts;
    for (std::uint64_t pos = 0; pos < line.size(); pos = next(line, pos))
        starts.push_back(pos);
    starts.push_back(line.size());
    return starts;
}

// Code points from the last dot to the end, the dot included; 0 without one
// (a name that starts with its only dot has no extension).
std::size_t extension_length(const std::vector<std::uint64_t>& starts, const std::string& line) {
    const std::size_t count = starts.size() - 1;
    for (std::size_t i = count; i-- > 1;) {
        if (line[starts[i]] == '.')
            return count - i;
    }
    return 0;
}

// The line with `kept` of its code points and the ellipsis in place of the others.
std::string shortened(const std::string& line, const std::vector<std::uint64_t>& starts,
                      std::size_t kept, std::size_t extension, Elide cut) {
    const std::size_t count = starts.size() - 1;
    const std::size_t tail =
        cut == Elide::middle ? std::max(kept / 2, std::min(extension, kept)) : 0;
    const std::size_t head = kept - tail;
    return line.substr(0, starts[head]) + ellipsis + line.substr(starts[count - tail]);
}

} // namespace

std::string elided(const Canvas& canvas, const std::string& line, float width, float size,
                   int weight, Elide cut) {
    if (canvas.text_width(line, size, weight) <= width)
        return line;
    const std::vector<std::uint64_t> starts = code_point_starts(line);
    const std::size_t extension = extension_length(starts, line);
    // The most code points that fit: widths grow with the code points kept.
    std::size_t low = 0;
    std::size_t high = starts.size() > 1 ? starts.size() - 2 : 0; // the whole line did not fit
    while (low < high) {
        const std::size_t kept = (low + high + 1) / 2;
        const std::string candidate = shortened(line, starts, kept, extension, cut);
        if (canvas.text_width(candidate, size, weight) <= width)
            low = kept;
        else
            high = kept - 1;
    }
    return shortened(line, starts, low, extension, cut);
}

} // namespace veyra::ui::detail
