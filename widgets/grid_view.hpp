#pragma once

#include "widgets/list_box.hpp"

namespace veyra::ui {

// The items of a list box shown as tiles in several columns.
class GridView : public ListBox {
public:
    int columns = 3;

    explicit GridView(std::vector<std::string> items = {"A", "B", "C", "D", "E", "F"});

    ControlKind kind() const override;
    const char* class_name() const override;
    int columns_count() const override;
    void paint_item(PaintContext& context, Rect cell, int index) override;
};

} // namespace veyra::ui
