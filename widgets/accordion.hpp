#pragma once

#include "widgets/panel.hpp"

#include <string>

namespace veyra::ui {

// A panel that folds to its 40-px header; folded, its children take no part
// in placing, hit-testing, ticking, drawing or the Tab order.
class Accordion : public Panel {
public:
    explicit Accordion(std::string title = "Accordion");

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    // The header strip, which folds and unfolds.
    int part_at(Vec2 point) const override;
    FocusShape focus_shape(const Theme& theme) const override;
    bool children_active() const override;
    float content_top() const override;

    void expanded(bool expand);
    bool expanded() const { return is_expanded; }

private:
    bool is_expanded = true;
    float saved_height = 180; // restored when expanding
    std::string header_text;  // kept so that painting reuses its storage
};

} // namespace veyra::ui
