#pragma once

#include "widgets/widget.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veyra::ui {

class Scene;

// A list of rows (actions, disabled rows, checkable rows, separators and
// submenus) shown as a light-dismiss popup overlay.
class PopupMenu : public Widget {
public:
    struct Item {
        std::string label{};
        std::function<void()> action{};
        bool enabled = true;
        bool checked = false;
        bool checkable = false;
        bool separator = false;
        std::shared_ptr<PopupMenu> submenu{};
    };

    std::vector<Item> items;
    int active = -1; // the highlighted row
    float scroll_top = 0;

    PopupMenu();

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;

    void item(std::string label, std::function<void()> action);
    void disabled(std::string label);
    void checked(std::string label, bool checked, std::function<void()> action);
    void separator();
    void submenu(std::string label, std::shared_ptr<PopupMenu> menu);

    // Shows the menu as a popup at `position`; keep_focus leaves the focus where it is.
    void open(Scene& scene, Vec2 position, bool keep_focus);
    void choose(int index);
    void move_active(int delta);
    // Makes a choosable row active and scrolls it into view; nothing for
    // other rows. A list that shows a current choice opens on it this way.
    void highlight(int index);
    void resize_menu();

private:
    void append(Item item);
    bool choosable(int index) const;
    float row_height(int index) const;
    float rows_height() const;
    int row_at(float y) const;
};

// A popup menu used as a widget's context menu.
class RightClickMenu : public PopupMenu {
public:
    ControlKind kind() const override;
    const char* class_name() const override;
};

} // namespace veyra::ui
