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
    // The drop glyph takes the place of the clear glyph, and toggles the
    // list. The scene closes an open list for a press outside it before the
    // press arrives here, so the glyph asks how the frame found the list.
    if (event.type == EventType::press && on_glyph(event.pos)) {
        const bool was_open = list_open_at_frame_start || suggestions_open();
        close_suggestions();
        if (!was_open)
            open_suggestions(true);
        list_open_at_frame_start = false;
        event.handled = true;
        return;
    }
    AutoComplete::event(event);
}

void ComboBox::paint(PaintContext& context) {
    TextField::paint(context);
    centered(context, "⌄", glyph_rect(), context.theme.text_muted, 18, 400);
}

} // namespace veyra::ui
