#pragma once

#include "widgets/widget.hpp"

#include <string>

namespace veyra::ui {

// The small glass label the scene shows beside a widget the pointer rests on.
class Tooltip : public Widget {
public:
    explicit Tooltip(std::string text = "Tooltip");

    ControlKind kind() const override;
    const char* class_name() const override;
    void paint(PaintContext& context) override;
};

} // namespace veyra::ui
