#include "widgets/combo_box.hpp"

#include "core/theme.hpp"

namespace veyra::ui {

ComboBox::ComboBox(std::vector<std::string> choices) : AutoComplete(std::move(choices)) {
    placeholder = "输入或选择…";
}

ControlKind ComboBox::kind() const {
    return ControlKind::ComboBox;
}

const char* ComboBox::class_name() const {
    return "ComboBox";
}

void ComboBox::tick(Scene& scene) {
    AutoComplete::tick(scene);
    list_open_at_frame_start = suggestions_open();
}

void ComboBox::event(Event& event) {
    // The drop glyph takes the place of the clear glyph and toggles the list
    // on a click. The scene closes an open list for a press outside it before
    // the press arrives here, so the press asks how the frame found the list.
    if (event.type == EventType::press && press_part(event.pos) == glyph_part) {
        list_open_at_press = list_open_at_frame_start || suggestions_open();
        close_suggestions();
        list_open_at_frame_start = false;
        event.handled = true;
        return;
    }
    if (event.type == EventType::release && released_part(event.pos) == glyph_part) {
        if (!list_open_at_press)
            open_suggestions(true);
        event.handled = true;
        return;
    }
    AutoComplete::event(event);
}

int ComboBox::part_at(Vec2 point) const {
    return on_glyph(point) ? glyph_part : no_part;
}

void ComboBox::paint(PaintContext& context) {
    TextField::paint(context);
    centered_mark(context, "⌄", glyph_rect(), context.theme.text_muted, 18, 400);
}

} // namespace veyra::ui
