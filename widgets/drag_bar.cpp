#include "widgets/drag_bar.hpp"

#include "core/canvas.hpp"
#include "widgets/drag_area.hpp"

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

void DragBar::move(Widget& moved, Vec2 wanted) const {
    // The bar rides along when it lies inside what it moves: it must stay
    // where it can be grabbed again. A bar outside its target never moves
    // itself, so the target goes where it is dragged.
    if (descendant_of(&moved)) {
        const Rect grip{absolute_rect.x - moved.absolute_rect.x,
                        absolute_rect.y - moved.absolute_rect.y, bounds.w, bounds.h};
        wanted = position_keeping_grip(moved, wanted, grip);
    }
    moved.bounds.x = wanted.x;
    moved.bounds.y = wanted.y;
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
        move(*moved, {start_position.x + (event.pos.x - press_point.x),
                      start_position.y + (event.pos.y - press_point.y)});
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
