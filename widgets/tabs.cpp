#include "widgets/tabs.hpp"
#include "core/key_codes.hpp"
#include "core/list_keys.hpp"
#include "widgets/glass_face.hpp"

#include "core/canvas.hpp"

#include <algorithm>
#include <cmath>

namespace veyra::ui {

namespace {

constexpr float header_height = 40;
constexpr float page_top = 48;

} // namespace

Tabs::Tabs() {
    glass = false;
    padding = 0;
    focusable = true;
}

ControlKind Tabs::kind() const {
    return ControlKind::Tabs;
}

const char* Tabs::class_name() const {
    return "Tabs";
}

void Tabs::select(int index) {
    const int count = page_count();
    if (count == 0) {
        selected_page = 0;
        return;
    }
    const int page = std::clamp(index, 0, count - 1);
    if (page != selected_page) {
        selected_page = page;
        changed();
    }
    for (int i = 0; i < count; ++i)
        children[static_cast<std::size_t>(i)]->visible = i == selected_page;
}

void Tabs::layout(Scene&) {
    // Pages may have come or gone since the last frame.
    select(selected_page);
    const Rect page{0, page_top, bounds.w, std::max(bounds.h - page_top, 0.0f)};
    for (const auto& child : children)
        child->bounds = page;
}

void Tabs::paint(PaintContext& context) {
    Panel::paint(context);
    Canvas& canvas = context.canvas;
    const Theme& theme = context.theme;
    const Rect strip{absolute_rect.x, absolute_rect.y, absolute_rect.w, header_height};
    glass_face(canvas, strip, theme, theme.radius);
    for (int i = 0; i < page_count(); ++i) {
        const Rect tab = tab_rect(i);
        const bool chosen = i == selected_page;
        if (chosen)
            canvas.fill({tab.x + 4, tab.y + 4, std::max(tab.w - 8, 0.0f), 32}, theme.selection,
                        theme.radius);
        centered(context, children[static_cast<std::size_t>(i)]->text, tab,
                 chosen ? theme.on_accent : theme.text, 13, 400);
    }
}

// The strip is what the arrows act on.
FocusShape Tabs::focus_shape(const Theme& theme) const {
    return {{absolute_rect.x, absolute_rect.y, absolute_rect.w, header_height}, theme.radius};
}

void Tabs::event(Event& event) {
    switch (event.type) {
    case EventType::press:
        // A tab is a button: pressing it drags no ancestor.
        event.handled = press_part(event.pos) != no_part;
        break;
    case EventType::release:
        if (const int tab = released_part(event.pos); tab != no_part) {
            select(tab);
            event.handled = true;
        }
        break;
    case EventType::key:
        // Every tab is in view: a page key steps one tab, as Ctrl+PageUp
        // and Ctrl+PageDown do in the system's tabbed dialogs.
        if (const auto tab = strip_key_item(event.key, selected_page, page_count(), 1)) {
            select(*tab);
            event.handled = true;
        }
        break;
    default:
        break;
    }
}

int Tabs::part_at(Vec2 point) const {
    const bool on_strip =
        absolute_rect.contains(point) && point.y < absolute_rect.y + header_height;
    return on_strip && page_count() > 0 ? tab_at(point.x) : no_part;
}

int Tabs::tab_at(float x) const {
    const int count = page_count();
    // Only called for points inside the strip, so the slot is finite.
    const float slot = std::trunc((x - absolute_rect.x) / (absolute_rect.w / count));
    return std::clamp(static_cast<int>(slot), 0, count - 1);
}

Rect Tabs::tab_rect(int index) const {
    const float width = absolute_rect.w / static_cast<float>(page_count());
    return {absolute_rect.x + static_cast<float>(index) * width, absolute_rect.y, width,
            header_height};
}

} // namespace veyra::ui
