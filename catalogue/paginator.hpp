#pragma once

#include "widgets/widget.hpp"

namespace veyra::ui {

// A one-line page selector: a previous glyph, "current / count" and a next
// glyph. Pages are 0-based inside and shown 1-based.
class Paginator : public Widget {
public:
    // Fewer than one page means one page.
    explicit Paginator(int pages = 8);
    ~Paginator() override;

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    // The previous and the next arrow.
    int part_at(Vec2 point) const override;

    // Sets the page count and clamps the current page into it.
    void pages(int count);
    int pages() const { return page_count; }
    // Clamps into the pages; calls `changed()` only when the page moved.
    void select(int page);
    int selected() const { return current; }

private:
    bool key(int code);

    int page_count = 1;
    int current = 0;
};

} // namespace veyra::ui
