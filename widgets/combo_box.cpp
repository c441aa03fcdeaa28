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

void ComboBox::event(Event& event) {
    // The drop glyph takes the place of the clear glyph.
    if (event.type == EventType::press && on_glyph(event.pos)) {
        open_suggestions(true);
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
