/*
 * Adds a clear glyph to a text field, drawn in a 30 px strip at the right end. part_at reports the
 * glyph only while there is text. event() takes presses and releases on the glyph away from
 * TextField. A release selects all the text and replaces it with nothing.
 */
#include "widgets/search_field.hpp"

#include "core/theme.hpp"

namespace veyra::ui {

namespace {

constexpr float glyph_strip = 30;

} // namespace

SearchField::SearchField() {
    placeholder = "搜索…";
}

ControlKind SearchField::kind() const {
    return ControlKind::SearchField;
}

const char* SearchField::class_name() const {
    return "SearchField";
}

void SearchField::event(Event& event) {
    // The clear glyph is a button: it clears on a click, not on a press.
    const bool on_pressed_glyph =
        (event.type == EventType::press && press_part(event.pos) == glyph_part) ||
        (event.type == EventType::release && released_part(event.pos) == glyph_part);
    // Every other event, and a press beside the glyph, reaches TextField unchanged.
    if (!on_pressed_glyph) {
        TextField::event(event);
        return;
    }
    if (event.type == EventType::release) {
        // One undo step; a read-only field keeps its text.
        anchor = 0;
        // Anchor 0 and a caret at the end select the whole text.
        caret = text.size();
        ensure_caret();
        replace_selection({});
    }
    // The press is consumed too, so TextField does not move the caret or selection.
    event.handled = true;
}

int SearchField::part_at(Vec2 point) const {
    return !text.empty() && on_glyph(point) ? glyph_part : no_part;
}

void SearchField::paint(PaintContext& context) {
    TextField::paint(context);
    if (!text.empty())
        centered_mark(context, "×", glyph_rect(), context.theme.text_muted, 18, 400);
}

float SearchField::inset_right() const {
    // Keeps the text clear of the glyph strip.
    return 32;
}

bool SearchField::on_glyph(Vec2 point) const {
    return glyph_rect().contains(point);
}

Rect SearchField::glyph_rect() const {
    const Rect r = absolute_rect;
    // The glyph is 28 px wide, leaving 2 px between it and the right edge.
    return {r.x + r.w - glyph_strip, r.y, 28, r.h};
}

} // namespace veyra::ui
