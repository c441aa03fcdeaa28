#include "widgets/drag_bar.hpp"

#include "core/canvas.hpp"

namespace veyra::ui {

DragBar::DragBar(std::string text) : Widget(std::move(text)) {
    bounds.w = 280;
    bounds.h = 36;
}

ControlKind DragBar::kind() const {
    return ControlKind::DragBar;
}

const char* DragBar::class_name() const {
    return "DragBar";
}

std::shared_ptr<Widget> DragBar::moved_widget() const {
    if (auto locked = target.lock())
        return locked;
    return parent ? parent->shared_from_this() : nullptr;
}

void DragBar::event(Event& event) {
    const bool pointer = event.type == EventType::press || event.type == EventType::release ||
                         (event.type == EventType::move && drag_active);
    if (!pointer)
        return;
    const auto moved = moved_widget();
    if (!moved)
        return;
    switch (event.type) {
    case EventType::press:
        press_point = event.pos;
        start_position = {moved->bounds.x, moved->bounds.y};
        drag_active = true;
        break;
    case EventType::move:
        moved->bounds.x = start_position.x + (event.pos.x - press_point.x);
        moved->bounds.y = start_position.y + (event.pos.y - press_point.y);
        break;
    default:
        drag_active = false;
        break;
    }
    event.handled = true;
}

void DragBar::end_drag() {
    drag_active = false;
}

void DragBar::paint(PaintContext& context) {
    surface(context, false, -1);
    // Built in a kept buffer, so painting allocates only when the text grows.
    caption.assign("⠿  ");
    caption += text;
    centered(context, caption, absolute_rect, context.theme.text_muted, 12, 400);
}

} // namespace veyra::ui
