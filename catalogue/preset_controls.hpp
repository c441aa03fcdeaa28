#pragma once

#include "widgets/button.hpp"
#include "widgets/button_group.hpp"
#include "widgets/panel.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/text_field.hpp"

#include <string>

namespace veyra::ui {

// Catalogued controls that are their base with a few field values set; a
// program may change those fields afterwards.

// A multi-line text field with the 64 KiB limit.
class TextArea : public TextField {
public:
    explicit TextArea(std::string text = {});

    ControlKind kind() const override;
    const char* class_name() const override;
};

// A text field that shows bullets and is never copied.
class PasswordField : public TextField {
public:
    explicit PasswordField(std::string text = {});

    ControlKind kind() const override;
    const char* class_name() const override;
};

// A glass row of menu buttons.
class MenuBar : public Panel {
public:
    MenuBar();

    ControlKind kind() const override;
    const char* class_name() const override;
};

// A glass row of tool buttons, packed a little tighter than a menu bar.
class ToolBar : public Panel {
public:
    ToolBar();

    ControlKind kind() const override;
    const char* class_name() const override;
};

// A two-way navigation toggle.
class NavBar : public ButtonGroup {
public:
    NavBar();

    ControlKind kind() const override;
    const char* class_name() const override;
};

// A square button for one glyph.
class IconButton : public Button {
public:
    explicit IconButton(std::string text = "+");

    ControlKind kind() const override;
    const char* class_name() const override;
};

class ContextMenu : public PopupMenu {
public:
    ControlKind kind() const override;
    const char* class_name() const override;
};

} // namespace veyra::ui
