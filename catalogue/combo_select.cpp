/*
 * Implements a read-only choice button whose caption mirrors the selected entry of a fixed list of
 * strings. select() is the one path that sets the index and caption, and it calls changed() only
 * when the index really moves. A release over the control, or Enter, Space or Down, opens a
 * PopupMenu with one checked row per item, and each row routes back through the virtual choose().
 * Other navigation keys move the choice without opening the menu. Sidebar is a ListBox set up with
 * no glass and 42-pixel rows.
 */
#include "catalogue/combo_select.hpp"

#include "core/canvas.hpp"
#include "core/key_codes.hpp"
#include "core/list_keys.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/scene.hpp"

#include <algorithm>
#include <memory>

namespace veyra::ui {

// The caption starts as the first item, matching the initial selected_index of 0. With no items
// the caption is empty.
ComboSelect::ComboSelect(std::vector<std::string> choices)
    : Button(choices.empty() ? std::string{} : choices.front()), items(std::move(choices)) {}

ComboSelect::~ComboSelect() = default;

ControlKind ComboSelect::kind() const {
    return ControlKind::ComboSelect;
}

const char* ComboSelect::class_name() const {
    return "ComboSelect";
}

std::string ComboSelect::value() const {
    if (items.empty() || selected_index < 0)
        return {};
    const int last = static_cast<int>(items.size()) - 1;
    // The clamp keeps the index in range even if the stored index were past the end.
    return items[static_cast<std::size_t>(std::clamp(selected_index, 0, last))];
}

void ComboSelect::select(int index) {
    if (items.empty()) {
        selected_index = -1;
        text.clear();
        return;
    }
    // Example with three items: select(7) stores 2, and select(-5) stores -1 and clears the
    // caption.
    const int target = index < 0 ? -1 : std::min(index, static_cast<int>(items.size()) - 1);
    const bool moved = target != selected_index;
    selected_index = target;
    text = target < 0 ? std::string{} : items[static_cast<std::size_t>(target)];
    if (moved)
        changed();
}

void ComboSelect::choose(int index) {
    select(index);
}

void ComboSelect::open_menu() {
    if (!scene)
        return;
    auto menu = std::make_shared<PopupMenu>();
    // Held weakly, so a menu row chosen after the control is destroyed does nothing.
    const std::weak_ptr<Widget> self = shared_from_this();
    menu->items.reserve(items.size());
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        // Each row captures its own index by value, and only the current selection is drawn
        // checked.
        menu->checked(items[static_cast<std::size_t>(i)], i == selected_index, [self, i] {
            if (const auto owner = self.lock())
                static_cast<ComboSelect&>(*owner).choose(i);
        });
    }
    menu->bounds.w = bounds.w;
    menu->highlight(selected_index); // opening and confirming keeps the choice
    menu->open(*scene, {absolute_rect.x, absolute_rect.y + absolute_rect.h + 4}, false);
}

void ComboSelect::event(Event& event) {
    // The menu opens on release, not on press.
    if (event.type == EventType::release && absolute_rect.contains(event.pos)) {
        open_menu();
        event.handled = true;
        return;
    }
    if (event.type != EventType::key)
        return;
    if (event.key == key_enter || event.key == key_space || event.key == key_down) {
        open_menu();
        event.handled = true;
    } else if (const auto row = list_key_row(event.key, selected_index,
                                             static_cast<int>(items.size()),
                                             PopupMenu::full_page_rows)) {
        // Closed, it moves through its items as its open menu would.
        select(*row);
        event.handled = true;
    }
}

void ComboSelect::paint(PaintContext& context) {
    const Theme& theme = context.theme;
    const Rect r = absolute_rect;
    surface(context, false, -1);
    // With no items only the surface and the arrow are drawn.
    if (!items.empty()) {
        context.canvas.text(value(), {r.x + 12, r.y + (r.h - 14) / 2}, 14, theme.text, 400);
    }
    centered_mark(context, "\u2304", {r.x + r.w - 28, r.y, 24, r.h}, theme.text_muted, 18, 400);
}

Sidebar::Sidebar(std::vector<std::string> list_items) : ListBox(std::move(list_items)) {
    glass = false;
    item_height = 42;
}

Sidebar::~Sidebar() = default;

ControlKind Sidebar::kind() const {
    return ControlKind::Sidebar;
}

const char* Sidebar::class_name() const {
    return "Sidebar";
}

} // namespace veyra::ui
