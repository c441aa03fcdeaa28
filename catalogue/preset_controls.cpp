/*
 * Catalogued controls that only preset fields of their bases and report their own kind and class
 * name. MenuBar and ToolBar share make_bar, which gives a 400 by 46 row with padding 5. Only their
 * spacing differs: 8 for menus, 6 for tools. TextArea, PasswordField, NavBar and IconButton each
 * change one or two settings in their constructors. ContextMenu keeps every PopupMenu default.
 */
#include "catalogue/preset_controls.hpp"

#include <utility>
#include <vector>

namespace veyra::ui {

namespace {

// Sets the children to flow in a row, with the given gap between buttons.
void make_bar(Panel& bar, float spacing) {
    bar.layout_mode = LayoutMode::row;
    bar.padding = 5;
    bar.spacing = spacing;
    bar.bounds = {0, 0, 400, 46};
}

} // namespace

TextArea::TextArea(std::string text) : TextField(std::move(text)) {
    multi_line = true;
    // 65536 characters is the 64 KiB limit the header promises; single-line fields keep the base
    // limit.
    max_length = 65536;
    bounds.h = 140;
}

ControlKind TextArea::kind() const {
    return ControlKind::TextArea;
}

const char* TextArea::class_name() const {
    return "TextArea";
}

PasswordField::PasswordField(std::string text) : TextField(std::move(text)) {
    password = true;
    // The placeholder caption is only a default, which a program may replace.
    placeholder = "密码";
}

ControlKind PasswordField::kind() const {
    return ControlKind::PasswordField;
}

const char* PasswordField::class_name() const {
    return "PasswordField";
}

MenuBar::MenuBar() {
    make_bar(*this, 8);
}

ControlKind MenuBar::kind() const {
    return ControlKind::MenuBar;
}

const char* MenuBar::class_name() const {
    return "MenuBar";
}

ToolBar::ToolBar() {
    make_bar(*this, 6);
}

ControlKind ToolBar::kind() const {
    return ControlKind::ToolBar;
}

const char* ToolBar::class_name() const {
    return "ToolBar";
}

// A two-choice toggle, with its labels fixed here.
NavBar::NavBar() : ButtonGroup(std::vector<std::string>{"Overview", "Settings"}) {}

ControlKind NavBar::kind() const {
    return ControlKind::NavBar;
}

const char* NavBar::class_name() const {
    return "NavBar";
}

IconButton::IconButton(std::string text) : Button(std::move(text)) {
    // A square cell sized for one glyph.
    bounds.w = 36;
    bounds.h = 36;
}

ControlKind IconButton::kind() const {
    return ControlKind::IconButton;
}

const char* IconButton::class_name() const {
    return "IconButton";
}

// ContextMenu has no constructor; it differs from PopupMenu only in kind and class name.
ControlKind ContextMenu::kind() const {
    return ControlKind::ContextMenu;
}

const char* ContextMenu::class_name() const {
    return "ContextMenu";
}

} // namespace veyra::ui
