#pragma once

#include "widgets/observed_list.hpp"
#include "widgets/widget.hpp"

#include <functional>
#include <string>
#include <vector>

namespace veyra::ui {

// A single-selection list of strings in a glass box: equal cells in a padded,
// clipped area that scrolls vertically. Subclasses change the cell layout
// through columns_count, cell_height and paint_item. The selection follows
// its item through changes to `items`, and is cleared when the item goes.
class ListBox : public Widget, private ListObserver {
public:
    ObservedList<std::string> items{*this};
    float item_height = 34;
    float padding = 5; // inset of the cell area
    bool glass = true;
    std::function<void(int)> on_select;        // after the selection changed
    std::function<void(int)> on_item_activate; // Enter or a double click
    float scroll_offset = 0;                   // vertical scroll of the cells

    explicit ListBox(std::vector<std::string> items = {"One", "Two", "Three"});

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    FocusShape focus_shape(const Theme& theme) const override;

    virtual int columns_count() const;
    virtual float cell_height() const;
    virtual void paint_item(PaintContext& context, Rect cell, int index);

    // -1 means none; out-of-range indexes are clamped.
    void select(int index);
    int selected() const { return selected_index; }
    // Empty when nothing valid is selected.
    std::string selected_item() const;
    void scroll(float offset);
    // Scrolls the selected cell into the padded view.
    void ensure_visible();

private:
    int selected_index;

    void list_changed(const ListChange& change) override;
    int column_count() const;
    float row_pitch() const;
    float clamped_scroll(float offset) const;
    int index_at(Vec2 point) const;
    // The whole rows a page key moves by.
    int page_rows() const;
};

} // namespace veyra::ui
