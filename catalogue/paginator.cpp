/*
 * A one-line page selector. The page count is at least one, and select clamps every request into
 * range, calling changed() only when the page really moves. A press is taken only over an arrow
 * zone. A release over an arrow steps one page, and any release inside the widget is consumed.
 * Keys go through strip_key_item, and only keys it maps are handled. paint draws both arrow glyphs
 * and the 1-based "current / count" text centred between them.
 */
#include "catalogue/paginator.hpp"

#include "core/canvas.hpp"
#include "core/theme.hpp"
#include "core/key_codes.hpp"
#include "core/list_keys.hpp"

#include <algorithm>
#include <string>

namespace veyra::ui {

namespace {

constexpr float glyph_width = 36; // the painted arrow cells
// The pointer zones are 4 pixels wider than the painted glyph cells, so a slightly outside click
// still hits.
constexpr float hit_width = 40;   // the pointer zones of the arrows
constexpr float glyph_size = 22;

enum Arrow : int { previous_arrow, next_arrow };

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
    // Re-clamps the current page. Shrinking to 3 pages while on index 5 moves it to 2 and fires
    // changed().
    select(current);
}

void Paginator::select(int page) {
    // page_count is never below one, so the clamp range is never empty.
    const int target = std::clamp(page, 0, page_count - 1);
    if (target == current)
        return;
    current = target;
    changed();
}

void Paginator::event(Event& event) {
    switch (event.type) {
    case EventType::press:
        event.handled = press_part(event.pos) != no_part;
        break;
    case EventType::release:
        if (const int arrow = released_part(event.pos); arrow != no_part)
            select(current + (arrow == previous_arrow ? -1 : 1));
        // Also consumed between the arrows, where no page moves.
        event.handled = absolute_rect.contains(event.pos);
        break;
    case EventType::key:
        event.handled = key(event.key);
        break;
    default:
        break;
    }
}

int Paginator::part_at(Vec2 point) const {
    const Rect r = absolute_rect;
    if (!r.contains(point))
        return no_part;
    // At x 0 and width 360, x below 40 is previous, above 320 is next, and the middle is no part.
    if (point.x < r.x + hit_width)
        return previous_arrow;
    if (point.x > r.x + r.w - hit_width)
        return next_arrow;
    return no_part;
}

// The pages side by side, one in view: a page key turns one page, as in a
// document.
bool Paginator::key(int code) {
    // An empty result means a key that does not turn pages, and it is left unhandled.
    const auto page = strip_key_item(code, current, page_count, 1);
    if (page)
        select(*page);
    return page.has_value();
}

void Paginator::paint(PaintContext& context) {
    const Rect r = absolute_rect;
    const unsigned color = context.theme.text;
    surface(context, false, -1);
    centered_mark(context, "\u2039", {r.x, r.y, glyph_width, r.h}, color, glyph_size, 400);
    // The stored index is 0-based, so index 2 of 8 shows "3 / 8".
    const std::string label = std::to_string(current + 1) + " / " + std::to_string(page_count);
    centered(context, label, r, color, 0, 400);
    centered_mark(context, "\u203A", {r.x + r.w - glyph_width, r.y, glyph_width, r.h}, color,
                  glyph_size, 400);
}

} // namespace veyra::ui
