#pragma once

#include "widgets/panel.hpp"

namespace veyra::ui {

// One page of a Tabs control; its text is the tab title.
class TabPage : public Panel {
public:
    explicit TabPage(std::string title = "Page");

    ControlKind kind() const override;
    const char* class_name() const override;
};

} // namespace veyra::ui
