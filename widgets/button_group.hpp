#pragma once

#include "widgets/panel.hpp"

#include <string>
#include <vector>

namespace veyra::ui {

class ToggleButton;

// A row of toggle options of which at most one is selected. Clicking an
// option selects it; the group's `on_change` runs when its index changes.
class ButtonGroup : public Panel {
public:
    explicit ButtonGroup(std::vector<std::string> options = {"One", "Two", "Three"});

    ControlKind kind() const override;
    const char* class_name() const override;
    void layout(Scene& scene) override;
    // Appends an option after the existing ones.
    virtual void option(std::string text);

    int selected() const { return selected_index; } // -1 for none
    // Out-of-range indexes are clamped to -1 .. last; an empty group ignores the call.
    void select(int index);

protected:
    // Gives a freshly appended option its state and its activation.
    void wire(ToggleButton& option);

private:
    int selected_index = 0;
};

// A ButtonGroup whose options are radio buttons.
class RadioGroup : public ButtonGroup {
public:
    explicit RadioGroup(std::vector<std::string> options = {"Local", "Cloud"});

    ControlKind kind() const override;
    const char* class_name() const override;
    void option(std::string text) override;
};

} // namespace veyra::ui
