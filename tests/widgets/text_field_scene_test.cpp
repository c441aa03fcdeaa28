// TextField and SearchField in a scene: pointer selection, drags, the wheel,
// scrolling and painting.
#include "paint_reader.hpp"
#include "scene_fixture.hpp"
#include "text_helpers.hpp"

#include "tests/shared/malformed_utf8.hpp"

#include "core/key_codes.hpp"
#include "widgets/search_field.hpp"
#include "widgets/text_field.hpp"
#include "widgets/text_lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Every byte is 10 px wide; the field's text starts 10 px inside it.
class FieldScene : public SceneFixture {
public:
    // Collects each draw_text call with its text, position and color for drawn_texts and find.
    TextRecorder recorder;

    // The renderer is set before any field is added or framed, so every measure and draw in these
    // tests goes through the recorder.
    FieldScene() { canvas.renderer = &recorder; }

    // The text is set through value() and one frame runs, so the field is laid out in the scene
    // before the test acts; SearchField tests pass their own type.
    template <class T = TextField> std::shared_ptr<T> field(std::string text, Rect area) {
        auto made = add<T>();
        made->value(std::move(text));
        made->bounds = area;
        frame();
        return made;
    }

    // Pinning now lets a test choose the caret's blink phase: the blink test finds the caret drawn
    // at 3.5 and not at 3.7.
    void frame_at(const Input& input, double time) {
        recorder.lines.clear();
        now = time;
        frame(input);
    }

    // The texts of the recorded draws, in drawing order.
    std::vector<std::string> drawn_texts() const {
        std::vector<std::string> texts;
        for (const auto& line : recorder.lines)
            texts.push_back(line.text);
        return texts;
    }
};

// A single-line field at (10, 10), 200 wide and 36 high; its text starts at x 20.
const Rect line_field{10, 10, 200, 36};

// The canvas point over byte offset `x_offset` of the first line, 3 px in.
Vec2 over(float bytes) {
    // Worked: over(2) gives x 10 + 10 + 20 + 3 = 43, 3 px into byte 2, which is nearer offset 2
    // than offset 3, and y 10 + 18 = 28.
    return {line_field.x + 10 + bytes * 10 + 3, line_field.y + 18};
}

} // namespace

TEST(TextFieldPointer, PressPlacesTheCaretAndShiftExtends) {
    FieldScene fixture;
    auto field = fixture.field("hello world", line_field);
    // The click focuses the field and collapses the selection at offset 2.
    fixture.click(over(2));
    EXPECT_EQ(field->caret, 2u);
    EXPECT_EQ(field->anchor, 2u);
    EXPECT_TRUE(field->focused());

    fixture.now += 1; // no double click
    Input shifted = SceneFixture::at(over(9));
    // Down and pressed together make a new press; with shift held it moves the caret and keeps the
    // anchor.
    shifted.down = shifted.pressed = shifted.shift = true;
    fixture.frame(shifted);
    EXPECT_EQ(field->anchor, 2u);
    EXPECT_EQ(field->caret, 9u);
}

TEST(TextFieldPointer, PressPastTheTextGoesToItsEnd) {
    FieldScene fixture;
    auto field = fixture.field("abc", line_field);
    // x 200 lies past the 30 px of "abc", which ends at x 50, so the caret goes to offset 3.
    fixture.click({line_field.x + 190, line_field.y + 10});
    EXPECT_EQ(field->caret, 3u);
    // A huge negative x clamps to offset 0, and NaN maps to the end, 3, rather than to an
    // undefined offset.
    EXPECT_EQ(field->position({-1e30f, 0}), 0u);
    EXPECT_EQ(field->position({std::numeric_limits<float>::quiet_NaN(), 0}), 3u);
}

TEST(TextFieldPointer, DragSelectsUntilRelease) {
    FieldScene fixture;
    auto field = fixture.field("hello world", line_field);
    fixture.press(over(2));
    // The press sets selecting, and drags extend the selection only while it is set.
    EXPECT_TRUE(field->selecting);
    fixture.drag(over(6));
    EXPECT_EQ(field->anchor, 2u);
    EXPECT_EQ(field->caret, 6u);
    fixture.release(over(6));
    EXPECT_FALSE(field->selecting);
    // After release, hovering moves nothing: the caret stays at 6.
    fixture.hover(over(9));
    EXPECT_EQ(field->caret, 6u);
}

TEST(TextFieldPointer, FocusLossEndsTheDrag) {
    FieldScene fixture;
    auto field = fixture.field("hello world", line_field);
    fixture.press(over(2));
    fixture.drag(over(4));
    Input lost = SceneFixture::at(over(8));
    lost.down = true;
    lost.focus_lost = true;
    // The button is still down in this frame, so only focus_lost can end the drag.
    fixture.frame(lost);
    EXPECT_FALSE(field->selecting);
    fixture.drag(over(9));
    fixture.release(over(9));
    // The later drag, with the button still held, does not resume: the selection stays at 2 to 4.
    EXPECT_EQ(field->anchor, 2u);
    EXPECT_EQ(field->caret, 4u);
}

TEST(TextFieldPointer, DoubleClickSelectsTheWordAndItsSpaces) {
    FieldScene fixture;
    auto field = fixture.field("hello  world", line_field);
    fixture.click(over(2));
    // 0.2 s between the clicks makes a double click; other tests add 1 s to avoid one.
    fixture.now += 0.2;
    fixture.click(over(2));
    // The move the scene sends in the frame of the press keeps the word.
    EXPECT_EQ(field->selected_text(), "hello  ");
    EXPECT_FALSE(field->selecting);
}

TEST(TextFieldPointer, MultiLineRows) {
    FieldScene fixture;
    auto area = fixture.add<TextField>();
    area->multi_line = true;
    area->bounds = {10, 10, 200, 100};
    area->value("ab\ncd\nef");
    fixture.frame();
    // row(k) is the y of line k: top 10, inset 8, 22 px a line, then 5 px into it; row(1) = 10 + 8
    // + 22 + 5 = 45.
    const auto row = [](int k) { return 10 + 8 + 22.0f * static_cast<float>(k) + 5; };
    // x 33 is 13 px into the line, past the middle of byte 1, so the caret lands at offset 1 of
    // "cd", which is 3 + 1 = 4.
    fixture.click({10 + 10 + 13, row(1)});
    EXPECT_EQ(area->caret, 4u); // between c and d
    fixture.now += 1;
    fixture.click({10 + 10 + 13, row(3)}); // below the last line
    EXPECT_EQ(area->caret, area->text.size());
    fixture.now += 1;
    fixture.click({10 + 10 + 13, 10 + 1});
    EXPECT_EQ(area->caret, 1u);
    area->first_line = 1;
    // With first_line 1 the top row shows "cd", and 3 px in gives offset 3.
    EXPECT_EQ(area->position({10 + 10 + 3, row(0)}), 3u);
    EXPECT_EQ(area->position({10 + 10 + 3, std::numeric_limits<float>::quiet_NaN()}), 0u);
    // A NaN y maps to offset 0, and infinity to the end, 8, the length of "ab\ncd\nef".
    EXPECT_EQ(area->position({10 + 10 + 3, std::numeric_limits<float>::infinity()}), 8u);
}

// A drag that leaves the field scrolls at once, above it as below it: any
// point above the top edge lies above the first visible line.
TEST(TextFieldPointer, DragPastEitherEdgeScrollsAtOnce) {
    std::string hundred;
    for (int k = 0; k < 100; ++k)
        hundred += "line\n";
    // 100 lines with no newline after the last.
    hundred.pop_back();
    const Rect box{10, 100, 200, 90}; // three lines drawn whole
    // 5 px into the first visible row, y 113.
    const float first_row = box.y + 8 + 5;
    struct Case {
        const char* name;
        float y;
        int first_line;
        std::uint64_t caret_line;
    };
    const Case cases[] = {
        {"8 px above the top", box.y - 8, 44, 44},
        {"1 px above the top", box.y - 1, 44, 44},
        {"inside, above the first row", box.y + 2, 45, 45},
        {"8 px below the bottom", box.y + box.h + 8, 47, 49},
    };
    for (const auto& c : cases) {
        FieldScene fixture;
        auto area = fixture.add<TextField>();
        area->multi_line = true;
        area->bounds = box;
        area->value(hundred);
        area->move(detail::nth_line_start(area->text, 46), false);
        area->first_line = 45;
        fixture.frame();
        fixture.press({box.x + 20, first_row});
        fixture.drag({box.x + 20, c.y});
        EXPECT_EQ(area->first_line, c.first_line) << c.name;
        EXPECT_EQ(detail::line_index(area->text, area->caret), c.caret_line) << c.name;
        EXPECT_EQ(area->anchor, detail::nth_line_start(area->text, 45) + 1) << c.name;
    }
}

// One rule for what is in view: a line drawn whole is in view, so a click or
// a drag held still on it never scrolls, and paging moves by the lines drawn
// whole; a line drawn only in part scrolls into view when the caret enters it.
// At 140 high six lines are drawn whole; at 150 a seventh shows in part.
TEST(TextFieldPointer, LinesDrawnWholeAreInView) {
    std::string hundred;
    for (int k = 0; k < 100; ++k)
        hundred += "line\n";
    hundred.pop_back();
    // The same row formula as before, measured from the given box.
    const auto row = [](const Rect& box, int k) {
        return box.y + 8 + 22.0f * static_cast<float>(k) + 5;
    };
    struct Case {
        const char* name;
        float height;
        int row; // clicked, then held still for a few frames
        int first_line;
        int first_line_paged; // after a PageDown from there
    };
    // At 140 high a press on row 5 or row 0 scrolls nothing. At 150 row 6 is drawn only in part,
    // so the press on it scrolls first_line to 1. PageDown then moves the view and the caret six
    // lines.
    const Case cases[] = {
        {"the sixth of six whole lines", 140, 5, 0, 6},
        {"the first line", 140, 0, 0, 6},
        {"a seventh line drawn in part", 150, 6, 1, 7},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const Rect box{10, 10, 200, c.height};
        FieldScene fixture;
        auto area = fixture.add<TextField>();
        area->multi_line = true;
        area->bounds = box;
        area->value(hundred);
        area->move(0, false);
        fixture.frame();
        const Vec2 on_line{box.x + 20, row(box, c.row)};
        fixture.press(on_line);
        EXPECT_EQ(area->first_line, c.first_line);
        // Held still for three frames, which must not creep the view by autoscroll.
        for (int frame = 0; frame < 3; ++frame)
            fixture.drag(on_line);
        fixture.release(on_line);
        EXPECT_EQ(area->first_line, c.first_line);
        const auto line = static_cast<std::uint64_t>(c.row);
        EXPECT_EQ(detail::line_index(area->text, area->caret), line);
        fixture.key(key_page_down); // six lines, as six are drawn whole
        EXPECT_EQ(area->first_line, c.first_line_paged);
        EXPECT_EQ(detail::line_index(area->text, area->caret), line + 6);
    }
}

TEST(TextFieldWheel, ScrollsLinesWithinTheText) {
    // No scene here; the closing check expects the caret at the end of the text.
    TextField area("0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
    area.multi_line = true;
    area.bounds.h = 90; // three lines drawn whole
    area.first_line = 0;
    struct Step {
        float notches;
        int first_line;
    };
    const float nan = std::numeric_limits<float>::quiet_NaN();
    const float inf = std::numeric_limits<float>::infinity();
    // Each notch is three lines and negative scrolls down: -1 gives 3; -5 would give 18 but clamps
    // to 7, ten lines less three drawn whole; 1 gives 4; 0.4 is 1.2 lines and gives 3; NaN and
    // both infinities change nothing; 1e30 clamps to 0 and -1e30 to 7.
    const Step steps[] = {{-1, 3},  {-5, 7},   {1, 4},     {0.4f, 3},  {nan, 3},
                          {inf, 3}, {-inf, 3}, {1e30f, 0}, {-1e30f, 7}};
    for (const auto& step : steps) {
        Event wheel = wheel_event({0, 0}, step.notches);
        area.event(wheel);
        // The wheel counts as handled even when it is clamped or ignored.
        EXPECT_TRUE(wheel.handled);
        EXPECT_EQ(area.first_line, step.first_line) << step.notches;
    }
    EXPECT_EQ(area.caret, area.text.size()); // the caret does not move
}

TEST(TextFieldWheel, SingleLineFieldsLetTheWheelBubble) {
    TextField field("abc");
    Event wheel = wheel_event({0, 0}, 1);
    field.event(wheel);
    // A single-line field leaves the wheel unhandled, so it can reach a widget further up.
    EXPECT_FALSE(wheel.handled);
}

TEST(TextFieldWheel, NotANumberFromTheSceneChangesNothing) {
    FieldScene fixture;
    auto area = fixture.add<TextField>();
    area->multi_line = true;
    area->value("a\nb\nc\nd\ne");
    area->bounds = {10, 10, 200, 60};
    area->first_line = 1;
    Input input = SceneFixture::at({50, 30});
    // A NaN wheel from the scene's input.
    input.wheel = std::numeric_limits<float>::quiet_NaN();
    fixture.frame(input);
    EXPECT_EQ(area->first_line, 1);
}

// The frame's typed and pasted text reach the field apart: a malformed piece
// is dropped and the other one still lands.
TEST(TextFieldInput, MalformedTypedOrPastedTextIsIgnoredOnItsOwn) {
    struct Arrangement {
        const char* name;
        bool bad_typed, bad_pasted;
        std::string after;
    };
    // The good typed text is "ab" and the good paste is "中"; each expected text is "x" followed by
    // whichever piece was well formed.
    const Arrangement arrangements[] = {
        {"typed", true, false, "x中"}, {"pasted", false, true, "xab"}, {"both", true, true, "x"}};
    for (const Malformed& bad : malformed_utf8) {
        for (const Arrangement& a : arrangements) {
            FieldScene fixture;
            auto field = fixture.field("x", line_field);
            fixture.scene.focus(field);
            Input input;
            input.text = a.bad_typed ? bad.bytes : "ab";
            input.paste = a.bad_pasted ? bad.bytes : "中";
            fixture.frame(input);
            EXPECT_EQ(field->text, a.after) << bad.name << ", " << a.name;
            EXPECT_EQ(field->caret, field->text.size()) << bad.name << ", " << a.name;
        }
    }
}

TEST(TextFieldScroll, CaretPastTheRightEdgeScrollsTheText) {
    FieldScene fixture;
    auto field = fixture.field("", line_field);
    fixture.scene.focus(field);
    Input typed;
    typed.text = std::string(50, 'x');
    fixture.frame(typed);
    // 200 - 10 - 10 - 3 = 177 px; the 50 bytes take 500 px, so a scroll of 500 - 177 = 323 keeps
    // the caret at the right edge.
    const float visible = 200 - 10 - 10 - 3;
    EXPECT_FLOAT_EQ(field->scroll_x, 500 - visible);
    send(*field, key_event(36)); // Home
    // Home brings the view back to the start.
    EXPECT_FLOAT_EQ(field->scroll_x, 0);
}

// Whatever leaves the text shorter than the scroll, or the field larger, the
// text must show from its start and a press land on the character under it.
TEST(TextFieldScroll, TextThatFitsShowsFromItsStart) {
    const Rect area_rect{10, 10, 200, 90}; // three lines drawn whole
    const auto row = [](int k) { return 10 + 8 + 22.0f * static_cast<float>(k) + 5; };
    // A single-line field scrolled right by pasting 50 bytes, as in the previous test.
    const auto scrolled_line = [](FieldScene& f) {
        auto field = f.field("", line_field);
        f.scene.focus(field);
        Input pasted;
        pasted.paste = std::string(50, 'x');
        f.frame(pasted);
        return field;
    };
    const auto scrolled_lines = [&](FieldScene& f, std::string text) {
        auto area = f.add<TextField>();
        area->multi_line = true;
        area->bounds = area_rect;
        area->value(std::move(text));
        f.scene.focus(area);
        f.frame();
        return area;
    };
    struct Case {
        const char* name;
        std::function<std::shared_ptr<TextField>(FieldScene&)> arrange;
        Vec2 press;
        std::uint64_t caret;
        std::string top_line;
    };
    // Each case leaves the view scrolled further than its text or field now needs; one frame must
    // reset both scrolls to 0, draw from the first text, and let a press land on the byte under
    // it.
    const Case cases[] = {
        {"select all, type one character",
         [&](FieldScene& f) {
             auto field = scrolled_line(f);
             // Ctrl with key 65 is the chord the select_all helpers send.
             f.key(65, true);
             Input typed;
             typed.text = "x";
             f.frame(typed);
             return field;
         },
         over(0), 0, "x"},
        {"shorter text from the program",
         [&](FieldScene& f) {
             auto field = scrolled_line(f);
             field->value("abc");
             return field;
         },
         over(1), 1, "abc"},
        {"field widened",
         [&](FieldScene& f) {
             auto field = scrolled_line(f);
             field->bounds.w = 600;
             return field;
         },
         over(2), 2, std::string(50, 'x')},
        {"multi-line undone back to three lines",
         [&](FieldScene& f) {
             auto area = scrolled_lines(f, "ab\ncd\nef");
             f.key(65, true);
             Input pasted;
             for (int k = 0; k < 100; ++k)
                 pasted.paste += "n\n";
             f.frame(pasted);
             EXPECT_GT(area->first_line, 90);
             // Ctrl with key 90 undoes the paste, as the case name says, leaving three lines while
             // first_line is still past 90.
             f.key(90, true);
             return area;
         },
         {10 + 10 + 13, row(1)},
         4,
         "ab"},
        {"multi-line made taller",
         [&](FieldScene& f) {
             auto area = scrolled_lines(f, "0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
             EXPECT_EQ(area->first_line, 7);
             area->bounds.h = 300;
             return area;
         },
         {10 + 10 + 3, row(1)},
         2,
         "0"},
    };
    for (const Case& c : cases) {
        FieldScene fixture;
        const auto field = c.arrange(fixture);
        fixture.frame_at({}, 1.0);
        EXPECT_FLOAT_EQ(field->scroll_x, 0) << c.name;
        EXPECT_EQ(field->first_line, 0) << c.name;
        const auto drawn = fixture.drawn_texts();
        ASSERT_FALSE(drawn.empty()) << c.name;
        EXPECT_EQ(drawn.front(), c.top_line) << c.name;
        // The first draw starts at x 20, the text's start, so no scroll is left over.
        EXPECT_FLOAT_EQ(fixture.recorder.lines.front().position.x, 10 + 10) << c.name;
        fixture.now += 1; // no double click
        fixture.click(c.press);
        EXPECT_EQ(field->caret, c.caret) << c.name;
    }
}

TEST(TextFieldPaint, BodyTextCaretAndSelection) {
    FieldScene fixture;
    auto field = fixture.field("hello", line_field);
    fixture.scene.focus(field);
    // Selection 1 to 3 leaves the caret at 3.
    field->select(1, 3);
    fixture.frame_at({}, 2.0);

    const Theme& theme = fixture.scene.theme;
    const auto fills = fills_of(fixture.canvas);
    ASSERT_EQ(fills.size(), 3u);
    expect_rect(fills[0].rect, line_field);
    EXPECT_EQ(fills[0].color, theme.track);
    const float x0 = line_field.x + 10;
    // y centres the font in the 36 px field: 10 + (36 - font_size) / 2.
    const float y = line_field.y + (36 - theme.font_size) / 2;
    // The band spans bytes 1 to 3, 20 px wide from x0 + 10, and reaches 2 px above the text.
    expect_rect(fills[1].rect, {x0 + 10, y - 2, 20, 22});
    EXPECT_EQ(fills[1].color, theme.selection);
    // The caret is 1.5 px wide at offset 3, x0 + 30.
    expect_rect(fills[2].rect, {x0 + 30, y, 1.5f, theme.font_size + 2});
    EXPECT_EQ(fills[2].color, theme.accent);

    const auto strokes = strokes_of(fixture.canvas); // the edge, then the focus mark
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].color, theme.separator);
    EXPECT_EQ(strokes[1].color, theme.accent);

    const auto* line = fixture.recorder.find("hello");
    ASSERT_NE(line, nullptr);
    EXPECT_FLOAT_EQ(line->position.x, x0);
    EXPECT_FLOAT_EQ(line->position.y, y);
    EXPECT_EQ(line->color, theme.text);
}

// A tab is white space to the next tab stop (eight spaces: 80 px here), and
// the caret, the hit test and the selection agree with where the text is drawn.
TEST(TextFieldPaint, TabsReachTheNextTabStop) {
    FieldScene fixture;
    // The tab stop is 80 px: "a" at 0, the tab reaches 80, so "b" starts at 80, the second tab
    // goes from 90 to 160, and "c" starts at 160.
    auto field = fixture.field("a\tb\tc", line_field);
    fixture.scene.focus(field);
    field->select(1, 2); // the first tab
    fixture.frame_at({}, 2.0);
    const float x0 = line_field.x + 10;
    std::vector<float> runs;
    for (const auto& line : fixture.recorder.lines)
        runs.push_back(line.position.x - x0);
    EXPECT_EQ(fixture.drawn_texts(), (std::vector<std::string>{"a", "b", "c"}));
    EXPECT_EQ(runs, (std::vector<float>{0, 80, 160}));
    const auto fills = fills_of(fixture.canvas);
    ASSERT_EQ(fills.size(), 3u);
    EXPECT_FLOAT_EQ(fills[1].rect.x, x0 + 10); // the selected tab
    // The selected tab covers 10 to 80, 70 px.
    EXPECT_FLOAT_EQ(fills[1].rect.w, 70);
    EXPECT_FLOAT_EQ(fills[2].rect.x, x0 + 80); // the caret after it

    const float y = line_field.y + 18;
    struct Hit {
        float x;
        std::uint64_t offset;
    };
    // A click snaps to the nearer edge of what it hits: the first tab spans 10 to 80, so 40 gives
    // 1 and 50 gives 2; "b" spans 80 to 90, so 84 gives 2 and 86 gives 3; the second tab spans 90
    // to 160, so 130 gives 4; 170 is the end, 5.
    for (const Hit& hit :
         {Hit{40, 1}, Hit{50, 2}, Hit{84, 2}, Hit{86, 3}, Hit{130, 4}, Hit{170, 5}}) {
        fixture.now += 1; // no double click
        fixture.click({x0 + hit.x, y});
        EXPECT_EQ(field->caret, hit.offset) << hit.x;
    }
}

// A selected line break shows as a narrow band, so that a selection over
// blank lines does not look broken.
TEST(TextFieldPaint, SelectedLineBreaksShowANarrowBand) {
    FieldScene fixture;
    auto area = fixture.field("ab\n\ncd", {10, 10, 200, 120});
    area->multi_line = true;
    // Selection 1 to 5 covers "b", both breaks and "c".
    area->select(1, 5);        // from inside "ab" into "cd"
    fixture.frame_at({}, 1.7); // the caret is off
    const float x0 = 10 + 10;
    // The band's top: line top 10 + 8 + 22k, less 2 px.
    const auto row = [](int k) { return 10 + 8 + 22.0f * static_cast<float>(k) - 2; };
    const auto fills = fills_of(fixture.canvas);
    ASSERT_EQ(fills.size(), 4u);
    // "b" is 10 px, and its selected break adds a 6 px band.
    expect_rect(fills[1].rect, {x0 + 10, row(0), 10 + 6, 22});
    expect_rect(fills[2].rect, {x0, row(1), 6, 22});  // the empty line
    expect_rect(fills[3].rect, {x0, row(2), 10, 22}); // "c", no break after it
}

TEST(TextFieldPaint, CaretBlinksAndHidesWhenReadOnly) {
    FieldScene fixture;
    auto field = fixture.field("abc", line_field);
    fixture.scene.focus(field);
    // The caret is told apart from other fills by its 1.5 px width.
    const auto caret_drawn = [&] {
        for (const auto& fill : fills_of(fixture.canvas)) {
            if (fill.rect.w == 1.5f)
                return true;
        }
        return false;
    };
    fixture.frame_at({}, 3.5);
    EXPECT_TRUE(caret_drawn());
    fixture.frame_at({}, 3.7);
    EXPECT_FALSE(caret_drawn());
    field->read_only = true;
    fixture.frame_at({}, 4.0);
    EXPECT_FALSE(caret_drawn());
    // The field keeps its focus mark, the last stroke, while read-only.
    EXPECT_EQ(strokes_of(fixture.canvas).back().color, fixture.scene.theme.accent);
}

TEST(TextFieldPaint, PlaceholderPasswordAndDisabledText) {
    FieldScene fixture;
    auto empty = fixture.field("", line_field);
    empty->placeholder = "hint";
    auto secret = fixture.field("abc", {10, 60, 200, 36});
    secret->password = true;
    auto off = fixture.field("off", {10, 110, 200, 36});
    off->enabled = false;
    fixture.frame_at({}, 1.0);

    const Theme& theme = fixture.scene.theme;
    const auto* hint = fixture.recorder.find("hint");
    ASSERT_NE(hint, nullptr);
    EXPECT_EQ(hint->color, theme.text_muted);
    // The placeholder is centred as the text would be.
    EXPECT_FLOAT_EQ(hint->position.y, line_field.y + (36 - theme.font_size) / 2);
    // The password shows one bullet for each of the three bytes and never the text itself.
    EXPECT_NE(fixture.recorder.find("•••"), nullptr);
    EXPECT_EQ(fixture.recorder.find("abc"), nullptr);
    ASSERT_NE(fixture.recorder.find("off"), nullptr);
    EXPECT_EQ(fixture.recorder.find("off")->color, theme.text); // the framework dims it
    EXPECT_EQ(strokes_of(fixture.canvas)[0].color, theme.separator);
}

TEST(TextFieldPaint, OnlyLinesInsideTheAreaAreDrawn) {
    FieldScene fixture;
    auto area = fixture.add<TextField>();
    area->multi_line = true;
    area->bounds = {10, 10, 200, 90}; // three lines drawn whole
    area->value("0\n1\n2\n3\n4\n5\n6\n7\n8\n9");
    fixture.frame();
    EXPECT_EQ(area->first_line, 7); // the caret at the end is kept visible
    fixture.frame_at({}, 1.0);
    // Line 6 ends inside the top inset, so it is drawn and clipped.
    EXPECT_EQ(fixture.drawn_texts(), (std::vector<std::string>{"6", "7", "8", "9"}));
    // y 18 = 10 + 8: the first whole line starts at the inset.
    EXPECT_FLOAT_EQ(fixture.recorder.find("7")->position.y, 10 + 8);
}

TEST(TextFieldScene, WantsTextInputWhileEditable) {
    FieldScene fixture;
    auto field = fixture.field("abc", line_field);
    fixture.scene.focus(field);
    EXPECT_TRUE(fixture.scene.wants_text_input());
    field->read_only = true;
    // Read-only turns text input off while the field stays focused.
    EXPECT_FALSE(fixture.scene.wants_text_input());
}

TEST(SearchFieldClear, GlyphPressClearsInOneUndoStep) {
    FieldScene fixture;
    auto search = fixture.field<SearchField>("query", line_field);
    fixture.frame_at({}, 1.0);
    EXPECT_NE(fixture.recorder.find("×"), nullptr);
    // 10 px from the right edge is the clear glyph.
    fixture.click({line_field.x + line_field.w - 10, line_field.y + 18});
    EXPECT_EQ(search->text, "");
    fixture.frame_at({}, 2.0);
    EXPECT_EQ(fixture.recorder.find("×"), nullptr);
    // One undo brings the whole text back.
    search->undo();
    EXPECT_EQ(search->text, "query");
}

TEST(SearchFieldClear, ReadOnlyKeepsItsText) {
    FieldScene fixture;
    auto search = fixture.field<SearchField>("query", line_field);
    search->read_only = true;
    // A read-only field keeps its text when the glyph is clicked.
    fixture.click({line_field.x + line_field.w - 10, line_field.y + 18});
    EXPECT_EQ(search->text, "query");
}

TEST(SearchFieldClear, AnEmptyFieldTreatsTheGlyphAsText) {
    SearchField search;
    search.absolute_rect = line_field;
    // Cleared first, so a set selecting after the press shows the TextField press path ran.
    search.selecting = false;
    // 5 px from the right edge, where the glyph would be if the field had text.
    Event press = pointer_event(EventType::press, {line_field.x + line_field.w - 5, 20});
    search.event(press);
    EXPECT_TRUE(press.handled);
    EXPECT_TRUE(search.selecting); // TextField's press handling ran
}

// A long line is measured and drawn only where it is in sight: each frame the
// pieces drawn lie at the x they have in the whole line (tabs reaching their
// stops), cover the text area, and add up to about a field's width of text;
// the caret and the selection lie where they lie in the whole line. Through
// clicks, keys, edits and a text the program replaces.
TEST(TextFieldPaint, ALongLineDrawsOnlyThePieceInSight) {
    std::string long_line;
    // A repeated pattern of multi-byte characters, spaces and a tab, at least 3000 bytes long.
    while (long_line.size() < 3000)
        long_line += "ab\xE4\xB8\xAD cd\tefg \xC3\xA9 ";
    FieldScene fixture;
    auto field = fixture.field(long_line, line_field);
    const float tab_stop = 80;
    // The reference layout: 10 px for each byte, and a tab jumps to the next multiple of 80. A tab
    // at x 75 ends at 80; one at exactly 80 ends at (1 + 1) * 80 = 160.
    const auto x_of = [&](std::uint64_t pos) {
        float x = 0;
        for (std::uint64_t at = 0; at < pos; at = detail::next(field->text, at))
            x = field->text[at] == '\t' ? (std::floor(x / tab_stop) + 1) * tab_stop
                                        : x + 10 * static_cast<float>(detail::next(field->text, at) - at);
        return x;
    };
    // The text area, inset 10 px on each side: x 20, 180 wide.
    const Rect area{line_field.x + 10, line_field.y, line_field.w - 20, line_field.h};
    const Theme& theme = fixture.scene.theme;
    struct Step {
        const char* name;
        std::function<void()> act;
    };
    const Step steps[] = {
        {"a click", [&] { fixture.click(over(5)); }},
        {"End", [&] { fixture.key(key_end); }},
        {"Left", [&] { fixture.key(key_left); }},
        {"typing", [&] {
             Input typed;
             typed.text = "xy";
             fixture.frame(typed);
         }},
        {"Backspace", [&] { fixture.key(key_backspace); }},
        {"Ctrl+Left, three times", [&] {
             for (int k = 0; k < 3; ++k)
                 fixture.key(key_left, true);
         }},
        {"Shift+Right", [&] { fixture.key(key_right, false, true); }},
        {"idle", [&] { fixture.frame_at({}, 1.0); }},
        {"Home", [&] { fixture.key(key_home); }},
        {"Ctrl+Right, twice", [&] {
             fixture.key(key_right, true);
             fixture.key(key_right, true);
         }},
        {"a new text", [&] {
             // A shorter text ending in "z", cut at detail::boundary of 2500.
             field->value(long_line.substr(0, detail::boundary(long_line, 2500)) + "z");
             fixture.frame();
         }},
    };
    for (const auto& step : steps) {
        SCOPED_TRACE(step.name);
        step.act();
        fixture.frame_at({}, 1.0); // the caret shows
        // Pieces are checked at origin + x_of(offset) in canvas terms.
        const float origin = area.x - field->scroll_x; // where the line's start lies
        std::size_t drawn = 0;
        bool covers_left = false;
        bool covers_right = false;
        for (const auto& piece : fixture.recorder.lines) {
            // The pattern repeats, so bytes alone match many places; requiring the same x as well
            // pins each piece to one offset.
            std::uint64_t at = 0;
            while (at < field->text.size() &&
                   !(field->text.compare(at, piece.text.size(), piece.text) == 0 &&
                     origin + x_of(at) == piece.position.x))
                at = detail::next(field->text, at);
            ASSERT_LT(at, field->text.size()) << "a piece not where it lies: " << piece.text;
            const std::uint64_t end = at + piece.text.size();
            // Starting past the edge only where a tab, drawn as white space, reaches it.
            const bool after_tab = at > 0 && field->text[at - 1] == '\t' &&
                                   origin + x_of(at - 1) <= area.x;
            // Some piece must reach the area's left edge, start the line, or follow a tab that
            // begins at or before the edge.
            covers_left = covers_left || at == 0 || piece.position.x <= area.x || after_tab;
            // Some piece must reach the right edge or end the line.
            covers_right = covers_right || end == field->text.size() ||
                           origin + x_of(end) >= area.x + area.w;
            drawn += piece.text.size();
        }
        EXPECT_TRUE(covers_left);
        EXPECT_TRUE(covers_right);
        // At 10 px a byte the 180 px area shows 18 bytes; 200 is a loose bound, far below the
        // 3000-byte line.
        EXPECT_LE(drawn, 200u) << "more than what is in sight";
        const auto fills = fills_of(fixture.canvas);
        const auto caret = std::find_if(fills.begin(), fills.end(),
                                        [&](const Shape& s) { return s.color == theme.accent; });
        ASSERT_NE(caret, fills.end());
        // The caret's x must match its place in the whole line, not just in the drawn piece.
        EXPECT_FLOAT_EQ(caret->rect.x, origin + x_of(field->caret));
        const auto band = std::find_if(fills.begin(), fills.end(),
                                       [&](const Shape& s) { return s.color == theme.selection; });
        if (field->caret != field->anchor) {
            ASSERT_NE(band, fills.end());
            // The band runs from the lower of caret and anchor, whichever way the selection was
            // made.
            const auto [low, high] = std::minmax(field->caret, field->anchor);
            EXPECT_FLOAT_EQ(band->rect.x, origin + x_of(low));
            EXPECT_FLOAT_EQ(band->rect.w, x_of(high) - x_of(low));
        }
    }
}
