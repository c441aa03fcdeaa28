#pragma once

#include "core/text_measure_stamp.hpp"
#include "widgets/label.hpp"

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

namespace veyra::ui {

class Canvas;

namespace detail {

// The width of a line as it grows by one code point at a time, so that
// wrapping measures each code point once instead of every prefix whole.
class GrowingLineMeasure {
public:
    // Begins an empty line.
    virtual void restart() = 0;
    // Appends a code point and answers the width of the whole line so far.
    virtual float extend(std::string_view code_point) = 0;

protected:
    ~GrowingLineMeasure() = default;
};

// A canvas's text width of a growing line, equal to measuring the line whole:
// without a renderer the estimate of its code point count, with one the sum of
// the code points' advances, added in order as the renderer adds them.
class CanvasGrowingLineMeasure : public GrowingLineMeasure {
public:
    CanvasGrowingLineMeasure(const Canvas& canvas, float size, int weight);
    void restart() override;
    float extend(std::string_view code_point) override;

private:
    const Canvas& canvas;
    float size;
    int weight;
    std::string unit; // the code point being measured, reused
    std::size_t code_points = 0;
    float width = 0;
};

// Lines of `text` no wider than `width`: broken at line feeds, at the last
// space that fits, or between code points of a word wider than the line.
// Every line holds at least one code point.
std::vector<std::string> wrap_lines(const std::string& text, float width,
                                    GrowingLineMeasure& measure);

// Lines wrapped from a text, kept until the text, the width, the type or how
// the canvas measures changes, so that a frame does not wrap them again.
class KeptWrap {
public:
    // Wraps `text` unless the kept lines came from the same; answers whether it did.
    bool wrap(const Canvas& canvas, const std::string& text, float width, float size, int weight);
    const std::vector<std::string>& lines() const { return wrapped; }

private:
    std::vector<std::string> wrapped;
    std::string wrapped_text;
    float wrapped_width = -1;
    float wrapped_size = 0;
    int wrapped_weight = 0;
    TextMeasureStamp wrapped_by;
};

} // namespace detail

// Text wrapped to its width, its lines centred as a block in the bounds.
class WrappedLabel : public Label {
public:
    float line_height = 20;

    explicit WrappedLabel(std::string text = {});

    // Wraps the text to `width` with the canvas's measure and answers the
    // height its lines take.
    float wrap(const Canvas& canvas, float width);
    const std::vector<std::string>& lines() const { return wrapped.lines(); }

    void paint(PaintContext& context) override;

private:
    detail::KeptWrap wrapped;
};

} // namespace veyra::ui
