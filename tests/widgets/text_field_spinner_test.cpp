// A click into a spinner's number puts the caret where the click was, in the
// centred text on screen, and the text stays where it was drawn.
#include "paint_reader.hpp"
#include "scene_fixture.hpp"

#include "catalogue/time_picker.hpp"
#include "widgets/spinner.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

class SpinnerFixture : public SceneFixture {
public:
    TextRecorder recorder; // 10 per byte

    SpinnerFixture() { canvas.renderer = &recorder; }

    // Where the spinner's number was last drawn.
    float text_x(const std::string& number) {
        recorder.lines.clear();
        frame();
        const auto* line = recorder.find(number);
        return line ? line->position.x : -1;
    }

    void type(const std::string& typed) {
        Input input;
        input.text = typed;
        frame(input);
    }

    // The caret's left edge in the last frame; -1 without one.
    float caret_x(const Spinner& spinner) {
        for (const auto& fill : fills_of(canvas))
            if (fill.color == scene.theme.accent && fill.rect.w == 1.5f &&
                spinner.absolute_rect.contains({fill.rect.x, fill.rect.y}))
                return fill.rect.x;
        return -1;
    }
};

} // namespace

TEST(SpinnerCaret, AClickBetweenTheDigitsPlacesTheCaretThere) {
    struct Case {
        const char* name;
        float click_from_text; // from the drawn text's left edge
        std::string typed;
        std::string expected;
    };
    const Case cases[] = {
        {"between the digits", 10, "9", "492"},
        {"left half of the first digit", 3, "9", "942"},
        {"right half of the last digit", 17, "9", "429"},
    };
    for (const Case& c : cases) {
        SpinnerFixture f;
        auto spinner = f.add<Spinner>(42);
        spinner->decimals(0);
        spinner->bounds = {20, 20, 180, 36};
        const float left = f.text_x("42");
        ASSERT_GT(left, 20 + 38) << "the number is centred";
        f.click({left + c.click_from_text, 38});
        EXPECT_FLOAT_EQ(f.text_x("42"), left) << c.name << ": the text did not move";
        f.type(c.typed);
        EXPECT_EQ(spinner->text, c.expected) << c.name;
    }
}

TEST(SpinnerCaret, TheCaretIsDrawnWhereTheClickWas) {
    SpinnerFixture f;
    auto spinner = f.add<Spinner>(42);
    spinner->decimals(0);
    spinner->bounds = {20, 20, 180, 36};
    const float left = f.text_x("42");
    f.click({left + 9, 38});
    f.frame();
    EXPECT_FLOAT_EQ(f.caret_x(*spinner), left + 10);
}

TEST(SpinnerCaret, AClickAfterAnEditWiderThanTheFieldFindsTheTextFromItsStart) {
    SpinnerFixture f;
    auto spinner = f.add<Spinner>(1);
    spinner->decimals(0);
    spinner->bounds = {20, 20, 120, 36}; // room for 4 digits between the buttons
    f.click({80, 38});
    f.key(key_end);
    f.type("234567");
    EXPECT_GT(spinner->scroll_x, 0);
    f.scene.focus(nullptr); // commits; the cut number ends in an ellipsis
    ASSERT_LT(f.text_x("1234567"), 0);
    // A click starts the edit, which shows the number from its start.
    const float left = 20 + 38;
    f.now += 1; // no double click
    f.click({left + 21, 38}); // after the 2
    f.type("0");
    EXPECT_EQ(spinner->text, "12034567");
}

TEST(SpinnerCaret, TimePickerSpinnersAlike) {
    SpinnerFixture f;
    auto picker = f.add<TimePicker>();
    picker->bounds = {20, 20, 330, 36};
    f.frame();
    const float left = f.text_x("30");
    f.click({left + 10, 38});
    f.type("5");
    EXPECT_EQ(picker->minute->text, "350");
}
