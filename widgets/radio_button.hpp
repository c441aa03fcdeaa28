#pragma once

#include "widgets/toggle_button.hpp"

#include <string>

namespace veyra::ui {

// A toggle drawn as a circle with a dot; activating it only ever selects it.
class RadioButton : public ToggleButton {
public:
    explicit RadioButton(std::string text = "RadioButton");

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
};

} // namespace veyra::ui
