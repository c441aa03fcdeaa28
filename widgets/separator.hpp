#pragma once

#include "widgets/widget.hpp"

namespace veyra::ui {

// A thin horizontal or vertical rule.
class Separator : public Widget {
public:
    bool vertical;

    explicit Separator(bool vertical = false);

    ControlKind kind() const override;
    const char* class_name() const override;
    void paint(PaintContext& context) override;
};

} // namespace veyra::ui
