/*
 * Tests for the display widgets Label, Badge, Avatar and Separator: their defaults, their
 * pass-through of pointer input, and what each one paints. Each test builds a SceneFixture, adds
 * widgets, runs frame(), and then reads the output. Drawn text is read through a TextRecorder,
 * which must be set as the canvas renderer before frame(). Fills are read with fills_of on the
 * canvas commands. Fill order follows the order in which the widgets were added.
 */
#include "paint_reader.hpp"
#include "scene_fixture.hpp"

#include "widgets/avatar.hpp"
#include "widgets/button.hpp"
#include "widgets/label.hpp"
#include "widgets/separator.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>

using namespace veyra::ui;
using namespace veyra::ui::testing;

// Each case builds its widget through a factory, so every check starts from a freshly constructed
// default and no case leaks state into the next.
TEST(DisplayIdentity, DefaultsKindsAndNames) {
    struct Case {
        std::function<std::shared_ptr<Widget>()> make;
        ControlKind kind;
        const char* name;
        const char* text;
        Rect bounds;
    };
    const Case cases[] = {
        {[] { return std::make_shared<Label>(); },
         ControlKind::Label,
         "Label",
         "",
         {0, 0, 160, 36}},
        {[] { return std::make_shared<Badge>(); },
         ControlKind::Badge,
         "Badge",
         "3",
         {0, 0, 46, 28}},
        {[] { return std::make_shared<Avatar>(); },
         ControlKind::Avatar,
         "Avatar",
         "VU",
         {0, 0, 56, 56}},
        {[] { return std::make_shared<Separator>(); },
         ControlKind::Separator,
         "Separator",
         "",
         {0, 0, 300, 1}},
        {[] { return std::make_shared<Separator>(true); },
         ControlKind::Separator,
         "Separator",
         "",
         {0, 0, 1, 100}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto widget = c.make();
        EXPECT_EQ(widget->kind(), c.kind);
        EXPECT_STREQ(widget->class_name(), c.name);
        EXPECT_EQ(widget->text, c.text);
        expect_rect(widget->bounds, c.bounds);
        // These two flags are shared by all four kinds, and the pass-through test below depends on
        // them.
        EXPECT_TRUE(widget->hit_transparent);
        EXPECT_FALSE(widget->focusable);
    }
    EXPECT_FLOAT_EQ(Label().size, 14);
    EXPECT_FLOAT_EQ(Badge().size, 12);
    EXPECT_EQ(Label().weight, 400);
    EXPECT_TRUE(Separator(true).vertical);
}

// The button is added first and the display widgets are stacked above it, all covering (20, 20).
// Badge and Avatar do so through their default bounds at the origin. The click still lands on the
// button, once, because each widget above it is hit-transparent.
TEST(DisplayIdentity, ClicksPassThroughToWhatLiesBeneath) {
    SceneFixture f;
    auto button = f.add<Button>();
    int activations = 0;
    button->on_activate = [&](Widget&) { ++activations; };
    f.add<Label>("over")->bounds = {0, 0, 160, 36};
    f.add<Badge>();
    f.add<Avatar>();
    f.add<Separator>()->bounds = {0, 10, 300, 20};
    f.frame();
    f.click({20, 20});
    EXPECT_EQ(activations, 1);
}

TEST(LabelPaint, ColourSizeAndPosition) {
    struct Case {
        const char* name;
        unsigned color;
        bool enabled;
        // A value of 0 stands for theme.text. It is resolved inside the loop because each case's
        // theme belongs to that case's own fixture.
        unsigned expected; // 0: the theme's text
    };
    const Case cases[] = {
        {"theme text", 0, true, 0},
        {"disabled: the framework dims it", 0, false, 0},
        {"own colour", 0xFF112233, true, 0xFF112233},
        {"own colour when disabled", 0xFF112233, false, 0xFF112233},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        TextRecorder recorder;
        f.canvas.renderer = &recorder;
        auto label = f.add<Label>("hello");
        label->bounds = {10, 20, 200, 40};
        label->size = 16;
        label->weight = 700;
        label->color = c.color;
        label->enabled = c.enabled;
        f.frame();
        const auto* line = recorder.find("hello");
        ASSERT_NE(line, nullptr);
        const Theme& theme = f.scene.theme;
        // The disabled rows still expect the plain colour, because any dimming is not done by the
        // label's own colour choice.
        const unsigned expected = c.expected == 0 ? theme.text : c.expected;
        EXPECT_EQ(line->color, expected);
        EXPECT_FLOAT_EQ(line->position.x, 10);
        // The text is centred vertically but sits at the left edge horizontally: y = 20 + (40 -
        // 16) / 2 = 32.
        EXPECT_FLOAT_EQ(line->position.y, 20 + (40 - 16) / 2.0f);
        EXPECT_FLOAT_EQ(line->size, 16);
        EXPECT_EQ(line->weight, 700);
    }
}

TEST(BadgePaint, PillWithCentredOnAccentText) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    auto badge = f.add<Badge>("68");
    badge->bounds = {10, 20, 56, 28};
    badge->weight = 300;        // not used by the badge
    badge->color = 0xFF00FF00u; // nor this
    f.frame();
    const auto fills = fills_of(f.canvas);
    ASSERT_EQ(fills.size(), 1u);
    expect_rect(fills[0].rect, {10, 20, 56, 28});
    EXPECT_EQ(fills[0].color, f.scene.theme.selection);
    // The radius is half the badge's height of 28, which gives fully rounded ends.
    EXPECT_FLOAT_EQ(fills[0].radius, 14);
    const auto* line = recorder.find("68");
    ASSERT_NE(line, nullptr);
    EXPECT_EQ(line->color, f.scene.theme.on_accent);
    EXPECT_EQ(line->weight, 600);
    EXPECT_FLOAT_EQ(line->size, 12);
    // The text is centred horizontally. With the text measured 20 wide, x = 10 + (56 - 20) / 2 =
    // 28.
    EXPECT_FLOAT_EQ(line->position.x, 10 + (56 - 20) / 2.0f);
}

TEST(AvatarPaint, ShowsTheFirstTwoCodePoints) {
    struct Case {
        const char* text;
        const char* initials; // null: nothing drawn
    };
    // The cases mix one-, three- and four-byte UTF-8 characters, so cutting the text by bytes
    // would split them. Empty text draws no line at all.
    const Case cases[] = {{"A中😀B", "A中"}, {"中", "中"}, {"😀😀😀", "😀😀"}, {"", nullptr}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        SceneFixture f;
        TextRecorder recorder;
        recorder.advance = 4; // two code points fit in the circle
        f.canvas.renderer = &recorder;
        f.add<Avatar>(c.text);
        f.frame();
        if (!c.initials) {
            EXPECT_TRUE(recorder.lines.empty());
            continue;
        }
        ASSERT_EQ(recorder.lines.size(), 1u);
        EXPECT_EQ(recorder.lines[0].text, c.initials);
        // The initials use a fixed size and weight, independent of the avatar's bounds.
        EXPECT_FLOAT_EQ(recorder.lines[0].size, 18);
        EXPECT_EQ(recorder.lines[0].weight, 600);
        EXPECT_EQ(recorder.lines[0].color, f.scene.theme.on_accent);
    }
}

TEST(AvatarPaint, CircleTakesItsOwnColourOrTheSelection) {
    SceneFixture f;
    auto plain = f.add<Avatar>();
    plain->bounds = {0, 0, 56, 40};
    auto coloured = f.add<Avatar>();
    coloured->bounds = {100, 0, 56, 56};
    coloured->color = 0xFF336699u;
    f.frame();
    const auto fills = fills_of(f.canvas);
    ASSERT_EQ(fills.size(), 2u);
    EXPECT_EQ(fills[0].color, f.scene.theme.selection);
    // The radius matches half of the shorter side in both cases: 56 x 40 gives 20, and 56 x 56
    // gives 28.
    EXPECT_FLOAT_EQ(fills[0].radius, 20);
    EXPECT_EQ(fills[1].color, 0xFF336699u);
    EXPECT_FLOAT_EQ(fills[1].radius, 28);
}

TEST(SeparatorPaint, FillsItsRectangleSquare) {
    SceneFixture f;
    f.add<Separator>(true)->bounds = {30, 40, 1, 100};
    f.frame();
    const auto fills = fills_of(f.canvas);
    ASSERT_EQ(fills.size(), 1u);
    expect_rect(fills[0].rect, {30, 40, 1, 100});
    EXPECT_EQ(fills[0].color, f.scene.theme.separator);
    // A radius of 0 keeps the separator's corners square, so a one-pixel line fills exactly its
    // rectangle.
    EXPECT_FLOAT_EQ(fills[0].radius, 0);
}
