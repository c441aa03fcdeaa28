/*
 * Handles a dialog's pointer input and title-bar dragging, and paints the dialog as its panel plus
 * a title, a close glyph and a rule under the title bar. A press on the glyph is only marked
 * handled. A press elsewhere in the title bar records the pointer and bounds position. Each
 * following move places the dialog by the pointer's travel, kept so the title strip stays
 * grabbable. The release ends the drag, and closes the dialog when `released_part` matches the
 * glyph that `part_at` reports. `open` passes the `modal` flag, which Modal sets in its
 * constructor, to the scene.
 */
#include "widgets/dialog.hpp"

#include "core/canvas.hpp"
#include "widgets/drag_area.hpp"
#include "widgets/scene.hpp"

#include <algorithm>

namespace veyra::ui {

namespace {

// Height of the title strip. It is used for the press test, as the drag grip's height and as the
// rule's top.
constexpr float title_bar = 44;
constexpr float close_glyph_span = 44; // the close glyph's hot area at the title bar's right end

constexpr int close_glyph = 0; // the dialog's one part that acts on a release

// The hot area is the title bar's rightmost 44 px, left edge excluded and right edge included: a
// dialog at x 100 and 500 wide takes x in (556, 600].
bool on_close_glyph(Rect dialog, Vec2 point) {
    const float right = dialog.x + dialog.w;
    return point.x > right - close_glyph_span && point.x <= right && point.y >= dialog.y &&
           point.y < dialog.y + title_bar;
}

// True when any visible, enabled child reached through active children is a tab stop or holds one.
// A hidden or disabled child cuts off its whole subtree.
bool holds_tab_stop(const Widget& widget) {
    if (!widget.children_active())
        return false;
    return std::any_of(widget.children.begin(), widget.children.end(), [](const auto& child) {
        return child->visible && child->enabled && (child->tab_stop() || holds_tab_stop(*child));
    });
}

} // namespace

Dialog::Dialog(std::string title) : Panel(std::move(title)) {
    bounds = {0, 0, 500, 300};
    focusable = true;
}

ControlKind Dialog::kind() const {
    return ControlKind::Dialog;
}

const char* Dialog::class_name() const {
    return "Dialog";
}

void Dialog::event(Event& event) {
    const Rect r = absolute_rect;
    switch (event.type) {
    case EventType::press:
        // The glyph is a button: pressing it drags nothing.
        if (press_part(event.pos) == close_glyph) {
            event.handled = true;
        } else if (event.pos.y < r.y + title_bar) {
            title_dragging = true;
            // Pointer and bounds position at the press: the drag works by travel from these, not
            // by adding up moves.
            title_grab = event.pos;
            title_origin = {bounds.x, bounds.y};
            event.handled = true;
        }
        break;
    case EventType::move:
        if (title_dragging) {
            // Origin plus travel: origin (100, 80), grab (150, 95) and pointer (170, 120) give
            // (120, 105).
            const Vec2 wanted{event.pos.x + title_origin.x - title_grab.x,
                              event.pos.y + title_origin.y - title_grab.y};
            // The grip is the full-width title strip, relative to the bounds position.
            const Vec2 kept = position_keeping_grip(*this, wanted, {0, 0, bounds.w, title_bar});
            bounds.x = kept.x;
            bounds.y = kept.y;
            event.handled = true;
        }
        break;
    case EventType::release:
        // Every release ends a title drag and is consumed, whether or not it lands on the glyph.
        title_dragging = false;
        event.handled = true;
        if (released_part(event.pos) == close_glyph)
            dismiss();
        break;
    default:
        break;
    }
}

int Dialog::part_at(Vec2 point) const {
    return on_close_glyph(absolute_rect, point) ? close_glyph : no_part;
}

void Dialog::paint(PaintContext& context) {
    Panel::paint(context);
    const Rect r = absolute_rect;
    const Theme& theme = context.theme;
    context.canvas.text(text, {r.x + side_inset, r.y + 17}, 16, theme.text, 600);
    centered_mark(context, "×", {r.x + r.w - 42, r.y + 6, 34, 34}, theme.text_muted, 22, 400);
    context.canvas.fill(
        {r.x + side_inset, r.y + title_bar, std::max(r.w - 2 * side_inset, 0.0f), 1},
        theme.separator, 0);
}

FocusShape Dialog::focus_shape(const Theme& theme) const {
    return {absolute_rect, theme.panel_radius};
}

void Dialog::end_drag() {
    Panel::end_drag();
    title_dragging = false;
}

// Content starts below the 44 px title bar and its rule.
float Dialog::content_top() const {
    return 54;
}

bool Dialog::tab_stop() const {
    return focusable && !holds_tab_stop(*this);
}

void Dialog::open(Scene& scene) {
    // shared_from_this requires the dialog to be owned by a shared pointer already.
    scene.show(shared_from_this(), modal, false, {-1, -1}, false);
}

void Dialog::close() {
    // A dialog in no scene is left as it is.
    if (scene)
        scene->close(this);
}

void Dialog::dismiss() {
    close();
}

Modal::Modal(std::string title) : Dialog(std::move(title)) {
    modal = true;
}

ControlKind Modal::kind() const {
    return ControlKind::Modal;
}

const char* Modal::class_name() const {
    return "Modal";
}

} // namespace veyra::ui
