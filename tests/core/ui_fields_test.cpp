// The composite immediate-mode controls: number field, combo with its popup,
// list and the material settings panel.
#include "ui_fixture.hpp"

#include "core/focus_mark.hpp"

#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// NaN and infinity serve as bad range, step, width and row-height arguments, and as wheel values.
constexpr float nan = std::numeric_limits<float>::quiet_NaN();
constexpr float inf = std::numeric_limits<float>::infinity();

// ---- number field --------------------------------------------------------

class NumberFieldTest : public UiTest {
protected:
    // The plus button is clicked 16 px in from the right edge, at x 194. The minus button is
    // clicked 16 px in from the left edge, at x 26. Both clicks use y 20, inside 10..46.
    const Rect area{10, 10, 200, 36};
    float value = 5;
    // Holds the return value of the last number_field call, which is true when that frame changed
    // the value.
    bool reported = false;

    void field(const Input& input) {
        frame(input, [&] { reported = ui.number_field("n", area, value, 0, 10, 1); });
    }
    // The click helper runs field_body as the frame body at the point over the plus button.
    void press_plus() {
        click({area.x + area.w - 16, 20}, [&] { field_body(); });
    }
    void press_minus() {
        click({area.x + 16, 20}, [&] { field_body(); });
    }
    // Draws the field with the range 0 to 10 and a step of 1.
    void field_body() { reported = ui.number_field("n", area, value, 0, 10, 1); }
};

// A step past a bound is clamped and still reported. For example, 9.5 + 1 = 10.5 becomes 10, and
// 0.5 - 1 becomes 0. A step taken from a bound leaves the value unchanged, and the field reports
// false.
TEST_F(NumberFieldTest, ButtonsStepWithinTheRange) {
    struct Case {
        float start;
        bool plus;
        float after;
        bool reported;
    };
    const Case cases[] = {{5, true, 6, true},  {10, true, 10, false}, {9.5f, true, 10, true},
                          {5, false, 4, true}, {0, false, 0, false},  {0.5f, false, 0, true}};
    for (const Case& c : cases) {
        value = c.start;
        c.plus ? press_plus() : press_minus();
        EXPECT_EQ(value, c.after) << c.start << (c.plus ? " +" : " -");
        EXPECT_EQ(reported, c.reported) << c.start << (c.plus ? " +" : " -");
    }
}

// The range 0 to 100 with a step of 1: the arrows move by 1, the page keys by 10.
TEST_F(NumberFieldTest, KeysOnEitherFocusedButtonMoveTheValue) {
    struct Case {
        const char* focused;
        // A pointer to one of Input's bool flags, which keys() sets for the frame.
        bool Input::*key;
        float start;
        float after;
    };
    // Either button takes the keys. Up and right add 1, down and left subtract 1, and the page
    // keys move by 10. Home jumps to the minimum and End to the maximum. For example, 95 + 10
    // clamps to 100, and Down at 0 stays at 0. With the focus on "other", the field ignores the
    // keys.
    const Case cases[] = {
        {"n/plus", &Input::arrow_up, 50, 51},     {"n/minus", &Input::arrow_right, 50, 51},
        {"n/plus", &Input::arrow_down, 50, 49},   {"n/minus", &Input::arrow_left, 50, 49},
        {"n/plus", &Input::page_up, 50, 60},      {"n/minus", &Input::page_down, 50, 40},
        {"n/plus", &Input::page_up, 95, 100},     {"n/minus", &Input::home, 70, 0},
        {"n/plus", &Input::end, 30, 100},         {"n/minus", &Input::arrow_down, 0, 0},
        {"other", &Input::arrow_up, 50, 50},
    };
    for (const Case& c : cases) {
        value = c.start;
        // The focus is set before the frame. The "other" button is drawn in the same frame so that
        // the ID is registered.
        ui.focus = c.focused;
        frame(keys({c.key}), [&] {
            reported = ui.number_field("n", area, value, 0, 100, 1);
            ui.button("other", {300, 10, 80, 30}, "Other");
        });
        EXPECT_EQ(value, c.after) << c.focused << " from " << c.start;
        // The field reports exactly when the key changed the value.
        EXPECT_EQ(reported, c.after != c.start) << c.focused << " from " << c.start;
    }
}

// The value is out of range with no input at all. Drawing clamps 12 to the maximum 10, writes it
// back and reports the change. The text shows two decimals, and the minus button is labelled with
// the Unicode minus sign.
TEST_F(NumberFieldTest, OutOfRangeValueIsClampedShownAndReported) {
    record_text();
    value = 12;
    field(Input{});
    EXPECT_EQ(value, 10.0f);
    EXPECT_TRUE(reported);
    EXPECT_NE(text_renderer.find("10.00"), nullptr);
    EXPECT_NE(text_renderer.find("\u2212"), nullptr);
    EXPECT_NE(text_renderer.find("+"), nullptr);
}

// The field's own body registers no ID. Only its buttons do, minus first and then plus.
TEST_F(NumberFieldTest, RegistersOnlyItsTwoButtons) {
    field(Input{});
    EXPECT_EQ(ui.frame_ids, (std::vector<std::string>{"n/minus", "n/plus"}));
}

// Every bad case gets the same message. The cases are: a width of 95, which is one below the
// accepted 96; a zero, negative or non-finite step; min above max; a non-finite bound; and a
// non-finite value.
TEST_F(NumberFieldTest, BadArgumentsAreRefused) {
    struct Case {
        float min, max, value, step, width;
    };
    const Case cases[] = {{0, 10, 5, 1, 95},    {0, 10, 5, 0, 200},   {0, 10, 5, -1, 200},
                          {0, 10, 5, nan, 200}, {0, 10, 5, inf, 200}, {10, 0, 5, 1, 200},
                          {nan, 10, 5, 1, 200}, {0, inf, 5, 1, 200},  {0, 10, nan, 1, 200},
                          {0, 10, -inf, 1, 200}};
    frame([&] {
        for (const Case& c : cases) {
            float v = c.value;
            EXPECT_EQ(message_of<std::invalid_argument>([&] {
                          ui.number_field("bad", {0, 0, c.width, 30}, v, c.min, c.max, c.step);
                      }),
                      "Number field range/width")
                << c.min << " " << c.max << " " << c.value << " " << c.step << " " << c.width;
        }
        // An empty range with min equal to max is accepted, at the smallest width that passes.
        float v = 3;
        EXPECT_NO_THROW(ui.number_field("equal", {0, 0, 96, 30}, v, 3, 3, 1));
        // A NaN width fails the rectangle check, which gives its own message rather than the range
        // and width message.
        EXPECT_EQ(message_of<std::invalid_argument>([&] {
                      ui.number_field("nan", {0, 0, nan, 30}, v, 0, 10, 1);
                  }),
                  "Invalid rectangle");
    });
}

// ---- combo ---------------------------------------------------------------

class ComboTest : public UiTest {
protected:
    // Not const, because one test moves the combo towards the canvas bottom.
    Rect area{10, 10, 200, 36};
    std::vector<std::string> items{"One", "Two", "Three"};
    int selected = 0;
    bool reported = false;
    bool other_clicked = false;

    // The "other" button sits beside the combo, at x 400 to 500. Tests use it to check that clicks
    // are blocked while the list is open, and to check where Tab goes next.
    void body() {
        reported = ui.combo("combo", area, items, selected);
        other_clicked = ui.button("other", {400, 10, 100, 36}, "Other");
    }
    void combo_frame(const Input& input) {
        frame(input, [&] { body(); });
    }
    void click_at(Vec2 p) {
        click(p, [&] { body(); });
    }
    // Clicks inside the closed combo and requires that the open popup is now this combo's.
    void open() {
        click_at({20, 20});
        ASSERT_EQ(ui.popup, "combo");
    }

    // Collects, in draw order, the rect commands whose colour exactly matches the given colour.
    std::vector<Rect> fills_of(unsigned color) const {
        std::vector<Rect> found;
        for (const Command& command : canvas.commands)
            if (is(command, CommandKind::rect) && argb(command) == color)
                found.push_back(rect_of(command));
        return found;
    }

    // The overlay's background: the first surface fill with the theme's radius.
    Rect list_box() const {
        // The first surface-coloured fill is taken to be the list. The radius is not checked.
        for (const Command& command : canvas.commands)
            if (is(command, CommandKind::rect) && argb(command) == theme.surface)
                return rect_of(command);
        // Returns an empty Rect after the failure so that the calling test can go on reporting.
        ADD_FAILURE() << "no popup list drawn";
        return {};
    }
};

// The list sits 4 px below the combo, at 10 + 36 + 4 = 50. It is as wide as the combo and 3 × 34 +
// 8 = 110 high, which is one 34 px row per item plus 4 px of padding above and below. The last
// option, at index 2, is registered.
TEST_F(ComboTest, OpensBelowWithOneRowPerItem) {
    open();
    const Rect box = list_box();
    EXPECT_FLOAT_EQ(box.y, 10 + 36 + 4);
    EXPECT_FLOAT_EQ(box.h, 3 * 34 + 8);
    EXPECT_FLOAT_EQ(box.x, area.x);
    EXPECT_FLOAT_EQ(box.w, area.w);
    EXPECT_TRUE(registered("combo/option/2"));
}

TEST_F(ComboTest, OpensAboveNearTheBottomOfTheCanvas) {
    area.y = 440;
    click_at({20, 450});
    // The list opens 4 px above the combo instead, so its top is 440 - 110 - 4 = 326.
    EXPECT_FLOAT_EQ(list_box().y, 440 - 110 - 4);
}

// Twenty items cap the list at eight rows, so its height is 8 × 34 + 8 = 280 and option 8 is not
// registered. One wheel notch down scrolls by one 34 px row. A large wheel value clamps to (20 -
// 8) × 34 = 408, and a large value the other way clamps to 0.
TEST_F(ComboTest, LongListsShowEightRowsAndScrollByRows) {
    items.clear();
    for (int i = 0; i < 20; ++i)
        items.push_back("Item " + std::to_string(i));
    open();
    EXPECT_FLOAT_EQ(list_box().h, 280);
    EXPECT_FALSE(registered("combo/option/8"));
    Input wheel;
    wheel.pointer = {20, 100};
    wheel.wheel = -1;
    combo_frame(wheel);
    EXPECT_FLOAT_EQ(ui.states["combo"].scroll, 34);
    EXPECT_FALSE(registered("combo/option/0"));
    EXPECT_TRUE(registered("combo/option/8"));
    wheel.wheel = -100;
    combo_frame(wheel);
    EXPECT_FLOAT_EQ(ui.states["combo"].scroll, 408);
    EXPECT_TRUE(registered("combo/option/19"));
    wheel.wheel = 100;
    combo_frame(wheel);
    EXPECT_FLOAT_EQ(ui.states["combo"].scroll, 0);
    wheel.wheel = -1;
    // The wheel only scrolls when the pointer is over the open list.
    wheel.pointer = {20, 20}; // over the combo, not its list
    combo_frame(wheel);
    EXPECT_FLOAT_EQ(ui.states["combo"].scroll, 0);
}

// Eight of twenty rows show: the choice is brought into view on opening,
// however the list was scrolled when it last closed.
TEST_F(ComboTest, OpensOnItsChoice) {
    items.clear();
    for (int i = 0; i < 20; ++i)
        items.push_back("Item " + std::to_string(i));
    const struct {
        int choice;
        float scroll_before, scroll_after;
    } cases[] = {{15, 0, 8 * 34}, {0, 408, 0}, {19, 0, 408}, {5, 34, 34}};
    for (const auto& c : cases) {
        selected = c.choice;
        ui.states["combo"].scroll = c.scroll_before;
        open();
        EXPECT_FLOAT_EQ(ui.states["combo"].scroll, c.scroll_after) << c.choice;
        EXPECT_TRUE(registered("combo/option/" + std::to_string(c.choice))) << c.choice;
        EXPECT_EQ(selected, c.choice);
        // Escape closes the list so that the next case opens it afresh.
        combo_frame(keys({&Input::escape}));
    }
}

// A wheel value that is not a number leaves the scroll where it was; the
// infinities scroll to an end.
TEST_F(ComboTest, WheelOfAnyValueKeepsTheScrollInRange) {
    const struct {
        float wheel, scroll;
    } cases[] = {{nan, 34}, {inf, 0}, {-inf, 408}, {-1e9f, 408}};
    // The option IDs are built from row indices, so identical texts do not clash.
    items.assign(20, "x");
    open();
    for (const auto& c : cases) {
        ui.states["combo"].scroll = 34;
        Input wheel;
        wheel.pointer = {20, 100};
        wheel.wheel = c.wheel;
        EXPECT_NO_THROW(combo_frame(wheel)) << c.wheel;
        EXPECT_EQ(ui.states["combo"].scroll, c.scroll) << c.wheel;
    }
}

TEST_F(ComboTest, PartlyVisibleRowsAreNotRegistered) {
    items.assign(20, "x");
    open();
    Input wheel;
    wheel.pointer = {20, 100};
    // Half a row of scroll cuts off row 0 at the top and row 8 at the bottom of the 272 px view,
    // since row 8 spans 255 to 289. Only rows 1 to 7 are whole, and only they get an ID.
    ui.states["combo"].scroll = 17;
    combo_frame(wheel);
    EXPECT_FALSE(registered("combo/option/0"));
    EXPECT_TRUE(registered("combo/option/1"));
    EXPECT_TRUE(registered("combo/option/7"));
    EXPECT_FALSE(registered("combo/option/8"));
}

TEST_F(ComboTest, ChoosingARowSelectsItOnceAndCloses) {
    open();
    // The rows start at 50 + 4 = 54, so row 1 spans 88 to 122 and y 101 hits it.
    click_at({20, 101});
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(reported);
    EXPECT_EQ(ui.popup, "");
    // The list is drawn once more, showing the new choice.
    const std::vector<Rect> choice_fills = fills_of(theme.selection);
    ASSERT_FALSE(choice_fills.empty());
    // The selection fill in the closing frame sits on row 1, at 88.
    EXPECT_FLOAT_EQ(choice_fills[0].y, 50 + 4 + 34);
    // A quiet frame after the choice returns false, so each change is reported only once.
    combo_frame(Input{});
    EXPECT_FALSE(reported);
}

// Rows 50 + 4 + 34 k: the pointer on the first row, the choice on the third.
TEST_F(ComboTest, TheChoiceAndTheHoveredRowLookApart) {
    selected = 2;
    open();
    Input hover;
    // y 60 lies in row 0, which spans 54 to 88.
    hover.pointer = {20, 60};
    combo_frame(hover);
    const std::vector<Rect> choice = fills_of(theme.selection);
    const std::vector<Rect> hovered = fills_of(theme.hover);
    ASSERT_EQ(choice.size(), 1u);
    ASSERT_EQ(hovered.size(), 1u);
    EXPECT_FLOAT_EQ(choice[0].y, 50 + 4 + 2 * 34);
    EXPECT_FLOAT_EQ(hovered[0].y, 50 + 4);
}

TEST_F(ComboTest, ChoosingTheCurrentRowClosesWithoutAChange) {
    open();
    // Clicking the row that is already chosen closes the list. Nothing is reported because the
    // choice did not change.
    click_at({20, 60});
    EXPECT_EQ(selected, 0);
    EXPECT_FALSE(reported);
    EXPECT_EQ(ui.popup, "");
}

TEST_F(ComboTest, ClickingTheComboAgainCloses) {
    open();
    // A second click on the combo closes the list again without touching the choice.
    click_at({20, 20});
    EXPECT_EQ(ui.popup, "");
    EXPECT_FALSE(reported);
    EXPECT_EQ(selected, 0);
}

TEST_F(ComboTest, OtherControlsAreInertWhileOpen) {
    open();
    // While the list is open, this press does not reach the button. It only closes the list and
    // leaves nothing focused. The next press reaches the button.
    click_at({450, 20});
    EXPECT_FALSE(other_clicked);
    EXPECT_EQ(ui.popup, ""); // the unclaimed press closed it
    EXPECT_EQ(ui.focus, "");
    click_at({450, 20});
    EXPECT_TRUE(other_clicked);
}

// A tooltip would replace the open list as the frame's one overlay; the control
// under it is inert while the list is open, so it shows no tooltip until then.
TEST_F(ComboTest, OpenListIsNotReplacedByATooltip) {
    record_text();
    open();
    Input over_other;
    over_other.pointer = {450, 20};
    const auto with_tooltip = [&] {
        body();
        ui.tooltip({400, 10, 100, 36}, "Tip");
    };
    // With the list open, the tooltip call draws nothing and the list's texts stay.
    frame(over_other, with_tooltip);
    EXPECT_NE(text_renderer.find("Three"), nullptr) << "the list stays drawn";
    EXPECT_EQ(text_renderer.find("Tip"), nullptr);
    // Escape closes the list during the combo call. The tooltip drawn later in the same frame then
    // shows.
    Input closing = over_other;
    closing.escape = true;
    frame(closing, with_tooltip);
    EXPECT_EQ(text_renderer.find("Three"), nullptr);
    EXPECT_NE(text_renderer.find("Tip"), nullptr) << "with the list closed the tooltip shows";
}

TEST_F(ComboTest, EscapeOrAPressElsewhereCloses) {
    open();
    combo_frame(keys({&Input::escape}));
    EXPECT_EQ(ui.popup, "");
    // One level back: the combo keeps the focus, and Tab goes on from it.
    EXPECT_EQ(ui.focus, "combo");
    // Tab moves on from the combo to the next registered control.
    combo_frame(keys({&Input::tab}));
    EXPECT_EQ(ui.focus, "other");
    open();
    // Escape and Tab in one frame first close the list and then move the focus on.
    combo_frame(keys({&Input::escape, &Input::tab}));
    EXPECT_EQ(ui.focus, "other");
    // Escape with no list open clears the focus.
    combo_frame(keys({&Input::escape}));
    EXPECT_EQ(ui.focus, "");
    open();
    // A press away from both the combo and its list closes the list.
    combo_frame(pressed_at({300, 300}));
    EXPECT_EQ(ui.popup, "");
}

TEST_F(ComboTest, SelectionIsClampedAndEmptyItemsDoNothing) {
    selected = 7;
    // Drawing clamps an out-of-range choice to the last index, 2.
    combo_frame(Input{});
    EXPECT_EQ(selected, 2);
    items.clear();
    selected = 7;
    // With no items, the combo returns false, leaves the choice alone, draws nothing and registers
    // no ID.
    frame([&] { EXPECT_FALSE(ui.combo("combo", area, items, selected)); });
    EXPECT_EQ(selected, 7);
    EXPECT_TRUE(canvas.commands.empty());
    EXPECT_TRUE(ui.frame_ids.empty());
}

TEST_F(ComboTest, OnlyOneListIsOpenAtATime) {
    int second = 0;
    const auto two = [&] {
        ui.combo("a", {10, 10, 200, 36}, items, selected);
        ui.combo("b", {300, 10, 200, 36}, items, second);
    };
    click({20, 20}, two);
    ASSERT_EQ(ui.popup, "a");
    // While list "a" is open, clicking combo "b" only closes "a". The next click opens "b".
    click({310, 20}, two);
    EXPECT_EQ(ui.popup, "");
    click({310, 20}, two);
    EXPECT_EQ(ui.popup, "b");
}

// The combo from the keyboard: closed, Space, Enter and Down open it and Up
// picks the choice above; open, the list keys move the choice, which stays in
// view, and Enter closes the list on it.
TEST_F(ComboTest, KeysOpenTheFocusedComboAndMoveItsChoice) {
    // The first frame registers the IDs that Tab needs in order to focus the combo.
    combo_frame(Input{});
    combo_frame(keys({&Input::tab}));
    ASSERT_EQ(ui.focus, "combo");
    for (bool Input::*key : {&Input::space, &Input::enter, &Input::arrow_down}) {
        combo_frame(keys({key}));
        EXPECT_EQ(ui.popup, "combo");
        EXPECT_EQ(selected, 0) << "opening keeps the choice";
        combo_frame(keys({&Input::escape}));
        ASSERT_EQ(ui.focus, "combo");
    }
    selected = 2;
    // Up on the closed combo picks the item above directly, 2 to 1, and reports it without opening
    // the list.
    combo_frame(keys({&Input::arrow_up}));
    EXPECT_EQ(selected, 1);
    EXPECT_TRUE(reported);
    EXPECT_EQ(ui.popup, "");
}

TEST_F(ComboTest, ListKeysMoveTheChoiceOfTheOpenListAndKeepItInView) {
    items.clear();
    for (int i = 0; i < 20; ++i)
        items.push_back("Item " + std::to_string(i));
    open();
    const struct {
        bool Input::*key;
        int expected;
        float scroll;
    } steps[] = {
        {&Input::arrow_down, 1, 0},  {&Input::page_down, 9, 68}, {&Input::end, 19, 408},
        {&Input::arrow_up, 18, 408}, {&Input::page_up, 10, 340}, {&Input::home, 0, 0},
        {&Input::arrow_up, 0, 0},
    };
    for (const auto& step : steps) {
        combo_frame(keys({step.key}));
        EXPECT_EQ(selected, step.expected);
        // Every step reports except the final Up at row 0. Home is named because it is the only
        // other step that lands on 0, and it does move the choice, from 10.
        EXPECT_EQ(reported, step.expected != 0 || step.key == &Input::home);
        EXPECT_FLOAT_EQ(ui.states["combo"].scroll, step.scroll) << "choice " << step.expected;
    }
    // Page down from 0 selects 8, and Enter then closes the list on it with the focus back on the
    // combo.
    combo_frame(keys({&Input::page_down}));
    combo_frame(keys({&Input::enter}));
    EXPECT_EQ(ui.popup, "");
    EXPECT_EQ(selected, 8);
    EXPECT_EQ(ui.focus, "combo");
}

// Choosing a row hands the focus back to the combo, whose ID lives on, so
// that Tab goes on from the combo and not from the first control.
TEST_F(ComboTest, ChoosingARowGivesTheFocusBackToTheCombo) {
    open();
    // y 101 selects row 1, as in the click test above.
    click_at({20, 101});
    EXPECT_EQ(ui.focus, "combo");
    combo_frame(keys({&Input::tab}));
    EXPECT_EQ(ui.focus, "other");

    open();
    // Two Tabs from the open combo put the focus on the second row.
    combo_frame(keys({&Input::tab}));
    combo_frame(keys({&Input::tab}));
    ASSERT_EQ(ui.focus, "combo/option/1");
    combo_frame(keys({&Input::enter}));
    EXPECT_EQ(selected, 1);
    EXPECT_EQ(ui.popup, "");
    EXPECT_EQ(ui.focus, "combo");
    combo_frame(Input{});
    EXPECT_EQ(ui.focus, "combo");
    combo_frame(keys({&Input::tab}));
    EXPECT_EQ(ui.focus, "other");
}

// A row of the open list that holds the focus shows its mark over the list,
// and the list keys move on from it, the focus following the choice.
TEST_F(ComboTest, AFocusedRowIsMarkedOverTheListAndTakesTheListKeys) {
    items.clear();
    for (int i = 0; i < 20; ++i)
        items.push_back("Item " + std::to_string(i));
    open();
    // Returns the indices of the last surface-coloured rect, taken as the list box, and of the
    // last accent-coloured command, taken as the focus mark.
    const auto mark_and_list = [&] {
        std::size_t list = 0, mark = 0;
        for (std::size_t i = 0; i < canvas.commands.size(); ++i) {
            if (is(canvas.commands[i], CommandKind::rect) &&
                argb(canvas.commands[i]) == theme.surface)
                list = i;
            if (argb(canvas.commands[i]) == theme.accent)
                mark = i;
        }
        return std::pair{list, mark};
    };
    // Shift with Tab from the combo wraps back to the last row that is fully in view.
    combo_frame(keys({&Input::tab, &Input::shift}));
    ASSERT_EQ(ui.focus, "combo/option/7") << "the last row in sight";
    auto [list, mark] = mark_and_list();
    EXPECT_GT(mark, list) << "the mark is drawn under the list";
    const Rect ring = rect_of(canvas.commands[mark]);
    const float row_top = list_box().y + 4 + 7 * 34;
    // The mark reaches focus_mark_reach() beyond the row, so its top lies that far above the row
    // top, which is at list y + 4 + 7 × 34.
    EXPECT_FLOAT_EQ(ring.y + focus_mark_reach(), row_top);
    combo_frame(keys({&Input::arrow_down}));
    EXPECT_EQ(selected, 8);
    EXPECT_TRUE(reported);
    EXPECT_EQ(ui.focus, "combo/option/8");
    // Row 8 was below the eight-row view, so the list scrolls by one row, 34.
    EXPECT_FLOAT_EQ(ui.states["combo"].scroll, 34) << "the row is brought into sight";
    combo_frame(keys({&Input::arrow_up}));
    EXPECT_EQ(selected, 7);
    EXPECT_EQ(ui.focus, "combo/option/7");
    combo_frame(keys({&Input::enter}));
    EXPECT_EQ(selected, 7);
    EXPECT_EQ(ui.popup, "");
    EXPECT_EQ(ui.focus, "combo");
    // A focused row the wheel takes out of sight hands the focus to the combo.
    open();
    combo_frame(keys({&Input::tab, &Input::shift}));
    combo_frame(keys({&Input::arrow_down})); // the last row in sight, at the rim
    ASSERT_TRUE(ui.focus.starts_with("combo/option/"));
    Input wheel;
    wheel.pointer = {20, 100};
    // Scrolling up one row pushes the focused bottom row out of view. The focus falls back to the
    // combo while the list stays open.
    wheel.wheel = 1;
    combo_frame(wheel);
    EXPECT_EQ(ui.focus, "combo");
    EXPECT_EQ(ui.popup, "combo");
}

TEST_F(ComboTest, AListWhoseComboIsNotDrawnCloses) {
    open();
    // In this frame the combo is not drawn, only the other button, so the list closes.
    frame([&] { other_clicked = ui.button("other", {400, 10, 100, 36}, "Other"); });
    EXPECT_EQ(ui.popup, "");
    click_at({450, 20});
    EXPECT_TRUE(other_clicked) << "the first click reaches the other control";
}

// While a list is open only the combo and its rows take keys, the wheel and
// the hover: a slider, a text field and a list beside it do not.
class OpenComboTest : public UiTest {
protected:
    std::vector<std::string> qualities{"Low", "Standard", "High"};
    std::vector<std::string> tracks{"One", "Two", "Three", "Four", "Five", "Six"};
    int quality = 0;
    int track = -1;
    float volume = 0.5f;
    std::string name = "name";

    // The text field and slider are drawn before the combo and the tracks list after it, so the
    // open list is checked against controls on both sides of it in draw order.
    void body() {
        ui.text_field("name", {300, 10, 200, 36}, name, "");
        ui.slider("volume", {300, 60, 200, 36}, volume, 0, 1);
        ui.combo("quality", {10, 10, 200, 36}, qualities, quality);
        // Under the open list (10, 50, 200, 110).
        ui.list("tracks", {10, 60, 200, 120}, tracks, track, 34);
    }
    void step(const Input& input) {
        frame(input, [&] { body(); });
    }
    void open() {
        click({20, 20}, [&] { body(); });
        ASSERT_EQ(ui.popup, "quality");
    }
};

TEST_F(OpenComboTest, KeysReachOnlyTheComboAndItsRows) {
    open();
    // Shift with Tab, Right and typing are repeated. The focus cycles only among the quality combo
    // and its rows, and the slider and text field never change.
    for (int i = 0; i < 5; ++i) {
        step(keys({&Input::tab, &Input::shift}));
        EXPECT_TRUE(ui.focus.starts_with("quality")) << ui.focus;
        step(keys({&Input::arrow_right}));
        Input typing = typed("x");
        typing.arrow_right = true;
        step(typing);
    }
    EXPECT_EQ(volume, 0.5f);
    EXPECT_EQ(name, "name");
    // Nor when the focus was elsewhere as the list opened.
    for (const char* focused : {"volume", "name"}) {
        ui.focus = focused;
        Input typing = typed("x");
        typing.arrow_right = true;
        typing.end = true;
        step(typing);
    }
    EXPECT_EQ(volume, 0.5f);
    EXPECT_EQ(name, "name");
    EXPECT_EQ(ui.popup, "quality");
}

TEST_F(OpenComboTest, TheWheelAndTheHoverUnderTheListReachOnlyIt) {
    open();
    Input wheel;
    // y 150 lies inside both the open list (50 to 160) and the tracks list (60 to 180).
    wheel.pointer = {20, 150}; // over the list's last row and the third track
    wheel.wheel = -1;
    step(wheel);
    EXPECT_FLOAT_EQ(ui.states["tracks"].scroll, 0);
    // No 200-wide hover fill may appear, because that would be a track row hovered through the
    // open list.
    for (const Command& command : commands_of(CommandKind::rect))
        EXPECT_FALSE(argb(command) == theme.hover && rect_of(command).w == 200)
            << "a track row is drawn hovered";
    step(keys({&Input::escape}));
    // The same wheel, now with the list closed, scrolls the tracks by one row.
    step(wheel);
    EXPECT_FLOAT_EQ(ui.states["tracks"].scroll, 34) << "closed, the track list scrolls";
}

// ---- list ----------------------------------------------------------------

class ListTest : public UiTest {
protected:
    // 120 px tall with 34 px rows, so three whole rows fit.
    const Rect area{10, 10, 200, 120};
    std::vector<std::string> items{"One", "Two", "Three"};
    int selected = 0;
    bool reported = false;

    void body() { reported = ui.list("list", area, items, selected, 34); }
    void list_frame(const Input& input) {
        frame(input, [&] { body(); });
    }
};

TEST_F(ListTest, ClickSelectsARow) {
    // Rows start at y 10, so row 2 spans 78 to 112 and y 80 selects it. A second click on the same
    // row reports nothing.
    click({20, 80}, [&] { body(); });
    EXPECT_EQ(selected, 2);
    EXPECT_TRUE(reported);
    click({20, 80}, [&] { body(); });
    EXPECT_FALSE(reported);
}

// Ten rows of 34 in 120 pixels: three rows are drawn whole, the page.
TEST_F(ListTest, KeysMoveTheSelectionAndTheFocusedRowAndKeepItInView) {
    struct Case {
        bool Input::*key;
        int from;
        float scroll_before;
        int to;
        float scroll_after;
    };
    // With ten rows the maximum scroll is 340 - 120 = 220. Page down moves 0 to 3, scrolled until
    // row 3's bottom (136) meets the view's bottom: 136 - 120 = 16. Page up moves 9 to 6, scrolled
    // to row 6's top, 204. Up at row 0 and Down at row 9 stay put.
    const Case cases[] = {
        {&Input::arrow_down, 0, 0, 1, 0},       {&Input::arrow_up, 4, 68, 3, 68},
        {&Input::page_down, 0, 0, 3, 16},       {&Input::page_up, 9, 220, 6, 204},
        {&Input::end, 0, 0, 9, 220},            {&Input::home, 9, 220, 0, 0},
        {&Input::arrow_up, 0, 0, 0, 0},         {&Input::arrow_down, 9, 220, 9, 220},
    };
    items.assign(10, "row");
    for (const Case& test : cases) {
        const std::string from = "list/row/" + std::to_string(test.from);
        selected = test.from;
        // The focus sits on the selected row so that the list takes the keys.
        ui.focus = from;
        ui.states["list"].scroll = test.scroll_before;
        list_frame(keys({test.key}));
        const std::string to = "list/row/" + std::to_string(test.to);
        EXPECT_EQ(selected, test.to) << from;
        EXPECT_EQ(reported, test.to != test.from) << from;
        EXPECT_EQ(ui.focus, to) << from;
        EXPECT_TRUE(registered(to)) << from;
        EXPECT_FLOAT_EQ(ui.states["list"].scroll, test.scroll_after) << from;
    }
}

TEST_F(ListTest, KeysMoveNothingWhileTheFocusIsElsewhere) {
    ui.focus = "other";
    frame(keys({&Input::arrow_down}), [&] {
        ui.button("other", {300, 10, 80, 30}, "Other");
        body();
    });
    EXPECT_EQ(selected, 0);
    EXPECT_FALSE(reported);
    EXPECT_EQ(ui.focus, "other");
}

TEST_F(ListTest, SelectedAndHoveredRowsAreFilled) {
    Input input;
    // y 50 is over row 1, which spans 44 to 78.
    input.pointer = {20, 50};
    list_frame(input);
    const auto fills = commands_of(CommandKind::rect);
    // Two fills in order: the selected row 0 first, then the hovered row 1 at y 44 with a 6 px
    // radius.
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(argb(fills[0]), theme.selection);
    EXPECT_EQ(argb(fills[1]), theme.hover);
    EXPECT_FLOAT_EQ(rect_of(fills[1]).y, 44);
    EXPECT_EQ(fills[1].radius, 6.0f);
}

TEST_F(ListTest, RowHeightMustBeWithinSixteenAndTwoHundredFiftySix) {
    frame([&] {
        // Heights below 16 or above 256 are refused, and so are NaN and infinity. Both bounds
        // themselves are accepted.
        for (float bad : {10.0f, 15.9f, 256.1f, 300.0f, nan, inf})
            EXPECT_EQ(message_of<std::invalid_argument>(
                          [&] { ui.list("bad", area, items, selected, bad); }),
                      "row height")
                << bad;
        EXPECT_NO_THROW(ui.list("low", area, items, selected, 16));
        EXPECT_NO_THROW(ui.list("high", area, items, selected, 256));
    });
}

TEST_F(ListTest, WheelScrollsWithinTheContentAndHiddenRowsRegisterNothing) {
    items.assign(10, "row");
    Input wheel;
    wheel.pointer = {20, 50};
    // Two notches scroll two rows, 68. The view is then 68 to 188. Row 1 (34 to 68) is out and
    // unregistered. Row 5 (170 to 204), only partly in view, is registered. Row 6 (from 204) is
    // not.
    wheel.wheel = -2;
    list_frame(wheel);
    EXPECT_FLOAT_EQ(ui.states["list"].scroll, 68);
    EXPECT_FALSE(registered("list/row/1"));
    EXPECT_TRUE(registered("list/row/2"));
    EXPECT_TRUE(registered("list/row/5"));
    EXPECT_FALSE(registered("list/row/6"));
    // A large wheel value clamps to 340 - 120 = 220.
    wheel.wheel = -100;
    list_frame(wheel);
    EXPECT_FLOAT_EQ(ui.states["list"].scroll, 10 * 34 - 120);
    // The pointer is outside the list at x 300, so the wheel does nothing.
    wheel.pointer = {300, 50};
    wheel.wheel = 100;
    list_frame(wheel);
    EXPECT_FLOAT_EQ(ui.states["list"].scroll, 10 * 34 - 120);
}

TEST_F(ListTest, WheelOfAnyValueKeepsTheScrollInRange) {
    const struct {
        float wheel, scroll;
    } cases[] = {{nan, 34}, {inf, 0}, {-inf, 220}, {-1e9f, 220}};
    items.assign(10, "row");
    selected = 2; // a filled row on screen
    for (const auto& c : cases) {
        ui.states["list"].scroll = 34;
        Input wheel;
        wheel.pointer = {20, 50};
        wheel.wheel = c.wheel;
        EXPECT_NO_THROW(list_frame(wheel)) << c.wheel;
        EXPECT_EQ(ui.states["list"].scroll, c.scroll) << c.wheel;
    }
}

TEST_F(ListTest, WheelIsIgnoredWhileDisabled) {
    items.assign(10, "row");
    Input wheel;
    wheel.pointer = {20, 50};
    wheel.wheel = -2;
    // ui.disabled is set inside the frame, so the list drawn in it ignores the two notches.
    frame(wheel, [&] {
        ui.disabled = true;
        body();
    });
    EXPECT_FLOAT_EQ(ui.states["list"].scroll, 0);
}

TEST_F(ListTest, ScrollIsClampedWhenTheItemsShrink) {
    items.assign(10, "row");
    // Drawing clamps a stale scroll to the current maximum, 220. Two rows (68 px) fit in 120, so
    // after the items shrink the maximum is 0.
    ui.states["list"].scroll = 1000;
    list_frame(Input{});
    EXPECT_FLOAT_EQ(ui.states["list"].scroll, 220);
    items.assign(2, "row");
    list_frame(Input{});
    EXPECT_FLOAT_EQ(ui.states["list"].scroll, 0);
}

TEST_F(ListTest, DrawsInsideAShapedClip) {
    // The list's drawing is enclosed in a clip pushed first with the theme radius and popped last.
    // The canvas clip stack ends empty.
    list_frame(Input{});
    ASSERT_TRUE(is(canvas.commands.front(), CommandKind::push_clip));
    EXPECT_EQ(canvas.commands.front().radius, theme.radius);
    EXPECT_TRUE(is(canvas.commands.back(), CommandKind::pop_clip));
    EXPECT_TRUE(canvas.clip_stack.empty());
}

// ---- material settings ---------------------------------------------------

class MaterialTest : public UiTest {
protected:
    // The control sits at the origin, 400 by 600. The fixture's taller 800 px canvas holds it.
    const Rect area{0, 0, 400, 600};
    Theme edited;
    bool reported = false;

    MaterialTest() { canvas_height = 800; }

    void body() { reported = ui.material_settings("m", area, edited); }
    void settings(const Input& input) {
        frame(input, [&] { body(); });
    }
    void click_at(Vec2 p) {
        click(p, [&] { body(); });
    }
    // Centre of preset button k (0 Morden, 1 Liquid, 2 Normal).
    Vec2 preset(int k) const {
        // The buttons share the width left after 20 px margins on each side and two 4 px gaps: w =
        // (400 - 48) / 3 ≈ 117.3. Their row starts at y 456, and the point is 17 px below that, so
        // button 1's centre is x ≈ 200.
        const float w = (area.w - 48) / 3;
        return {area.x + 20 + k * (w + 4) + w * 0.5f, area.y + 456 + 17};
    }
};

TEST_F(MaterialTest, TooSmallRectanglesAreRefused) {
    frame([&] {
        // The minimum is 280 by 570. One pixel short in either direction is refused.
        for (Rect r : {Rect{0, 0, 279, 600}, Rect{0, 0, 300, 569}})
            EXPECT_EQ(
                message_of<std::invalid_argument>([&] { ui.material_settings("m", r, edited); }),
                "Material settings needs 280 x 570 logical pixels")
                << r.w << " x " << r.h;
        EXPECT_EQ(message_of<std::invalid_argument>([&] {
                      // A NaN width fails the rectangle check first, with its own message.
                      ui.material_settings("m", {0, 0, nan, 600}, edited);
                  }),
                  "Invalid rectangle");
        EXPECT_NO_THROW(ui.material_settings("m", {0, 0, 280, 570}, edited));
    });
}

TEST_F(MaterialTest, AnInvalidThemeIsReportedFirst) {
    // The theme is checked before the size: a 100 by 100 rectangle that fails the size check still
    // reports the invalid sigma of 40.
    edited.sigma = 40;
    frame([&] {
        EXPECT_EQ(message_of<std::invalid_argument>([&] {
                      ui.material_settings("m", {0, 0, 100, 100}, edited);
                  }),
                  "sigma");
    });
}

TEST_F(MaterialTest, DrawingPreservesTheMaterial) {
    // A frame without input keeps every material value of the liquid theme and reports nothing.
    edited = Theme::liquid();
    settings(Input{});
    EXPECT_FALSE(reported);
    EXPECT_EQ(edited.tint, 0.0f);
    EXPECT_EQ(edited.blur, 0.0f);
    EXPECT_EQ(edited.sigma, 0.0f);
    EXPECT_EQ(edited.refraction, 30.0f);
}

TEST_F(MaterialTest, RegistersEachSliderPresetAndTheSwitch) {
    settings(Input{});
    // The eight sliders come first, each registered as "m/" plus its label, then the three
    // presets, then the corner switch.
    const std::vector<std::string> expected{"m/Tint / 染色",
                                            "m/Blur / 模糊",
                                            "m/Sigma / 高斯半径",
                                            "m/Refraction / 折射",
                                            "m/Shine / 高光",
                                            "m/Dispersion / 色散",
                                            "m/Opacity / 不透明度",
                                            "m/Corner / 平滑度",
                                            "m/default",
                                            "m/liquid",
                                            "m/normal",
                                            "m/bezier"};
    EXPECT_EQ(ui.frame_ids, expected);
}

TEST_F(MaterialTest, PresetsSetOnlyTheMaterial) {
    struct Case {
        const char* name;
        int button;
        bool dark;
        Theme expected;
    };
    // A light theme's Morden preset gives the default material with a tint of 0.26.
    Theme frosted_light;
    frosted_light.tint = 0.26f;
    const Case cases[] = {{"liquid", 1, true, Theme::liquid()},
                          {"normal", 2, true, Theme::normal()},
                          {"morden dark", 0, true, Theme{}},
                          {"morden light", 0, false, frosted_light}};
    // Each case starts from a light theme with every material value changed. A preset must load
    // blur, sigma, refraction, shine, dispersion and tint from its own values and set opacity to
    // 1. It must keep the corner smoothing, the font size and the colours.
    for (const Case& c : cases) {
        edited = Theme::light();
        edited.dark = c.dark;
        edited.blur = 0.5f;
        edited.sigma = 3;
        edited.refraction = 3;
        edited.shine = 0.1f;
        edited.dispersion = 0.1f;
        edited.tint = 0.7f;
        edited.surface_opacity = 0.4f;
        edited.corner_smoothing = 0.3f;
        edited.font_size = 17;
        click_at(preset(c.button));
        EXPECT_TRUE(reported) << c.name;
        EXPECT_FLOAT_EQ(edited.blur, c.expected.blur) << c.name;
        EXPECT_FLOAT_EQ(edited.sigma, c.expected.sigma) << c.name;
        EXPECT_FLOAT_EQ(edited.refraction, c.expected.refraction) << c.name;
        EXPECT_FLOAT_EQ(edited.shine, c.expected.shine) << c.name;
        EXPECT_FLOAT_EQ(edited.dispersion, c.expected.dispersion) << c.name;
        EXPECT_FLOAT_EQ(edited.tint, c.expected.tint) << c.name;
        EXPECT_FLOAT_EQ(edited.surface_opacity, 1) << c.name;
        EXPECT_FLOAT_EQ(edited.corner_smoothing, 0.3f) << c.name;
        EXPECT_FLOAT_EQ(edited.font_size, 17) << c.name;
        EXPECT_EQ(edited.surface, Theme::light().surface) << c.name;
    }
}

TEST_F(MaterialTest, ASliderDragEditsItsMember) {
    // Row 3 (refraction, 0 to 30): slider at y = 66 + 48 * 3 + 18, spanning x 20 to 380.
    const float y = 66 + 48 * 3 + 18 + 12;
    // The press lands halfway along the slider between x 27 and 373, at x 200, so refraction
    // becomes half of 0 to 30, which is 15. Sigma keeps its default.
    settings(pressed_at({20 + 7 + 0.5f * (360 - 14), y}));
    EXPECT_TRUE(reported);
    EXPECT_NEAR(edited.refraction, 15, 0.01f);
    EXPECT_FLOAT_EQ(edited.sigma, Theme{}.sigma);
}

TEST_F(MaterialTest, TheSwitchFlipsCubicCorners) {
    edited.bezier_corners = true;
    // This press on the corner switch turns cubic corners off and reports the change.
    click_at({300, 516});
    EXPECT_FALSE(edited.bezier_corners);
    EXPECT_TRUE(reported);
}

TEST_F(MaterialTest, ShowsTitleLabelsAndValues) {
    record_text();
    settings(Input{});
    // The title is drawn at weight 600. Each label sits at 66 + 48 × row in the muted text colour.
    // The default sigma is shown as "18.00" at size 13, starting 60 px from the right edge.
    ASSERT_NE(text_renderer.find("材质配置 / Material"), nullptr);
    EXPECT_EQ(text_renderer.find("材质配置 / Material")->weight, 600);
    const auto* sigma_label = text_renderer.find("Sigma / 高斯半径");
    ASSERT_NE(sigma_label, nullptr);
    EXPECT_FLOAT_EQ(sigma_label->position.y, 66 + 48 * 2);
    EXPECT_EQ(sigma_label->color, theme.text_muted);
    const auto* sigma_value = text_renderer.find("18.00");
    ASSERT_NE(sigma_value, nullptr);
    EXPECT_FLOAT_EQ(sigma_value->position.x, 400 - 60);
    EXPECT_EQ(sigma_value->size, 13.0f);
    EXPECT_NE(text_renderer.find("Morden"), nullptr);
}

} // namespace
