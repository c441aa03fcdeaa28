// Line numbers of a long multi-line TextField: the field counts them from a
// line near its last edit, so every kind of edit above, at and below that
// line, and every replacement of the text, must leave them exact.
#include "scene_fixture.hpp"
#include "text_helpers.hpp"

#include "widgets/text_field.hpp"
#include "widgets/text_lines.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

constexpr int backspace = 8, enter = 13, delete_key = 46, up = 38, down = 40;

// Every line ends in a newline and each carries its own number, so a drawn line shows which line
// index the field used.
std::string numbered_lines(int count) {
    std::string text;
    for (int k = 0; k < count; ++k)
        text += "line " + std::to_string(k) + "\n";
    return text;
}

// Cuts line `line` from its start up to line_end of that start, which gives what the recorder
// should see drawn for that line.
std::string line_text(const std::string& text, std::uint64_t line) {
    const std::uint64_t start = detail::nth_line_start(text, line);
    return text.substr(start, detail::line_end(text, start) - start);
}

// One visible line, so first_line must be exactly the caret's line.
class LongArea : public SceneFixture {
public:
    TextRecorder recorder;
    std::shared_ptr<TextField> area = add<TextField>();

    LongArea() {
        canvas.renderer = &recorder;
        area->multi_line = true;
        // A limit well above the 400 numbered lines and the 500 that a later step assigns.
        area->max_length = 65536;
        area->bounds = {10, 10, 300, 36};
        area->value(numbered_lines(400));
        scene.focus(area);
    }

    void at_line(std::uint64_t line, std::uint64_t column = 0) {
        area->move(detail::nth_line_start(area->text, line) + column, false);
    }

    // Runs from the start of `from` to the start of `to`, so whole lines from to to - 1 are
    // covered with their newlines; select_lines(10, 17) spans seven lines.
    void select_lines(std::uint64_t from, std::uint64_t to) {
        area->select(detail::nth_line_start(area->text, from),
                     detail::nth_line_start(area->text, to));
    }

    // Checks that first_line matches the caret's line, then that a fresh frame draws exactly the
    // existing, non-empty lines from one above to one below it, in order. The recorder is cleared
    // first so only this frame's draws count.
    void expect_caret_line_shown(const std::string& step) {
        const auto line = detail::line_index(area->text, area->caret);
        EXPECT_EQ(area->first_line, static_cast<int>(line)) << step;
        recorder.lines.clear();
        frame();
        // The line above is partly visible too, and so is the one below.
        std::vector<std::string> expected;
        for (std::uint64_t k = line == 0 ? 0 : line - 1; k <= line + 1; ++k)
            if (k < detail::line_count(area->text) && !line_text(area->text, k).empty())
                expected.push_back(line_text(area->text, k));
        std::vector<std::string> drawn;
        for (const auto& call : recorder.lines)
            drawn.push_back(call.text);
        EXPECT_EQ(drawn, expected) << step;
    }
};

struct Step {
    const char* name;
    std::function<void(LongArea&)> apply;
};

} // namespace

TEST(TextFieldLongText, LineNumbersStayExactThroughEveryKindOfEdit) {
    const Step steps[] = {
        {"move far down", [](LongArea& f) { f.at_line(300, 2); }},
        {"type on the line", [](LongArea& f) { f.area->replace_selection("xyz"); }},
        {"enter", [](LongArea& f) { send(*f.area, key_event(enter)); }},
        {"newlines pasted far above",
         [](LongArea& f) {
             const auto caret = f.area->caret;
             f.area->select(5, 5);
             f.area->replace_selection("a\nb\nc\n");
             // The six pasted bytes lie before the caret, so adding 6 keeps it on the same text,
             // now three lines lower.
             f.area->move(caret + 6, false);
         }},
        {"lines deleted far above",
         [](LongArea& f) {
             const auto caret = f.area->caret;
             const auto from = detail::nth_line_start(f.area->text, 10);
             // The span is taken before the delete, so the caret can be moved back by exactly the
             // bytes removed and land on its old text, seven lines higher.
             const auto to = detail::nth_line_start(f.area->text, 17);
             f.select_lines(10, 17);
             f.area->replace_selection("");
             f.area->move(caret - (to - from), false);
         }},
        {"backspace joins with the line above",
         [](LongArea& f) {
             f.at_line(250);
             send(*f.area, key_event(backspace));
         }},
        {"delete joins the next line", [](LongArea& f) { send(*f.area, key_event(delete_key)); }},
        {"selection across lines replaced",
         [](LongArea& f) {
             f.select_lines(240, 245);
             // Five whole lines become two, the second without a newline, so it joins the line
             // that follows.
             f.area->replace_selection("one\ntwo");
         }},
        {"up", [](LongArea& f) { send(*f.area, key_event(up)); }},
        {"down twice",
         [](LongArea& f) {
             send(*f.area, key_event(down));
             send(*f.area, key_event(down));
         }},
        {"whole line typed above the lines the wheel scrolled to",
         [](LongArea& f) {
             f.at_line(50);
             Input wheel = SceneFixture::at({100, 20});
             wheel.wheel = -30; // 90 lines down; the caret stays
             f.frame(wheel);
             // As long as the two lines above the painted ones: a line start
             // remembered below would still look like one if it were not moved.
             f.area->replace_selection("a new longer line\n");
         }},
        {"undo", [](LongArea& f) { f.area->undo(); }},
        {"undo again", [](LongArea& f) { f.area->undo(); }},
        {"redo", [](LongArea& f) { f.area->redo(); }},
        {"to the start", [](LongArea& f) { f.at_line(0); }},
        {"to the end", [](LongArea& f) { f.area->move(f.area->text.size(), false); }},
        {"program replaces the text",
         [](LongArea& f) {
             // Assigns text directly rather than through value(), so the field must notice a
             // replaced text without an edit call; "top\n" moves every numbered line down by one.
             f.area->text = "top\n" + numbered_lines(500);
             f.at_line(123);
         }},
        {"value with fewer lines",
         [](LongArea& f) {
             // Far fewer lines than before, while first_line still points into the old text.
             f.area->value(numbered_lines(20));
             f.at_line(19);
         }},
        {"typing through the scene",
         [](LongArea& f) {
             Input input;
             input.text = "q\n";
             // The newline arrives as typed text through the scene and not as a key event.
             f.frame(input);
         }},
    };
    // One fixture runs through every step in order, so each step starts from the text, caret and
    // undo history that the previous one left; reordering the steps changes what undo and redo
    // restore.
    LongArea fixture;
    for (const Step& step : steps) {
        step.apply(fixture);
        fixture.expect_caret_line_shown(step.name);
    }
}

TEST(TextFieldLongText, AFirstLinePastTheTextPaintsNoLines) {
    LongArea fixture;
    fixture.area->value("a\nb\nc");
    // The text has three lines, so 40 lies far past its end.
    fixture.area->first_line = 40;
    // Cleared so that only this frame's draws are counted.
    fixture.recorder.lines.clear();
    fixture.frame();
    EXPECT_TRUE(fixture.recorder.lines.empty());
    fixture.area->first_line = 3; // the line before it, c, still shows at the top
    fixture.frame();
    ASSERT_EQ(fixture.recorder.lines.size(), 1u);
    EXPECT_EQ(fixture.recorder.lines[0].text, "c");
}
