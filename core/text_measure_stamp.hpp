#pragma once

#include "core/text_renderer.hpp"

#include <string>

namespace veyra::ui {

class Canvas;
struct Theme;

// How a canvas measured text, so that widths kept from an earlier frame are
// used only while they still hold: the same renderer (by link, so another one
// made at a destroyed one's address is another), or the estimate of none, and
// the same font face and size of the theme the text was measured under.
class TextMeasureStamp {
public:
    // Stamped on no canvas: holds for none.
    TextMeasureStamp() = default;
    TextMeasureStamp(const Canvas& canvas, const Theme& theme);
    explicit TextMeasureStamp(const Canvas& canvas);

    bool holds_for(const Canvas& canvas, const Theme& theme) const;
    bool holds_for(const Canvas& canvas) const;
    bool on_a_canvas() const { return stamped; }

private:
    RendererLink renderer;
    std::string font; // the face's name: compared, it costs less than a hash and never collides
    float font_size = 0;
    bool stamped = false;
    bool by_renderer = false; // a lapsed link must not pass for the estimate
};

} // namespace veyra::ui
