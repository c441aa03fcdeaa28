/*
 * Opens the button's popup menu just below it, on a release inside the button or on Enter, Space
 * or Down. Other events return unhandled without reaching Button's handling.
 */
#include "widgets/drop_down_menu.hpp"
#include "core/key_codes.hpp"

#include "widgets/popup_menu.hpp"
#include "widgets/scene.hpp"

namespace veyra::ui {

namespace {

// A release counts only inside the button's rectangle; an opening key counts wherever the pointer
// is.
bool opens(const Event& event, Rect area) {
    if (event.type == EventType::release)
        return area.contains(event.pos);
    return event.type == EventType::key &&
           (event.key == key_enter || event.key == key_space || event.key == key_down);
}

} // namespace

DropDownMenu::DropDownMenu(std::string label)
    : Button(std::move(label)), menu(std::make_shared<PopupMenu>()) {}

ControlKind DropDownMenu::kind() const {
    return ControlKind::DropDownMenu;
}

const char* DropDownMenu::class_name() const {
    return "DropDownMenu";
}

void DropDownMenu::event(Event& event) {
    if (!opens(event, absolute_rect))
        return;
    if (scene)
        menu->open(*scene, {absolute_rect.x, absolute_rect.y + absolute_rect.h + 4}, false);
    // Handled even without a scene, when no menu opens.
    event.handled = true;
}

} // namespace veyra::ui
