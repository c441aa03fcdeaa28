/*
 * Records how a canvas measured text (its renderer link, whether one was bound, and the theme's
 * font face and size) and checks a later canvas against it.
 */
#include "core/text_measure_stamp.hpp"

#include "core/canvas.hpp"

namespace veyra::ui {

TextMeasureStamp::TextMeasureStamp(const Canvas& canvas, const Theme& theme)
    : renderer(canvas.renderer.get()), font(theme.font), font_size(theme.font_size),
      stamped(true), by_renderer(canvas.renderer.get() != nullptr) {}

TextMeasureStamp::TextMeasureStamp(const Canvas& canvas) : TextMeasureStamp(canvas, canvas.theme) {}

bool TextMeasureStamp::holds_for(const Canvas& canvas, const Theme& theme) const {
    const TextRenderer* now = canvas.renderer.get();
    // A default stamp fails the first test; comparing by_renderer keeps a lapsed link, which reads
    // null, from matching a canvas with no renderer.
    return stamped && renderer.get() == now && (now != nullptr) == by_renderer &&
           font_size == theme.font_size && font == theme.font;
}

bool TextMeasureStamp::holds_for(const Canvas& canvas) const {
    return holds_for(canvas, canvas.theme);
}

} // namespace veyra::ui
