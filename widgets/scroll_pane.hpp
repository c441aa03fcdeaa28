#pragma once

#include "widgets/panel.hpp"

#include <utility>

namespace veyra::ui {

// A panel whose content scrolls vertically, with a draggable scrollbar thumb
// in a 13-px strip at its right edge.
class ScrollPane : public Panel {
public:
    float content_height = 0;
    float scroll_offset = 0;
    bool thumb_dragging = false;
    float thumb_grab = 0; // pointer distance below the thumb's top when the drag began

    ScrollPane();

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void layout(Scene& scene) override;
    void paint_overlay(PaintContext& context) override;
    Vec2 content_offset() const override;
    Rect children_clip() const override;
    std::shared_ptr<Widget> hit(Vec2 point) override;
    void end_drag() override;

    void scroll(float offset);
    float scroll() const { return scroll_offset; }
    float max_scroll() const;
    Rect thumb() const;
    // Scrolls a descendant and its focus mark into view.
    void reveal(const Widget& widget);

private:
    float held_extent = 0; // content height kept for a drag that shrank the content

    bool scrollable() const { return content_height > bounds.h; }
    static std::pair<float, float> mark_overhang(const Widget& widget);
    void measure_content();
    void hold_dragged_extent(const Scene& scene);
    bool in_scrollbar_strip(Vec2 point) const;
    void drag_thumb(Vec2 point);
};

} // namespace veyra::ui
