/*
 * A button that flips its selected state on each trigger event and paints the selected face with a
 * caption in the accent foreground colour.
 */
#include "widgets/toggle_button.hpp"

#include "core/canvas.hpp"

namespace veyra::ui {

ToggleButton::ToggleButton(std::string text) : Button(std::move(text)) {}

ControlKind ToggleButton::kind() const {
    return ControlKind::ToggleButton;
}

const char* ToggleButton::class_name() const {
    return "ToggleButton";
}

void ToggleButton::selected(bool value) {
    if (value == selected_state)
        return;
    selected_state = value;
    changed();
}

// A disabled toggle or a non-trigger event is left unhandled; otherwise the flip always changes
// the state, so on_change runs before on_activate and both see the new state.
void ToggleButton::event(Event& event) {
    if (!enabled || !is_trigger(event))
        return;
    selected(!selected());
    activate();
    event.handled = true;
}

void ToggleButton::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    surface(context, selected(), -1);
    const unsigned color = selected() ? theme.on_accent : theme.text;
    centered(context, text, absolute_rect, color, 0, 400);
}

namespace detail {

void paint_toggle_caption(PaintContext& context, const ToggleButton& toggle, float inset) {
    const Rect r = toggle.absolute_rect;
    // The 14-unit text size is also the height that is centred within the rectangle.
    context.canvas.text(toggle.text, {r.x + inset, r.y + (r.h - 14) / 2}, 14, context.theme.text,
                        400);
}

} // namespace detail

} // namespace veyra::ui
