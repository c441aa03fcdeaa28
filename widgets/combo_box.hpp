#pragma once

#include "widgets/auto_complete.hpp"

namespace veyra::ui {

// An auto-complete field whose drop glyph lists every item.
class ComboBox : public AutoComplete {
public:
    explicit ComboBox(std::vector<std::string> items = {"One", "Two", "Three"});

    ControlKind kind() const override;
    const char* class_name() const override;
    void tick(Scene& scene) override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    // The drop glyph, always shown.
    int part_at(Vec2 point) const override;

private:
    bool list_open_at_frame_start = false; // noted before the frame's input
    bool list_open_at_press = false;       // a click on the glyph then leaves it closed
};

} // namespace veyra::ui
