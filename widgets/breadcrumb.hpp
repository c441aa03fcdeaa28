#pragma once

#include "widgets/widget.hpp"

#include <functional>
#include <string>
#include <vector>

namespace veyra::ui {

// A path of items separated by slashes; clicking an item or pressing Enter
// reports it through on_select.
class Breadcrumb : public Widget {
public:
    std::vector<std::string> items;
    std::function<void(int)> on_select;
    // Absolute x boundaries of the items from the last paint, one more than
    // the items: item i spans [edge i, edge i + 1).
    std::vector<float> item_edges;
    int current = 0; // the keyboard-current item

    explicit Breadcrumb(std::vector<std::string> items = {"Home", "Project"});

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    // The item under the point, by the edges of the last paint.
    int part_at(Vec2 point) const override;
    FocusShape focus_shape(const Theme& theme) const override;

private:
    int item_at(float x) const;
    void key(Event& event);

    Rect current_mark{}; // around the keyboard-current item, from the last paint
};

} // namespace veyra::ui
