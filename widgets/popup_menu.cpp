#include "widgets/popup_menu.hpp"
#include "widgets/key_codes.hpp"

#include "core/canvas.hpp"
#include "widgets/glass_face.hpp"
#include "widgets/scene.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace veyra::ui {

namespace {

constexpr float row_size = 34;
constexpr float separator_size = 10;
constexpr float frame_size = 12; // the rows start 6 inside the top and end 6 above the bottom
constexpr float row_inset = 6;
constexpr float max_height = 420;

} // namespace

PopupMenu::PopupMenu() {
    bounds = {0, 0, 240, 44};
    focusable = true;
}

ControlKind PopupMenu::kind() const {
    return ControlKind::PopupMenu;
}

const char* PopupMenu::class_name() const {
    return "PopupMenu";
}

void PopupMenu::item(std::string label, std::function<void()> action) {
    append({std::move(label), std::move(action)});
}

void PopupMenu::disabled(std::string label) {
    Item row{std::move(label)};
    row.enabled = false;
    append(std::move(row));
}

void PopupMenu::checked(std::string label, bool is_checked, std::function<void()> action) {
    Item row{std::move(label), std::move(action)};
    row.checked = is_checked;
    row.checkable = true;
    append(std::move(row));
}

void PopupMenu::separator() {
    Item row;
    row.enabled = false;
    row.separator = true;
    append(std::move(row));
}

void PopupMenu::submenu(std::string label, std::shared_ptr<PopupMenu> menu) {
    if (!menu || menu.get() == this)
        throw std::invalid_argument("Invalid submenu");
    Item row{std::move(label)};
    row.submenu = std::move(menu);
    append(std::move(row));
}

void PopupMenu::open(Scene& scene, Vec2 position, bool keep_focus) {
    resize_menu();
    scene.show(shared_from_this(), false, true, position, keep_focus);
}

void PopupMenu::choose(int index) {
    if (!choosable(index))
        return;
    // Closing can release the last owner of this menu; stay alive until done.
    const auto keep_alive = weak_from_this().lock();
    active = index;
    Item& row = items[static_cast<std::size_t>(index)];
    if (row.submenu) {
        if (scene)
            row.submenu->open(*scene, {absolute_rect.x + absolute_rect.w - 8, absolute_rect.y + 6},
                              false);
        return;
    }
    if (row.checkable)
        row.checked = !row.checked;
    const auto action = row.action;
    if (scene)
        scene->close(this);
    changed();
    if (action)
        action();
}

void PopupMenu::move_active(int delta) {
    const int count = static_cast<int>(items.size());
    if (count == 0)
        return;
    int index = active;
    bool found = false;
    for (int step = 0; step < count && !found; ++step) {
        index = ((index + delta) % count + count) % count;
        found = choosable(index);
    }
    if (found)
        highlight(index);
}

void PopupMenu::highlight(int index) {
    if (!choosable(index))
        return;
    active = index;
    float top = 0;
    for (int i = 0; i < active; ++i)
        top += row_height(i);
    if (top < scroll_top)
        scroll_top = top;
    if (top + row_size > scroll_top + bounds.h - frame_size)
        scroll_top = top + row_size - bounds.h + frame_size;
}

void PopupMenu::resize_menu() {
    bounds.h = std::min(frame_size + rows_height(), max_height);
    if (active != -1)
        return;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (choosable(i)) {
            active = i;
            return;
        }
    }
}

void PopupMenu::event(Event& event) {
    switch (event.type) {
    case EventType::move:
    case EventType::release: {
        if (!absolute_rect.contains(event.pos))
            return;
        const int row = row_at(event.pos.y);
        if (event.type == EventType::release)
            choose(row);
        else if (choosable(row))
            active = row;
        event.handled = true;
        break;
    }
    case EventType::wheel: {
        const float limit = std::max(frame_size + rows_height() - bounds.h, 0.0f);
        const float wanted = scroll_top - event.wheel * row_size;
        scroll_top = std::isfinite(wanted) ? std::clamp(wanted, 0.0f, limit) : 0;
        event.handled = true;
        break;
    }
    case EventType::key:
        if (event.key == key_enter || event.key == key_space || event.key == key_right) {
            choose(active);
            event.handled = true;
        } else if (event.key == key_up || event.key == key_down) {
            move_active(event.key == key_up ? -1 : 1);
            event.handled = true;
        }
        break;
    default:
        break;
    }
}

void PopupMenu::paint(PaintContext& context) {
    const Rect r = absolute_rect;
    const Theme& theme = context.theme;
    Canvas& canvas = context.canvas;
    glass_face(canvas, r, theme, 12);
    canvas.push_clip({r.x + 5, r.y + 5, std::max(r.w - 10, 0.0f), std::max(r.h - 10, 0.0f)}, 7);
    const float x = r.x + row_inset;
    const float w = std::max(r.w - 2 * row_inset, 0.0f);
    float y = r.y + row_inset - scroll_top;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const Item& row = items[static_cast<std::size_t>(i)];
        if (row.separator) {
            canvas.fill({x + 8, y + 4, std::max(w - 16, 0.0f), 1}, theme.separator, 0);
        } else {
            const bool highlighted = i == active;
            if (highlighted)
                canvas.fill({x, y, w, row_size}, theme.selection, 7);
            const unsigned color = highlighted   ? theme.on_accent
                                   : row.enabled ? theme.text
                                                 : theme.text_muted;
            const std::string line = (row.checked ? "✓  " : "    ") + row.label;
            canvas.text(line, {x + 6, y + 10}, 13, color, 400);
            if (row.submenu)
                canvas.text("›", {x + w - 20, y + 8}, 16, theme.text_muted, 400);
        }
        y += row_height(i);
    }
    canvas.pop_clip();
}

void PopupMenu::append(Item row) {
    items.push_back(std::move(row));
    resize_menu();
}

bool PopupMenu::choosable(int index) const {
    if (index < 0 || index >= static_cast<int>(items.size()))
        return false;
    const Item& row = items[static_cast<std::size_t>(index)];
    return row.enabled && !row.separator;
}

float PopupMenu::row_height(int index) const {
    return items[static_cast<std::size_t>(index)].separator ? separator_size : row_size;
}

float PopupMenu::rows_height() const {
    float total = 0;
    for (int i = 0; i < static_cast<int>(items.size()); ++i)
        total += row_height(i);
    return total;
}

int PopupMenu::row_at(float y) const {
    float top = absolute_rect.y + row_inset - scroll_top;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        const float bottom = top + row_height(i);
        if (y >= top && y < bottom)
            return i;
        top = bottom;
    }
    return -1;
}

ControlKind RightClickMenu::kind() const {
    return ControlKind::RightClickMenu;
}

const char* RightClickMenu::class_name() const {
    return "RightClickMenu";
}

} // namespace veyra::ui
