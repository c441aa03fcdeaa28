/*
 * Paints a toggle as a circle with a dot. When the button is enabled, any trigger event selects
 * and activates it; it never deselects it.
 */
#include "widgets/radio_button.hpp"

#include "core/canvas.hpp"

namespace veyra::ui {

RadioButton::RadioButton(std::string text) : ToggleButton(std::move(text)) {}

ControlKind RadioButton::kind() const {
    return ControlKind::RadioButton;
}

const char* RadioButton::class_name() const {
    return "RadioButton";
}

void RadioButton::event(Event& event) {
    // Disabled buttons and other events return without marking the event handled.
    if (!enabled || !is_trigger(event))
        return;
    // Selecting again is harmless, and activate still runs on an already selected button.
    selected(true);
    activate();
    event.handled = true;
}

void RadioButton::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    Canvas& canvas = context.canvas;
    const Rect r = absolute_rect;
    const Rect circle{r.x, r.y + (r.h - 22) / 2, 22, 22};
    canvas.fill(circle, theme.track, 11);
    canvas.stroke(circle, theme.separator, 1, 11);
    if (selected())
        canvas.fill({r.x + 6, circle.y + 6, 10, 10}, theme.accent, 5);
    // The caption starts 31 from the left, past the circle and a gap.
    detail::paint_toggle_caption(context, *this, 31);
}

} // namespace veyra::ui
