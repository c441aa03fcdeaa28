#include "widgets/spinner.hpp"
#include "core/key_codes.hpp"

#include "core/canvas.hpp"
#include "core/theme.hpp"

#include <algorithm>

namespace veyra::ui {

namespace {

constexpr float button_reach = 34; // from either end, wider than the painted button

// Keys that move the caret or delete text; Up and Down step the value instead.
bool edits_text(int key) {
    switch (key) {
    case key_backspace:
    case key_delete:
    case key_left:
    case key_right:
    case key_home:
    case key_end:
        return true;
    default:
        return false;
    }
}

} // namespace

Spinner::Spinner(double initial) : NumberField(initial) {
    bounds.w = 180;
    centre_text = true;
}

ControlKind Spinner::kind() const {
    return ControlKind::Spinner;
}

const char* Spinner::class_name() const {
    return "Spinner";
}

void Spinner::event(Event& event) {
    switch (event.type) {
    case EventType::press:
        if (const int button = button_at(event.pos); button != 0) {
            // The typed text counts first, then the step.
            held_button = button;
            commit();
            step_by(button);
            editing = false;
            event.handled = true;
            return;
        }
        // The caret goes where the click was in the text on screen, which
        // shows from its start until it is edited.
        if (!editing)
            scroll_x = 0;
        editing = true;
        break;
    case EventType::release:
        held_button = 0;
        break;
    case EventType::text:
        editing = true; // typing shows the caret it edits at
        break;
    case EventType::key:
        // Until the text is typed into, Home and End go to the ends of the range.
        if (!editing && (event.key == key_home || event.key == key_end)) {
            commit();
            move_by_key(event.key);
            event.handled = true;
            return;
        }
        if (event.key == key_enter)
            editing = false;
        else if (edits_text(event.key))
            editing = true;
        break;
    case EventType::blur:
        editing = false;
        break;
    default:
        break;
    }
    NumberField::event(event);
}

void Spinner::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    Canvas& canvas = context.canvas;
    if (show_surface)
        surface(context, false, -1);
    canvas.fill(minus_rect(), held_button == -1 ? theme.selection : theme.track, theme.radius);
    canvas.fill(plus_rect(), held_button == 1 ? theme.selection : theme.track, theme.radius);
    centered(context, "−", minus_rect(), theme.text, 18, 400);
    centered(context, "+", plus_rect(), theme.text, 18, 400);
    if (focused() && editing) {
        paint_text(context);
        return;
    }
    // Where the edited text stands, so that a click finds it there.
    const Rect r = absolute_rect;
    const Rect middle{r.x + inset_left(), r.y, std::max(r.w - inset_left() - inset_right(), 0.0f),
                      r.h};
    centered(context, text, middle, theme.text, theme.font_size, 400);
}

void Spinner::end_drag() {
    NumberField::end_drag();
    held_button = 0;
}

float Spinner::inset_left() const {
    return 38;
}

float Spinner::inset_right() const {
    return 38;
}

Rect Spinner::minus_rect() const {
    const Rect r = absolute_rect;
    return {r.x + 2, r.y + 2, 30, std::max(r.h - 4, 0.0f)};
}

Rect Spinner::plus_rect() const {
    const Rect r = absolute_rect;
    return {r.x + r.w - 32, r.y + 2, 30, std::max(r.h - 4, 0.0f)};
}

int Spinner::button_at(Vec2 point) const {
    const Rect r = absolute_rect;
    if (point.x < r.x + button_reach)
        return -1;
    if (point.x > r.x + r.w - button_reach)
        return 1;
    return 0;
}

} // namespace veyra::ui
