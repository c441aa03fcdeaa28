/*
 * The widget tree: ownership and links through add, remove and clear; placement, which turns
 * relative bounds into canvas rectangles each frame; drawing, which recurses into children under
 * an optional clip and dims a disabled subtree once; and hit testing, which walks children topmost
 * first. hit and draw read the absolute and visible rectangles that place stores, so place must
 * run first. Removal drops any capture or focus held inside the removed subtree.
 */
#include "widgets/widget.hpp"

#include "core/canvas.hpp"
#include "widgets/child_walk.hpp"
#include "widgets/disabled_look.hpp"
#include "widgets/elided_text.hpp"
#include "widgets/glass_face.hpp"
#include "widgets/scene.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>
#include <utility>

namespace veyra::ui {

namespace {

// A disabled widget inside a disabled container is dimmed with it, not again.
bool dimmed_by_ancestor(const Widget& widget) {
    for (const Widget* above = widget.parent; above; above = above->parent) {
        if (!above->enabled)
            return true;
    }
    return false;
}

// NaN fails every comparison, so finiteness is checked separately from the signs of the sizes; a
// zero width or height is still valid.
bool valid_bounds(Rect r) {
    const bool finite =
        std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
    return finite && r.w >= 0 && r.h >= 0;
}

// A long pane or list places what shows: a widget wholly outside the clip
// keeps its own rectangles current (so it is neither hit nor drawn), while
// its layout and its subtree wait until it comes into view. Only a widget
// already in this scene, whose subtree draws nothing outside it, is left so.
// Answers whether the widget was left so.
bool place_out_of_view(Widget& widget, const Scene& scene, Vec2 origin, Rect clip) {
    // A widget of another scene, or one whose children may draw outside it, always takes the full
    // place so that its layout runs.
    if (widget.scene != &scene || (!widget.children.empty() && !widget.clips_children))
        return false;
    const Rect& b = widget.bounds;
    const Rect placed{origin.x + b.x, origin.y + b.y, b.w, b.h};
    const Rect shown = placed.intersect(clip);
    // Bounds that are not a rectangle show nowhere; place reports them.
    if ((shown.w > 0 && shown.h > 0) || !valid_bounds(b))
        return false;
    widget.absolute_rect = placed;
    widget.visible_rect = shown;
    return true;
}

} // namespace

namespace detail {

void leave_scene(Widget& widget) {
    widget.scene = nullptr;
    widget.hovered = false;
    widget.pressed = false;
    for (const auto& child : widget.children)
        leave_scene(*child);
}

} // namespace detail

Widget::Widget(std::string text) : text(std::move(text)) {}

Widget::~Widget() {
    // A child that outlives its parent becomes a parentless tree.
    for (const auto& child : children)
        child->parent = nullptr;
}

ControlKind Widget::kind() const {
    return ControlKind{};
}

const char* Widget::class_name() const {
    return "Widget";
}

void Widget::event(Event&) {}

void Widget::layout(Scene&) {}

void Widget::tick(Scene&) {}

void Widget::paint(PaintContext&) {}

void Widget::paint_overlay(PaintContext&) {}

void Widget::measure_changed() {}

bool Widget::text_input() const {
    return false;
}

bool Widget::children_active() const {
    return true;
}

Vec2 Widget::content_offset() const {
    return {};
}

Rect Widget::children_clip() const {
    return absolute_rect;
}

// Children are asked from last to first, the reverse of paint order, so the one drawn on top wins;
// a hit-transparent widget still passes the hit to a child under the point but never answers
// itself.
std::shared_ptr<Widget> Widget::hit(Vec2 point) {
    if (!visible || !enabled || !visible_rect.contains(point))
        return nullptr;
    if (children_active()) {
        // A child is hit only inside its visible rectangle, so a long list
        // asks only the children under the point.
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            const Widget& below = **child;
            if (!below.visible || !below.visible_rect.contains(point))
                continue;
            if (auto found = (*child)->hit(point))
                return found;
        }
    }
    if (hit_transparent)
        return nullptr;
    return shared_from_this();
}

float Widget::clip_radius(const Theme&) const {
    return 0;
}

bool Widget::tab_stop() const {
    return focusable;
}

void Widget::end_drag() {
    pressed_part = no_part;
}

FocusShape Widget::focus_shape(const Theme& theme) const {
    return {absolute_rect, theme.radius};
}

bool Widget::focused() const {
    return scene && scene->focused.get() == this;
}

void Widget::activate() {
    // A disabled widget never fires on_activate, even when activate is called directly.
    if (enabled && on_activate)
        on_activate(*this);
}

void Widget::changed() {
    if (on_change)
        on_change(*this);
}

bool Widget::descendant_of(const Widget* other) const {
    for (const Widget* widget = this; widget; widget = widget->parent) {
        if (widget == other)
            return true;
    }
    return false;
}

void Widget::add(std::shared_ptr<Widget> child) {
    // Adding this widget itself or any of its ancestors would close a loop, so it throws; a null
    // child throws with the same message.
    if (!child || descendant_of(child.get()))
        throw std::invalid_argument("Widget cycle");
    // Re-adding a child to its own parent keeps its place in the paint order.
    if (child->parent == this)
        return;
    if (child->parent)
        throw std::invalid_argument("Detach widget before reparenting");
    child->parent = this;
    children.push_back(std::move(child));
}

void Widget::remove(const std::shared_ptr<Widget>& child) {
    const auto entry = std::find(children.begin(), children.end(), child);
    if (entry == children.end())
        return;
    // The extra reference keeps the removed widget alive through the steps below, after the vector
    // has dropped its own.
    const std::shared_ptr<Widget> removed = *entry;
    // The press ends while the chain above the removed widget is still whole,
    // so a dragging ancestor hears of it too.
    if (scene && scene->captured && scene->captured->descendant_of(removed.get()))
        scene->drop_capture();
    removed->parent = nullptr;
    detail::ChildWalk::before_removal(*this);
    children.erase(entry);
    if (scene && scene->focused && scene->focused->descendant_of(removed.get()))
        scene->focus(nullptr);
    detail::leave_scene(*removed);
}

void Widget::clear() {
    // This iterates over a copy because remove erases from children as it goes.
    const auto copy = children;
    for (const auto& child : copy)
        remove(child);
}

void Widget::place(Scene& new_scene, Vec2 origin, Rect clip) {
    scene = &new_scene;
    layout(new_scene);
    if (!valid_bounds(bounds))
        throw std::invalid_argument("Invalid widget bounds");
    absolute_rect = {origin.x + bounds.x, origin.y + bounds.y, bounds.w, bounds.h};
    visible_rect = absolute_rect.intersect(clip);
    // While children are inactive they stay unplaced and keep their last rectangles; hit and draw
    // skip them then.
    if (children.empty() || !children_active())
        return;
    // Without clips_children the caller's clip passes through unchanged, so children may show
    // outside this widget.
    const Rect child_clip = clips_children ? visible_rect.intersect(children_clip()) : clip;
    const Vec2 offset = content_offset();
    // The content offset shifts every child: with an offset of (0, -120), a child with bounds y
    // 150 is placed 30 below this widget's top.
    const Vec2 child_origin{absolute_rect.x + offset.x, absolute_rect.y + offset.y};
    detail::ChildWalk walk(*this);
    for (std::size_t i = 0; i < walk.size(); ++i) {
        Widget* child = walk[i];
        if (child && child->visible &&
            !place_out_of_view(*child, new_scene, child_origin, child_clip))
            child->place(new_scene, child_origin, child_clip);
    }
}

void Widget::draw(PaintContext& context) {
    if (!drawn())
        return;
    context.scene.note_painted(class_name());
    Canvas& canvas = context.canvas;
    // The command count before painting is passed to dim_disabled as the start of everything this
    // widget and its subtree add.
    const std::size_t first_command = canvas.commands.size();
    const Rect saved = canvas.clip_rect;
    // paint and paint_overlay are each clipped to the visible rectangle, and the caller's clip is
    // restored after each, so children draw under their own clips.
    canvas.clip(visible_rect);
    paint(context);
    canvas.clip_rect = saved;
    if (!children.empty() && children_active()) {
        if (clips_children)
            canvas.push_clip(visible_rect.intersect(children_clip()), clip_radius(context.theme));
        detail::ChildWalk walk(*this);
        for (std::size_t i = 0; i < walk.size(); ++i) {
            Widget* child = walk[i];
            if (child && child->drawn())
                child->draw(context);
        }
        if (clips_children)
            canvas.pop_clip();
    }
    canvas.clip(visible_rect);
    paint_overlay(context);
    canvas.clip_rect = saved;
    // The framework draws the disabled look, so no control can forget it.
    if (!enabled && !dimmed_by_ancestor(*this))
        dim_disabled(canvas, first_command);
}

void Widget::surface(PaintContext& context, bool selected, float radius) const {
    const Theme& theme = context.theme;
    const float corner = radius < 0 ? theme.radius : radius;
    glass_face(context.canvas, absolute_rect, theme, corner);
    // Selection or a press takes precedence over hover, so a pressed control shows the selection
    // fill even while hovered.
    if (selected || pressed)
        context.canvas.fill(absolute_rect, theme.selection, corner);
    else if (hovered)
        context.canvas.fill(absolute_rect, theme.hover, corner);
}

void Widget::centered(PaintContext& context, const std::string& line, Rect rect, unsigned color,
                      float size, int weight, Elide cut) const {
    const float text_size = size > 0 ? size : context.theme.font_size;
    const float width = context.canvas.text_width(line, text_size, weight);
    const float y = rect.y + (rect.h - text_size) * 0.5f;
    if (width <= rect.w) {
        context.canvas.text(line, {rect.x + (rect.w - width) * 0.5f, y}, text_size, color, weight);
        return;
    }
    // Too wide: it keeps an inner margin and ends in "…" there.
    const float margin = std::min(caption_margin, rect.w / 8);
    const std::string shown = detail::elided(context.canvas, line, rect.w - 2 * margin,
                                             text_size, weight, cut);
    const float shown_width = context.canvas.text_width(shown, text_size, weight);
    context.canvas.text(shown, {rect.x + std::max((rect.w - shown_width) * 0.5f, margin), y},
                        text_size, color, weight);
}

void Widget::centered_mark(PaintContext& context, const std::string& mark, Rect rect,
                           unsigned color, float size, int weight) const {
    // Subtracting the ink box's own x and y centres the drawn pixels rather than the glyph's
    // layout box.
    const Rect ink = context.canvas.text_ink(mark, size, weight);
    const Vec2 position{rect.x + (rect.w - ink.w) * 0.5f - ink.x,
                        rect.y + (rect.h - ink.h) * 0.5f - ink.y};
    context.canvas.text(mark, position, size, color, weight);
}

int Widget::part_at(Vec2) const {
    return no_part;
}

int Widget::shown_part_at(Vec2 point) const {
    return absolute_rect.contains(point) ? part_at(point) : no_part;
}

int Widget::press_part(Vec2 point) {
    pressed_part = shown_part_at(point);
    return pressed_part;
}

int Widget::released_part(Vec2 point) {
    const int part = shown_part_at(point);
    // The press is forgotten whether or not it matches: a press on part 2 followed by a release on
    // part 3 answers no_part.
    return std::exchange(pressed_part, no_part) == part ? part : no_part;
}

} // namespace veyra::ui
