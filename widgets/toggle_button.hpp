#pragma once

#include "widgets/button.hpp"

#include <string>

namespace veyra::ui {

// A button with a selected state that each activation flips.
class ToggleButton : public Button {
public:
    explicit ToggleButton(std::string text = "Toggle");

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;

    bool selected() const { return selected_state; }
    // Calls `changed()` only when the state really changes.
    virtual void selected(bool value);

private:
    bool selected_state = false;
};

namespace detail {

// The caption of the check box, radio button and switch faces: left-aligned
// at `inset`, vertically centred, muted while disabled.
void paint_toggle_caption(PaintContext& context, const ToggleButton& toggle, float inset);

} // namespace detail

} // namespace veyra::ui
