// A text field keeps a view of what it showed, so that a frame measures only
// what is in sight. Whatever the program does to the bound text between frames
// (a same-size replacement, an edit in place, a shorter text in the same
// buffer), and whatever changes the measuring, the next frame draws what a
// fresh field in the same state draws.
#include "core/utf8.hpp"
#include "ui_fixture.hpp"

#include <array>
#include <cctype>
#include <functional>
#include <optional>
#include <ostream>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

const std::string he = "\xE5\x92\x8C"; // 和, 3 bytes

// Code points of different widths, so that a piece drawn from the wrong offset
// or at the wrong x shows; whole pixels, so that sums taken in any order agree.
class UnevenText : public TextRenderer {
public:
    struct Call {
        std::string text;
        float x, y;
        bool operator==(const Call&) const = default;
        friend void PrintTo(const Call& call, std::ostream* out) {
            *out << '"' << call.text << "\" at (" << call.x << ", " << call.y << ')';
        }
    };

    explicit UnevenText(const Theme& theme, float scale = 1) : theme(theme), scale(scale) {}

    std::vector<Call> calls;

    void draw_text(Canvas&, const std::string& text, Vec2 position, float, unsigned, int) override {
        calls.push_back({text, position.x, position.y});
    }

    float measure(const std::string& text, float size, int) const override {
        float width = 0;
        for (const char byte : text) {
            const auto value = static_cast<unsigned char>(byte);
            if ((value & 0xC0) != 0x80)
                width += static_cast<float>(4 + value % 7) + size - 14;
        }
        return width * scale * (theme.font == "Wide" ? 2.0f : 1.0f);
    }

private:
    const Theme& theme;
    float scale;
};

// Kind, rectangle and colour of a command: what is drawn where.
using Drawn = std::array<float, 9>;

// One code point of drawn text where it lands.
struct Glyph {
    std::string text;
    float x, y;
    bool operator==(const Glyph&) const = default;
    friend void PrintTo(const Glyph& glyph, std::ostream* out) {
        *out << '"' << glyph.text << "\" at (" << glyph.x << ", " << glyph.y << ')';
    }
};

struct Frame {
    std::vector<Drawn> commands;
    std::vector<Glyph>
        glyphs; // those inside the field's clip: how the text was cut up does not matter
};

// The code points of the drawn pieces that lie inside [left, right).
std::vector<Glyph> glyphs_in(const std::vector<UnevenText::Call>& calls, const UnevenText& measure,
                             float size, float left, float right) {
    std::vector<Glyph> glyphs;
    for (const UnevenText::Call& call : calls) {
        for (std::size_t at = 0; at < call.text.size();) {
            const std::size_t end = detail::next(call.text, at);
            const std::string glyph = call.text.substr(at, end - at);
            const float x = call.x + measure.measure(call.text.substr(0, at), size, 400);
            if (x + measure.measure(glyph, size, 400) > left && x < right)
                glyphs.push_back({glyph, x, call.y});
            at = end;
        }
    }
    return glyphs;
}

// One Ui on its own canvas, drawing one focused text field.
class FieldUi {
public:
    static constexpr Rect area{10, 10, 200, 40};
    Ui ui;

    Frame frame(const Input& input, std::string& text, const Theme& theme, UnevenText& glyphs) {
        glyphs.calls.clear();
        canvas.begin(640, 480, theme);
        canvas.renderer = &glyphs;
        ui.begin(canvas, input);
        ui.text_field("field", area, text, "");
        ui.end();
        Frame drawn;
        for (const Command& c : canvas.commands)
            drawn.commands.push_back({c.kind, c.rect[0], c.rect[1], c.rect[2], c.rect[3],
                                      c.color[0], c.color[1], c.color[2], c.color[3]});
        drawn.glyphs =
            glyphs_in(glyphs.calls, glyphs, theme.font_size, area.x + 8, area.x + area.w - 8);
        return drawn;
    }

    // A Ui that never drew the field, holding what this one holds.
    FieldUi fresh_copy() const {
        FieldUi copy;
        copy.ui.focus = ui.focus;
        Ui::State state = ui.states.at("field");
        state.view = TextView{};
        copy.ui.states["field"] = state;
        return copy;
    }

private:
    Canvas canvas;
};

struct World {
    std::string text;
    Theme theme;
    std::optional<UnevenText> glyphs;
};

struct Change {
    const char* name;
    std::string start;
    std::vector<Input> before; // keys that place the caret after the click
    std::function<void(World&)> apply;
};

Input key(bool Input::*flag) {
    Input input;
    input.*flag = true;
    return input;
}

std::string repeated(const std::string& piece, int times) {
    std::string out;
    for (int i = 0; i < times; ++i)
        out += piece;
    return out;
}

// Changes the text inside its own buffer, without a new allocation.
void in_place(std::string& text, const std::function<void(char&)>& edit) {
    for (char& byte : text)
        edit(byte);
}

TEST(UiTextView, WhatTheProgramChangesIsDrawnAsAFreshFieldDrawsIt) {
    const std::string ascii44 = repeated("filter", 7) + "ab";
    const std::string long_text = repeated("alpha beta " + he + " gamma ", 200);
    const Input home = key(&Input::home);
    const Input left = key(&Input::arrow_left);
    const std::vector<Change> changes{
        {"the same size in wider characters",
         ascii44,
         {},
         [](World& w) {
             const std::string loaded = repeated(he, 14) + "ab";
             w.text = loaded; // copied into the same buffer
         }},
        {"upper-cased in place",
         "caret after the last letter",
         {},
         [](World& w) {
             in_place(w.text, [](char& c) { c = static_cast<char>(std::toupper(c)); });
         }},
        {"changed in place before the view",
         long_text,
         {},
         [](World& w) { in_place(w.text, [](char& c) { c = c == 'a' ? 'W' : c; }); }},
        {"changed in place after the view",
         long_text,
         {home},
         [](World& w) { w.text[w.text.size() - 3] = 'M'; }},
        {"changed inside the view",
         long_text,
         {left, left},
         [](World& w) { w.text.replace(w.text.size() - 25, 3, he); }},
        {"a code point split under the view's start",
         long_text,
         {},
         [](World& w) {
             const std::size_t at = w.text.size() - 400;
             w.text.replace(w.text.begin() + static_cast<std::ptrdiff_t>(at),
                            w.text.begin() + static_cast<std::ptrdiff_t>(at) + 3, he);
             w.text.erase(0, 2);
             w.text += "xy";
         }},
        {"shortened in its buffer",
         long_text,
         {},
         [](World& w) { w.text.resize(w.text.size() / 2); }},
        {"the font size", long_text, {}, [](World& w) { w.theme.font_size = 18; }},
        {"the font face", long_text, {}, [](World& w) { w.theme.font = "Wide"; }},
        {"another renderer where the last one was",
         long_text,
         {},
         [](World& w) { w.glyphs.emplace(w.theme, 1.5f); }},
    };
    for (const Change& change : changes) {
        SCOPED_TRACE(change.name);
        World world{change.start, Theme{}, std::nullopt};
        world.glyphs.emplace(world.theme);
        FieldUi shown;
        for (const Input& input : {pressed_at({20, 20}), released_at({20, 20})})
            shown.frame(input, world.text, world.theme, *world.glyphs);
        for (const Input& input : change.before)
            shown.frame(input, world.text, world.theme, *world.glyphs);
        shown.frame(Input{}, world.text, world.theme, *world.glyphs);
        change.apply(world);
        // An idle frame, then a key: the view must not show through in either.
        for (const Input& input : {Input{}, left}) {
            FieldUi fresh = shown.fresh_copy();
            std::string fresh_text = world.text;
            const Frame expected = fresh.frame(input, fresh_text, world.theme, *world.glyphs);
            const Frame drawn = shown.frame(input, world.text, world.theme, *world.glyphs);
            EXPECT_EQ(drawn.glyphs, expected.glyphs);
            EXPECT_EQ(drawn.commands, expected.commands);
            for (const UnevenText::Call& call : world.glyphs->calls)
                EXPECT_TRUE(detail::valid_utf8(call.text)) << "a piece cut inside a code point";
        }
    }
}

} // namespace
