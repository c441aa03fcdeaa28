/*
 * Panel that folds to a 40-px header. expanded() stores the height on folding, restores it on
 * unfolding and calls changed(). Events toggle the fold on a release over the header or on Space
 * or Enter. While folded, children_active reports false, and the focus ring covers only the
 * header.
 */
#include "widgets/accordion.hpp"
#include "core/key_codes.hpp"

#include "core/canvas.hpp"

namespace veyra::ui {

namespace {

constexpr float header_height = 40;
constexpr int header_part = 0;

} // namespace

Accordion::Accordion(std::string title) : Panel(std::move(title)) {
    bounds.h = 180;
    focusable = true;
}

ControlKind Accordion::kind() const {
    return ControlKind::Accordion;
}

const char* Accordion::class_name() const {
    return "Accordion";
}

// A call that keeps the current state returns early, so folding twice cannot overwrite the stored
// height with 40 and sends no change. For example, 180 folds to 40 with 180 stored, then unfolds
// back to 180.
void Accordion::expanded(bool expand) {
    if (expand == is_expanded)
        return;
    if (expand) {
        bounds.h = saved_height;
    } else {
        saved_height = bounds.h;
        bounds.h = header_height;
    }
    is_expanded = expand;
    changed();
}

void Accordion::event(Event& event) {
    // A press on the header is only claimed; the toggle waits for the release over the header.
    if (event.type == EventType::press && press_part(event.pos) == header_part) {
        event.handled = true; // the header is a button: pressing it drags no ancestor
        return;
    }
    const bool header_click =
        event.type == EventType::release && released_part(event.pos) == header_part;
    const bool toggle_key =
        event.type == EventType::key && (event.key == key_space || event.key == key_enter);
    if (header_click || toggle_key) {
        expanded(!is_expanded);
        event.handled = true;
    }
}

void Accordion::paint(PaintContext& context) {
    Panel::paint(context);
    // U+2212 MINUS SIGN while open, a plus while folded.
    header_text.assign(is_expanded ? "\u2212  " : "+  ");
    header_text += text;
    context.canvas.text(header_text, {absolute_rect.x + 14, absolute_rect.y + 12}, 14,
                        context.theme.text, 600);
}

// The header is what Space and Enter act on.
FocusShape Accordion::focus_shape(const Theme& theme) const {
    return {{absolute_rect.x, absolute_rect.y, absolute_rect.w, header_height}, theme.panel_radius};
}

int Accordion::part_at(Vec2 point) const {
    const bool on_header =
        absolute_rect.contains(point) && point.y < absolute_rect.y + header_height;
    return on_header ? header_part : no_part;
}

bool Accordion::children_active() const {
    return is_expanded;
}

float Accordion::content_top() const {
    return 44;
}

} // namespace veyra::ui
