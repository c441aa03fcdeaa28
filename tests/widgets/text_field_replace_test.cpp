// Typing or pasting over a selection in a scene: the selection is replaced and
// the caret goes after what was inserted, also when the text comes out the same.
#include "scene_fixture.hpp"

#include "widgets/auto_complete.hpp"
#include "core/key_codes.hpp"
#include "widgets/number_field.hpp"
#include "widgets/text_field.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// One frame of the user's input: a key with its modifiers, or typed or pasted text.
struct Step {
    int key = 0;
    bool ctrl = false;
    bool shift = false;
    const char* typed = "";
    const char* pasted = "";
};

const Step select_all{key_a, true};
const Step enter{key_enter};
const Step left{key_left};
const Step shift_left{key_left, false, true};

Step type(const char* text) {
    Step step;
    step.typed = text;
    return step;
}

Step paste(const char* text) {
    Step step;
    step.pasted = text;
    return step;
}

void run(SceneFixture& fixture, const Step& step) {
    Input input;
    if (step.key != 0)
        record_key(input, step.key, {step.ctrl, step.shift, false});
    input.text = step.typed;
    input.paste = step.pasted;
    fixture.frame(input);
}

std::shared_ptr<TextField> focused_field(SceneFixture& fixture,
                                         const std::function<std::shared_ptr<TextField>()>& make) {
    const auto field = make();
    field->bounds = {10, 10, 240, 36};
    fixture.frame();
    fixture.scene.focus(field);
    return field;
}

} // namespace

TEST(TextFieldReplace, RetypingTheSelectionMovesTheCaretPastIt) {
    struct Case {
        const char* name;
        std::function<std::shared_ptr<TextField>(SceneFixture&)> make;
        std::vector<Step> steps;
        std::string expected;
    };
    const auto text_field = [](const char* text) {
        return [text](SceneFixture& f) { return f.add<TextField>(text); };
    };
    const auto whole_numbers = [](SceneFixture& f) {
        auto field = f.add<NumberField>();
        field->decimals(0);
        return std::static_pointer_cast<TextField>(field);
    };
    const auto suggestions = [](SceneFixture& f) {
        auto field = f.add<AutoComplete>();
        field->value("v");
        return std::static_pointer_cast<TextField>(field);
    };
    const Case cases[] = {
        {"NumberField: 4, then 45",
         whole_numbers,
         {select_all, type("4"), enter, select_all, type("4"), type("5"), enter},
         "45"},
        {"TextField: b selected, then bx", text_field("abc"),
         {left, shift_left, type("b"), type("x")}, "abxc"},
        {"AutoComplete: v selected, then ve", suggestions, {select_all, type("v"), type("e")}, "ve"},
        {"the selection pasted over itself, then one more", text_field("abc"),
         {select_all, paste("abc"), type("d")}, "abcd"},
        {"a part pasted over itself, then one more", text_field("abc"),
         {left, shift_left, paste("b"), type("x")}, "abxc"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture fixture;
        const auto field = focused_field(fixture, [&] { return c.make(fixture); });
        for (const Step& step : c.steps)
            run(fixture, step);
        EXPECT_EQ(field->text, c.expected);
    }
}

// The same text is no edit: nothing to undo and no change reported, but the
// selection is gone.
TEST(TextFieldReplace, RetypingTheSelectionIsNoEdit) {
    SceneFixture fixture;
    const auto field = focused_field(fixture, [&] { return fixture.add<TextField>("abc"); });
    int changes = 0;
    field->on_change = [&](Widget&) { ++changes; };
    field->select(1, 2);
    run(fixture, type("b"));
    EXPECT_EQ(field->caret, 2u);
    EXPECT_EQ(field->anchor, 2u);
    EXPECT_TRUE(field->undo_stack.empty());
    EXPECT_EQ(changes, 0);
}

// An erase that is refused leaves no selection behind: the next character is
// typed, not put in place of the one the erase would have taken.
TEST(TextFieldReplace, ARefusedEraseLeavesNoSelection) {
    for (const int key : {key_backspace, key_delete}) {
        SCOPED_TRACE(key);
        SceneFixture fixture;
        const auto field = focused_field(fixture, [&] { return fixture.add<TextField>("abc"); });
        field->select(1, 1);
        field->read_only = true;
        run(fixture, Step{key});
        EXPECT_EQ(field->anchor, field->caret);
        field->read_only = false;
        run(fixture, type("x"));
        EXPECT_EQ(field->text, "axbc");
    }
}
