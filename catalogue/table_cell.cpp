/*
 * Reports TableCell's control kind and class name; the constructor hands the text straight to
 * TextField.
 */
#include "catalogue/table_cell.hpp"

namespace veyra::ui {

TableCell::TableCell(std::string text) : TextField(std::move(text)) {}

ControlKind TableCell::kind() const {
    return ControlKind::TableCell;
}

const char* TableCell::class_name() const {
    return "TableCell";
}

} // namespace veyra::ui
