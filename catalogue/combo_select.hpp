#pragma once

#include "widgets/button.hpp"
#include "widgets/list_box.hpp"

#include <string>
#include <vector>

namespace veyra::ui {

// A read-only choice button over a fixed list: it shows the selected item and
// opens a checkable popup menu of all items just below itself.
class ComboSelect : public Button {
public:
    explicit ComboSelect(std::vector<std::string> items = {"One", "Two", "Three"});
    ~ComboSelect() override;

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;

    // Empty when there are no items.
    std::string value() const;
    int selected() const { return selected_index; }
    // Clamps into the list; a negative index clears the selection and an
    // empty list stores -1.
    void select(int index);
    // Needs a scene; the control must be owned by a shared pointer.
    void open_menu();

protected:
    // A row of the open menu was chosen.
    virtual void choose(int index);
    const std::vector<std::string>& choices() const { return items; }

private:
    std::vector<std::string> items;
    int selected_index = 0;
};

// A navigation list: a ListBox without glass and with taller rows.
class Sidebar : public ListBox {
public:
    explicit Sidebar(std::vector<std::string> items = {"Overview", "Components", "Settings"});
    ~Sidebar() override;

    ControlKind kind() const override;
    const char* class_name() const override;
};

} // namespace veyra::ui
