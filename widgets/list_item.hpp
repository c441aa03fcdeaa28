#pragma once

#include "widgets/toggle_button.hpp"

#include <string>

namespace veyra::ui {

// A toggle drawn as a selectable row with a left-aligned caption.
class ListItem : public ToggleButton {
public:
    explicit ListItem(std::string text = "List item");

    ControlKind kind() const override;
    const char* class_name() const override;
    void paint(PaintContext& context) override;
};

} // namespace veyra::ui
