#include "widgets/drag_area.hpp"

#include "widgets/scene.hpp"
#include "widgets/widget.hpp"

#include <algorithm>
#include <optional>

namespace veyra::ui {

namespace {

// The area in the coordinates of the widget's bounds.
std::optional<Rect> holding_area(const Widget& moved) {
    if (!moved.scene)
        return std::nullopt;
    const Widget* parent = moved.parent;
    if (!parent)
        return Rect{0, 0, moved.scene->viewport.x, moved.scene->viewport.y};
    const Rect visible = parent->clips_children
                             ? parent->visible_rect.intersect(parent->children_clip())
                             : parent->visible_rect;
    const Vec2 offset = parent->content_offset();
    return Rect{visible.x - parent->absolute_rect.x - offset.x,
                visible.y - parent->absolute_rect.y - offset.y, visible.w, visible.h};
}

} // namespace

Vec2 position_keeping_grip(const Widget& moved, Vec2 wanted, Rect grip) {
    const auto area = holding_area(moved);
    if (!area)
        return wanted;
    const float left = area->x - grip.x;
    const float right = area->x + area->w - grip.x - grip.w;
    const float top = area->y - grip.y;
    const float bottom = area->y + area->h - grip.y - grip.h;
    // Written out rather than std::clamp, which needs left <= right: when
    // the grip does not fit, its right edge and its top edge win.
    return {std::max(std::min(wanted.x, right), std::min(left, right)),
            std::min(std::max(wanted.y, top), std::max(top, bottom))};
}

} // namespace veyra::ui
