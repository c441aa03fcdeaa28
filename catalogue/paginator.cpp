#include "catalogue/paginator.hpp"

#include "core/canvas.hpp"
#include "core/theme.hpp"
#include "widgets/key_codes.hpp"

#include <algorithm>
#include <string>

namespace veyra::ui {

namespace {

constexpr float glyph_width = 36; // the painted arrow cells
constexpr float hit_width = 40;   // the pointer zones of the arrows
constexpr float glyph_size = 22;

} // namespace

Paginator::Paginator(int pages) : page_count(std::max(pages, 1)) {
    focusable = true;
    bounds = {0, 0, 360, 36};
}

Paginator::~Paginator() = default;

ControlKind Paginator::kind() const {
    return ControlKind::Paginator;
}

const char* Paginator::class_name() const {
    return "Paginator";
}

void Paginator::pages(int count) {
    page_count = std::max(count, 1);
    select(current);
}

void Paginator::select(int page) {
    const int target = std::clamp(page, 0, page_count - 1);
    if (target == current)
        return;
    current = target;
    changed();
}

void Paginator::event(Event& event) {
    const Rect r = absolute_rect;
    if (event.type == EventType::release && r.contains(event.pos)) {
        if (event.pos.x < r.x + hit_width)
            select(current - 1);
        else if (event.pos.x > r.x + r.w - hit_width)
            select(current + 1);
        event.handled = true;
    } else if (event.type == EventType::key && key(event.key)) {
        event.handled = true;
    }
}

bool Paginator::key(int code) {
    switch (code) {
    case key_home:
        select(0);
        return true;
    case key_end:
        select(page_count - 1);
        return true;
    case key_left:
        select(current - 1);
        return true;
    case key_right:
        select(current + 1);
        return true;
    default:
        return false;
    }
}

void Paginator::paint(PaintContext& context) {
    const Rect r = absolute_rect;
    const unsigned color = context.theme.text;
    surface(context, false, -1);
    centered(context, "\u2039", {r.x, r.y, glyph_width, r.h}, color, glyph_size, 400);
    const std::string label = std::to_string(current + 1) + " / " + std::to_string(page_count);
    centered(context, label, r, color, 0, 400);
    centered(context, "\u203A", {r.x + r.w - glyph_width, r.y, glyph_width, r.h}, color, glyph_size,
             400);
}

} // namespace veyra::ui
