#include "widgets/scroll_pane.hpp"

#include "core/canvas.hpp"
#include "core/focus_mark.hpp"
#include "widgets/scene.hpp"

#include <algorithm>
#include <cmath>

namespace veyra::ui {

namespace {

constexpr float strip_width = 13; // the scrollbar strip at the right edge
constexpr float wheel_step = 38;  // pixels per wheel notch
constexpr float track_inset = 4;  // thumb track inset at the top and bottom
constexpr float min_thumb = 24;
constexpr float clip_inset = 1;   // children_clip's inset at the top and bottom

} // namespace

ScrollPane::ScrollPane() {
    bounds = {0, 0, 300, 180};
    padding = 10;
}

ControlKind ScrollPane::kind() const {
    return ControlKind::ScrollPane;
}

const char* ScrollPane::class_name() const {
    return "ScrollPane";
}

void ScrollPane::event(Event& event) {
    switch (event.type) {
    case EventType::wheel:
        if (max_scroll() > 0) {
            scroll(scroll_offset - event.wheel * wheel_step);
            event.handled = true;
        }
        break;
    case EventType::press:
        if (scrollable() && in_scrollbar_strip(event.pos)) {
            const Rect bar = thumb();
            thumb_dragging = true;
            thumb_grab = bar.contains(event.pos) ? event.pos.y - bar.y : bar.h * 0.5f;
            event.handled = true;
        }
        break;
    case EventType::move:
        if (thumb_dragging) {
            drag_thumb(event.pos);
            event.handled = true;
        }
        break;
    case EventType::release:
        if (thumb_dragging) {
            thumb_dragging = false;
            event.handled = true;
        }
        break;
    default:
        break;
    }
}

void ScrollPane::layout(Scene& scene) {
    lay_out_children(bounds.w);
    measure_content();
    hold_dragged_extent(scene);
    // Laid-out heights never depend on the width, so the overflow is known
    // now: the children go beside the scrollbar strip, clear of its clip.
    if (scrollable())
        lay_out_children(std::max(bounds.w - strip_width, 0.0f));
    scroll(scroll_offset);
}

// A drag inside the pane must not shift the content under the pointer, nor
// may its release: what a drag takes from the bottom stays scrollable until
// the view moves up past it.
void ScrollPane::hold_dragged_extent(const Scene& scene) {
    const bool pressed_inside =
        scene.captured && scene.captured.get() != this && scene.captured->descendant_of(this);
    if (pressed_inside && content_height < scroll_offset + bounds.h)
        held_extent = std::max(held_extent, scroll_offset + bounds.h);
    if (held_extent <= content_height)
        held_extent = 0;
    content_height = std::max(content_height, held_extent);
}

void ScrollPane::measure_content() {
    // A local bottom: a member would be stored and read back for every child.
    float bottom = 0;
    for (const auto& child : children) {
        if (child->visible)
            bottom = std::max(bottom, child->bounds.y + child->bounds.h + padding);
    }
    content_height = bottom;
}

void ScrollPane::paint_overlay(PaintContext& context) {
    if (scrollable()) {
        const unsigned color = thumb_dragging ? context.theme.selection : context.theme.separator;
        context.canvas.fill(thumb(), color, 3);
    }
}

Vec2 ScrollPane::content_offset() const {
    return {0, -scroll_offset};
}

Rect ScrollPane::children_clip() const {
    const float right_inset = scrollable() ? strip_width : 2;
    return {absolute_rect.x + 1, absolute_rect.y + 1, std::max(absolute_rect.w - right_inset, 0.0f),
            std::max(absolute_rect.h - 2, 0.0f)};
}

std::shared_ptr<Widget> ScrollPane::hit(Vec2 point) {
    if (!enabled || !visible || !visible_rect.contains(point))
        return nullptr;
    if (scrollable() && in_scrollbar_strip(point))
        return shared_from_this();
    return Widget::hit(point);
}

void ScrollPane::end_drag() {
    Panel::end_drag();
    thumb_dragging = false;
}

void ScrollPane::scroll(float offset) {
    const float finite = std::isfinite(offset) ? offset : 0;
    const float clamped = std::clamp(finite, 0.0f, max_scroll());
    // Scrolling up gives back what a drag held below the view.
    if (held_extent > 0)
        held_extent = std::min(held_extent, clamped + bounds.h);
    if (clamped == scroll_offset)
        return;
    scroll_offset = clamped;
    changed();
}

float ScrollPane::max_scroll() const {
    return std::max(0.0f, content_height - bounds.h);
}

Rect ScrollPane::thumb() const {
    const float track = std::max(absolute_rect.h - 2 * track_inset, 0.0f);
    const float length =
        std::min(std::max(track * bounds.h / std::max(content_height, bounds.h), min_thumb), track);
    const float overflow = content_height - bounds.h;
    const float offset = overflow > 0 ? (track - length) * scroll_offset / overflow : 0;
    return {absolute_rect.x + absolute_rect.w - 10, absolute_rect.y + track_inset + offset, 6,
            length};
}

void ScrollPane::reveal(const Widget& widget) {
    if (&widget == this || !widget.descendant_of(this))
        return;
    float y = widget.bounds.y;
    for (const Widget* between = widget.parent; between != this; between = between->parent)
        y += between->bounds.y + between->content_offset().y;
    // The focus mark shows too: it reaches past the widget, and a clip would cut it.
    const auto [above, below] = mark_overhang(widget);
    const float top = y - above - clip_inset;
    const float bottom = y + widget.bounds.h + below + clip_inset;
    // A widget taller than the view shows its top, where its mark usually is.
    if (top < scroll_offset)
        scroll(top);
    else if (bottom > scroll_offset + bounds.h)
        scroll(std::min(top, bottom - bounds.h));
}

// How far the widget's focus mark reaches above and below its bounds, as
// its last placement tells; before any, the mark around the whole widget.
std::pair<float, float> ScrollPane::mark_overhang(const Widget& widget) {
    const float reach = focus_mark_reach();
    if (!widget.scene)
        return {reach, reach};
    const Rect face = widget.absolute_rect;
    const Rect shape = widget.focus_shape(widget.scene->theme).rect;
    return {std::max(face.y - shape.y, 0.0f) + reach,
            std::max(shape.y + shape.h - face.y - face.h, 0.0f) + reach};
}

bool ScrollPane::in_scrollbar_strip(Vec2 point) const {
    return point.x > absolute_rect.x + absolute_rect.w - strip_width;
}

void ScrollPane::drag_thumb(Vec2 point) {
    const float free = (absolute_rect.h - 2 * track_inset) - thumb().h;
    if (free > 0)
        scroll((point.y - absolute_rect.y - track_inset - thumb_grab) / free *
               std::max(content_height - bounds.h, 0.0f));
}

} // namespace veyra::ui
