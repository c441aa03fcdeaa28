#pragma once

#include "widgets/observed_list.hpp"
#include "widgets/widget.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veyra::ui {

class Scene;

// A list of rows (actions, disabled rows, checkable rows, separators and
// submenus) shown as a light-dismiss popup overlay. Every change to `items`
// places the rows again, so the height, the rows drawn and the rows hit
// always follow the items.
class PopupMenu : public Widget, private ListObserver {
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

    // The rows drawn whole in a full menu.
    static constexpr int full_page_rows = 12;

    ObservedList<Item> items{*this};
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
    // A submenu row opens its menu beside the row, above this menu, which
    // stays open; Left and Escape in the submenu close it alone.
    void choose(int index);
    void move_active(int delta);
    // Makes a choosable row active and scrolls it into view; nothing for
    // other rows. A list that shows a current choice opens on it this way.
    void highlight(int index);
    // Recomputes the height and the default active row from `items`.
    void resize_menu();

private:
    void list_changed(const ListChange& change) override;
    // Brings `row_tops` up to date with the rows placed since.
    void index_rows();
    void open_beside(Scene& scene, const PopupMenu& parent, float row_top);
    // Home, End, PageUp and PageDown: the nearest choosable row to where the
    // key lands, looked for back towards the active row first.
    void jump_active(int key);
    // The menu that opened `menu` in the scene, or null. Needs a scene.
    const Widget* opener_of(const Widget* menu) const;
    bool opened_from_menu() const;
    // The menu this one was opened from, through its submenus; itself when
    // it is not a submenu. Needs a scene.
    const Widget* outermost_menu() const;
    bool choosable(int index) const;
    bool opens_submenu(int index) const;
    int page_rows() const;
    float rows_height() const;
    int row_at(float y) const;

    // row_tops[i] is the top of row i below the first row; one more entry
    // holds the end of the rows. Only the rows before a change keep theirs.
    std::vector<float> row_tops;
    // The pointer at the last move (or at opening): only a pointer that
    // moves takes the active row, so one resting over the menu leaves the
    // keyboard's row alone.
    Vec2 hover_point{};
};

// A popup menu used as a widget's context menu.
class RightClickMenu : public PopupMenu {
public:
    ControlKind kind() const override;
    const char* class_name() const override;
};

} // namespace veyra::ui
