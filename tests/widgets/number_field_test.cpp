// Number text, NumberField and Spinner.
#include "paint_reader.hpp"
#include "scene_fixture.hpp"
#include "text_helpers.hpp"

#include "widgets/number_field.hpp"
#include "widgets/number_format.hpp"
#include "widgets/spinner.hpp"

#include <gtest/gtest.h>

#include <cfloat>
#include <limits>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Key codes sent as key events: Enter, Up and Down.
constexpr int enter = 13, up = 38, down = 40;
constexpr double infinity = std::numeric_limits<double>::infinity();
constexpr double not_a_number = std::numeric_limits<double>::quiet_NaN();

// Selecting everything lets the next typed text replace the field's whole text.
void select_all(TextField& field) {
    field.select(0, field.text.size());
}

// Sends the text as one text event, the way typed input reaches the field.
void type(TextField& field, const std::string& text) {
    send(field, text_event(text));
}

} // namespace

TEST(NumberText, FixedWithoutTrailingZeros) {
    struct Case {
        double x;
        int decimals;
        const char* expected;
    };
    // Trailing zeros and a trailing point are trimmed, and a result that rounds to zero keeps its
    // minus sign: -0.0 and -0.004 both give "-0".
    const Case cases[] = {
        {3, 2, "3"},
        {2.5, 2, "2.5"},
        {2.25, 2, "2.25"},
        {0.001, 2, "0"},
        {1e12, 2, "1000000000000"},
        {-0.0, 2, "-0"},
        {10, 0, "10"},
        {100, 2, "100"},
        {-1.5, 1, "-1.5"},
        {0.125, 12, "0.125"},
        {2.675, 2, "2.67"},
        {-0.004, 2, "-0"},
        {1, -3, "1"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(detail::number(c.x, c.decimals), c.expected) << c.x << " / " << c.decimals;
    // DBL_MAX is written in full as a 309-digit integer with no fraction left after trimming.
    EXPECT_EQ(detail::number(DBL_MAX, 2).size(), 309u);
}

TEST(NumberFieldConstruction, DefaultsAndIdentity) {
    NumberField field;
    EXPECT_EQ(field.kind(), ControlKind::NumberField);
    EXPECT_STREQ(field.class_name(), "NumberField");
    // The default range runs from -1e12 to 1e12.
    EXPECT_EQ(field.min, -1e12);
    EXPECT_EQ(field.max, 1e12);
    EXPECT_EQ(field.step(), 1);
    EXPECT_EQ(field.decimals(), 2);
    EXPECT_EQ(field.placeholder, "数字");
    EXPECT_EQ(field.text, "0");
    // The caret starts after the default text "0".
    EXPECT_EQ(field.caret, 1u);

    Spinner spinner;
    EXPECT_EQ(spinner.kind(), ControlKind::Spinner);
    EXPECT_STREQ(spinner.class_name(), "Spinner");
    EXPECT_EQ(spinner.bounds.w, 180);
    EXPECT_EQ(spinner.bounds.h, 36);
    EXPECT_FALSE(spinner.show_surface);
    EXPECT_FALSE(spinner.editing);
    EXPECT_EQ(spinner.held_button, 0);
    EXPECT_EQ(spinner.inset_left(), 38);
    EXPECT_EQ(spinner.inset_right(), 38);
}

TEST(NumberFieldSetters, ValuesAndMessages) {
    NumberField field(5);
    EXPECT_EQ(field.text, "5");
    // Fewer decimals still show 5 as "5", since no fraction was there to trim.
    field.decimals(1);
    EXPECT_EQ(field.text, "5");
    field.decimals(2);
    field.number(2.25);
    EXPECT_EQ(field.text, "2.25");
    field.number(2.5);
    EXPECT_EQ(field.text, "2.5");
    field.decimals(-4);
    EXPECT_EQ(field.decimals(), 0);
    // Zero decimals format 2.5 as "2", yet the value stays 2.5, as checked below after the failed
    // sets.
    EXPECT_EQ(field.text, "2"); // 2.5 rounds to even
    field.decimals(40);
    // Decimals are held between 0 and 12: -4 gives 0 and 40 gives 12.
    EXPECT_EQ(field.decimals(), 12);

    // A non-finite value is refused, with "Number value" as the message, both by the constructor
    // and by number().
    EXPECT_EQ(message_of([] { NumberField bad(not_a_number); }), "Number value");
    for (double bad : {not_a_number, infinity, -infinity})
        EXPECT_EQ(message_of([&] { field.number(bad); }), "Number value");
    EXPECT_EQ(field.value, 2.5);
    for (double bad : {0.0, -1.0, not_a_number, infinity})
        EXPECT_EQ(message_of([&] { field.step(bad); }), "Number step");
    EXPECT_EQ(field.step(), 1);
}

TEST(NumberFieldSetters, RangeClampsAndRefuses) {
    NumberField field(42);
    int changes = 0;
    field.on_change = [&](Widget&) { ++changes; };
    // Narrowing the range clamps 42 to 10, which rewrites the text and reports one change.
    field.range(0, 10);
    EXPECT_EQ(field.value, 10);
    EXPECT_EQ(field.text, "10");
    EXPECT_EQ(changes, 1);
    // A range is refused when min exceeds max or either end is not finite, and the old 0..10
    // stays.
    EXPECT_EQ(message_of([&] { field.range(5, 1); }), "Number range");
    EXPECT_EQ(message_of([&] { field.range(not_a_number, 1); }), "Number range");
    EXPECT_EQ(message_of([&] { field.range(0, infinity); }), "Number range");
    EXPECT_EQ(field.min, 0);
    EXPECT_EQ(field.max, 10);
    // Equal ends are allowed and force the value to 3, the second reported change.
    field.range(3, 3);
    EXPECT_EQ(field.value, 3);
    field.number(3); // same text: no notification
    EXPECT_EQ(changes, 2);
}

TEST(NumberFieldText, OnlyNumberTextIsAccepted) {
    NumberField field;
    struct Case {
        const char* text;
        bool accepted;
    };
    // Partial entries such as "", "-", ".5" and "5." are accepted so typing can pass through them;
    // exponents, spaces, misplaced signs and a full-width digit are not.
    const Case cases[] = {
        {"", true},    {"12", true},   {"-1.5", true},   {"+3", true},   {".5", true},
        {"5.", true},  {"-", true},    {"1.2.3", false}, {"1e5", false}, {" 1", false},
        {"1-", false}, {"--1", false}, {"+-1", false},   {"x", false},   {"１", false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(field.accepts(c.text), c.accepted) << c.text;
}

TEST(NumberFieldText, TypingRefusesASecondPoint) {
    NumberField field;
    select_all(field);
    for (const char* key : {"1", ".", "2", ".", "3"})
        type(field, key);
    EXPECT_EQ(field.text, "1.23");
    EXPECT_EQ(field.value, 0); // not committed yet
}

TEST(NumberFieldText, BlurRestoresTheLastValidValue) {
    NumberField field(7);
    select_all(field);
    type(field, "-");
    EXPECT_EQ(field.text, "-");
    // Losing focus commits: "-" holds no number, so the text goes back to the last value, 7.
    send(field, Event{EventType::blur});
    EXPECT_EQ(field.text, "7");
    select_all(field);
    type(field, "1.");
    send(field, Event{EventType::blur});
    // "1." commits as 1 and is shown without its point.
    EXPECT_EQ(field.text, "1");
    EXPECT_EQ(field.value, 1);
}

TEST(NumberFieldKeys, StepsClampAndSubmit) {
    NumberField field(5);
    field.range(0, 10);
    field.step(2);
    send(field, key_event(up));
    // Up adds the step: 5 + 2.
    EXPECT_EQ(field.value, 7);
    select_all(field);
    type(field, "999");
    std::string submitted;
    field.on_submit = [&](const std::string& text) { submitted = text; };
    send(field, key_event(enter));
    // Enter commits 999, clamped to 10, and on_submit gets the clamped text.
    EXPECT_EQ(field.value, 10);
    EXPECT_EQ(submitted, "10");
    select_all(field);
    type(field, "-");
    // Enter on "-" keeps 10 and restores its text.
    send(field, key_event(enter));
    EXPECT_EQ(field.value, 10);
    EXPECT_EQ(field.text, "10");

    NumberField near_top(9.5);
    near_top.range(0, 10);
    send(near_top, key_event(up));
    // 9.5 plus the step of 1 would be 10.5, so the result is clamped to 10.
    EXPECT_EQ(near_top.value, 10);
    // Up commits the typed text before stepping.
    select_all(near_top);
    type(near_top, "3");
    send(near_top, key_event(down));
    // Down first commits the typed 3, then subtracts the step: 3 - 1 = 2.
    EXPECT_EQ(near_top.value, 2);
}

// Typing reports each text as the user edits; the commit that changes the
// number reports once more, after the field holds the new number.
TEST(NumberFieldCommit, AChangedNumberIsReportedOnceItIsHeld) {
    struct Case {
        const char* typed;
        std::vector<double> reported; // by the commit, the number held each time
        const char* shown;
    };
    // With two decimals 7.999 is held as 8, matching what the field shows.
    const Case cases[] = {
        {"100", {100}, "100"},  // the text already reads as the number
        {"100.", {100}, "100"}, // the commit rewrites the text
        {"8080", {}, "8080"},   // the same number: nothing to report
        {"-", {8080}, "8080"},  // no number: the old one's text comes back
        {"7.999", {8}, "8"},    // held as shown, to two decimals
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        SceneFixture fixture;
        auto field = fixture.add<NumberField>(8080);
        field->bounds = {10, 10, 200, 36};
        auto next = fixture.add<TextField>();
        next->bounds = {10, 60, 200, 36};
        std::vector<double> reported;
        field->on_change = [&](Widget&) { reported.push_back(field->number()); };
        fixture.frame();
        fixture.scene.focus(field);
        select_all(*field);
        Input typed;
        typed.text = c.typed;
        // Text typed through the fixture's input reaches the focused field, which reports each
        // edit; those reports are cleared so only the commit's remain.
        fixture.frame(typed);
        reported.clear();
        // Tab moves focus to the next field, and the blur commits the typed text.
        fixture.tab();
        EXPECT_TRUE(next->focused());
        EXPECT_EQ(reported, c.reported);
        EXPECT_EQ(field->text, c.shown);
    }
}

TEST(NumberFieldKeys, AValueLongerThanTheLimitIsShownWholeAndNeverThrows) {
    // The program's limit bounds what the user types, not the field's own text.
    const struct {
        const char* path;
        int key; // 0: the field loses the focus
        double value;
        const char* text;
    } cases[] = {{"Enter", enter, 123456, "123456"},
                 {"blur", 0, 123456, "123456"},
                 {"Up", up, 123457, "123457"},
                 {"Down", down, 123455, "123455"}};
    for (const auto& c : cases) {
        SceneFixture fixture;
        auto field = fixture.add<NumberField>(123456);
        field->bounds = {10, 10, 200, 36};
        // A limit shorter than the six digits of 123456 must not stop the field showing or
        // stepping its own value.
        field->max_length = 4;
        fixture.frame();
        fixture.scene.focus(field);
        if (c.key != 0)
            ASSERT_NO_THROW(fixture.key(c.key)) << c.path;
        else
            ASSERT_NO_THROW(fixture.scene.focus(nullptr)) << c.path;
        ASSERT_NO_THROW(fixture.frame()) << c.path;
        EXPECT_EQ(field->value, c.value) << c.path;
        EXPECT_EQ(field->text, c.text) << c.path;
        field->select(field->text.size(), field->text.size());
        type(*field, "9");
        // With the text already past the limit, a typed 9 at the end is refused.
        EXPECT_EQ(field->text, c.text) << c.path << ": typing stays within the limit";
    }
}

TEST(NumberFieldKeys, StepsNearTheLargestDoubleStayFinite) {
    NumberField field(0);
    field.range(-DBL_MAX, DBL_MAX);
    // A step of DBL_MAX would overflow to infinity from DBL_MAX or -DBL_MAX; each key must leave
    // the value finite at its end of the range.
    field.step(DBL_MAX);
    field.number(DBL_MAX);
    Event key = key_event(up);
    // Calls event directly with a named event, where the Down case below goes through send.
    EXPECT_NO_THROW(field.event(key));
    EXPECT_EQ(field.value, DBL_MAX);
    field.number(-DBL_MAX);
    EXPECT_NO_THROW(send(field, key_event(down)));
    EXPECT_EQ(field.value, -DBL_MAX);
}

TEST(NumberFieldParse, ReadsTheWholeTextOrKeepsTheValue) {
    struct Case {
        const char* text;
        double expected;
    };
    const Case cases[] = {
        {"12.5", 12.5}, {"+4", 4}, {"-.5", -0.5}, {"5.", 5},       {"", 7},         {"+", 7},
        {".", 7},       {"-", 7},  {"007", 7},    {"0.000001", 0}, {"2.346", 2.35},
    };
    for (const auto& c : cases) {
        NumberField field(7);
        field.text = c.text;
        field.commit();
        EXPECT_EQ(field.value, c.expected) << c.text;
    }
    NumberField huge(7);
    huge.range(-DBL_MAX, DBL_MAX);
    // 400 nines are beyond every finite double, so the commit keeps 7 even across the widest
    // range.
    huge.text = std::string(400, '9'); // beyond every double
    huge.commit();
    EXPECT_EQ(huge.value, 7);
}

TEST(SpinnerButtons, PressAppliesTheTextThenSteps) {
    SceneFixture fixture;
    auto spinner = fixture.add<Spinner>(3);
    spinner->bounds = {10, 10, 180, 36};
    fixture.frame();
    spinner->text = "7"; // typed, not yet committed
    // x = 180 lies in the right-hand button, which spans 158 to 188 in this 180-wide spinner at x
    // = 10.
    fixture.press({180, 28});
    // The press commits the typed 7 first, then steps up: 8.
    EXPECT_EQ(spinner->value, 8);
    EXPECT_EQ(spinner->held_button, 1);
    fixture.release({180, 28});
    EXPECT_EQ(spinner->held_button, 0);
    fixture.now += 1;
    // x = 20 lies in the left-hand button, which steps down: 8 - 1 = 7, without starting an edit.
    fixture.click({20, 28});
    EXPECT_EQ(spinner->value, 7);
    EXPECT_FALSE(spinner->editing);
}

TEST(SpinnerButtons, KeysStepByTheStep) {
    Spinner spinner(3);
    spinner.step(2);
    spinner.range(0, 10);
    send(spinner, key_event(down));
    EXPECT_EQ(spinner.value, 1);
    send(spinner, key_event(down));
    // 1 - 2 would be -1, so the range holds it at 0.
    EXPECT_EQ(spinner.value, 0);
}

TEST(SpinnerEditing, StartsBetweenTheButtonsAndEndsOnEnterOrBlur) {
    SceneFixture fixture;
    auto spinner = fixture.add<Spinner>(3);
    spinner->bounds = {10, 10, 180, 36};
    fixture.frame();
    // x = 100 is between the two buttons, so the click starts editing and focuses the spinner.
    fixture.click({100, 28});
    EXPECT_TRUE(spinner->editing);
    EXPECT_TRUE(spinner->focused());
    select_all(*spinner);
    type(*spinner, "6");
    send(*spinner, key_event(enter));
    EXPECT_FALSE(spinner->editing);
    EXPECT_EQ(spinner->value, 6);

    fixture.now += 1;
    fixture.click({100, 28});
    EXPECT_TRUE(spinner->editing);
    // Clearing the focus ends editing as Enter did.
    fixture.scene.focus(nullptr);
    EXPECT_FALSE(spinner->editing);
}

TEST(SpinnerEditing, FocusLossReleasesTheHeldButton) {
    SceneFixture fixture;
    auto spinner = fixture.add<Spinner>(3);
    spinner->bounds = {10, 10, 180, 36};
    fixture.frame();
    fixture.press({180, 28});
    EXPECT_EQ(spinner->held_button, 1);
    Input lost = SceneFixture::at({180, 28});
    lost.down = true;
    lost.focus_lost = true;
    // A frame with the button still down but focus lost lets go of the held button.
    fixture.frame(lost);
    EXPECT_EQ(spinner->held_button, 0);
    // 3 + 1: the press stepped once and the held button did not repeat.
    EXPECT_EQ(spinner->value, 4); // the press stepped once, nothing more
}

TEST(SpinnerPaint, ButtonsAndCentredText) {
    SceneFixture fixture;
    TextRecorder recorder;
    fixture.canvas.renderer = &recorder;
    auto spinner = fixture.add<Spinner>(12);
    spinner->bounds = {10, 10, 180, 36};
    fixture.frame();
    fixture.press({180, 28});
    const Theme& theme = fixture.scene.theme;
    const auto fills = fills_of(fixture.canvas);
    // The press stepped 12 to 13; with show_surface off only the two buttons are filled.
    ASSERT_EQ(fills.size(), 2u); // no field body
    expect_rect(fills[0].rect, {12, 12, 30, 32});
    EXPECT_EQ(fills[0].color, theme.track);
    expect_rect(fills[1].rect, {10 + 180 - 32, 12, 30, 32});
    // The held right-hand button is filled with the selection colour, the left one with the track
    // colour.
    EXPECT_EQ(fills[1].color, theme.selection);
    const auto strokes = strokes_of(fixture.canvas); // the press focused it
    ASSERT_EQ(strokes.size(), 1u);
    const float reach = focus_mark_reach();
    // The focus stroke wraps the whole spinner, spreading reach beyond each edge.
    expect_rect(strokes[0].rect, {10 - reach, 10 - reach, 180 + 2 * reach, 36 + 2 * reach});
    EXPECT_EQ(strokes[0].color, theme.accent);
    EXPECT_NE(recorder.find("−"), nullptr);
    EXPECT_NE(recorder.find("+"), nullptr);
    const auto* text = recorder.find("13");
    ASSERT_NE(text, nullptr);
    // 20 is the width of "13" at 10 px per byte.
    EXPECT_FLOAT_EQ(text->position.x, 45 + (110 - 20) / 2.0f);

    auto flat = fixture.add<Spinner>();
    // Paint must cope with a spinner lower than its buttons' inset.
    flat->bounds = {10, 60, 180, 2}; // lower than its button inset
    flat->show_surface = true;
    EXPECT_NO_THROW(fixture.frame());
}

TEST(SpinnerPaint, EditingShowsTheCaretTextBetweenTheButtons) {
    SceneFixture fixture;
    TextRecorder recorder;
    fixture.canvas.renderer = &recorder;
    auto spinner = fixture.add<Spinner>(3);
    spinner->bounds = {10, 10, 180, 36};
    fixture.frame();
    fixture.press({100, 28});
    recorder.lines.clear();
    // The press started editing; the release frame draws the text for the test to find.
    fixture.release({100, 28});
    ASSERT_TRUE(spinner->editing);
    const auto* text = recorder.find("3");
    ASSERT_NE(text, nullptr);
    // Where it stood before the press: centred between the insets.
    EXPECT_FLOAT_EQ(text->position.x, 10 + 38 + (180 - 76 - 10) / 2.0f);
}
