/*
 * Tests for the time picker, a control built from hour, minute and second spinners that are its
 * three children. The tests cover its defaults, the value setter's change notifications and its
 * rejection of invalid times, and edits made through the spinners themselves. Some run in a scene
 * fixture: they click, select all, type and tab through frames to check what a typed hour shows
 * and holds. Others cover a spinner that outlives its picker, the three-cell layout, and hit
 * testing once the picker is disabled.
 */
#include "scene_fixture.hpp"

#include "catalogue/time_picker.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

TEST(TimePicker, Defaults) {
    TimePicker picker;
    EXPECT_EQ(picker.kind(), ControlKind::TimePicker);
    EXPECT_STREQ(picker.class_name(), "TimePicker");
    EXPECT_FALSE(picker.glass);
    EXPECT_EQ(picker.padding, 0);
    EXPECT_EQ(picker.bounds.w, 330);
    EXPECT_EQ(picker.bounds.h, 36);
    EXPECT_EQ(picker.value(), (Time{12, 30, 0}));
    ASSERT_EQ(picker.children.size(), 3u);
    EXPECT_EQ(picker.children[0], picker.hour);
    EXPECT_EQ(picker.children[1], picker.minute);
    EXPECT_EQ(picker.children[2], picker.second);
    struct Case {
        const Spinner& spinner;
        double max;
        const char* text;
    };
    // Spinner text has no zero padding, so the default second of 0 shows as "0" and not "00".
    const Case cases[] = {
        {*picker.hour, 23, "12"}, {*picker.minute, 59, "30"}, {*picker.second, 59, "0"}};
    for (const auto& c : cases) {
        EXPECT_EQ(c.spinner.min, 0);
        EXPECT_EQ(c.spinner.max, c.max);
        EXPECT_EQ(c.spinner.decimals(), 0);
        EXPECT_EQ(c.spinner.text, c.text);
    }
}

// Notifications are counted per field that differs. Going from 12:30:00 to 23:59:59 changes all
// three fields, giving 3. Setting the same value again adds none, and 23:00:59 changes only the
// minute, giving 4.
TEST(TimePicker, ValueNotifiesOncePerChangedField) {
    TimePicker picker;
    int changes = 0;
    picker.on_change = [&](Widget&) { ++changes; };
    picker.value({23, 59, 59});
    EXPECT_EQ(picker.value().string(), "23:59:59");
    EXPECT_EQ(changes, 3);
    picker.value({23, 59, 59});
    EXPECT_EQ(changes, 3);
    picker.value({23, 0, 59});
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(picker.minute->text, "0");
}

TEST(TimePicker, InvalidTimeChangesNothing) {
    TimePicker picker;
    int changes = 0;
    picker.on_change = [&](Widget&) { ++changes; };
    // Each would pass the hour or minute spinner before the bad field.
    const Time invalid[] = {{24, 0, 0}, {-1, 0, 0}, {1, 2, 60}, {1, 60, 3}};
    for (const auto& time : invalid)
        EXPECT_THROW(picker.value(time), std::invalid_argument) << time.hour;
    // A throw must leave every field untouched and report nothing, so the time is checked whole
    // before any spinner is set.
    EXPECT_EQ(picker.value(), (Time{12, 30, 0}));
    EXPECT_EQ(changes, 0);
}

TEST(TimePicker, SpinnerEditsAreThePickersChanges) {
    TimePicker picker;
    int changes = 0;
    picker.on_change = [&](Widget&) { ++changes; };
    picker.hour->number(30); // clamped to the hour range
    picker.second->number(8);
    // The hour of 30 becomes 23, the minute keeps its default of 30 and the second becomes 8. Each
    // spinner edit fires the picker's on_change once.
    EXPECT_EQ(picker.value(), (Time{23, 30, 8}));
    EXPECT_EQ(changes, 2);

    // This key event steps the focused minute spinner by one, from 30 to 31, and that counts as a
    // third change.
    Event up = key_event(38);
    picker.minute->event(up);
    EXPECT_EQ(picker.value().minute, 31);
    EXPECT_EQ(changes, 3);
}

// What a field shows after an edit is what the picker holds, and the picker
// reports it once it holds it.
TEST(TimePicker, ATypedFieldHoldsWhatItShows) {
    struct Case {
        const char* typed;
        const char* shown;
        int hour;
    };
    // Spinners have no decimals, so typed text is rounded: "7.9" becomes 8 and "7.4" becomes 7.
    // "30" is clamped to the hour maximum of 23.
    const Case cases[] = {{"7.9", "8", 8}, {"7.4", "7", 7}, {"22.6", "23", 23}, {"30", "23", 23}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SceneFixture fixture;
        auto picker = fixture.add<TimePicker>();
        picker->bounds.x = picker->bounds.y = 10;
        std::vector<Time> reported;
        picker->on_change = [&](Widget&) { reported.push_back(picker->value()); };
        fixture.frame();
        // The hour cell is 106 wide and 36 high at offset 10, so its middle is x 10+53 and y
        // 10+18.
        fixture.click({10 + 53, 28}); // the middle of the hour spinner
        Input all;
        all.select_all = true;
        fixture.frame(all);
        Input typed;
        typed.text = c.typed;
        fixture.frame(typed);
        // Tabbing moves focus to the minute spinner, which commits the typed hour before the
        // picker's value is read.
        fixture.tab();
        EXPECT_TRUE(picker->minute->focused());
        EXPECT_EQ(picker->hour->text, c.shown);
        EXPECT_EQ(picker->value(), (Time{c.hour, 30, 0}));
        ASSERT_FALSE(reported.empty());
        EXPECT_EQ(reported.back(), (Time{c.hour, 30, 0}));
    }
}

// The spinner is kept alive after the picker is destroyed; editing it must not reach the picker's
// on_change.
TEST(TimePicker, SpinnerOutlivingThePickerCallsNothing) {
    std::shared_ptr<Spinner> hour;
    int changes = 0;
    {
        auto picker = std::make_shared<TimePicker>();
        picker->on_change = [&](Widget&) { ++changes; };
        hour = picker->hour;
    }
    hour->number(3);
    EXPECT_EQ(changes, 0);
}

TEST(TimePicker, LaysOutThreeEqualCells) {
    struct Case {
        float width;
        float height;
        float cell;
    };
    // Two gaps of 6 sit between three cells, so a cell is (width - 12) / 3: 330 gives 106 and 42
    // gives 10. For 6 the result would be -2, and the expected cell of 0 shows it is floored at
    // zero.
    const Case cases[] = {{330, 36, 106}, {42, 20, 10}, {6, 36, 0}};
    Scene scene;
    for (const auto& c : cases) {
        TimePicker picker;
        picker.bounds.w = c.width;
        picker.bounds.h = c.height;
        picker.layout(scene);
        for (int i = 0; i < 3; ++i) {
            const Rect b = picker.children[static_cast<std::size_t>(i)]->bounds;
            EXPECT_FLOAT_EQ(b.x, static_cast<float>(i) * (c.cell + 6)) << c.width;
            EXPECT_FLOAT_EQ(b.y, 0);
            EXPECT_FLOAT_EQ(b.w, c.cell) << c.width;
            EXPECT_FLOAT_EQ(b.h, c.height);
        }
    }
}

TEST(TimePicker, DrawnAndNotHitOnceDisabled) {
    SceneFixture fixture;
    auto picker = fixture.add<TimePicker>();
    picker->bounds.x = picker->bounds.y = 10;
    fixture.frame();
    EXPECT_TRUE(fixture.scene.painted_classes.count("TimePicker"));
    // The minute cell starts one cell and one gap in: 10 + 106 + 6 = 122.
    EXPECT_FLOAT_EQ(picker->minute->absolute_rect.x, 10 + 112);
    picker->enabled = false;
    fixture.frame();
    // The point (20, 20) lies inside the picker's bounds, yet a disabled picker answers hit with
    // nullptr.
    EXPECT_EQ(picker->hit({20, 20}), nullptr);
}
