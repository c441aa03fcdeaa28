#pragma once

#include "widgets/widget.hpp"

#include <cstdint>
#include <string>

namespace veyra::ui {

enum class LayoutMode : std::uint32_t { none = 0, row = 1, column = 2, grid = 3 };

// The base of every container: lays its visible children out in a row, a
// column or a grid, paints a glass background and can be dragged around.
class Panel : public Widget {
public:
    LayoutMode layout_mode = LayoutMode::none;
    float padding = 16;
    float spacing = 10;
    int columns = 2; // grid mode; below 2 means one column
    bool glass = true;
    bool draggable = false;

    explicit Panel(std::string title = {});

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void layout(Scene& scene) override;
    void paint(PaintContext& context) override;
    float clip_radius(const Theme& theme) const override;
    void end_drag() override;
    // Where laid-out content begins, below the panel's top.
    virtual float content_top() const;

protected:
    // Panel layout across `width`, which a subclass may make narrower than its bounds.
    void lay_out_children(float width);

private:
    bool dragging = false;
    Vec2 drag_pointer{};
    Vec2 drag_origin{};
};

} // namespace veyra::ui
