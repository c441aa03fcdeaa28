#pragma once

#include "catalogue/table_cell.hpp"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veyra::ui {

// Rows of text cells under a header of column titles, with a selected row and
// a current cell in it, click-to-sort on the header and a modal editor for one
// cell. The cells live in `rows` and are not widget children; the table paints
// their texts.
class Table : public Widget {
public:
    using Cells = std::vector<std::shared_ptr<TableCell>>;

    std::vector<std::string> columns{"名称", "值"};
    std::vector<Cells> rows; // a row may hold fewer or more cells than there are columns
    bool editable = true;    // whether edit_dialog opens
    std::function<void(int row, int column, const std::string& text)> on_edit;
    int sort_column = -1;
    bool sort_ascending = true;
    float scroll = 0; // vertical scroll of the rows in px

    Table();
    ~Table() override;

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    FocusShape focus_shape(const Theme& theme) const override;

    // Adds nothing when a cell refuses its text.
    void row(std::vector<std::string> cells);
    // Throws std::out_of_range "Table cell" for a missing cell, or the cell's
    // std::invalid_argument for a refused text; nothing changes then.
    void edit(int row, int column, std::string text);
    // Clamps into the rows; a negative index clears the selection and an
    // empty table stores -1.
    void select(int index);
    // The selected row follows its cells through edits of `rows`; -1 once
    // they are gone.
    int selected() const { return located_selection(); }
    // The column of the current cell in the selected row, the one Enter edits;
    // -1 without columns.
    int current_column() const;
    // Throws std::out_of_range "Table column" for a missing column.
    void sort(int column);
    // Opens the modal cell editor; does nothing without a scene, when not
    // editable or for a missing cell. The table must be owned by a shared pointer.
    void edit_dialog(int row, int column);

private:
    int selected_row = -1;
    // The first cell of the selected row, by which the row is found again
    // after `rows` was edited directly.
    std::weak_ptr<TableCell> selected_cell;
    int cell_column = 0;     // moved by Left, Right and presses on a row
    int pressed_header = -1; // the header cell a press is held on, -1 for none

    bool has_cell(int row, int column) const;
    float column_width(float width) const;
    // The column under canvas x, -1 outside the columns.
    int column_at(float x) const;
    // The header cell under a canvas point, -1 for none.
    int header_at(Vec2 point) const;
    float clamped_scroll(float offset) const;
    // Rows drawn whole in the row area.
    int rows_in_view() const;
    void scroll_into_view(int row);
    // Stores a row index, with the change callback only when it differs.
    void store_selection(int index);
    // Where the selected row is now, -1 when it left the table.
    int located_selection() const;
    // Stores where the selected row went; the change callback when it left.
    void follow_selection();
    // Edits the cell where it is now; a cell no longer in the table is skipped.
    void commit_edit(const TableCell& cell, const std::string& text);
    void press(const Event& event);
    // Sorts when the release ends a header press in the same header cell.
    bool release(const Event& event);
    bool key(int code);
    void paint_row(PaintContext& context, std::size_t index, float top);
};

} // namespace veyra::ui
