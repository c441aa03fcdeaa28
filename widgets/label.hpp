#pragma once

#include "widgets/widget.hpp"

#include <string>

namespace veyra::ui {

// One line of text, left-aligned and vertically centred. Clicks pass through.
class Label : public Widget {
public:
    float size = 14;
    int weight = 400;
    unsigned color = 0; // 0 follows the theme's text colours

    explicit Label(std::string text = {});

    ControlKind kind() const override;
    const char* class_name() const override;
    void paint(PaintContext& context) override;
};

// A pill with its text centred in the on-accent colour.
class Badge : public Label {
public:
    explicit Badge(std::string text = "3");

    ControlKind kind() const override;
    const char* class_name() const override;
    void paint(PaintContext& context) override;
};

} // namespace veyra::ui
