// TextField editing driven by hand-made events: UTF-8, filtering, the limit,
// history, word movement, keys and the clipboard.
#include "scene_fixture.hpp"
#include "text_helpers.hpp"

#include "widgets/search_field.hpp"
#include "widgets/text_field.hpp"
#include "widgets/text_lines.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

constexpr int backspace = 8, enter = 13, page_up = 33, page_down = 34, end_key = 35, home = 36,
              left = 37, up = 38, right = 39, down = 40, delete_key = 46;

// Byte offsets in this text are A at 0, 中 at 1 to 3, 😀 at 4 to 7 and B at 8, for 9 bytes in all;
// the tests below place offsets inside these code points on purpose.
const std::string mixed = "A中😀B"; // 1 + 3 + 4 + 1 bytes

// A field that only takes lower-case ASCII letters.
class LettersOnly : public TextField {
public:
    // The field passes the whole text an edit would produce, not just the typed part. Any byte
    // outside a to z fails, so the bytes of a multi-byte code point fail too, and only the empty
    // text passes without letters.
    bool accepts(const std::string& candidate) const override {
        for (char c : candidate) {
            if (c < 'a' || c > 'z')
                return false;
        }
        return true;
    }
};

} // namespace

// A default field allows at most 4096 bytes and is focusable with both offsets at 0. Setting
// read_only turns off text_input.
TEST(TextFieldConstruction, DefaultsAndIdentity) {
    TextField field;
    EXPECT_EQ(field.kind(), ControlKind::TextField);
    EXPECT_STREQ(field.class_name(), "TextField");
    EXPECT_TRUE(field.focusable);
    EXPECT_EQ(field.max_length, 4096u);
    EXPECT_EQ(field.caret, 0u);
    EXPECT_EQ(field.anchor, 0u);
    EXPECT_TRUE(field.text_input());
    field.read_only = true;
    EXPECT_FALSE(field.text_input());

    SearchField search;
    EXPECT_EQ(search.kind(), ControlKind::SearchField);
    EXPECT_STREQ(search.class_name(), "SearchField");
    EXPECT_EQ(search.placeholder, "搜索…");
    EXPECT_EQ(search.inset_right(), 32);
}

// Both offsets start at the end of the text, counted in bytes rather than code points, so the 4
// code points of mixed give 9.
TEST(TextFieldConstruction, CaretStartsAtTheEndInBytes) {
    TextField field(mixed);
    EXPECT_EQ(field.caret, 9u);
    EXPECT_EQ(field.anchor, 9u);
}

// Each string is malformed UTF-8, and message_of yields the text of what the constructor throws.
TEST(TextFieldConstruction, RefusesInvalidUtf8) {
    for (const std::string bad :
         {"\xC0\xAF", "\xFF", "a\xE4\xB8", "\xED\xA0\x80", "\xF4\x90\x80\x80"})
        EXPECT_EQ(message_of([&] { TextField field(bad); }), "Invalid UTF-8") << bad;
}

// Single-line fields drop carriage returns, tabs, line feeds and other bytes below 0x20.
// Multi-line fields keep tabs and line feeds, turn "\r\n" into one "\n" and drop a lone "\r". 0x7F
// passes in both.
TEST(TextFieldEditing, FiltersControlBytes) {
    struct Case {
        bool multi_line;
        std::string typed;
        std::string expected;
    };
    const Case cases[] = {
        {false, "x\ry\tz", "xyz"},
        {true, "x\ry\tz", "xy\tz"},
        {false, "a\nb", "ab"},
        {true, "a\r\nb", "a\nb"},
        {false,
         "a\x01\x1F"
         "b",
         "ab"},
        {false,
         "a\x7F"
         "b",
         "a\x7F"
         "b"},
        {true, "中\n😀", "中\n😀"},
    };
    // Each case uses a new field, so the caret ends after all the kept text, at expected.size().
    for (const auto& c : cases) {
        TextField field;
        field.multi_line = c.multi_line;
        send(field, text_event(c.typed));
        EXPECT_EQ(field.text, c.expected) << c.typed;
        EXPECT_EQ(field.caret, c.expected.size());
    }
}

// Malformed input is still marked handled, so it goes no further, but it neither changes the text
// nor adds an undo step.
TEST(TextFieldEditing, IgnoresInvalidUtf8Input) {
    for (const std::string bad :
         {"\xFF", "ok\xC0\xAF", "\xE4\xB8", "\xED\xA0\x80", "\xF8\x88\x80\x80\x80"}) {
        TextField field("keep");
        Event typed = text_event(bad);
        field.event(typed);
        EXPECT_EQ(field.text, "keep");
        EXPECT_TRUE(field.undo_stack.empty());
        EXPECT_TRUE(typed.handled); // consumed, just not applied
    }
}

// With a limit of 4, "abcde" (5 bytes) is refused as a whole rather than cut short. After "ab",
// "cde" would make 5 and is refused, while "cd" makes exactly 4.
TEST(TextFieldEditing, LimitRefusesWholeEdits) {
    TextField field;
    field.max_length = 4;
    send(field, text_event("abcde"));
    EXPECT_EQ(field.text, "");
    send(field, text_event("ab"));
    send(field, text_event("cde"));
    EXPECT_EQ(field.text, "ab");
    send(field, text_event("cd"));
    EXPECT_EQ(field.text, "abcd");
    // The replaced selection does not count against the limit.
    field.select(0, 4);
    // The size is counted after the selection is removed: 4 - 4 + 4 = 4, which fits.
    send(field, text_event("wxyz"));
    EXPECT_EQ(field.text, "wxyz");
    // A multi-byte code point that would pass the limit is refused whole.
    field.select(3, 4);
    // Replacing the 1-byte "z" with the 3-byte 中 would give 3 + 3 = 6 bytes, over the limit of 4.
    send(field, text_event("中"));
    EXPECT_EQ(field.text, "wxyz");
}

TEST(TextFieldEditing, ReadOnlyAndDisabledFieldsKeepTheirText) {
    TextField read_only("abc");
    read_only.read_only = true;
    send(read_only, text_event("x"));
    send(read_only, key_event(backspace));
    EXPECT_EQ(read_only.text, "abc");

    TextField disabled("abc");
    disabled.enabled = false;
    // A disabled field leaves the event unhandled, and replace_selection called directly does
    // nothing.
    Event typed = text_event("x");
    disabled.event(typed);
    EXPECT_EQ(disabled.text, "abc");
    EXPECT_FALSE(typed.handled);
    disabled.replace_selection("x");
    EXPECT_EQ(disabled.text, "abc");
}

// "abC" fails accepts, so the edit is dropped and "ab" stays. value with a refused text throws
// "Invalid field value".
TEST(TextFieldEditing, AcceptsDecidesOnTheWholeCandidate) {
    LettersOnly field;
    send(field, text_event("ab"));
    send(field, text_event("C"));
    EXPECT_EQ(field.text, "ab");
    EXPECT_EQ(message_of([&] { field.value("A"); }), "Invalid field value");
}

TEST(TextFieldEditing, OffsetsOffCodePointStartsAreSnapped) {
    // A program may write caret and anchor anywhere.
    TextField inside(mixed);
    // Offset 2 falls inside 中, so the edit moves it back to 1, and the x lands between A and 中.
    inside.caret = inside.anchor = 2; // inside 中
    send(inside, text_event("x"));
    EXPECT_EQ(inside.text, "Ax中😀B");
    expect_sound(inside);

    TextField beyond("abc");
    // A caret past the end is clamped to 3, so the selection runs from 1 to 3 and reads "bc".
    beyond.caret = 100;
    beyond.anchor = 1;
    EXPECT_EQ(beyond.selected_text(), "bc");
    send(beyond, key_event(backspace));
    EXPECT_EQ(beyond.text, "a");
    expect_sound(beyond);

    TextField emoji(mixed);
    // Offset 6 is inside 😀, which spans 4 to 7. It moves back to 4, so Backspace removes 中 and
    // leaves the emoji.
    emoji.caret = 6;
    emoji.anchor = 6; // inside 😀
    send(emoji, key_event(backspace));
    EXPECT_EQ(emoji.text, "A😀B");
    expect_sound(emoji);
}

// Undo brings back the anchor and caret as well as the text. Redo puts the caret after the
// inserted X, at 2.
TEST(TextFieldHistory, UndoAndRedoRestoreTextAndOffsets) {
    TextField field("hello");
    field.select(1, 3);
    send(field, text_event("X"));
    EXPECT_EQ(field.text, "hXlo");
    field.undo();
    EXPECT_EQ(field.text, "hello");
    EXPECT_EQ(field.anchor, 1u);
    EXPECT_EQ(field.caret, 3u);
    field.redo();
    EXPECT_EQ(field.text, "hXlo");
    EXPECT_EQ(field.caret, 2u);
    field.undo();
    // A new edit after an undo empties the redo stack, so the redo after it does nothing and
    // "hYlo" stays.
    send(field, text_event("Y"));
    EXPECT_TRUE(field.redo_stack.empty());
    field.redo();
    EXPECT_EQ(field.text, "hYlo");
}

// Each of the 101 inserts is a step of its own. Once there are 100 steps the oldest is dropped, so
// 100 undos leave the first "x", and one more undo finds nothing to undo.
TEST(TextFieldHistory, KeepsTheNewestHundredSteps) {
    TextField field;
    for (int i = 0; i < 101; ++i) {
        send(field, text_event("x"));
        // Moving to the caret's own offset changes nothing in the text but stops the next insert
        // from joining this one.
        field.move(field.caret, false); // ends the typing run: one step each
    }
    EXPECT_EQ(field.undo_stack.size(), 100u);
    for (int i = 0; i < 100; ++i)
        field.undo();
    EXPECT_EQ(field.text, "x");
    field.undo();
    EXPECT_EQ(field.text, "x");
    EXPECT_EQ(field.redo_stack.size(), 100u);
}

// Two inserts, one undo and one redo notify four times. A redo with nothing on the redo stack does
// not notify.
TEST(TextFieldHistory, NotifiesOnEveryStep) {
    TextField field;
    int changes = 0;
    field.on_change = [&](Widget&) { ++changes; };
    send(field, text_event("a"));
    send(field, text_event("a")); // joins the run, but is a change all the same
    field.undo();
    field.redo();
    field.redo(); // nothing to redo
    EXPECT_EQ(changes, 4);
    EXPECT_EQ(field.text, "aa");
}

TEST(TextFieldHistory, ReadOnlyAndShortcutFlags) {
    TextField field;
    send(field, text_event("a"));
    // A read-only field ignores undo as well as typing.
    field.read_only = true;
    field.undo();
    EXPECT_EQ(field.text, "a");
    field.read_only = false;

    // Key code 0 with the undo or redo flag acts on the flag alone. Ctrl+Shift+Z and Ctrl+Y both
    // redo.
    Event undo = key_event(0);
    undo.input.undo = true;
    send(field, undo);
    EXPECT_EQ(field.text, "");
    Event redo = key_event(0);
    redo.input.redo = true;
    send(field, redo);
    EXPECT_EQ(field.text, "a");
    send(field, key_event(90, true)); // Ctrl+Z
    EXPECT_EQ(field.text, "");
    send(field, key_event(90, true, true)); // Ctrl+Shift+Z
    EXPECT_EQ(field.text, "a");
    send(field, key_event(90, true));
    send(field, key_event(89, true)); // Ctrl+Y
    EXPECT_EQ(field.text, "a");
}

// After the limit drops to 4, undo would bring back 11 bytes. It is refused, and the step stays on
// the stack, so it works once the limit is raised again.
TEST(TextFieldHistory, NeverRestoresATextOverTheLimit) {
    TextField field("a long text");
    field.select(0, field.text.size());
    send(field, text_event("x"));
    field.max_length = 4;
    field.undo();
    EXPECT_EQ(field.text, "x");
    EXPECT_EQ(field.undo_stack.size(), 1u);
    field.max_length = 4096;
    field.undo();
    EXPECT_EQ(field.text, "a long text");
}

// value with the text the field already holds neither notifies nor clears the history. A new text
// notifies once, empties both stacks and puts both offsets at its end, 6 for two 3-byte code
// points.
TEST(TextFieldValue, ReplacesTextAndEmptiesHistory) {
    TextField field("abc");
    int changes = 0;
    field.on_change = [&](Widget&) { ++changes; };
    send(field, text_event("d"));
    field.value("abcd"); // the same text: nothing
    EXPECT_EQ(changes, 1);
    EXPECT_EQ(field.undo_stack.size(), 1u);
    field.select(0, 1);
    field.value("中文");
    EXPECT_EQ(changes, 2);
    EXPECT_TRUE(field.undo_stack.empty());
    EXPECT_TRUE(field.redo_stack.empty());
    EXPECT_EQ(field.caret, 6u);
    EXPECT_EQ(field.anchor, 6u);
}

// Malformed UTF-8 and 6 bytes over a limit of 5 both throw and leave the text as it was. Exactly 5
// bytes is allowed.
TEST(TextFieldValue, RefusesWhatTheFieldCannotHold) {
    TextField field("keep");
    field.max_length = 5;
    EXPECT_EQ(message_of([&] { field.value("\xFF"); }), "Invalid field value");
    EXPECT_EQ(message_of([&] { field.value("sixsix"); }), "Invalid field value");
    EXPECT_EQ(field.text, "keep");
    field.value("fives");
    EXPECT_EQ(field.text, "fives");
}

// Going back, word skips spaces, then the word before them: from 9 in "foo bar  " it goes to 4.
// Going forward, it passes the word and the spaces after it: from 0 it goes to 4. Tabs and line
// feeds separate words too. In "中文 字" the space is at byte 6, so from 0 or from the middle of 中
// the next word starts at 7.
TEST(TextFieldWords, Boundaries) {
    struct Case {
        std::string text;
        std::uint64_t pos;
        int direction;
        std::uint64_t expected;
    };
    const Case cases[] = {
        {"foo bar  ", 9, -1, 4}, {"foo bar  ", 4, -1, 0}, {"foo bar  ", 5, -1, 4},
        {"foo bar  ", 0, +1, 4}, {"foo bar  ", 5, +1, 9}, {"foo\tbar", 0, +1, 4},
        {"中文 字", 0, +1, 7},   {"中文 字", 10, -1, 7},  {"", 0, -1, 0},
        {"   ", 3, -1, 0},       {"a\nb", 0, +1, 2},      {"中文 字", 2, +1, 7},
    };
    for (const auto& c : cases) {
        TextField field(c.text);
        EXPECT_EQ(field.word(c.pos, c.direction), c.expected)
            << c.text << " from " << c.pos << " direction " << c.direction;
    }
}

// Left from 9 goes to 8, then jumps the 4 bytes of 😀 to 4. Backspace there removes all 3 bytes of
// 中.
TEST(TextFieldKeys, StepsThroughCodePoints) {
    TextField field(mixed);
    send(field, key_event(left));
    EXPECT_EQ(field.caret, 8u);
    send(field, key_event(left));
    EXPECT_EQ(field.caret, 4u);
    send(field, key_event(backspace));
    EXPECT_EQ(field.text, "A😀B");
    field.undo();
    EXPECT_EQ(field.text, mixed);
    field.redo();
    EXPECT_EQ(field.text, "A😀B");
    // In "A😀B" the emoji spans 1 to 4, so both ends move back to 1 and the selection is empty.
    field.select(2, 4); // both inside the emoji
    EXPECT_EQ(field.caret, 1u);
    EXPECT_EQ(field.anchor, 1u);
    send(field, key_event(delete_key));
    EXPECT_EQ(field.text, "AB");
    // After Delete leaves "AB" with the caret at 1, the second Right stops at the end, 2.
    send(field, key_event(right));
    send(field, key_event(right));
    EXPECT_EQ(field.caret, 2u);
}

// Ctrl+Backspace at the end of "foo bar  " deletes back to the word start at 4. Ctrl+Delete from 0
// in "foo " deletes the word and its space.
TEST(TextFieldKeys, WordDeletion) {
    TextField field("foo bar  ");
    send(field, key_event(backspace, true));
    EXPECT_EQ(field.text, "foo ");
    field.move(0, false);
    send(field, key_event(delete_key, true));
    EXPECT_EQ(field.text, "");
}

// In a password field the whole text is one word: word moves and deletes
// must not tell where its spaces are.
TEST(TextFieldKeys, PasswordWordsSpanTheWholeText) {
    struct Case {
        const char* name;
        std::uint64_t caret;
        int key;
        bool shift;
        std::string text;
        std::uint64_t anchor, end;
    };
    const std::string secret = "my secret pass";
    // From 5, Ctrl+Backspace deletes "my se" to the start, and Ctrl+Delete deletes "cret pass" to
    // the end. Spaces never stop either of them.
    const Case cases[] = {
        {"Ctrl+Left from the end", 14, left, false, secret, 0, 0},
        {"Ctrl+Right from the start", 0, right, false, secret, 14, 14},
        {"Shift+Ctrl+Left from inside", 10, left, true, secret, 10, 0},
        {"Ctrl+Backspace", 5, backspace, false, "cret pass", 0, 0},
        {"Ctrl+Delete", 5, delete_key, false, "my se", 5, 5},
    };
    for (const auto& c : cases) {
        TextField field(secret);
        field.password = true;
        field.move(c.caret, false);
        send(field, key_event(c.key, true, c.shift));
        EXPECT_EQ(field.text, c.text) << c.name;
        EXPECT_EQ(field.anchor, c.anchor) << c.name;
        EXPECT_EQ(field.caret, c.end) << c.name;
    }
}

TEST(TextFieldKeys, SelectionMovement) {
    TextField field("one two");
    // From 7, Shift+Left goes to 6 and Ctrl+Shift+Left to the start of "two" at 4, while the
    // anchor stays at 7.
    send(field, key_event(left, false, true)); // Shift+Left
    send(field, key_event(left, true, true));  // Ctrl+Shift+Left
    EXPECT_EQ(field.anchor, 7u);
    EXPECT_EQ(field.caret, 4u);
    EXPECT_EQ(field.selected_text(), "two");
    send(field, key_event(right)); // collapses to the selection's end
    EXPECT_EQ(field.caret, 7u);
    EXPECT_EQ(field.anchor, 7u);
    send(field, key_event(home, false, true));
    EXPECT_EQ(field.selected_text(), "one two");
    send(field, key_event(left)); // collapses to the start
    EXPECT_EQ(field.caret, 0u);
    send(field, key_event(right, true));
    EXPECT_EQ(field.caret, 4u);
    send(field, key_event(end_key));
    EXPECT_EQ(field.caret, 7u);
    // Ctrl+A and the select_all flag both select from 0 to the end, wherever the caret was.
    send(field, key_event(65, true)); // Ctrl+A
    EXPECT_EQ(field.anchor, 0u);
    EXPECT_EQ(field.caret, 7u);
    field.move(3, false);
    Event all = key_event(0);
    all.input.select_all = true;
    send(field, all);
    EXPECT_EQ(field.selected_text(), "one two");
}

TEST(TextFieldKeys, UnknownKeysAndSingleLineArrowsAreNotHandled) {
    TextField field("abc");
    // In a single-line field Up and Down go unhandled, as do unknown codes, so a container can act
    // on them.
    for (int code : {up, down, 0, 112, 27}) {
        Event key = key_event(code);
        field.event(key);
        EXPECT_FALSE(key.handled) << code;
    }
    EXPECT_EQ(field.caret, 3u);
}

// Enter passes the current text to on_submit and adds no newline. The callback clears itself, so
// the second Enter calls nothing.
TEST(TextFieldKeys, EnterSubmitsASingleLineField) {
    TextField field("query");
    std::vector<std::string> submitted;
    field.on_submit = [&](const std::string& text) {
        submitted.push_back(text);
        field.on_submit = nullptr; // a callback may drop itself
    };
    Event key = key_event(enter);
    field.event(key);
    EXPECT_TRUE(key.handled);
    send(field, key_event(enter));
    EXPECT_EQ(submitted, std::vector<std::string>{"query"});
    EXPECT_EQ(field.text, "query");
}

// In "a\n中\nxyz" the lines start at 0, 2 and 6. From 2, End goes to 5, before the line feed. Enter
// there adds an empty line, so the last line now starts at 7 and the text is 10 bytes.
TEST(TextFieldMultiLine, LineKeys) {
    TextField area("a\n中\nxyz");
    area.multi_line = true;
    area.select(2, 2);
    send(area, key_event(end_key));
    EXPECT_EQ(area.caret, 5u);
    send(area, key_event(enter));
    EXPECT_EQ(area.text, "a\n中\n\nxyz");
    send(area, key_event(home, true));
    EXPECT_EQ(area.caret, 0u);
    send(area, key_event(end_key, true));
    EXPECT_EQ(area.caret, 10u);
    send(area, key_event(home));
    EXPECT_EQ(area.caret, 7u);
}

// The lines "abcd", "ab" and "abcdef" start at 0, 5 and 8. From column 3, Down stops at the end of
// "ab" (7), and the next Down goes back to column 3, 8 + 3 = 11.
TEST(TextFieldMultiLine, UpAndDownKeepTheColumn) {
    TextField area("abcd\nab\nabcdef");
    area.multi_line = true;
    area.move(3, false); // after "abc"
    send(area, key_event(down));
    EXPECT_EQ(area.caret, 7u); // the short line's end
    send(area, key_event(down));
    EXPECT_EQ(area.caret, 11u); // back in the column of "abc"
    send(area, key_event(up));
    send(area, key_event(up));
    EXPECT_EQ(area.caret, 3u);
    send(area, key_event(down));
    send(area, key_event(down));
    // A Down from the last line goes to the end of the text, and an Up from the first line leaves
    // the caret where it is.
    send(area, key_event(down)); // below the last line: the end
    EXPECT_EQ(area.caret, area.text.size());
    area.move(2, false);
    send(area, key_event(up)); // the first line stays the first line
    EXPECT_EQ(area.caret, 2u);
    area.move(9, false);
    // Shift+Up from 9 (column 1 of the third line) goes to column 1 of "ab" at 6, and the anchor
    // stays at 9.
    send(area, key_event(up, false, true));
    EXPECT_EQ(area.caret, 6u);
    EXPECT_EQ(area.anchor, 9u);
}

// Vertical moves aim at the x that the last horizontal move, click or edit
// left, so that a short line in between does not pull the caret to its end.
TEST(TextFieldMultiLine, VerticalMovesKeepTheGoalThroughShortLines) {
    // The first line is 25 bytes long, "ab" spans 26 to 27 and the third line starts at 29. End
    // sets a goal of column 25, which passes through "ab" to 29 + 25.
    const std::string three = "long line number one here\nab\nlong line number three here";
    const std::uint64_t line3 = 29; // start of the third line
    struct Step {
        int key;
        bool shift;
    };
    struct Case {
        const char* name;
        std::vector<Step> steps;
        std::uint64_t caret;
    };
    const Case cases[] = {
        {"End, Down, Down", {{end_key, false}, {down, false}, {down, false}}, line3 + 25},
        {"Down, Down, Up, Up",
         {{end_key, false}, {down, false}, {down, false}, {up, false}, {up, false}},
         25},
        {"selecting", {{end_key, false}, {down, true}, {down, true}}, line3 + 25},
        {"a horizontal move sets a new goal",
         {{end_key, false}, {down, false}, {left, false}, {down, false}},
         line3 + 1},
        {"page keys", {{end_key, false}, {page_down, false}, {page_up, false}}, 25},
    };
    for (const auto& c : cases) {
        TextField area(three);
        area.multi_line = true;
        area.move(0, false);
        for (const Step& step : c.steps)
            send(area, key_event(step.key, false, step.shift));
        EXPECT_EQ(area.caret, c.caret) << c.name;
    }

    TextField edited(three);
    edited.multi_line = true;
    edited.move(25, false);
    send(edited, key_event(down));
    // Typing "c" gives "abc" and sets the goal to column 3. The third line now starts at 30, so
    // Down lands at 30 + 3.
    send(edited, text_event("c")); // "abc": the edit sets the goal
    send(edited, key_event(down));
    EXPECT_EQ(edited.caret, line3 + 1 + 3); // the edit moved the third line on by one
}

// PageUp and PageDown move the caret a page of lines and the view with it.
TEST(TextFieldMultiLine, PageKeysMoveTheCaretAndTheView) {
    std::string text;
    for (int k = 0; k < 20; ++k)
        text += "line" + std::to_string(k % 10) + "\n";
    TextField area(text + "end");
    area.multi_line = true;
    area.bounds.h = 90; // three lines drawn whole
    area.move(detail::nth_line_start(area.text, 4) + 2, false);
    area.first_line = 3;
    send(area, key_event(page_down));
    EXPECT_EQ(area.caret, detail::nth_line_start(area.text, 7) + 2);
    EXPECT_EQ(area.first_line, 6);
    // Shift+PageUp moves the caret back three lines and leaves the anchor at the line-7 offset,
    // selecting the lines in between.
    send(area, key_event(page_up, false, true));
    EXPECT_EQ(area.caret, detail::nth_line_start(area.text, 4) + 2);
    EXPECT_EQ(area.anchor, detail::nth_line_start(area.text, 7) + 2);
    EXPECT_EQ(area.first_line, 3);
    send(area, key_event(page_up));
    send(area, key_event(page_up));
    EXPECT_EQ(area.caret, 2u); // the first line stays the first line
    EXPECT_EQ(area.first_line, 0);
    area.move(detail::nth_line_start(area.text, 19), false);
    send(area, key_event(page_down));
    EXPECT_EQ(area.caret, area.text.size()); // past the last line: the end
    EXPECT_EQ(area.first_line, 18);

    TextField single("abc");
    for (int code : {page_up, page_down}) {
        Event key = key_event(code);
        single.event(key);
        EXPECT_FALSE(key.handled) << code;
    }
}

TEST(TextFieldMultiLine, CaretLineStaysVisible) {
    TextField area("0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
    area.multi_line = true;
    area.bounds.h = 90; // three lines drawn whole
    area.move(detail::nth_line_start(area.text, 9), false);
    EXPECT_EQ(area.first_line, 7);
    area.move(detail::nth_line_start(area.text, 7), false);
    EXPECT_EQ(area.first_line, 7);
    send(area, key_event(up));
    EXPECT_EQ(area.first_line, 6);
    // Heights that are not numbers or are huge count as one line or as many.
    area.bounds.h = std::numeric_limits<float>::quiet_NaN();
    area.ensure_caret();
    EXPECT_EQ(area.first_line, 6);
    area.move(area.text.size(), false);
    EXPECT_EQ(area.first_line, 9);
    // A huge height fits every line, so the first line goes back to 0.
    area.bounds.h = 1e30f;
    area.move(0, false);
    area.move(area.text.size(), false);
    EXPECT_EQ(area.first_line, 0);
    TextField single("x");
    single.first_line = 3;
    // A single-line field always resets its first line to 0.
    single.ensure_caret();
    EXPECT_EQ(single.first_line, 0);
}

// Copy and cut write through the scene's clipboard function, so the field must be added to a
// scene. The cut removes "copy" as one step that undo can bring back.
TEST(TextFieldClipboard, CopyAndCutGoThroughTheScene) {
    SceneFixture fixture;
    std::string clipboard;
    fixture.scene.clipboard = [&](const std::string& text) { clipboard = text; };
    auto field = fixture.add<TextField>("copy 中");
    field->bounds = {10, 60, 220, 36};
    fixture.frame();
    field->select(0, field->text.size());
    send(*field, key_event(67, true));
    EXPECT_EQ(clipboard, "copy 中");
    field->select(0, 4);
    Event cut = key_event(0);
    cut.input.cut = true;
    send(*field, cut);
    EXPECT_EQ(clipboard, "copy");
    EXPECT_EQ(field->text, " 中");
    field->undo();
    EXPECT_EQ(field->text, "copy 中");
}

TEST(TextFieldClipboard, PasswordAndReadOnlyRules) {
    SceneFixture fixture;
    std::string clipboard = "unchanged";
    fixture.scene.clipboard = [&](const std::string& text) { clipboard = text; };
    auto password = fixture.add<TextField>("wombat");
    password->password = true;
    auto read_only = fixture.add<TextField>("fixed");
    read_only->read_only = true;
    fixture.frame();

    // A password field reports an empty selection, and neither copy nor cut writes to the
    // clipboard or deletes.
    password->select(0, 6);
    EXPECT_EQ(password->selected_text(), "");
    send(*password, key_event(67, true));
    send(*password, key_event(88, true));
    EXPECT_EQ(clipboard, "unchanged");
    EXPECT_EQ(password->text, "wombat");

    // Cut in a read-only field neither writes nor deletes, while copy still writes the selection.
    read_only->select(0, 5);
    send(*read_only, key_event(88, true));
    EXPECT_EQ(clipboard, "unchanged");
    EXPECT_EQ(read_only->text, "fixed");
    send(*read_only, key_event(67, true));
    EXPECT_EQ(clipboard, "fixed");
}

// A field outside any scene has no clipboard, yet cut still deletes the selection.
TEST(TextFieldClipboard, CutWithoutAWriterStillDeletes) {
    TextField field("abc");
    field.select(0, 2);
    send(field, key_event(88, true));
    EXPECT_EQ(field.text, "c");
    send(field, key_event(67, true)); // no scene: nothing, no crash
}

// Random typing, pasting, deleting, moving and history near the limit: the
// field must stay valid UTF-8, within its limit, with both offsets on
// code-point starts.
TEST(TextFieldRobustness, RandomInputKeepsTheFieldSound) {
    // The pieces mix valid text, control bytes, lone continuation and lead bytes, cut-off
    // sequences and a 40-byte run, so every refusal path is reached.
    const std::vector<std::string> pieces = {
        "a",
        "中",
        "😀",
        "é",
        " ",
        "\t",
        "\n",
        "\r",
        "\x01",
        "\xFF",
        "\xC0\xAF",
        "\xE4\xB8",
        "\x80",
        "\xF0\x9F\x98",
        "abc中😀",
        std::string(40, 'x'),
        std::string(3, '\xE4'),
    };
    const int keys[] = {backspace, delete_key, left, right, up, down, home, end_key, enter};
    // A fixed seed makes every run take the same steps, so a failure can be reproduced.
    std::mt19937 random(20240611);
    for (int round = 0; round < 40; ++round) {
        TextField field;
        field.multi_line = round % 2 == 1;
        // Limits of 1 to 24 bytes are small enough that many edits hit the limit.
        field.max_length = 1 + random() % 24;
        for (int step = 0; step < 300; ++step) {
            switch (random() % 6) {
            case 0:
            case 1: {
                std::string typed;
                for (int n = 1 + static_cast<int>(random() % 4); n > 0; --n)
                    typed += pieces[random() % pieces.size()];
                send(field, text_event(typed));
                break;
            }
            case 2:
                send(field, key_event(keys[random() % std::size(keys)], random() % 2 == 0,
                                      random() % 3 == 0));
                break;
            case 3:
                field.select(random() % 40, random() % 40);
                break;
            case 4:
                random() % 2 ? field.undo() : field.redo();
                break;
            default:
                // Offsets up to 39 may lie past the end or inside a code point, and the insert
                // after them must snap them first.
                field.caret = random() % 40; // a careless program
                field.anchor = random() % 40;
                send(field, text_event("y"));
                break;
            }
            expect_sound(field);
            // Stopping at the first failure keeps one bad state from producing thousands of
            // repeated failures.
            if (::testing::Test::HasFailure())
                return;
        }
    }
}

TEST(TextFieldRobustness, LongPastesNearTheLimit) {
    TextField area;
    area.multi_line = true;
    area.max_length = 65536;
    const std::string block(65535, 'a');
    send(area, text_event(block));
    EXPECT_EQ(area.text.size(), 65535u);
    // The 3-byte 中 would make 65538 bytes, over 65536, so it is refused. The 1-byte "b" fills the
    // field exactly.
    send(area, text_event("中")); // one byte too long
    EXPECT_EQ(area.text.size(), 65535u);
    send(area, text_event("b"));
    EXPECT_EQ(area.text.size(), 65536u);
    // The 200000-byte paste is refused whole, not cut to fit.
    send(area, text_event(std::string(200000, 'c')));
    EXPECT_EQ(area.text.size(), 65536u);
    // Replacing 3 bytes with the 3 bytes of 中 keeps the total at exactly the limit.
    area.select(0, 3);
    send(area, text_event("中"));
    EXPECT_EQ(area.text.size(), 65536u);
    expect_sound(area);
}
