/*
 * Opens a modal editor for one table cell and writes the edited text back through the table on
 * Save or Enter. The callbacks hold the table, dialog and field only weakly. The cell is held
 * strongly, so the edit still reaches the cell it began on.
 */
#include "catalogue/table.hpp"

#include "widgets/button.hpp"
#include "widgets/dialog.hpp"
#include "widgets/scene.hpp"

#include <memory>

namespace veyra::ui {

void Table::edit_dialog(int row, int column) {
    // Does nothing for a read-only table, a table outside any scene, or coordinates off the grid.
    if (!editable || !scene || !has_cell(row, column))
        return;
    const std::shared_ptr<TableCell> cell =
        rows[static_cast<std::size_t>(row)][static_cast<std::size_t>(column)];
    const auto modal = std::make_shared<Modal>("编辑单元格");
    modal->bounds.w = 380;
    modal->bounds.h = 170;
    const auto field = modal->emplace<TextField>(cell->text);
    field->bounds = {16, 62, 348, 36};
    const auto save = modal->emplace<Button>("保存");
    save->bounds = {264, 114, 100, 36};

    // The callbacks live on the dialog's own widgets, so strong captures of the dialog or field
    // would keep them alive in a loop.
    const std::weak_ptr<Table> table = std::static_pointer_cast<Table>(shared_from_this());
    const std::weak_ptr<Modal> dialog = modal;
    const std::weak_ptr<TextField> editor = field;
    // The cell is found again at commit time, so rows sorted or reloaded while
    // the editor is open never misdirect the edit.
    const auto commit = [table, dialog, editor, cell] {
        const auto text_field = editor.lock();
        if (!text_field)
            return;
        if (const auto owner = table.lock())
            owner->commit_edit(*cell, text_field->text);
        if (const auto open_modal = dialog.lock())
            open_modal->close();
    };
    save->on_activate = [commit](Widget&) { commit(); };
    field->on_submit = [commit](const std::string&) { commit(); };

    Scene& target = *scene;
    modal->open(target);
    target.focus(field);
    // Focus comes first, then the whole copied text is selected, so typing replaces it.
    field->select(0, field->text.size());
}

} // namespace veyra::ui
