#pragma once

#include "widgets/toggle_button.hpp"

#include <string>

namespace veyra::ui {

// A toggle drawn as a sliding knob in a rounded track.
class Switch : public ToggleButton {
public:
    explicit Switch(std::string text = "Switch");

    ControlKind kind() const override;
    const char* class_name() const override;
    void paint(PaintContext& context) override;
};

} // namespace veyra::ui
