// What a text field draws is its text as it is now: every line in sight, long
// or short, at every caret position, also after the program changed the text
// in place.
#include "scene_fixture.hpp"

#include "core/key_codes.hpp"
#include "core/utf8.hpp"
#include "widgets/text_field.hpp"
#include "widgets/text_lines.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>
#include <map>
#include <string>
#include <utility>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// The code points in sight, by their cell.
using Screen = std::map<std::pair<long, long>, std::string>;

// Every code point 10 px wide, as a font gives 中 one advance for its three bytes.
class CodePointRecorder : public TextRecorder {
public:
    // Ignores the other arguments and gives 10 px for each code point, so "a中" measures 20
    // whatever its byte count.
    float measure(const std::string& text, float, int) const override {
        return 10 * static_cast<float>(code_points(text));
    }

    // Steps from one boundary to the next with detail::next, counting one per code point.
    static std::size_t code_points(const std::string& text) {
        std::size_t count = 0;
        for (std::size_t i = 0; i < text.size(); i = detail::next(text, i))
            ++count;
        return count;
    }
};

// The code points of `line` from x on, 10 px apart.
template <class Put> void each_code_point(const std::string& line, float x, Put put) {
    // Each call gets an x and the bytes of one code point. For "a中" at x = 0 the calls are (0,
    // "a") and (10, "中").
    for (std::size_t i = 0; i < line.size(); i = detail::next(line, i), x += 10)
        put(x, line.substr(i, detail::next(line, i) - i));
}

class ViewFixture : public SceneFixture {
public:
    CodePointRecorder recorder;
    std::shared_ptr<TextField> field = add<TextField>();

    explicit ViewFixture(bool multi_line) {
        // Every text run the field paints goes to the recorder and is measured by it, so drawn
        // positions follow the 10 px rule.
        canvas.renderer = &recorder;
        field->multi_line = multi_line;
        // Raised so that none of the long pastes below is cut short by the length limit.
        field->max_length = 65536;
        field->bounds = {20, 20, 400, multi_line ? 200.0f : 36.0f};
        click({30, 30});
    }

    Rect area() const {
        const Rect r = field->absolute_rect;
        // The text area is the field inset by 10 px at each side and 5 px at top and bottom. A
        // rect 400 wide leaves 380 px, room for 38 cells.
        return {r.x + 10, r.y + 5, r.w - 20, r.h - 10};
    }

    bool in_sight(float x, float y) const {
        const Rect a = area();
        // A code point counts only if its whole 10 px cell fits between the left and right edges.
        // A 22 px line counts if any part of it overlaps the area vertically.
        return x >= a.x && x + 10 <= a.x + a.w && y + 22 >= a.y && y < a.y + a.h;
    }

    // Rounds the position to whole pixels, so float noise between drawn and expected runs does not
    // split a cell. The key is (y, x), so the map orders cells row by row.
    static std::pair<long, long> cell(float x, float y) { return {std::lround(y), std::lround(x)}; }

    Screen drawn() {
        recorder.lines.clear();
        frame();
        Screen screen;
        for (const auto& run : recorder.lines) {
            // Only runs in the theme's text colour are compared. Runs drawn in any other colour
            // are left out.
            if (run.color != scene.theme.text)
                continue;
            each_code_point(run.text, run.position.x, [&](float x, const std::string& shown) {
                if (in_sight(x, run.position.y))
                    screen[cell(x, run.position.y)] = shown;
            });
        }
        return screen;
    }

    // What the text itself puts in sight at the field's scroll.
    Screen expected() const {
        // Built from the field's current text, scroll_x and first_line alone, so text the field
        // drew from an outdated layout shows up as a difference.
        const TextField& f = *field;
        const Rect r = f.absolute_rect;
        Screen screen;
        std::uint64_t start = 0;
        for (long k = 0;; ++k) {
            const std::uint64_t end = detail::line_end(f.text, start);
            // In multi-line mode each line takes 22 px, starting 8 px below the top and shifted by
            // first_line. A single line is centred using the font size.
            const float y = f.multi_line ? r.y + 8 + 22 * static_cast<float>(k - f.first_line)
                                         : r.y + (r.h - scene.theme.font_size) / 2;
            each_code_point(f.text.substr(start, end - start), r.x + 10 - f.scroll_x,
                            [&](float x, const std::string& shown) {
                                if (in_sight(x, y))
                                    screen[cell(x, y)] = shown;
                            });
            // Stops when a line reaches the end of the text, so empty text still gives one empty
            // line. Otherwise the next line starts one byte past the line feed.
            if (end == f.text.size())
                return screen;
            start = end + 1;
        }
    }

    void paste(const std::string& text) {
        Input input;
        record_key(input, key_v, {true, false, false});
        input.paste = text;
        frame(input);
    }

    void type(const std::string& text) {
        Input input;
        input.text = text;
        frame(input);
    }
};

std::string repeated(const std::string& piece, int times) {
    std::string text;
    for (int i = 0; i < times; ++i)
        text += piece;
    return text;
}

const std::string sentence = "这是一段很长的中文句子，用来检查文本区域的长行绘制是否正确。"; // 84 bytes

// Changes another control's text as the scene lays it out: after the
// field's events and before its paint, in every frame.
class Meddler : public Widget {
public:
    std::function<void()> act;

    // Calls act after the base layout. The text therefore changes after the field has handled its
    // events and before it paints, within the same frame.
    void layout(Scene& scene) override {
        Widget::layout(scene);
        if (act)
            act();
    }
};

// Puts a 中 for the text's first "abc", in place: what lies before the view
// gets narrower.
void narrow_in_place(std::string& text) {
    // "abc" and 中 are both three bytes, so the size stays the same while there are two fewer code
    // points, and text after the spot moves 20 px to the left.
    const auto at = text.find("abc");
    if (at != std::string::npos)
        text.replace(at, 3, "中");
}

// The caret below a long line, which it left scrolled to its end.
void below_a_scrolled_long_line(ViewFixture& f) {
    // 80 copies of "L000 " make 400 code points, 4000 px wide. Ctrl+Home, Down and End move onto
    // the long line and scroll to its end, and the last Down moves to "short b".
    f.paste("short a\n" + repeated("L000 ", 80) + "\nshort b\nshort c");
    f.key(key_home, true);
    f.key(key_down);
    f.key(key_end);
    f.key(key_down);
}

} // namespace

TEST(TextFieldView, EveryLineInSightIsDrawnFromItsText) {
    struct Case {
        const char* name;
        bool multi_line;
        std::function<void(ViewFixture&)> steps;
    };
    const Case cases[] = {
        {"a long line above the caret's, scrolled", true, below_a_scrolled_long_line},
        {"then everything selected", true,
         [](ViewFixture& f) {
             below_a_scrolled_long_line(f);
             f.key(key_a, true);
         }},
        {"a long pasted line, Enter, typing", true,
         [](ViewFixture& f) {
             f.key(key_a, true);
             f.paste(repeated(sentence, 4));
             f.key(key_enter);
             f.type("next");
         }},
        {"two long lines, the caret on the lower one", true,
         [](ViewFixture& f) {
             f.paste(repeated("0123456789", 60) + "\n" + repeated("abcdefghij", 30));
             f.key(key_up);
             f.key(key_down);
         }},
        {"same size, changed in place", false,
         [](ViewFixture& f) {
             f.paste(repeated("abcdefghij", 60));
             f.frame();
             // Each group of three bytes becomes 中, so all 600 bytes stay but only 200 code points
             // remain. No event tells the field about the change.
             for (std::size_t i = 0; i + 3 <= f.field->text.size(); i += 3)
                 f.field->text.replace(i, 3, "中");
         }},
        {"same size, in place, lines moved", true,
         [](ViewFixture& f) {
             f.paste(repeated("line\n", 40) + repeated("x", 300));
             f.frame();
             std::string& text = f.field->text;
             // Every line feed becomes "-" and one is put back 100 bytes from the end. The size
             // stays the same, but the lines and their number change.
             std::replace(text.begin(), text.end(), '\n', '-');
             text[text.size() - 100] = '\n';
         }},
        {"its own on_change changes it in place while typing", false,
         [](ViewFixture& f) {
             f.paste(repeated("abcdefghij", 60));
             // Each edit by typing shrinks the text again from inside on_change.
             f.field->on_change = [](Widget& w) { narrow_in_place(w.text); };
             for (const char* typed : {"x", "y", "z"})
                 f.type(typed);
         }},
        {"its own on_change moves lines while typing", true,
         [](ViewFixture& f) {
             f.paste(repeated("line\n", 40) + repeated("x", 300));
             f.field->on_change = [](Widget& w) {
                 const auto feed = w.text.find('\n');
                 if (feed != std::string::npos)
                     w.text[feed] = '-';
             };
             for (const char* typed : {"x", "y", "z"})
                 f.type(typed);
         }},
        {"another control changes it in place in the same frames", false,
         [](ViewFixture& f) {
             f.paste(repeated("abcdefghij", 60));
             auto meddler = f.add<Meddler>();
             meddler->act = [&f] { narrow_in_place(f.field->text); };
             for (const char* typed : {"x", "y", "z"})
                 f.type(typed);
         }},
        {"a selection from left of the view replaced", false,
         [](ViewFixture& f) {
             f.paste(repeated("abcdefghij", 60));
             f.field->select(540, 600); // from a little left of the view to its end
             f.paste(repeated("中", 3) + std::string(40, 'x'));
         }},
        {"same size, assigned", false,
         [](ViewFixture& f) {
             f.paste(repeated("abcdefghij", 60));
             f.frame();
             // 200 copies of 中 are 600 bytes, the same size as the pasted text, but they are
             // assigned directly instead of typed.
             f.field->text = repeated("中", 200);
         }},
    };
    for (const Case& c : cases) {
        ViewFixture f(c.multi_line);
        c.steps(f);
        const Screen drawn = f.drawn();
        EXPECT_EQ(drawn, f.expected()) << c.name;
        // Checks that something was drawn, so an empty screen on both sides cannot pass.
        EXPECT_FALSE(drawn.empty()) << c.name;
    }
}
