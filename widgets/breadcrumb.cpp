/*
 * Lays the items out left to right while painting them and records each item's x span and the
 * current item's focus rectangle. Hit-testing and the focus ring then read that geometry, so both
 * follow the most recent paint. A press and release over the same item make it current and report
 * it, and the keys move `current` or report it.
 */
#include "widgets/breadcrumb.hpp"
#include "core/key_codes.hpp"
#include "core/list_keys.hpp"

#include "core/canvas.hpp"

#include <algorithm>

namespace veyra::ui {

namespace {

constexpr float text_size = 14;
constexpr int text_weight = 400;
constexpr float item_gap = 18;
constexpr float separator_width = 12;
constexpr float mark_margin = 3; // the current item's focus shape beyond its text

} // namespace

Breadcrumb::Breadcrumb(std::vector<std::string> path) : items(std::move(path)) {
    bounds.w = 400;
    bounds.h = 36;
    focusable = true;
}

ControlKind Breadcrumb::kind() const {
    return ControlKind::Breadcrumb;
}

const char* Breadcrumb::class_name() const {
    return "Breadcrumb";
}

void Breadcrumb::paint(PaintContext& context) {
    Canvas& canvas = context.canvas;
    const Theme& theme = context.theme;
    const float y = absolute_rect.y + 11;
    // The edges are rebuilt on every paint, so changing `items` leaves hit-testing on the old
    // geometry until the next paint.
    item_edges.clear();
    float x = absolute_rect.x;
    for (std::size_t i = 0; i < items.size(); ++i) {
        const bool last = i + 1 == items.size();
        item_edges.push_back(x);
        // Only the last item is drawn in the full text colour; the items before it are muted.
        canvas.text(items[i], {x, y}, text_size, last ? theme.text : theme.text_muted, text_weight);
        x += canvas.text_width(items[i], text_size, text_weight) + item_gap;
        if (!last) {
            // The slash sits 8 past the item's text inside the gap, and the 12 added next widens
            // the span. An item of width w therefore covers w + 30, so a click on its slash picks
            // that item.
            canvas.text("/", {x - 10, y}, text_size, theme.text_muted, text_weight);
            x += separator_width;
        }
    }
    // A closing edge after the last item, so there is one edge more than there are items.
    item_edges.push_back(x);
    current_mark = absolute_rect;
    if (!items.empty()) {
        const int last = static_cast<int>(items.size()) - 1;
        // `current` may be stale after `items` changed. With current 5 and two items, the mark
        // goes around item 1.
        const auto shown = static_cast<std::size_t>(std::clamp(current, 0, last));
        // Kept inside the bar, where the first item starts at its edge.
        const float left = std::max(item_edges[shown] - mark_margin, absolute_rect.x);
        const float right = item_edges[shown] +
                            canvas.text_width(items[shown], text_size, text_weight) + mark_margin;
        // The mark is inset 4 above and below; a bar less than 8 high gets a zero height.
        current_mark = {left, absolute_rect.y + 4, right - left,
                        std::max(absolute_rect.h - 8, 0.0f)};
    }
}

FocusShape Breadcrumb::focus_shape(const Theme& theme) const {
    return {current_mark, theme.radius};
}

void Breadcrumb::event(Event& event) {
    if (event.type == EventType::press) {
        event.handled = press_part(event.pos) != no_part;
    } else if (event.type == EventType::release) {
        const int item = released_part(event.pos);
        if (item == no_part)
            return;
        // A click makes the item current before it is reported, so on_select sees the new
        // `current`.
        current = item;
        if (on_select)
            on_select(item);
        changed();
        event.handled = true;
    } else if (event.type == EventType::key && !items.empty()) {
        key(event);
    }
}

int Breadcrumb::part_at(Vec2 point) const {
    return absolute_rect.contains(point) ? item_at(point.x) : no_part;
}

int Breadcrumb::item_at(float x) const {
    // Edges of a paint that showed more items than there are now name none.
    const std::size_t spans =
        std::min(item_edges.empty() ? 0 : item_edges.size() - 1, items.size());
    for (std::size_t i = 0; i < spans; ++i) {
        if (item_edges[i] <= x && x < item_edges[i + 1])
            return static_cast<int>(i);
    }
    return no_part;
}

void Breadcrumb::key(Event& event) {
    const int count = static_cast<int>(items.size());
    const int last = count - 1;
    switch (event.key) {
    case key_enter:
    case key_space:
        // Enter and Space report the current item, pulled back into range first.
        current = std::clamp(current, 0, last);
        if (on_select)
            on_select(current);
        event.handled = true;
        break;
    default:
        // Every item is in view: a page key steps one item.
        if (const auto item = strip_key_item(event.key, current, count, 1)) {
            current = *item;
            event.handled = true;
        }
        break;
    }
}

} // namespace veyra::ui
