#pragma once

// A text renderer for the seeded random-input tests: it measures like a
// proportional font and notes the first text that a real renderer could not
// draw.
#include "core/canvas.hpp"
#include "core/text_renderer.hpp"
#include "core/utf8.hpp"

#include <algorithm>
#include <cmath>
#include <string>

namespace veyra::ui::testing {

class CheckingText : public TextRenderer {
public:
    std::string fault;

    void draw_text(Canvas&, const std::string& text, Vec2 position, float, unsigned, int) override {
        if (!fault.empty())
            return;
        if (!detail::valid_utf8(text))
            fault = "drew text that is not UTF-8";
        else if (!std::isfinite(position.x) || !std::isfinite(position.y))
            fault = "drew text at a non-finite position";
    }

    float measure(const std::string& text, float size, int) const override {
        const auto starts = std::count_if(text.begin(), text.end(), [](char byte) {
            return (static_cast<unsigned char>(byte) & 0xC0) != 0x80;
        });
        return size * 0.55f * static_cast<float>(starts);
    }
};

} // namespace veyra::ui::testing
