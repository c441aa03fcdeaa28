/*
 * Paints a round avatar filled with its own colour, or the theme's selection colour when `color`
 * is 0, and centres its first two code points on it in the on-accent colour.
 */
#include "widgets/avatar.hpp"

#include "core/canvas.hpp"
#include "core/utf8.hpp"

#include <algorithm>

namespace veyra::ui {

Avatar::Avatar(std::string text) : Widget(std::move(text)) {
    bounds.w = 56;
    bounds.h = 56;
    hit_transparent = true;
}

ControlKind Avatar::kind() const {
    return ControlKind::Avatar;
}

const char* Avatar::class_name() const {
    return "Avatar";
}

void Avatar::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    const Rect r = absolute_rect;
    // A corner radius of half the shorter side turns the default 56 by 56 bounds into a circle.
    context.canvas.fill(r, color != 0 ? color : theme.selection, std::min(r.w, r.h) / 2);
    if (text.empty())
        return;
    // Stepping twice from offset 0 cuts the text at a code point boundary, so a multi-byte initial
    // is never split.
    const auto initials_end = detail::next(text, detail::next(text, 0));
    centered(context, text.substr(0, initials_end), r, theme.on_accent, 18, 600);
}

} // namespace veyra::ui
