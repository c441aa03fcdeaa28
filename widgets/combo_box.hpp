#pragma once

#include "widgets/auto_complete.hpp"

namespace veyra::ui {

// An auto-complete field whose drop glyph lists every item.
class ComboBox : public AutoComplete {
public:
    explicit ComboBox(std::vector<std::string> items = {"One", "Two", "Three"});

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
};

} // namespace veyra::ui
