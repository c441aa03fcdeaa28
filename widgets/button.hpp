#pragma once

#include "widgets/widget.hpp"

#include <string>

namespace veyra::ui {

// A push button: a release inside it, Space or Enter runs `on_activate`.
class Button : public Widget {
public:
    bool primary = false; // painted in the selected face with the on-accent text colour

    explicit Button(std::string text = "Button");

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;

protected:
    // A release inside the button, or Space or Enter.
    bool is_trigger(const Event& event) const;
    // Where a caption too long for the button is cut.
    virtual Elide caption_cut() const;
};

} // namespace veyra::ui
