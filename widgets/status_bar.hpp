#pragma once

#include "widgets/widget.hpp"

#include <string>

namespace veyra::ui {

// A strip with a left-aligned and a right-aligned text; the pointer passes
// through it.
class StatusBar : public Widget {
public:
    std::string right_text; // the left text is `text`

    explicit StatusBar(std::string left = "Ready", std::string right = {});

    ControlKind kind() const override;
    const char* class_name() const override;
    void paint(PaintContext& context) override;
};

} // namespace veyra::ui
