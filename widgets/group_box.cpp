/*
 * Paints a panel with its title at the padding corner, and moves the content's top below that
 * title line.
 */
#include "widgets/group_box.hpp"

#include "core/canvas.hpp"

namespace veyra::ui {

GroupBox::GroupBox(std::string title) : Panel(std::move(title)) {}

ControlKind GroupBox::kind() const {
    return ControlKind::GroupBox;
}

const char* GroupBox::class_name() const {
    return "GroupBox";
}

void GroupBox::paint(PaintContext& context) {
    Panel::paint(context);
    // The title sits at the padding offset from the top-left corner, inside the panel.
    context.canvas.text(text, {absolute_rect.x + padding, absolute_rect.y + padding}, 15,
                        context.theme.text, 600);
}

float GroupBox::content_top() const {
    return padding + 30; // below the title line
}

} // namespace veyra::ui
