/*
 * Lays out and paints a notification card whose title and body wrap to its width, with the card's
 * height following the line count. Layout wraps both texts with the kept wrappers and re-fits only
 * when a wrap reports a change or the window room differs from the last fit. Fitting copies the
 * wrapped lines and cuts them to the room. When lines are cut, the whole text goes to the tooltip.
 * Paint draws exactly the fitted lines with the same pitches that height_of counts, so drawn text
 * and height agree.
 */
#include "widgets/notification.hpp"

#include "core/canvas.hpp"
#include "widgets/elided_text.hpp"
#include "widgets/scene.hpp"
#include "widgets/wrapped_label.hpp"

#include <algorithm>

namespace veyra::ui {

namespace {

constexpr float text_left = 25;
constexpr float text_right = 16;
constexpr float title_top = 17;
constexpr float title_size = 14;
constexpr float title_pitch = 20;
constexpr float body_top = 43;
constexpr float body_size = 12;
constexpr float body_pitch = 17;
constexpr float one_line_height = 84; // a title and a body line
constexpr float window_margin = 16;

// A count of zero adds nothing, as one line does: two title lines and three body lines give 84 +
// 20 + 2 × 17 = 138.
float height_of(std::size_t title_count, std::size_t body_count) {
    const auto extra = [](std::size_t count) { return static_cast<float>(count > 1 ? count - 1 : 0); };
    return one_line_height + title_pitch * extra(title_count) + body_pitch * extra(body_count);
}

// Everything from line `from` on, joined again, cut to one line with "…".
std::string last_shown(const Canvas& canvas, const std::vector<std::string>& lines,
                       std::size_t from, float width, float size, int weight) {
    std::string rest = lines[from];
    for (std::size_t i = from + 1; i < lines.size(); ++i)
        rest += " " + lines[i];
    return detail::elided(canvas, rest + "…", width, size, weight, Elide::end);
}

// Drops lines from the end, body first, until the notice fits `room`; the
// last line kept ends in "…".
bool fit_lines(const Canvas& canvas, std::vector<std::string>& title,
               std::vector<std::string>& body, float width, float room) {
    // False means nothing was cut, and the lines stay as wrapped.
    if (height_of(title.size(), body.size()) <= room)
        return false;
    std::size_t body_kept = body.size();
    // Example: room 120, one title line and five body lines (152). Trimming stops at three body
    // lines (118), and the third then holds lines three to five, elided.
    while (body_kept > 1 && height_of(title.size(), body_kept) > room)
        --body_kept;
    if (height_of(title.size(), body_kept) <= room) {
        body[body_kept - 1] = last_shown(canvas, body, body_kept - 1, width, body_size, 400);
        body.resize(body_kept);
        return true;
    }
    // Room is never below one_line_height, so one title line and one body line always fit here.
    std::size_t title_kept = title.size();
    while (title_kept > 1 && height_of(title_kept, 1) > room)
        --title_kept;
    title[title_kept - 1] = last_shown(canvas, title, title_kept - 1, width, title_size, 600);
    title.resize(title_kept);
    body = {last_shown(canvas, body, 0, width, body_size, 400)};
    return true;
}

} // namespace

Notification::Notification(std::string title, std::string body)
    : Callout(std::move(title), std::move(body)) {}

ControlKind Notification::kind() const {
    return ControlKind::Notification;
}

const char* Notification::class_name() const {
    return "Notification";
}

void Notification::layout(Scene& scene) {
    // Outside a frame the widths are estimated, as by a canvas without a renderer.
    static const Canvas estimate;
    const Canvas& canvas = scene.canvas ? *scene.canvas : estimate;
    // Width stays at least 1 so wrapping never gets a zero or negative width.
    const float width = std::max(bounds.w - text_left - text_right, 1.0f);
    const bool title_wrapped = title_wrap.wrap(canvas, text, width, title_size, 600);
    const bool body_wrapped = body_wrap.wrap(canvas, body, width, body_size, 400);
    // fitted_room starts at -1 and room is at least 84, so the first layout always fits.
    const float room = std::max(scene.viewport.y - 2 * window_margin, one_line_height);
    if (title_wrapped || body_wrapped || room != fitted_room)
        fit(canvas, width, room);
    bounds.h = height_of(title_lines.size(), body_lines.size());
}

void Notification::fit(const Canvas& canvas, float width, float room) {
    title_lines = title_wrap.lines();
    body_lines = body_wrap.lines();
    fitted_room = room;
    if (fit_lines(canvas, title_lines, body_lines, width, room)) {
        // The title is in `text`. cut_tooltip remembers this value, so a later fit can tell it
        // from a tooltip set elsewhere.
        tooltip = text + "\n" + body;
        cut_tooltip = tooltip;
        return;
    }
    // A tooltip the program set stays.
    if (!cut_tooltip.empty() && tooltip == cut_tooltip)
        tooltip.clear();
    cut_tooltip.clear();
}

void Notification::paint(PaintContext& context) {
    const Rect r = absolute_rect;
    const Theme& theme = context.theme;
    Canvas& canvas = context.canvas;
    paint_card(context);
    float y = r.y + title_top;
    for (const auto& line : title_lines) {
        canvas.text(line, {r.x + text_left, y}, title_size, theme.text, 600);
        y += title_pitch;
    }
    // This sets the first body line at body_top below one title line: after two title lines, y is
    // r.y + 17 + 40 + 6 = r.y + 63.
    y += body_top - title_top - title_pitch;
    for (const auto& line : body_lines) {
        canvas.text(line, {r.x + text_left, y}, body_size, theme.text_muted, 400);
        y += body_pitch;
    }
}

void Notification::show(Scene& scene, double seconds) {
    // shared_from_this needs an owning shared pointer, and the scene receives the notification as
    // that shared pointer.
    scene.notify(std::static_pointer_cast<Notification>(shared_from_this()), seconds);
}

} // namespace veyra::ui
