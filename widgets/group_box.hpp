#pragma once

#include "widgets/panel.hpp"

namespace veyra::ui {

// A panel with a title line above its content.
class GroupBox : public Panel {
public:
    explicit GroupBox(std::string title = "Group");

    ControlKind kind() const override;
    const char* class_name() const override;
    void paint(PaintContext& context) override;
    float content_top() const override;
};

} // namespace veyra::ui
