#pragma once

#include "widgets/label.hpp"

#include <functional>
#include <string>
#include <vector>

namespace veyra::ui {

class Canvas;
class TextRenderer;

namespace detail {

// Lines of `text` no wider than `width` by `measure`: broken at line feeds,
// at the last space that fits, or between code points of a word wider than
// the line. Every line holds at least one code point.
std::vector<std::string> wrap_lines(const std::string& text, float width,
                                    const std::function<float(const std::string&)>& measure);

} // namespace detail

// Text wrapped to its width, its lines centred as a block in the bounds.
class WrappedLabel : public Label {
public:
    float line_height = 20;

    explicit WrappedLabel(std::string text = {});

    // Wraps the text to `width` with the canvas's measure and answers the
    // height its lines take.
    float wrap(const Canvas& canvas, float width);
    const std::vector<std::string>& lines() const { return wrapped; }

    void paint(PaintContext& context) override;

private:
    // What the lines were wrapped from, so that each frame does not wrap again.
    std::vector<std::string> wrapped;
    std::string wrapped_text;
    float wrapped_width = -1;
    int wrapped_weight = 0;
    float wrapped_size = 0;
    const TextRenderer* wrapped_by = nullptr; // compared only
};

} // namespace veyra::ui
