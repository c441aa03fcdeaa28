#pragma once

#include "widgets/widget.hpp"

#include <string>

namespace veyra::ui {

// A glass card with an accent bar, a title (the widget text) and a body line.
class Callout : public Widget {
public:
    std::string body;

    explicit Callout(std::string title = "提示", std::string body = "操作已完成");

    ControlKind kind() const override;
    const char* class_name() const override;
    void paint(PaintContext& context) override;

protected:
    // The glass card and its accent bar, under the text.
    void paint_card(PaintContext& context) const;
};

} // namespace veyra::ui
