#pragma once

#include "widgets/text_field.hpp"

#include <string>

namespace veyra::ui {

// One cell of a Table: a text field that holds the cell's text. The table
// paints the text itself; the cell is never its widget child.
class TableCell : public TextField {
public:
    // Throws std::invalid_argument "Invalid UTF-8" for a text that is not UTF-8.
    explicit TableCell(std::string text = "Cell");

    ControlKind kind() const override;
    const char* class_name() const override;
};

} // namespace veyra::ui
