/*
 * Builds a scrollable menu of rows from `items`, places them with a running table of row tops, and
 * sends pointer, wheel and key input to a highlighted row that choose runs. The builder methods
 * push rows into the observed list. Its notifications reach list_changed, which cuts row_tops back
 * to the change, and index_rows extends the table again on the next query. Opening shows the menu
 * as a popup overlay. A submenu row opens its menu beside this one as a child popup. Choosing any
 * other row closes the chain from the outermost menu down, then runs the row's action.
 */
#include "widgets/popup_menu.hpp"
#include "core/key_codes.hpp"
#include "core/list_keys.hpp"

#include "core/canvas.hpp"
#include "widgets/glass_face.hpp"
#include "widgets/scene.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace veyra::ui {

namespace {

// A plain row is 34 high and a separator 10.
constexpr float row_size = 34;
constexpr float separator_size = 10;
// Both insets together: row_inset above the rows plus row_inset below them.
constexpr float frame_size = 12; // the rows start 6 inside the top and end 6 above the bottom
constexpr float row_inset = 6;
// A taller list is capped at this height and scrolls.
constexpr float max_height = 420;

// These keys jump through list_key_row instead of stepping one row at a time.
bool jumps(int key) {
    return key == key_home || key == key_end || key == key_page_up || key == key_page_down;
}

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
    items.push_back({std::move(label), std::move(action)});
}

void PopupMenu::disabled(std::string label) {
    Item row{std::move(label)};
    row.enabled = false;
    items.push_back(std::move(row));
}

void PopupMenu::checked(std::string label, bool is_checked, std::function<void()> action) {
    Item row{std::move(label), std::move(action)};
    row.checked = is_checked;
    row.checkable = true;
    items.push_back(std::move(row));
}

void PopupMenu::separator() {
    Item row;
    row.enabled = false;
    row.separator = true;
    items.push_back(std::move(row));
}

void PopupMenu::submenu(std::string label, std::shared_ptr<PopupMenu> menu) {
    // A null menu, or the menu itself as its own submenu, throws before any row is added.
    if (!menu || menu.get() == this)
        throw std::invalid_argument("Invalid submenu");
    Item row{std::move(label)};
    row.submenu = std::move(menu);
    items.push_back(std::move(row));
}

void PopupMenu::open(Scene& scene, Vec2 position, bool keep_focus) {
    // The height is settled before the scene places the overlay. The pointer's current spot is
    // recorded so a pointer already resting there does not take the active row until it moves.
    resize_menu();
    hover_point = scene.input.pointer;
    scene.show(shared_from_this(), false, true, position, keep_focus);
}

// Beside the row, its first row level with it: on the right, or on the left
// where the window has no room on the right.
void PopupMenu::open_beside(Scene& scene, const PopupMenu& parent, float row_top) {
    resize_menu();
    hover_point = scene.input.pointer;
    const Rect from = parent.absolute_rect;
    // The submenu overlaps the parent by 8 on either side. With the parent at x 100 and width 240,
    // it opens at 332; in a viewport 500 wide, a 240-wide submenu would overflow, but the left
    // spot 100 + 8 - 240 is negative, so it stays on the right.
    float x = from.x + from.w - 8;
    if (x + bounds.w > scene.viewport.x && from.x + 8 - bounds.w >= 0)
        x = from.x + 8 - bounds.w;
    // row_inset is subtracted so the submenu's first row, which sits row_inset inside its top,
    // lines up with the parent row.
    scene.show_child_popup(shared_from_this(), parent, {x, row_top - row_inset});
}

bool PopupMenu::opens_submenu(int index) const {
    return choosable(index) && items[static_cast<std::size_t>(index)].submenu;
}

void PopupMenu::choose(int index) {
    if (!choosable(index))
        return;
    // Closing can release the last owner of this menu; stay alive until done.
    const auto keep_alive = weak_from_this().lock();
    active = index;
    const auto at = static_cast<std::size_t>(index);
    if (const auto& submenu = items[at].submenu) {
        // A submenu row chosen outside any scene does nothing.
        if (scene) {
            index_rows();
            // The row's top on screen is the menu top plus the inset, minus the scroll, plus the
            // row's offset.
            const float top = absolute_rect.y + row_inset - scroll_top + row_tops[at];
            submenu->open_beside(*scene, *this, top);
        }
        return;
    }
    if (items[at].checkable) {
        // The row is toggled on a copy through replace, so the list reports the change before the
        // action sees the new state.
        Item row = items[at];
        row.checked = !row.checked;
        items.replace(at, std::move(row));
    }
    // The action is copied out before closing and changed(), so it still runs if those calls alter
    // `items`.
    const auto action = items[at].action;
    if (scene)
        scene->close(outermost_menu()); // and the submenus opened on the way here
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
        // Wraps both ways: from row 0 with delta -1 in 5 rows, ((-1) % 5 + 5) % 5 = 4. At most
        // count steps are tried, so a menu with no choosable row keeps its active row.
        index = ((index + delta) % count + count) % count;
        found = choosable(index);
    }
    if (found)
        highlight(index);
}

void PopupMenu::jump_active(int key) {
    const int count = static_cast<int>(items.size());
    const auto target = list_key_row(key, active, count, page_rows());
    if (!target)
        return;
    // The search first goes back towards the active row from the target, then away from it.
    const int back = *target > active ? -1 : 1;
    for (const int step : {back, -back}) {
        for (int i = *target; i >= 0 && i < count; i += step) {
            if (choosable(i)) {
                highlight(i);
                return;
            }
        }
    }
}

void PopupMenu::highlight(int index) {
    if (!choosable(index))
        return;
    index_rows();
    active = index;
    const float top = row_tops[static_cast<std::size_t>(index)];
    // A row above the view scrolls to its top. One below it scrolls so its bottom shows: with
    // height 420, a row at 440 gives 440 + 34 - 420 + 12 = 66.
    if (top < scroll_top)
        scroll_top = top;
    if (top + row_size > scroll_top + bounds.h - frame_size)
        scroll_top = top + row_size - bounds.h + frame_size;
}

void PopupMenu::resize_menu() {
    index_rows();
    // Five plain rows give 12 + 170 = 182; more than twelve rows reach the 420 cap.
    bounds.h = std::min(frame_size + rows_height(), max_height);
    // An existing active row is kept; only -1 picks the first choosable row.
    if (active != -1)
        return;
    for (int i = 0; i < static_cast<int>(items.size()); ++i) {
        if (choosable(i)) {
            active = i;
            return;
        }
    }
}

// The rows before the change keep their tops; the active row follows its
// row (a row replaced by a choosable one stays active), and the height, the
// default active row and the scroll follow the rows.
void PopupMenu::list_changed(const ListChange& change) {
    // Entries 0 through `first` depend only on the rows before the change, so they survive; later
    // ones are rebuilt by index_rows.
    if (row_tops.size() > change.first + 1)
        row_tops.resize(change.first + 1);
    const int followed = followed_index(active, change);
    const bool replaced = change.removed == 1 && change.inserted == 1;
    // When followed_index gives a negative index for a one-for-one replacement and the row at
    // `active` is choosable, `active` stays.
    active = followed < 0 && replaced && choosable(active) ? active : followed;
    resize_menu();
    // The scroll is clamped to the new limit, so a shorter list leaves no empty space below its
    // last row.
    const float limit = std::max(frame_size + rows_height() - bounds.h, 0.0f);
    scroll_top = std::clamp(scroll_top, 0.0f, limit);
}

void PopupMenu::index_rows() {
    // After this call row_tops holds items.size() + 1 entries, starting at 0.
    if (row_tops.empty())
        row_tops.push_back(0);
    // Resumes from the last known entry: with 3 entries and 5 items it appends the ends of rows 2,
    // 3 and 4.
    for (std::size_t i = row_tops.size() - 1; i < items.size(); ++i)
        row_tops.push_back(row_tops.back() + (items[i].separator ? separator_size : row_size));
}

void PopupMenu::event(Event& event) {
    index_rows();
    switch (event.type) {
    case EventType::move:
    case EventType::release: {
        // A pointer outside the menu leaves the event unhandled.
        if (!absolute_rect.contains(event.pos))
            return;
        const int row = row_at(event.pos.y);
        if (event.type == EventType::release)
            choose(row);
        else if (event.pos.x != hover_point.x || event.pos.y != hover_point.y) {
            hover_point = event.pos;
            if (choosable(row))
                active = row;
        }
        event.handled = true;
        break;
    }
    case EventType::wheel: {
        const float limit = std::max(frame_size + rows_height() - bounds.h, 0.0f);
        // A positive wheel scrolls up by whole rows; a non-finite result resets the scroll to the
        // top.
        const float wanted = scroll_top - event.wheel * row_size;
        scroll_top = std::isfinite(wanted) ? std::clamp(wanted, 0.0f, limit) : 0;
        event.handled = true;
        break;
    }
    case EventType::key:
        if (event.key == key_enter || event.key == key_space) {
            choose(active);
            event.handled = true;
        } else if (event.key == key_right) {
            // Right goes into a submenu; on a plain row it must not run the row.
            if (opens_submenu(active))
                choose(active);
            event.handled = true;
        } else if (event.key == key_up || event.key == key_down) {
            move_active(event.key == key_up ? -1 : 1);
            event.handled = true;
        } else if (event.key == key_left && opened_from_menu()) {
            scene->close(this);
            event.handled = true;
        } else if (jumps(event.key)) {
            jump_active(event.key);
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
    // Rows are clipped 5 inside the frame, with rounded corners.
    canvas.push_clip({r.x + 5, r.y + 5, std::max(r.w - 10, 0.0f), std::max(r.h - 10, 0.0f)}, 7);
    index_rows();
    const float x = r.x + row_inset;
    const float w = std::max(r.w - 2 * row_inset, 0.0f);
    const float origin = r.y + row_inset - scroll_top;
    // Only the rows that reach into the menu are drawn.
    const float view_top = scroll_top - row_inset;
    const float view_bottom = view_top + r.h;
    // The first end past view_top marks the first row that reaches into view. With scroll 66,
    // view_top is 60, and in tops 0, 34, 68 the first entry above it is 68, at index 2, so drawing
    // starts at row 1.
    const auto first = std::upper_bound(row_tops.begin() + 1, row_tops.end(), view_top);
    for (auto i = static_cast<std::size_t>(first - row_tops.begin() - 1);
         i < items.size() && row_tops[i] < view_bottom; ++i) {
        const Item& row = items[i];
        const float y = origin + row_tops[i];
        if (row.separator) {
            canvas.fill({x + 8, y + 4, std::max(w - 16, 0.0f), 1}, theme.separator, 0);
            continue;
        }
        const bool highlighted = static_cast<int>(i) == active;
        if (highlighted)
            canvas.fill({x, y, w, row_size}, theme.selection, 7);
        const unsigned color = highlighted   ? theme.on_accent
                               : row.enabled ? theme.text
                                             : theme.text_muted;
        // Unchecked rows get a blank prefix so every label starts at the same x.
        canvas.text((row.checked ? "✓  " : "    ") + row.label, {x + 6, y + 10}, 13, color, 400);
        if (row.submenu)
            canvas.text("›", {x + w - 20, y + 8}, 16, color, 400);
    }
    canvas.pop_clip();
}

const Widget* PopupMenu::opener_of(const Widget* menu) const {
    for (const auto& overlay : scene->overlays) {
        if (overlay.widget.get() == menu)
            return overlay.opener;
    }
    return nullptr;
}

bool PopupMenu::opened_from_menu() const {
    return scene && opener_of(this);
}

const Widget* PopupMenu::outermost_menu() const {
    const Widget* menu = this;
    // Climbs the opener chain until a menu has no recorded opener.
    while (const Widget* opener = opener_of(menu))
        menu = opener;
    return menu;
}

bool PopupMenu::choosable(int index) const {
    if (index < 0 || index >= static_cast<int>(items.size()))
        return false;
    const Item& row = items[static_cast<std::size_t>(index)];
    return row.enabled && !row.separator;
}

// The rows drawn whole in the menu's height.
int PopupMenu::page_rows() const {
    // A height of 182 gives 170 / 34 = 5 rows. The count is capped at 420 / 34, so 12 rows, and is
    // never below 1.
    const float rows = (bounds.h - frame_size) / row_size;
    return rows >= 1 ? static_cast<int>(std::min(rows, max_height / row_size)) : 1;
}

float PopupMenu::rows_height() const {
    return row_tops.empty() ? 0 : row_tops.back();
}

int PopupMenu::row_at(float y) const {
    // The offset is measured from the first row's top; anything outside the rows gives -1.
    const float offset = y - (absolute_rect.y + row_inset - scroll_top);
    if (!(offset >= 0 && offset < rows_height()))
        return -1;
    // The row before the first top above the offset holds it: offset 40 in 0, 34, 68 gives row 1.
    const auto next = std::upper_bound(row_tops.begin(), row_tops.end(), offset);
    return static_cast<int>(next - row_tops.begin()) - 1;
}

ControlKind RightClickMenu::kind() const {
    return ControlKind::RightClickMenu;
}

const char* RightClickMenu::class_name() const {
    return "RightClickMenu";
}

} // namespace veyra::ui
