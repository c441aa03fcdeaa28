#pragma once

#include "widgets/widget.hpp"

#include <string>

namespace veyra::ui {

// A filled circle showing the first two code points of its text as initials.
class Avatar : public Widget {
public:
    unsigned color = 0; // 0 uses the theme's selection colour

    explicit Avatar(std::string text = "VU");

    ControlKind kind() const override;
    const char* class_name() const override;
    void paint(PaintContext& context) override;
};

} // namespace veyra::ui
