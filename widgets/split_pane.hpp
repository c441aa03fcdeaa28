#pragma once

#include "widgets/panel.hpp"

namespace veyra::ui {

// Two panes, side by side or stacked, split at a ratio that the user drags
// with the 8-px divider between them.
class SplitPane : public Panel {
public:
    bool stacked = false; // true puts the panes top and bottom

    SplitPane();

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void layout(Scene& scene) override;
    void paint_overlay(PaintContext& context) override;
    std::shared_ptr<Widget> hit(Vec2 point) override;
    void end_drag() override;

    // Clamped to 0..1; a value that is not finite becomes 0.
    void ratio(float value);
    float ratio() const { return split_ratio; }

private:
    float split_ratio = 0.5f;
    bool divider_dragging = false;

    float extent() const;
    float pointer_offset(Vec2 point) const;
    bool on_divider(Vec2 point) const;
};

} // namespace veyra::ui
