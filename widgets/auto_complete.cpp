#include "widgets/auto_complete.hpp"
#include "core/key_codes.hpp"

#include "widgets/popup_menu.hpp"
#include "widgets/scene.hpp"

#include <algorithm>

namespace veyra::ui {

namespace {

constexpr float popup_gap = 4;

// Only ASCII letters are folded; other bytes stay as they are.
std::string lower_ascii(std::string s) {
    std::transform(s.begin(), s.end(), s.begin(), [](char c) {
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    });
    return s;
}

// The keys an open list takes from its field. Home and End stay with the
// text, which they move through.
bool steering_key(const Event& event) {
    return event.type == EventType::key &&
           (event.key == key_enter || event.key == key_up || event.key == key_down ||
            event.key == key_page_up || event.key == key_page_down);
}

// A release may edit too: the clear glyph clears on a click.
bool may_edit(EventType type) {
    return type == EventType::key || type == EventType::text || type == EventType::press ||
           type == EventType::release;
}

// Below the field, or above it where the list has no room below and more
// above: pushed back into the window, a list below would cover the field.
Vec2 list_position(const Rect& field, float list_height, float window_height) {
    const float below = field.y + field.h + popup_gap;
    const float room_below = window_height - below;
    const float room_above = field.y - popup_gap;
    if (list_height <= room_below || room_above <= room_below)
        return {field.x, below};
    return {field.x, field.y - popup_gap - list_height};
}

// The row that shows `label`, or -1.
int row_of(const PopupMenu& menu, const std::string& label) {
    const auto found =
        std::find_if(menu.items.begin(), menu.items.end(),
                     [&label](const PopupMenu::Item& row) { return row.label == label; });
    return found == menu.items.end() ? -1 : static_cast<int>(found - menu.items.begin());
}

} // namespace

AutoComplete::AutoComplete(std::vector<std::string> choices) : items(std::move(choices)) {
    placeholder = "输入以匹配…";
}

ControlKind AutoComplete::kind() const {
    return ControlKind::AutoComplete;
}

const char* AutoComplete::class_name() const {
    return "AutoComplete";
}

void AutoComplete::event(Event& event) {
    if (steering_key(event) && steer_suggestions(event))
        return;
    if (!may_edit(event.type)) {
        SearchField::event(event);
        return;
    }
    const std::string before = text;
    SearchField::event(event);
    if (text != before && focused())
        open_suggestions(false);
}

bool AutoComplete::steer_suggestions(Event& event) {
    const auto popup = suggestions.lock();
    if (popup && scene && !scene->overlays.empty()) {
        popup->event(event);
        return event.handled;
    }
    if (event.key != key_down)
        return false;
    open_suggestions(true);
    event.handled = true;
    return true;
}

bool AutoComplete::suggestions_open() const {
    const auto popup = suggestions.lock();
    return popup && popup->scene;
}

void AutoComplete::close_suggestions() {
    if (const auto popup = suggestions.lock(); popup && popup->scene)
        popup->scene->close(popup.get());
}

void AutoComplete::open_suggestions(bool all) {
    if (!scene)
        return;
    const auto menu = std::make_shared<PopupMenu>();
    const std::string query = lower_ascii(text);
    const std::weak_ptr<Widget> self = shared_from_this();
    for (const auto& item : items) {
        if (!all && !query.empty() && lower_ascii(item).find(query) == std::string::npos)
            continue;
        menu->item(item, [self, item] {
            const auto field = self.lock();
            if (!field)
                return;
            auto& chosen = static_cast<AutoComplete&>(*field);
            chosen.value(item);
            if (chosen.scene)
                chosen.scene->focus(field);
        });
    }
    if (const auto previous = suggestions.lock())
        scene->close(previous.get());
    if (menu->items.empty()) {
        suggestions.reset();
        return;
    }
    menu->bounds.w = absolute_rect.w;
    menu->resize_menu();
    menu->highlight(row_of(*menu, text)); // opening and confirming keeps the text
    suggestions = menu;
    menu->open(*scene, list_position(absolute_rect, menu->bounds.h, scene->viewport.y), true);
}

} // namespace veyra::ui
