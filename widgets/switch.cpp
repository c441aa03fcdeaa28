/*
 * Paints a toggle button as a 44×24 rounded track with an 18-px knob. The knob sits at the left
 * when off and at the right when on, and the caption is drawn 54 px in.
 */
#include "widgets/switch.hpp"

#include "core/canvas.hpp"

namespace veyra::ui {

Switch::Switch(std::string text) : ToggleButton(std::move(text)) {}

ControlKind Switch::kind() const {
    return ControlKind::Switch;
}

const char* Switch::class_name() const {
    return "Switch";
}

void Switch::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    Canvas& canvas = context.canvas;
    const Rect r = absolute_rect;
    // The track is centred vertically in the bounds: a height of 32 puts it 4 px down.
    const Rect track{r.x, r.y + (r.h - 24) / 2, 44, 24};
    canvas.fill(track, selected() ? theme.selection : theme.track, 12);
    if (selected())
        canvas.fill({r.x + 23, track.y + 3, 18, 18}, theme.on_accent, 9);
    else
        canvas.fill({r.x + 3, track.y + 3, 18, 18}, theme.text, 9);
    detail::paint_toggle_caption(context, *this, 54);
}

} // namespace veyra::ui
