/*
 * Runs a push button: a release inside its bounds, Space or Enter calls `activate` and consumes
 * the event, and painting draws the face and a centred caption.
 */
#include "widgets/button.hpp"
#include "core/key_codes.hpp"

#include "core/canvas.hpp"

namespace veyra::ui {

Button::Button(std::string text) : Widget(std::move(text)) {
    focusable = true;
}

ControlKind Button::kind() const {
    return ControlKind::Button;
}

const char* Button::class_name() const {
    return "Button";
}

bool Button::is_trigger(const Event& event) const {
    // A release is tested against the bounds, so a press dragged off the button and released
    // outside does nothing.
    if (event.type == EventType::release)
        return absolute_rect.contains(event.pos);
    return event.type == EventType::key && (event.key == key_space || event.key == key_enter);
}

void Button::event(Event& event) {
    // A disabled button leaves the event to its ancestors.
    if (!enabled || !is_trigger(event))
        return;
    activate();
    event.handled = true;
}

void Button::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    surface(context, primary, -1);
    const unsigned color = primary ? theme.on_accent : theme.text;
    // The virtual `caption_cut` lets a subclass choose where an overlong caption is elided; the
    // default cuts its end.
    centered(context, text, absolute_rect, color, 0, 400, caption_cut());
}

Elide Button::caption_cut() const {
    return Elide::end;
}

} // namespace veyra::ui
