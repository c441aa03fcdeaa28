#pragma once

#include "widgets/button.hpp"

#include <memory>
#include <string>

namespace veyra::ui {

class PopupMenu;

// A button that opens its own popup menu just below itself.
class DropDownMenu : public Button {
public:
    std::shared_ptr<PopupMenu> menu; // filled by the owner

    explicit DropDownMenu(std::string label = "Menu");

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
};

} // namespace veyra::ui
