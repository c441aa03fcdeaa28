// The immediate-mode text field: focus, caret stepping over UTF-8, select-all,
// erasing, filtered insertion, the 64 KiB limit and what it draws.
#include "core/utf8.hpp"
#include "tests/shared/malformed_utf8.hpp"
#include "ui_fixture.hpp"

#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Code points of two, three and four bytes, so that a caret step or an erase shows whether it
// moved over a whole code point or only part of one.
const std::string e_acute = "\xC3\xA9";          // 2 bytes
const std::string zhong = "\xE4\xB8\xAD";        // 3 bytes
const std::string grinning = "\xF0\x9F\x98\x80"; // 4 bytes

// One field with the id "text" in a fixed area, bound to `text`; `changed` keeps what text_field
// returned in the latest frame, and `ui` carries focus and caret from one frame to the next.
class TextFieldTest : public UiTest {
protected:
    const Rect area{10, 10, 200, 40};
    std::string text;
    bool changed = false;

    // Each call is one whole frame with this input, so a test builds up state by calling it in
    // sequence.
    void field(const Input& input) {
        frame(input, [&] { changed = ui.text_field("text", area, text, "Type here"); });
    }

    // A full click, a press then a release inside the area; the press alone already gives focus
    // (see the first test), and the release means the next frames do not start with the button
    // still held.
    void focus_by_click() {
        field(pressed_at({20, 20}));
        field(released_at({20, 20}));
    }

    // The state the field keeps under its id between frames: caret, selection flag and scroll.
    Ui::State& state() { return ui.states["text"]; }
};

// Focusing by click puts the caret after the last byte, 5 for "hello", and gaining focus alone
// does not count as a change.
TEST_F(TextFieldTest, ClickFocusesWithTheCaretAtTheEnd) {
    text = "hello";
    field(pressed_at({20, 20}));
    EXPECT_EQ(ui.focus, "text");
    EXPECT_EQ(state().caret, 5u);
    EXPECT_FALSE(changed);
}

// Home moves the caret but is no change. The 'x' then goes in at offset 0, which leaves the caret
// at 1.
TEST_F(TextFieldTest, TypingInsertsAtTheCaret) {
    focus_by_click();
    field(typed("ab"));
    EXPECT_EQ(text, "ab");
    EXPECT_TRUE(changed);
    field(keys({&Input::home}));
    EXPECT_FALSE(changed);
    field(typed("x"));
    EXPECT_EQ(text, "xab");
    EXPECT_EQ(state().caret, 1u);
}

// The first two frames have no focus, so nothing happens. Then, with focus, ui.disabled is set
// inside the frame, and both the typed text and the backspace of that frame are ignored.
TEST_F(TextFieldTest, KeysAreIgnoredWithoutFocusOrWhileDisabled) {
    text = "abc";
    field(keys({&Input::backspace}));
    field(typed("x"));
    EXPECT_EQ(text, "abc");
    focus_by_click();
    Input input = typed("x");
    input.backspace = true;
    frame(input, [&] {
        ui.disabled = true;
        changed = ui.text_field("text", area, text, "");
    });
    EXPECT_EQ(text, "abc");
    EXPECT_FALSE(changed);
}

// "a" plus the two-byte code point is 3 bytes. Left goes from 3 to 1 in one step, and a backspace
// at 1 erases the 'a', which leaves the caret at 0.
TEST_F(TextFieldTest, ArrowsStepWholeCodePoints) {
    text = "a" + e_acute;
    focus_by_click();
    ASSERT_EQ(state().caret, 3u);
    field(keys({&Input::arrow_left}));
    EXPECT_EQ(state().caret, 1u);
    field(keys({&Input::arrow_right}));
    EXPECT_EQ(state().caret, 3u);
    field(keys({&Input::arrow_left}));
    field(keys({&Input::backspace}));
    EXPECT_EQ(text, e_acute);
    EXPECT_EQ(state().caret, 0u);
    EXPECT_TRUE(changed);
}

// 1 + 3 + 4 = 8 bytes. Each backspace removes the last whole code point (4, then 3, then 1 bytes)
// and the caret follows the end. A fourth backspace on the empty text reports no change.
TEST_F(TextFieldTest, BackspaceErasesOneCodePointAtATime) {
    text = "A" + zhong + grinning;
    focus_by_click();
    const std::string expected[] = {"A" + zhong, "A", ""};
    for (const std::string& after : expected) {
        field(keys({&Input::backspace}));
        EXPECT_EQ(text, after);
        EXPECT_TRUE(changed);
        EXPECT_EQ(state().caret, text.size());
    }
    field(keys({&Input::backspace}));
    EXPECT_FALSE(changed);
}

// Home and backspace in the same frame leave the caret at 0, where backspace has nothing before
// it. With delete in the same frame, the code point ahead of the caret goes instead.
TEST_F(TextFieldTest, BackspaceAtTheStartErasesNothingUnlessDeleteCameToo) {
    text = zhong + "b";
    focus_by_click();
    field(keys({&Input::home, &Input::backspace}));
    EXPECT_EQ(text, zhong + "b");
    EXPECT_FALSE(changed);
    field(keys({&Input::backspace, &Input::delete_key}));
    EXPECT_EQ(text, "b");
    EXPECT_TRUE(changed);
}

// The caret is at 2. Backspace takes the 'b' and the delete of the same frame is not applied,
// which gives "ac" with the caret at 1.
TEST_F(TextFieldTest, BackspaceWinsOverDeleteAfterTheStart) {
    text = "abc";
    focus_by_click();
    field(keys({&Input::arrow_left, &Input::backspace, &Input::delete_key}));
    EXPECT_EQ(text, "ac");
    EXPECT_EQ(state().caret, 1u);
}

// Delete at 0 removes the whole four-byte code point and the caret stays at 0. At the end, delete
// has nothing ahead of it.
TEST_F(TextFieldTest, DeleteErasesTheCodePointAtTheCaret) {
    text = grinning + "x";
    focus_by_click();
    field(keys({&Input::home, &Input::delete_key}));
    EXPECT_EQ(text, "x");
    EXPECT_EQ(state().caret, 0u);
    field(keys({&Input::end, &Input::delete_key}));
    EXPECT_EQ(text, "x");
    EXPECT_FALSE(changed);
}

// Each case starts from a fresh Ui, so focus and selection from the previous case do not carry
// over. In the paste case the CR and LF are dropped, leaving "pq". The caret always ends after the
// result.
TEST_F(TextFieldTest, SelectAllIsReplacedOrErased) {
    struct Case {
        const char* name;
        Input input;
        std::string after;
    };
    const Case cases[] = {{"typing", typed("z"), "z"},
                          {"backspace", keys({&Input::backspace}), ""},
                          {"delete", keys({&Input::delete_key}), ""},
                          {"paste", pasted("p\r\nq"), "pq"}};
    for (const Case& c : cases) {
        text = "Veyra" + zhong;
        ui = Ui{};
        focus_by_click();
        field(keys({&Input::select_all}));
        EXPECT_TRUE(state().all_selected) << c.name;
        field(c.input);
        EXPECT_EQ(text, c.after) << c.name;
        EXPECT_TRUE(changed) << c.name;
        EXPECT_FALSE(state().all_selected) << c.name;
        EXPECT_EQ(state().caret, c.after.size()) << c.name;
    }
}

// The Windows edit keys as the window reports them: Shift+Insert pastes like
// Ctrl+V; Shift+Delete cuts, which a field cannot, so it erases nothing (not
// even the character a Delete would take); Ctrl+Insert copies nothing here.
TEST_F(TextFieldTest, TheWindowsEditKeysPasteAndNeverEraseWhatACutWouldKeep) {
    // Builds the input from a raw key code and modifier flags through record_key, the way the
    // window reports a key, instead of setting the Input's edit fields directly.
    const auto edit_key = [](int key, bool ctrl, bool shift) {
        Input input;
        record_key(input, key, {ctrl, shift, false});
        return input;
    };
    Input shift_insert = edit_key(45, false, true);
    shift_insert.paste = "p";
    const Input shift_delete = edit_key(46, false, true);
    const Input ctrl_insert = edit_key(45, true, false);
    const Input select_all = keys({&Input::select_all});
    const Input home = keys({&Input::home});
    const Input nothing;
    // `before` runs as its own frame first (nothing, select-all or home), then the key under test.
    // Only cases whose text differs from "ab" may report a change.
    const struct {
        const char* name;
        Input before, input;
        std::string after;
    } cases[] = {
        {"Shift+Insert", nothing, shift_insert, "abp"},
        {"Shift+Insert over a selection", select_all, shift_insert, "p"},
        {"Shift+Delete", select_all, shift_delete, "ab"},
        {"Shift+Delete at the start", home, shift_delete, "ab"},
        {"Ctrl+Insert", select_all, ctrl_insert, "ab"},
    };
    for (const auto& c : cases) {
        text = "ab";
        ui = Ui{};
        focus_by_click();
        field(c.before);
        field(c.input);
        EXPECT_EQ(text, c.after) << c.name;
        EXPECT_EQ(changed, c.after != "ab") << c.name;
    }
}

// Left over the selection goes to its start, as in the retained field.
TEST_F(TextFieldTest, MovingTheCaretDropsTheSelection) {
    // Left over a select-all clears the flag and puts the caret at the start, so 'x' goes in at
    // offset 0.
    text = "abc";
    focus_by_click();
    field(keys({&Input::select_all}));
    field(keys({&Input::arrow_left}));
    EXPECT_FALSE(state().all_selected);
    field(typed("x"));
    EXPECT_EQ(text, "xabc");
}

// Each control byte below space, and DEL, is dropped from typed and pasted text alike; when
// nothing is left, the frame reports no change.
TEST_F(TextFieldTest, InsertionDropsControlBytes) {
    struct Case {
        Input input;
        std::string after;
    };
    // The NUL case is built with an explicit length, because a plain literal would end at the NUL.
    const Case cases[] = {{typed("a\tb"), "ab"},      {pasted("l1\nl2\r\n"), "l1l2"},
                          {pasted("x\x7Fy"), "xy"},   {pasted(std::string("n\0m", 3)), "nm"},
                          {pasted("\t\r\n\x7F"), ""}, {typed("\x1B"), ""}};
    // Focus is taken once. Clearing the text between cases leaves the caret past the end, and the
    // field pulls it back to the end (see the shortened-text test below).
    focus_by_click();
    for (const Case& c : cases) {
        text.clear();
        field(c.input);
        EXPECT_EQ(text, c.after);
        EXPECT_EQ(changed, !c.after.empty()) << c.after;
    }
}

// The typed piece is inserted first and the pasted one after it, so the caret ends at 2 + 3 = 5.
TEST_F(TextFieldTest, TypedTextGoesBeforePastedText) {
    focus_by_click();
    Input input = typed("ab");
    input.paste = zhong;
    field(input);
    EXPECT_EQ(text, "ab" + zhong);
    EXPECT_EQ(state().caret, 5u);
}

// Typed and pasted text are each inserted only when well-formed; the other
// piece of the frame is not lost with a malformed one.
TEST_F(TextFieldTest, MalformedTypedOrPastedTextIsIgnoredOnItsOwn) {
    struct Arrangement {
        const char* name;
        bool bad_typed, bad_pasted;
        std::string after;
    };
    const std::string before = "x";
    const Arrangement arrangements[] = {{"typed", true, false, before + zhong},
                                        {"pasted", false, true, before + "ab"},
                                        {"both", true, true, before}};
    record_text();
    // Every malformed sample is tried in each arrangement, from a fresh Ui and the same one-byte
    // text.
    for (const Malformed& bad : malformed_utf8) {
        for (const Arrangement& a : arrangements) {
            ui = Ui{};
            text = before;
            focus_by_click();
            Input input = typed(a.bad_typed ? bad.bytes : "ab");
            input.paste = a.bad_pasted ? bad.bytes : zhong;
            field(input);
            EXPECT_EQ(text, a.after) << bad.name << ", " << a.name;
            EXPECT_EQ(changed, a.after != before) << bad.name << ", " << a.name;
            EXPECT_EQ(state().caret, text.size()) << bad.name << ", " << a.name;
            EXPECT_TRUE(detail::valid_utf8(text)) << bad.name << ", " << a.name;
        }
    }
}

// An ignored insertion is no insertion: the selection keeps its text, and a
// malformed paste is not measured against the limit.
TEST_F(TextFieldTest, IgnoredInsertionKeepsTheSelectionAndCannotPassTheLimit) {
    text = "keep";
    focus_by_click();
    field(keys({&Input::select_all}));
    // A malformed paste over a selection inserts nothing, so the text, the unchanged flag and the
    // selection all stay.
    field(pasted("\xC0\xAF"));
    EXPECT_EQ(text, "keep");
    EXPECT_FALSE(changed);
    EXPECT_TRUE(state().all_selected);
    // 65536 valid bytes followed by an unfinished code point: malformed, so it is ignored before
    // any size check, and no length_error is thrown.
    std::string over_the_limit(65536, 'z');
    over_the_limit += "\xE4\xB8";
    field(pasted(over_the_limit));
    EXPECT_EQ(text, "keep");
    EXPECT_TRUE(state().all_selected);
}

// ---- the 64 KiB limit ----------------------------------------------------

TEST_F(TextFieldTest, TextMayGrowToExactly64KiB) {
    // 65530 + 6 = 65536, exactly the limit, which is still accepted.
    text.assign(65530, 'a');
    focus_by_click();
    field(typed("bbbbbb"));
    EXPECT_EQ(text.size(), 65536u);
    EXPECT_TRUE(changed);
}

TEST_F(TextFieldTest, InsertionPastTheLimitThrowsAndLeavesTheFieldAlone) {
    text.assign(65530, 'a');
    focus_by_click();
    // Moving left puts the caret at 65529, inside the text, so the refused insertion would have
    // gone in mid-text.
    field(keys({&Input::arrow_left}));
    const std::string before = text;
    // 65530 + 7 = 65537, one byte past the limit.
    EXPECT_EQ(message_of<std::length_error>([&] { field(typed("bbbbbbb")); }),
              "Text field 64 KiB limit");
    EXPECT_EQ(text, before);
    EXPECT_EQ(state().caret, 65529u);
}

TEST_F(TextFieldTest, ControlBytesDoNotCountTowardsTheLimit) {
    text.assign(65530, 'a');
    focus_by_click();
    // CR and LF are dropped before measuring, so six bytes go in: 65530 + 6 = 65536.
    field(pasted("bbb\r\nbbb"));
    EXPECT_EQ(text.size(), 65536u);
}

// Replacing the selection is measured by the text it would leave, and a refused
// paste keeps what the user had.
TEST_F(TextFieldTest, RefusedPasteOverASelectionKeepsTheText) {
    text = "keep me";
    focus_by_click();
    field(keys({&Input::select_all}));
    // With all selected the kept part counts as 0 bytes, but 65537 alone is past the limit. The
    // throw leaves text, caret 7 and selection as they were.
    EXPECT_EQ(message_of<std::length_error>([&] { field(pasted(std::string(65537, 'x'))); }),
              "Text field 64 KiB limit");
    EXPECT_EQ(text, "keep me");
    EXPECT_EQ(state().caret, 7u);
    EXPECT_TRUE(state().all_selected);
}

// A program that must not end on a paste asks for the input to be dropped:
// the field stays as it was, selection included, and takes what fits after.
TEST_F(TextFieldTest, QuietLimitDropsTheInsertionAndKeepsTheField) {
    // With text_limit_throws off, an insertion that does not fit is dropped without a throw. Both
    // 7 + 70000 and 0 + 65537 are over the limit, and the selection survives both. "ok" then fits
    // and replaces the selection.
    ui.text_limit_throws = false;
    text = "keep me";
    focus_by_click();
    field(pasted(std::string(70000, 'x')));
    EXPECT_EQ(text, "keep me");
    EXPECT_FALSE(changed);
    EXPECT_EQ(state().caret, 7u);
    field(keys({&Input::select_all}));
    field(pasted(std::string(65537, 'x')));
    EXPECT_EQ(text, "keep me");
    EXPECT_TRUE(state().all_selected);
    field(typed("ok"));
    EXPECT_EQ(text, "ok");
    EXPECT_TRUE(changed);
}

TEST_F(TextFieldTest, PasteOverASelectionOfAFullFieldFits) {
    text.assign(65536, 'a');
    focus_by_click();
    field(keys({&Input::select_all}));
    // The selection replaces the whole 65536 bytes, so 0 + 65536 fits exactly.
    field(pasted(std::string(65536, 'b')));
    EXPECT_EQ(text, std::string(65536, 'b'));
    EXPECT_TRUE(changed);
}

// ---- the program replacing the bound text --------------------------------

TEST_F(TextFieldTest, CaretInsideAReplacedCodePointMovesToItsStart) {
    struct Case {
        const char* name;
        Input input;
        std::string after;
    };
    const Case cases[] = {{"typing", typed("z"), "z" + zhong},
                          {"backspace", keys({&Input::backspace}), zhong},
                          {"delete", keys({&Input::delete_key}), ""},
                          {"right", keys({&Input::arrow_right}), zhong}};
    // Caret 2 from "ab" falls inside the three-byte code point once the text is replaced, and the
    // field moves it to 0 before it applies the input. Typing then goes in front, backspace at 0
    // erases nothing, delete erases the code point, and right only moves.
    for (const Case& c : cases) {
        ui = Ui{};
        text = "ab";
        focus_by_click();
        ASSERT_EQ(state().caret, 2u);
        text = zhong; // byte 2 is now inside the character
        field(c.input);
        EXPECT_EQ(text, c.after) << c.name;
        EXPECT_TRUE(detail::valid_utf8(text)) << c.name;
    }
}

TEST_F(TextFieldTest, CaretPastAShortenedTextMovesToItsEnd) {
    text = "abcdef";
    focus_by_click();
    // The caret at 6 is past the two-byte text, so it moves back to 2 and the 'c' is appended.
    text = "ab";
    field(typed("c"));
    EXPECT_EQ(text, "abc");
}

// ---- drawing -------------------------------------------------------------

TEST_F(TextFieldTest, EmptyTextShowsThePlaceholderInTheMutedColour) {
    // An empty field draws only its placeholder, in text_muted, and keeps doing so while focused.
    // Once there is text, that text is drawn in the text colour and the placeholder no longer
    // appears.
    record_text();
    field(Input{});
    ASSERT_EQ(text_renderer.calls.size(), 1u);
    EXPECT_EQ(text_renderer.calls[0].text, "Type here");
    EXPECT_EQ(text_renderer.calls[0].color, theme.text_muted);
    focus_by_click();
    ASSERT_NE(text_renderer.find("Type here"), nullptr);
    EXPECT_EQ(text_renderer.find("Type here")->color, theme.text_muted);
    field(typed("a"));
    ASSERT_NE(text_renderer.find("a"), nullptr);
    EXPECT_EQ(text_renderer.find("a")->color, theme.text);
    EXPECT_EQ(text_renderer.find("Type here"), nullptr);
}

TEST_F(TextFieldTest, DrawsInsideItsClipWithACaretOnlyWhileFocused) {
    text = "abc";
    field(Input{});
    // The clip is the area inset 8 at the sides and 2 at the top and bottom: 10 + 8 = 18, 10 + 2 =
    // 12, 200 - 16 = 184, 40 - 4 = 36.
    const auto clips = commands_of(CommandKind::push_clip);
    ASSERT_EQ(clips.size(), 1u);
    const Rect clip = rect_of(clips[0]);
    EXPECT_FLOAT_EQ(clip.x, 18);
    EXPECT_FLOAT_EQ(clip.y, 12);
    EXPECT_FLOAT_EQ(clip.w, 184);
    EXPECT_FLOAT_EQ(clip.h, 36);
    EXPECT_EQ(clips[0].radius, 4.0f);
    // Unfocused, the field draws no caret line, and its clip is closed by the last command of the
    // frame.
    EXPECT_TRUE(commands_of(CommandKind::line).empty());
    EXPECT_TRUE(is(canvas.commands.back(), CommandKind::pop_clip));
    focus_by_click();
    const auto lines = commands_of(CommandKind::line);
    ASSERT_EQ(lines.size(), 1u);
    // The font height centred in the 40-pixel height, moved down by area.y 10 and up by 1.
    const float text_y = (40 - theme.font_size) * 0.5f + 10 - 1;
    // Caret x is area.x + 9, then three characters at 0.6 font sizes each, the width the default
    // renderer-less measure gives per byte.
    EXPECT_FLOAT_EQ(lines[0].rect[0], 10 + 9 + 3 * theme.font_size * 0.6f);
    EXPECT_FLOAT_EQ(lines[0].rect[1], text_y);
    EXPECT_FLOAT_EQ(lines[0].rect[3], theme.font_size);
}

TEST_F(TextFieldTest, SelectAllDrawsTheSelectionBehindTheText) {
    text = "abcd";
    focus_by_click();
    field(keys({&Input::select_all}));
    auto fills = commands_of(CommandKind::rect);
    // The other one is the focus mark, drawn at end.
    std::erase_if(fills, [this](const Command& c) { return argb(c) != theme.selection; });
    ASSERT_EQ(fills.size(), 1u);
    EXPECT_FLOAT_EQ(rect_of(fills[0]).w, 4 * theme.font_size * 0.6f);
}

TEST_F(TextFieldTest, LongTextScrollsToKeepTheCaretInView) {
    text.assign(100, 'a');
    const float full = 100 * theme.font_size * 0.6f;
    focus_by_click();
    // For the caret at the end, scroll = full - 200 + 22. The caret x is then 10 + 9 + full -
    // scroll = 197, between the clip edges 18 and 202.
    EXPECT_FLOAT_EQ(state().scroll, full - area.w + 22);
    const float caret_line = commands_of(CommandKind::line)[0].rect[0];
    EXPECT_LT(caret_line, area.x + area.w - 8);
    EXPECT_GT(caret_line, area.x + 8);
    field(keys({&Input::home}));
    // Home brings the caret to 0, and the scroll goes back to 0 so the caret is at area.x + 9.
    EXPECT_FLOAT_EQ(state().scroll, 0);
    EXPECT_FLOAT_EQ(commands_of(CommandKind::line)[0].rect[0], area.x + 9);
}

TEST_F(TextFieldTest, ScrollShrinksWhenTheTextDoes) {
    text.assign(100, 'a');
    focus_by_click();
    // The scroll is recomputed from the new, shorter text, so the short text is shown from its
    // start.
    text = "short";
    field(Input{});
    EXPECT_FLOAT_EQ(state().scroll, 0);
}

} // namespace

// Code points of different widths, so that a piece drawn from the wrong offset
// or at the wrong x shows.
class UnevenText : public TextRenderer {
public:
    // What each draw_text call received: the piece of text and where it starts.
    struct Call {
        std::string text;
        Vec2 position;
    };
    std::vector<Call> calls;

    void draw_text(Canvas&, const std::string& text, Vec2 position, float, unsigned,
                   int) override {
        calls.push_back({text, position});
    }

    // Every byte that is not a continuation byte starts a code point and adds 4 + value % 5, so
    // widths run from 4 to 8: 'a' (97) is 6 wide, 'b' (98) is 7.
    float measure(const std::string& text, float, int) const override {
        float width = 0;
        for (const char byte : text) {
            const auto value = static_cast<unsigned char>(byte);
            if ((value & 0xC0) != 0x80)
                width += static_cast<float>(4 + value % 5);
        }
        return width;
    }
};

// A long text draws only the piece in sight, each frame, at the x it has in
// the whole text, and the caret where it lies in the whole text: through moves,
// edits and a text the program replaces.
TEST_F(TextFieldTest, ALongTextDrawsOnlyThePieceInSight) {
    UnevenText uneven;
    // The field now measures and draws through the uneven renderer, so piece offsets and x
    // positions must agree with these widths.
    canvas.renderer = &uneven;
    std::string long_text;
    // The mixed pattern is repeated until at least 3000 bytes, far wider than the 184-pixel clip.
    while (long_text.size() < 3000)
        long_text += "ab" + zhong + " cd" + e_acute + "efg ";
    text = long_text;
    // Measures a byte range of the current `text`, which changes through typing and the
    // replacement step.
    const auto width = [&](std::size_t from, std::size_t to) {
        return uneven.measure(text.substr(from, to - from), 0, 0);
    };
    // An empty input: at the "replaced" step the loop puts a shorter text in place just before the
    // frame.
    Input replace_text; // the program puts another long text in
    std::vector<std::pair<const char*, Input>> steps{
        {"focus", pressed_at({20, 20})},
        {"release", released_at({20, 20})},
        {"left", keys({&Input::arrow_left})},
        {"left again", keys({&Input::arrow_left})},
        {"typing", typed("xy")},
        {"backspace", keys({&Input::backspace})},
        {"home", keys({&Input::home})},
        {"right", keys({&Input::arrow_right})},
        {"typing at the start", typed(zhong)},
        {"end", keys({&Input::end})},
        {"idle", Input{}},
        {"replaced", replace_text},
        {"left after the replacement", keys({&Input::arrow_left})},
    };
    // The clip edges, 8 pixels inside the area on each side.
    const float clip_left = area.x + 8;
    const float clip_right = area.x + area.w - 8;
    for (const auto& [name, input] : steps) {
        SCOPED_TRACE(name);
        if (std::string(name) == "replaced")
            text = long_text.substr(0, 2001);
        uneven.calls.clear();
        field(input);
        // Exactly one draw call per frame, so the whole text is never drawn.
        ASSERT_EQ(uneven.calls.size(), 1u);
        const UnevenText::Call& drawn = uneven.calls[0];
        EXPECT_LE(drawn.text.size(), 200u) << "more than what is in sight";
        // Where byte 0 of the text would be drawn, given the current scroll.
        const float origin = area.x + 9 - state().scroll; // where the text's start lies
        std::size_t from = 0;
        // Searches code-point starts for the offset whose bytes match the drawn piece and whose x
        // equals the origin plus the width of everything before it. The x is compared exactly,
        // because both come from the same measure.
        while (from < text.size() && !(text.compare(from, drawn.text.size(), drawn.text) == 0 &&
                                       origin + width(0, from) == drawn.position.x))
            from = detail::next(text, from);
        ASSERT_LT(from, text.size()) << "the piece is not where it lies in the text";
        // The piece either starts at the text's start or begins at or left of the clip edge, so
        // nothing in sight on the left is missing; the next check does the same for the right
        // edge.
        EXPECT_TRUE(from == 0 || drawn.position.x <= clip_left);
        const std::size_t to = from + drawn.text.size();
        EXPECT_TRUE(to == text.size() || drawn.position.x + width(from, to) >= clip_right);
        const auto carets = commands_of(CommandKind::line);
        ASSERT_EQ(carets.size(), 1u);
        // The caret is placed by its offset in the whole text, not in the piece, and stays within
        // the clip.
        EXPECT_FLOAT_EQ(carets[0].rect[0], origin + width(0, state().caret));
        EXPECT_GE(carets[0].rect[0], clip_left);
        EXPECT_LE(carets[0].rect[0], clip_right);
    }
}
