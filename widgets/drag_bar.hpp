#pragma once

#include "widgets/widget.hpp"

#include <memory>
#include <string>

namespace veyra::ui {

// A grip that moves another widget by the pointer's travel: its `target`, or
// its own parent while the target is unset or gone. A bar inside what it
// moves stays within the area that holds it.
class DragBar : public Widget {
public:
    std::weak_ptr<Widget> target;

    explicit DragBar(std::string text = "拖动此条");

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    void end_drag() override;

    bool dragging() const { return drag_active; }

private:
    std::shared_ptr<Widget> moved_widget() const;
    void move(Widget& moved, Vec2 wanted) const;

    Vec2 press_point{};
    Vec2 start_position{};
    bool drag_active = false;
    std::string caption; // the grip sign and the text, as painted
};

} // namespace veyra::ui
