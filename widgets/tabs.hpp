#pragma once

#include "widgets/panel.hpp"

namespace veyra::ui {

// Pages (its children, normally TabPages) under a strip of tabs; only the
// selected page is visible.
class Tabs : public Panel {
public:
    Tabs();

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void layout(Scene& scene) override;
    void paint(PaintContext& context) override;
    // The tab under the point, numbered as its page.
    int part_at(Vec2 point) const override;
    FocusShape focus_shape(const Theme& theme) const override;

    // Clamped to the pages; shows only the selected page.
    void select(int index);
    int selected() const { return selected_page; }

private:
    int selected_page = 0;

    int page_count() const { return static_cast<int>(children.size()); }
    int tab_at(float x) const;
    Rect tab_rect(int index) const;
};

} // namespace veyra::ui
