/*
 * A button that shows a date opens a popup month grid, Calendar, just below itself in the scene.
 * The grid keeps the month shown (view) and a keyboard cursor. It turns pointer positions into
 * parts: two month arrows, then one part per day. Keys page the month or move the cursor. Clicking
 * a day or pressing Enter hands the date back through a weak pointer to the picker, whose setter
 * updates its text and fires its change callback only when the date moved, and then the calendar
 * closes itself.
 */
#include "catalogue/date_picker.hpp"

#include "core/canvas.hpp"
#include "core/key_codes.hpp"
#include "widgets/panel.hpp"
#include "widgets/scene.hpp"

#include <algorithm>
#include <cmath>
#include <exception>
#include <memory>
#include <string>

namespace veyra::ui {

namespace {

// Offsets from the calendar's top left and cell pitches; part_at, day_at and the painters all use
// them, so hit areas and drawn cells line up.
constexpr float header_height = 44;
constexpr float grid_top = 78;
constexpr float grid_left = 14;
constexpr float column_pitch = 40;
constexpr float row_pitch = 34;

// The parts that act on a release: the month arrows, then one per day of the month shown.
enum CalendarPart : int { previous_month, next_month, first_day };

// The month grid that a DatePicker opens.
class Calendar : public Panel {
public:
    Date view;   // the month shown, day 1
    Date cursor; // the keyboard cursor and highlighted day
    // Weak, so an open calendar does not keep its picker alive; select does nothing once the
    // picker is gone.
    std::weak_ptr<DatePicker> owner;

    Calendar() {
        focusable = true;
        bounds.w = 308;
        bounds.h = 308;
    }
    ~Calendar() override = default;

    void event(Event& event) override;
    void paint(PaintContext& context) override;
    int part_at(Vec2 point) const override;

    // Hands the date to the picker and closes; an invalid date throws "Date" there.
    void select(Date date);

private:
    void click(int part);
    int day_at(Vec2 pointer) const; // 0-based; -1 off the month's days
    void step_month(int direction);
    void move_cursor(int days);
    void paint_header(PaintContext& context) const;
    void paint_days(PaintContext& context) const;
};

void Calendar::select(Date date) {
    const auto picker = owner.lock();
    if (!picker)
        return;
    // The picker's change callback may close this calendar; stay alive until done.
    const auto self = shared_from_this();
    // value throws for an invalid date before anything changes, and then the calendar stays open.
    picker->value(date);
    if (scene)
        scene->close(this);
}

// The cursor pages with the view, so the month shown always holds it and
// Enter picks a day on screen; its day is cut to the new month's length.
void Calendar::step_month(int direction) {
    // Example: cursor 2024-01-31 stepping forward sets view to 2024-02-01 and the cursor to
    // 2024-02-29, since February 2024 has 29 days.
    Date next{cursor.year, cursor.month + direction, 1};
    if (next.month < 1) {
        next.month = 12;
        --next.year;
    } else if (next.month > 12) {
        next.month = 1;
        ++next.year;
    }
    // Paging before year 1 or after 9999 is ignored, leaving view and cursor as they were.
    if (next.year < 1 || next.year > 9999)
        return;
    view = next;
    next.day = std::min(cursor.day, Date::days_in_month(next.year, next.month));
    cursor = next;
}

void Calendar::move_cursor(int days) {
    try {
        cursor = cursor.add_days(days);
    } catch (const std::exception&) {
        return; // the cursor stays inside 0001-01-01 .. 9999-12-31
    }
    // The view follows the cursor into a neighbouring month, e.g. Right on the 31st of a 31-day
    // month shows the next month.
    view = {cursor.year, cursor.month, 1};
}

int Calendar::day_at(Vec2 pointer) const {
    const Rect r = absolute_rect;
    const float column = std::trunc((pointer.x - r.x - grid_left) / column_pitch);
    const float row = std::trunc((pointer.y - r.y - grid_top) / row_pitch);
    // trunc rounds toward zero, so a point less than one row above the grid would give row 0; the
    // explicit y test rejects it.
    if (!(column >= 0 && column <= 6 && row >= 0 && row <= 5) || pointer.y < r.y + grid_top)
        return -1;
    // Grid slot minus the weekday of day 1 gives the 0-based day: with day 1 on a Wednesday
    // (weekday 2), row 0 column 2 is 0 and row 1 column 0 is 5, the 6th.
    const int d = 7 * static_cast<int>(row) + static_cast<int>(column) - view.weekday();
    return d >= 0 && d < Date::days_in_month(view.year, view.month) ? d : -1;
}

int Calendar::part_at(Vec2 pointer) const {
    const Rect r = absolute_rect;
    if (!r.contains(pointer))
        return no_part;
    if (pointer.y < r.y + header_height) {
        // These bands match the arrow boxes paint_header draws, x+10..x+44 and x+264..x+298; the
        // title between them is no part.
        if (pointer.x < r.x + 44)
            return previous_month;
        if (pointer.x > r.x + 264)
            return next_month;
        return no_part;
    }
    const int day = day_at(pointer);
    // Days map to first_day + d, so click recovers the day of the month as part - first_day + 1.
    return day < 0 ? no_part : first_day + day;
}

void Calendar::click(int part) {
    if (part == previous_month)
        step_month(-1);
    else if (part == next_month)
        step_month(+1);
    else if (part >= first_day)
        select({view.year, view.month, part - first_day + 1});
}

void Calendar::event(Event& event) {
    if (event.type == EventType::press) {
        // Nothing acts on a press; click runs on the release with the part released_part reports.
        press_part(event.pos);
        return;
    }
    if (event.type == EventType::release) {
        event.handled = true;
        click(released_part(event.pos));
        return;
    }
    if (event.type != EventType::key)
        return;
    switch (event.key) {
    case key_enter:
        event.handled = true;
        select(cursor);
        return;
    case key_page_up:
        step_month(-1);
        break;
    case key_page_down:
        step_month(+1);
        break;
    case key_left:
        move_cursor(-1);
        break;
    case key_right:
        move_cursor(+1);
        break;
    case key_up:
        move_cursor(-7);
        break;
    case key_down:
        move_cursor(+7);
        break;
    case key_home: // the ends of the month shown
        // Home and End stay in the cursor's month, which is also view's, so view needs no update.
        cursor.day = 1;
        break;
    case key_end:
        cursor.day = Date::days_in_month(cursor.year, cursor.month);
        break;
    default:
        return;
    }
    event.handled = true;
}

void Calendar::paint_header(PaintContext& context) const {
    // Monday first, matching weekday()'s 0 = Monday, so grid column i is weekday i.
    static constexpr const char* weekdays[] = {"一", "二", "三", "四", "五", "六", "日"};
    const Theme& theme = context.theme;
    const Rect r = absolute_rect;
    centered_mark(context, "\u2039", {r.x + 10, r.y + 8, 34, 34}, theme.text, 22, 400);
    const std::string title = std::to_string(view.year) + " / " + std::to_string(view.month);
    centered(context, title, {r.x + 44, r.y + 8, 220, 34}, theme.text, 15, 600);
    centered_mark(context, "\u203a", {r.x + 264, r.y + 8, 34, 34}, theme.text, 22, 400);
    for (int i = 0; i < 7; ++i) {
        const Rect label{r.x + grid_left + column_pitch * static_cast<float>(i), r.y + 48,
                         column_pitch, 26};
        centered(context, weekdays[i], label, theme.text_muted, 12, 400);
    }
}

void Calendar::paint_days(PaintContext& context) const {
    const Theme& theme = context.theme;
    const Rect r = absolute_rect;
    const int first = view.weekday();
    const int days = Date::days_in_month(view.year, view.month);
    // The highlight is drawn only while the cursor's month is on screen.
    const bool cursor_month = view.year == cursor.year && view.month == cursor.month;
    for (int d = 1; d <= days; ++d) {
        // With day 1 on a Sunday (first = 6), day 1 is column 6 of row 0 and day 2 starts row 1;
        // the largest slot, 6 + 30 = 36, lies in row 5, the last row day_at accepts.
        const int slot = first + d - 1;
        const Rect cell{r.x + grid_left + column_pitch * static_cast<float>(slot % 7),
                        r.y + grid_top + row_pitch * static_cast<float>(slot / 7), 36, 30};
        const bool highlighted = cursor_month && d == cursor.day;
        if (highlighted)
            context.canvas.fill(cell, theme.selection, 8);
        centered(context, std::to_string(d), cell, highlighted ? theme.on_accent : theme.text, 13,
                 400);
    }
}

void Calendar::paint(PaintContext& context) {
    Panel::paint(context);
    paint_header(context);
    paint_days(context);
}

} // namespace

// The label matches the default date member, so text and date agree before any value call.
DatePicker::DatePicker() : Button("2026-10-05") {}

DatePicker::~DatePicker() = default;

ControlKind DatePicker::kind() const {
    return ControlKind::DatePicker;
}

const char* DatePicker::class_name() const {
    return "DatePicker";
}

void DatePicker::value(Date next) {
    // Only when the date differs does changed() run, after both text and date are updated.
    text = next.string(); // throws "Date" before anything changes
    const bool moved = next != date;
    date = next;
    if (moved)
        changed();
}

void DatePicker::open_calendar() {
    if (!scene)
        return;
    auto calendar = std::make_shared<Calendar>();
    // The cast holds because this object is a DatePicker; shared_from_this needs a shared owner.
    calendar->owner = std::static_pointer_cast<DatePicker>(shared_from_this());
    calendar->cursor = date;
    calendar->view = {date.year, date.month, 1};
    const Rect r = absolute_rect;
    // Placed at the picker's left edge, 4 pixels below its bottom.
    scene->show(calendar, false, true, {r.x, r.y + r.h + 4}, false);
}

void DatePicker::event(Event& event) {
    if (!is_trigger(event))
        return;
    open_calendar();
    event.handled = true;
}

} // namespace veyra::ui
