/*
 * Tests the date picker, a field that shows its date as text and opens a calendar as a popup
 * overlay in its scene. CalendarFixture places a picker in a scene with a recording renderer,
 * opens the calendar with a click, and reads back the painted month title and text colours. cell()
 * mirrors the calendar's grid geometry so that clicks land on chosen days. Keys and clicks reach
 * the focused calendar, which moves a cursor date and the month shown; Enter or a day click writes
 * the value to the picker, fires on_change and closes the overlay.
 */
#include "paint_reader.hpp"
#include "scene_fixture.hpp"

#include "catalogue/date_picker.hpp"
#include "core/key_codes.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <stdexcept>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// A picker at (10, 10) in a scene, with its calendar opened by a click.
class CalendarFixture : public ::testing::Test {
protected:
    SceneFixture fixture;
    TextRecorder recorder;
    std::shared_ptr<DatePicker> picker;
    // Counts on_change calls; open() resets it so that only changes made through the calendar are
    // counted.
    int changes = 0;

    void SetUp() override {
        // Sending text draws to the recorder lets title() and recorder.find read what the calendar
        // paints.
        fixture.canvas.renderer = &recorder;
        picker = fixture.add<DatePicker>();
        // The picker spans (10, 10) to (170, 46), so the click at (20, 20) in open() lands on it.
        picker->bounds = {10, 10, 160, 36};
        picker->on_change = [this](Widget&) { ++changes; };
        fixture.frame();
    }

    void open(Date date) {
        // Setting the value before the count is reset keeps this call's own on_change out of the
        // tests' counts.
        picker->value(date);
        changes = 0;
        fixture.click({20, 20});
        ASSERT_EQ(fixture.scene.overlays.size(), 1u);
    }

    std::shared_ptr<Widget> calendar() const {
        // Null when no overlay is open, which lets tests check that the calendar has closed.
        return fixture.scene.overlays.empty() ? nullptr : fixture.scene.overlays.back().widget;
    }

    // The canvas centre of a day cell.
    Vec2 cell(int column, int row) const {
        // Cells are 36 by 30 on a 40 by 34 pitch, starting 14 right and 78 down from the
        // calendar's corner; adding half a cell, 18 and 15, aims at the centre, so cell(1, 2) is
        // (r.x + 72, r.y + 161).
        const Rect r = calendar()->absolute_rect;
        return {r.x + 14 + 40.0f * static_cast<float>(column) + 18,
                r.y + 78 + 34.0f * static_cast<float>(row) + 15};
    }

    void key(int code) { fixture.key(code); }

    // The month title that the calendar painted in the last frame.
    std::string title() {
        recorder.lines.clear();
        // A fresh frame is painted so the title reflects every key and click since the last one;
        // the first line containing " / " is taken as the title, and an empty result means none
        // was painted.
        fixture.frame();
        for (const auto& line : recorder.lines) {
            if (line.text.find(" / ") != std::string::npos)
                return line.text;
        }
        return {};
    }
};

} // namespace

TEST(DatePicker, DefaultsAndValue) {
    DatePicker picker;
    EXPECT_EQ(picker.kind(), ControlKind::DatePicker);
    EXPECT_STREQ(picker.class_name(), "DatePicker");
    EXPECT_EQ(picker.value(), (Date{2026, 10, 5}));
    EXPECT_EQ(picker.text, "2026-10-05");

    int changes = 0;
    picker.on_change = [&](Widget&) { ++changes; };
    picker.value({2024, 2, 29});
    EXPECT_EQ(picker.text, "2024-02-29");
    EXPECT_EQ(changes, 1);
    // Setting the date the picker already holds fires no on_change.
    picker.value({2024, 2, 29});
    EXPECT_EQ(changes, 1);

    // Dates that do not exist throw invalid_argument, and the checks below show that the value,
    // the text and the count stay as they were.
    EXPECT_THROW(picker.value({2026, 2, 29}), std::invalid_argument);
    EXPECT_THROW(picker.value({2023, 2, 29}), std::invalid_argument);
    EXPECT_EQ(picker.value(), (Date{2024, 2, 29}));
    EXPECT_EQ(picker.text, "2024-02-29");
    EXPECT_EQ(changes, 1);
}

// Without a scene, the triggers are handled but open nothing and never run
// the button's activation.
TEST(DatePicker, EventsWithoutScene) {
    DatePicker picker;
    picker.absolute_rect = {0, 0, 160, 36};
    int activations = 0;
    picker.on_activate = [&](Widget&) { ++activations; };
    struct Case {
        Event event;
        bool handled;
    };
    // A release inside the picker, Space and Enter are handled; a release outside, the Down arrow
    // and a press are not, so the picker reacts to the release rather than the press.
    const Case cases[] = {
        {pointer_event(EventType::release, {20, 20}), true},
        {pointer_event(EventType::release, {200, 20}), false},
        {key_event(key_space), true},
        {key_event(key_enter), true},
        {key_event(key_down), false},
        {pointer_event(EventType::press, {20, 20}), false},
    };
    for (auto c : cases) {
        picker.event(c.event);
        EXPECT_EQ(c.event.handled, c.handled)
            << static_cast<int>(c.event.type) << " " << c.event.key;
    }
    // None of the triggers runs on_activate, including those reported as handled.
    EXPECT_EQ(activations, 0);
}

TEST(DatePicker, OpenNeedsSharedOwnership) {
    Scene scene;
    DatePicker picker;
    picker.open_calendar(); // no scene: nothing
    picker.scene = &scene;
    // With a scene set but the picker owned by no shared_ptr, opening throws bad_weak_ptr before
    // any overlay is added.
    EXPECT_THROW(picker.open_calendar(), std::bad_weak_ptr);
    EXPECT_TRUE(scene.overlays.empty());
}

TEST_F(CalendarFixture, OpensBelowThePicker) {
    open({2026, 10, 5});
    const auto& overlay = fixture.scene.overlays.front();
    EXPECT_TRUE(overlay.popup);
    EXPECT_FALSE(overlay.modal);
    EXPECT_STREQ(overlay.widget->class_name(), "Panel");
    // The popup's top edge at 50 lies below the picker's bottom edge at 46 (10 + 36), and the
    // popup is left-aligned with the picker at 10.
    expect_rect(overlay.widget->bounds, {10, 50, 308, 308});
    // Opening moves the scene's focus into the calendar, so keys reach it.
    EXPECT_EQ(fixture.scene.focused, overlay.widget);
    EXPECT_EQ(title(), "2026 / 10");
    EXPECT_EQ(changes, 0);
}

TEST_F(CalendarFixture, PaintsWeekdaysAndHighlightsTheCursor) {
    open({2026, 10, 5});
    title();
    const Rect r = calendar()->absolute_rect;
    for (const char* label : {"一", "四", "日"})
        EXPECT_NE(recorder.find(label), nullptr) << label;
    ASSERT_NE(recorder.find("31"), nullptr);
    // Only the shown month's own days are drawn: 31 appears and 32 does not.
    EXPECT_EQ(recorder.find("32"), nullptr);
    // October 2026 starts on a Thursday: the 5th is the first cell of row 1.
    bool highlighted = false;
    for (const auto& fill : fills_of(fixture.canvas)) {
        // Row 1, column 0 is the rect at (r.x + 14, r.y + 112), 36 by 30; the last fill of that
        // rect must use the selection colour.
        if (fill.rect.x == r.x + 14 && fill.rect.y == r.y + 78 + 34 && fill.rect.w == 36 &&
            fill.rect.h == 30) {
            highlighted = fill.color == fixture.scene.theme.selection;
        }
    }
    EXPECT_TRUE(highlighted);
    // The cursor day's number is drawn in the on-accent colour, and the other days keep the plain
    // text colour.
    EXPECT_EQ(recorder.find("5")->color, fixture.scene.theme.on_accent);
    EXPECT_EQ(recorder.find("6")->color, fixture.scene.theme.text);
}

TEST_F(CalendarFixture, ClickingADaySelectsAndCloses) {
    open({2026, 10, 5});
    // Cells outside the month hold no day, so clicking them keeps the calendar open.
    fixture.click(cell(2, 0)); // before the 1st
    EXPECT_EQ(fixture.scene.overlays.size(), 1u);
    fixture.click(cell(0, 5)); // after the 31st
    EXPECT_EQ(fixture.scene.overlays.size(), 1u);
    // With the 1st in column 3, row 1 starts on the 5th, so column 4 of that row is the 9th.
    fixture.click(cell(4, 1)); // weekday band would be above; this is the 9th
    EXPECT_EQ(picker->value(), (Date{2026, 10, 9}));
    EXPECT_EQ(picker->text, "2026-10-09");
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(fixture.scene.overlays.empty());
}

TEST_F(CalendarFixture, FirstCellIsTheFirstOfTheMonth) {
    open({2026, 10, 5});
    fixture.click(cell(3, 0));
    EXPECT_EQ(picker->value(), (Date{2026, 10, 1}));
}

TEST_F(CalendarFixture, HeaderArrowsAndWeekdayBand) {
    open({2026, 1, 15});
    const Rect r = calendar()->absolute_rect;
    // A click at x + 20 in the header steps back a month, here across a year boundary; x + 280
    // steps forward, and clicks on the title or the weekday band change nothing.
    fixture.click({r.x + 20, r.y + 20});
    EXPECT_EQ(title(), "2025 / 12");
    fixture.click({r.x + 150, r.y + 20}); // the title itself
    EXPECT_EQ(title(), "2025 / 12");
    fixture.click({r.x + 280, r.y + 20});
    fixture.click({r.x + 280, r.y + 20});
    EXPECT_EQ(title(), "2026 / 2");
    fixture.click({r.x + 150, r.y + 60}); // weekday labels
    EXPECT_EQ(fixture.scene.overlays.size(), 1u);
    // February 2026 starts on a Sunday.
    fixture.click(cell(6, 0));
    EXPECT_EQ(picker->value(), (Date{2026, 2, 1}));
}

TEST_F(CalendarFixture, MonthPagingStaysWithinTheYears) {
    // Paging is clamped to the first month of year 1 and the last month of year 9999; a refused
    // page leaves the title as it was.
    open({1, 1, 20});
    key(key_page_up);
    EXPECT_EQ(title(), "1 / 1");
    key(key_page_down);
    EXPECT_EQ(title(), "1 / 2");
    fixture.scene.close_top();

    open({9999, 12, 1});
    key(key_page_down);
    EXPECT_EQ(title(), "9999 / 12");
    key(key_page_up);
    EXPECT_EQ(title(), "9999 / 11");
    // The cursor, which was on the 1st, moved back with the month, so Enter picks the 1st of the
    // month now shown.
    key(key_enter);
    EXPECT_EQ(picker->value(), (Date{9999, 11, 1}));
}

// The cursor pages with the month shown, its day cut to the month's length,
// so Enter picks a day on screen.
TEST_F(CalendarFixture, PagingMovesTheCursorWithTheMonth) {
    enum class Pager { keys, arrows };
    struct Case {
        Date start;
        int months; // forward when positive
        Pager pager;
        Date picked;
    };
    // The cursor keeps its day where the new month has that day and is cut to the month's last day
    // otherwise: 31 becomes 29 in a leap February and 28 in a common one, and paging backwards
    // cuts the same way.
    const Case cases[] = {
        {{2026, 10, 14}, 2, Pager::keys, {2026, 12, 14}},
        {{2028, 1, 31}, 1, Pager::keys, {2028, 2, 29}},
        {{2026, 1, 31}, 1, Pager::keys, {2026, 2, 28}},
        {{2026, 3, 31}, -1, Pager::keys, {2026, 2, 28}},
        {{2026, 12, 20}, 1, Pager::keys, {2027, 1, 20}},
        {{2026, 10, 14}, 2, Pager::arrows, {2026, 12, 14}},
        {{2028, 1, 31}, 1, Pager::arrows, {2028, 2, 29}},
        {{2026, 1, 5}, -1, Pager::arrows, {2025, 12, 5}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.string() + (c.pager == Pager::keys ? " by keys" : " by arrows"));
        open(c.start);
        const Rect r = calendar()->absolute_rect;
        for (int i = 0; i < std::abs(c.months); ++i) {
            // PageDown and the right header arrow move a month forward, PageUp and the left arrow
            // move back; both routes must leave the cursor in the same place.
            if (c.pager == Pager::keys)
                key(c.months > 0 ? key_page_down : key_page_up);
            else
                fixture.click({c.months > 0 ? r.x + 280 : r.x + 20, r.y + 20});
        }
        EXPECT_EQ(title(), std::to_string(c.picked.year) + " / " + std::to_string(c.picked.month));
        // The ASSERT ends this case before the dereference below when the day was not drawn.
        ASSERT_NE(recorder.find(std::to_string(c.picked.day)), nullptr);
        const auto* highlighted = recorder.find(std::to_string(c.picked.day));
        EXPECT_EQ(highlighted->color, fixture.scene.theme.on_accent);
        // Enter picks the cursor date and also closes the calendar, which the next case's open()
        // needs, since it requires exactly one overlay.
        key(key_enter);
        EXPECT_EQ(picker->value(), c.picked);
        EXPECT_TRUE(fixture.scene.overlays.empty());
    }
}

TEST_F(CalendarFixture, ArrowKeysMoveTheCursorAndItsMonth) {
    open({2026, 10, 1});
    // Left from the 1st crosses into the previous month, and the title follows the cursor.
    key(key_left);
    EXPECT_EQ(title(), "2026 / 9");
    key(key_down);
    key(key_down);
    key(key_right);
    key(key_up);
    key(key_enter); // 09-30 + 7 + 7 + 1 - 7
    EXPECT_EQ(picker->value(), (Date{2026, 10, 8}));
    EXPECT_TRUE(fixture.scene.overlays.empty());
}

TEST_F(CalendarFixture, ArrowKeysStopAtTheCalendarEnds) {
    open({1, 1, 3});
    // Up would step seven days back to before year 1, so it is refused and the cursor stays on the
    // 3rd; two Lefts then reach the 1st, and the third Left is refused as well.
    key(key_up);
    key(key_left);
    key(key_left);
    key(key_left); // would be 0000-12-31
    key(key_enter);
    EXPECT_EQ(picker->value(), (Date{1, 1, 1}));

    open({9999, 12, 28});
    // Down would pass the last day of year 9999, so the cursor stays; Enter on the unchanged date
    // fires no on_change.
    key(key_down);
    key(key_enter);
    EXPECT_EQ(picker->value(), (Date{9999, 12, 28}));
    EXPECT_EQ(changes, 0);
}

// Home and End go to the ends of the month shown, also after paging to it.
TEST_F(CalendarFixture, HomeAndEndGoToTheEndsOfTheMonth) {
    struct Case {
        Date start;
        std::vector<int> keys;
        Date picked;
    };
    // Paging first moves the cursor with the month, and Home or End then works within that month,
    // such as ending on 29 in a leap February.
    const Case cases[] = {
        {{2026, 10, 5}, {key_home}, {2026, 10, 1}},
        {{2026, 10, 5}, {key_end}, {2026, 10, 31}},
        {{2028, 1, 31}, {key_page_down, key_end}, {2028, 2, 29}},
        {{2026, 3, 15}, {key_page_up, key_home}, {2026, 2, 1}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.start.string());
        open(c.start);
        for (const int code : c.keys)
            key(code);
        key(key_enter);
        EXPECT_EQ(picker->value(), c.picked);
    }
}

TEST_F(CalendarFixture, OtherKeysAreNotHandled) {
    open({2026, 10, 5});
    // Keys the calendar does not use, such as Insert, and the mouse wheel are left unhandled.
    Event typed = key_event(key_insert);
    calendar()->event(typed);
    EXPECT_FALSE(typed.handled);
    Event wheel = wheel_event(cell(0, 0), 1);
    calendar()->event(wheel);
    EXPECT_FALSE(wheel.handled);
}

TEST_F(CalendarFixture, PickerGoneLeavesTheCalendarOpen) {
    // Opened without a click, so the scene keeps no focus or hover reference to the picker.
    picker->open_calendar();
    ASSERT_EQ(fixture.scene.overlays.size(), 1u);
    const std::weak_ptr<DatePicker> watch = picker;
    fixture.scene.root().remove(picker);
    picker.reset();
    ASSERT_TRUE(watch.expired());
    // With the picker destroyed, Enter and a day click neither close the calendar nor fail.
    key(key_enter);
    fixture.click(cell(4, 1));
    EXPECT_EQ(fixture.scene.overlays.size(), 1u);
}

// The overlay record is the calendar's only owner; choosing a date through it
// closes the calendar from inside its own handler.
TEST_F(CalendarFixture, ChoosingThroughTheOverlayRecordIsSafe) {
    open({2026, 10, 5});
    key(key_right);
    // on_change now closes the overlay and so destroys the calendar while its own Enter handler is
    // still running; the event must still end handled, with the new date written.
    picker->on_change = [this](Widget&) { fixture.scene.close_top(); };
    Event enter = key_event(key_enter);
    // The event is sent straight to the widget held by the overlay record, not through the scene's
    // key dispatch.
    fixture.scene.overlays.front().widget->event(enter);
    EXPECT_TRUE(enter.handled);
    EXPECT_TRUE(fixture.scene.overlays.empty());
    EXPECT_EQ(picker->value(), (Date{2026, 10, 6}));
}

TEST(DatePickerScene, DrawnAndNotHitOnceDisabled) {
    SceneFixture fixture;
    auto picker = fixture.add<DatePicker>();
    picker->bounds.x = picker->bounds.y = 10;
    fixture.frame();
    EXPECT_TRUE(fixture.scene.painted_classes.count("DatePicker"));
    // A disabled picker is still painted, but hit() returns null for a point inside it.
    picker->enabled = false;
    fixture.frame();
    EXPECT_EQ(picker->hit({20, 20}), nullptr);
}
