#pragma once

#include "widgets/toggle_button.hpp"

#include <string>

namespace veyra::ui {

// A toggle drawn as a box with a check mark beside its caption.
class CheckBox : public ToggleButton {
public:
    explicit CheckBox(std::string text = "CheckBox");

    ControlKind kind() const override;
    const char* class_name() const override;
    void paint(PaintContext& context) override;
};

} // namespace veyra::ui
