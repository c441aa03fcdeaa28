#pragma once

#include "widgets/panel.hpp"

#include <string>

namespace veyra::ui {

// A panel with a title and an optional subtitle line above its content.
class Card : public Panel {
public:
    std::string subtitle;

    explicit Card(std::string title = "Card");

    ControlKind kind() const override;
    const char* class_name() const override;
    void paint(PaintContext& context) override;
    float content_top() const override;
};

} // namespace veyra::ui
