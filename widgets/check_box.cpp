/*
 * Paints the toggle as a 21-pixel rounded box, filled with the selection colour and checked when
 * selected, followed by the shared toggle caption.
 */
#include "widgets/check_box.hpp"

#include "core/canvas.hpp"

namespace veyra::ui {

CheckBox::CheckBox(std::string text) : ToggleButton(std::move(text)) {}

ControlKind CheckBox::kind() const {
    return ControlKind::CheckBox;
}

const char* CheckBox::class_name() const {
    return "CheckBox";
}

void CheckBox::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    Canvas& canvas = context.canvas;
    const Rect r = absolute_rect;
    // The box is centred vertically: a 36-high check box puts it 7.5 below the top.
    const Rect box{r.x, r.y + (r.h - 21) / 2, 21, 21};
    canvas.fill(box, selected() ? theme.selection : theme.track, 5);
    canvas.stroke(box, theme.separator, 1, 5);
    if (selected()) {
        // Both strokes of the check mark meet at this point, 9 in and 15 down the box.
        const Vec2 heel{r.x + 9, box.y + 15};
        canvas.line({r.x + 5, box.y + 11}, heel, theme.on_accent, 2);
        canvas.line(heel, {r.x + 17, box.y + 6}, theme.on_accent, 2);
    }
    // The caption begins 31 from the left edge, 10 past the box.
    detail::paint_toggle_caption(context, *this, 31);
}

} // namespace veyra::ui
