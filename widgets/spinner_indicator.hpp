#pragma once

#include "widgets/widget.hpp"

namespace veyra::ui {

// A busy indicator: an arc that turns with the scene time.
class SpinnerIndicator : public Widget {
public:
    float speed = 1; // turns per second

    SpinnerIndicator();

    ControlKind kind() const override;
    const char* class_name() const override;
    void paint(PaintContext& context) override;
};

} // namespace veyra::ui
