// What a frame of a multi-line field with long lines costs, counted: the bytes
// it measures and draws follow what is in sight, not the length of the lines,
// measuring allocates nothing, and typing on copies none of the text.
#include "scene_fixture.hpp"

#include "tests/shared/counting_new.hpp"

#include "core/key_codes.hpp"
#include "widgets/text_field.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Counts the bytes handed to it; every byte 8 px wide.
class CountingText : public TextRenderer {
public:
    mutable std::size_t measured = 0;
    std::size_t drawn = 0;

    void draw_text(Canvas&, const std::string& text, Vec2, float, unsigned, int) override {
        drawn += text.size();
    }

    float measure(const std::string& text, float, int) const override {
        measured += text.size();
        return 8 * static_cast<float>(text.size());
    }
};

struct FrameCost {
    std::size_t measured;
    std::size_t drawn;
    std::size_t blocks;
};

// A focused field of `lines` lines of `bytes` bytes, its caret at the end of
// the middle line, so that the view is scrolled far right.
class LongLines : public SceneFixture {
public:
    CountingText glyphs;
    std::shared_ptr<TextField> field = add<TextField>();

    LongLines(std::size_t bytes, std::size_t lines) {
        canvas.renderer = &glyphs;
        field->multi_line = true;
        field->max_length = 65536;
        field->bounds = {20, 20, 400, 200};
        const std::string line(bytes, 'w');
        for (std::size_t k = 0; k < lines; ++k)
            field->text += line + (k + 1 < lines ? "\n" : "");
        scene.focus(field);
        field->move(lines / 2 * (bytes + 1), false);
        frame();
        key(key_end);
        frame();
    }

    FrameCost cost(const Input& input) {
        glyphs.measured = glyphs.drawn = 0;
        counted_blocks = 0;
        counting = true;
        frame(input);
        counting = false;
        return {glyphs.measured, glyphs.drawn, counted_blocks};
    }
};

Input typed(const char* text) {
    Input input;
    input.text = text;
    return input;
}

Input backspace() {
    Input input;
    input.backspace = true;
    return input;
}

} // namespace

TEST(TextFieldCost, LongLinesCostWhatIsInSight) {
    struct Case {
        const char* name;
        Input input;
    };
    const Case cases[] = {
        {"idle", {}},
        {"typing", typed("x")},
        {"erasing", backspace()},
    };
    for (const Case& c : cases) {
        LongLines one(600, 7);
        LongLines ten(6000, 7);
        const FrameCost small = one.cost(c.input);
        const FrameCost large = ten.cost(c.input);
        EXPECT_LE(large.measured, small.measured * 3 / 2) << c.name;
        EXPECT_LE(large.drawn, small.drawn * 3 / 2) << c.name;
        EXPECT_GT(small.drawn, 0u) << c.name;
    }
}

// The scene's own work may allocate; measuring the lines adds nothing to it.
TEST(TextFieldCost, MeasuringLongLinesAllocatesNothing) {
    for (const Input& input : {Input{}, typed("x")}) {
        LongLines short_lines(8, 7);
        LongLines long_lines(6000, 7);
        EXPECT_EQ(long_lines.cost(input).blocks, short_lines.cost(input).blocks);
    }
}

// A run of typing is one undo step that holds the text before it: each key
// after the first changes the text where it lies, in a field of one line or
// of many, and allocates nothing that grows with the text.
TEST(TextFieldCost, TypingOnCopiesNoneOfTheText) {
    for (const bool multi_line : {false, true}) {
        const auto typing_bytes = [multi_line](std::size_t bytes) {
            SceneFixture f;
            std::string text;
            while (text.size() < bytes)
                text += multi_line ? "a line of text\n" : "words ";
            const auto field = f.add<TextField>(text);
            field->multi_line = multi_line;
            field->max_length = 2 * bytes;
            field->bounds = {20, 20, 400, multi_line ? 200.0f : 36.0f};
            f.scene.focus(field);
            field->move(field->text.size() / 2, false);
            for (const char* key : {"a", "b", "c"})
                f.frame(typed(key));
            counted_bytes = 0;
            counting = true;
            f.frame(typed("d"));
            counting = false;
            return counted_bytes;
        };
        const std::size_t small = typing_bytes(10000);
        EXPECT_LT(small, 10000u) << multi_line;
        EXPECT_EQ(typing_bytes(100000), small) << multi_line;
    }
}
