/*
 * Checks that each catalogue preset comes with its own fixed size, flags and content. The text
 * area takes newlines and caps its text at 65536 bytes. The password field draws its placeholder
 * but not the typed text. The menu and tool bars are glass rows that differ only in spacing, and
 * the nav bar and icon button hold their set options and glyph.
 */
#include "scene_fixture.hpp"

#include "catalogue/preset_controls.hpp"
#include "widgets/toggle_button.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

TEST(TextAreaPreset, TakesNewlinesUpToSixtyFourKibibytes) {
    TextArea area;
    EXPECT_FLOAT_EQ(area.bounds.h, 140);
    EXPECT_FLOAT_EQ(area.bounds.w, 160);
    EXPECT_TRUE(area.multi_line);
    area.replace_selection("a\nb");
    EXPECT_EQ(area.text, "a\nb");
    area.value(std::string(65536, 'x'));
    EXPECT_EQ(area.text.size(), 65536u);
    // At the cap, one more typed character is dropped silently, whereas value() past the cap
    // throws.
    area.replace_selection("y");
    EXPECT_EQ(area.text.size(), 65536u);
    EXPECT_THROW(area.value(std::string(65537, 'x')), std::invalid_argument);
}

TEST(PasswordFieldPreset, ShowsItsPlaceholderAndHidesTheText) {
    SceneFixture f;
    TextRecorder recorder;
    auto field = f.add<PasswordField>();
    f.canvas.renderer = &recorder;
    f.frame();
    EXPECT_NE(recorder.find("密码"), nullptr);
    field->value("abc");
    // Clearing the recorded lines lets the next find see only the second frame's text.
    recorder.lines.clear();
    f.frame();
    EXPECT_EQ(recorder.find("abc"), nullptr);
    // recorder is destroyed before f, so the renderer pointer is cleared first.
    f.canvas.renderer = nullptr;
}

TEST(BarPresets, AreGlassRowsOfTheirOwnSpacing) {
    MenuBar menu;
    ToolBar tools;
    // Both bars are read through Panel so one loop checks the fields they share.
    for (const Panel* bar : {static_cast<Panel*>(&menu), static_cast<Panel*>(&tools)}) {
        EXPECT_EQ(bar->layout_mode, LayoutMode::row);
        EXPECT_FLOAT_EQ(bar->padding, 5);
        EXPECT_TRUE(bar->glass);
        EXPECT_FLOAT_EQ(bar->bounds.w, 400);
        EXPECT_FLOAT_EQ(bar->bounds.h, 46);
    }
    EXPECT_FLOAT_EQ(menu.spacing, 8);
    EXPECT_FLOAT_EQ(tools.spacing, 6);
}

TEST(NavBarPreset, HasTwoToggleOptions) {
    NavBar nav;
    ASSERT_EQ(nav.children.size(), 2u);
    EXPECT_EQ(nav.children[0]->text, "Overview");
    EXPECT_EQ(nav.children[1]->text, "Settings");
    EXPECT_EQ(nav.children[1]->kind(), ControlKind::ToggleButton);
    EXPECT_EQ(nav.selected(), 0);
}

TEST(IconButtonPreset, IsASquareButtonThatActivates) {
    IconButton icon;
    EXPECT_EQ(icon.text, "+");
    EXPECT_FLOAT_EQ(icon.bounds.w, 36);
    EXPECT_FLOAT_EQ(icon.bounds.h, 36);
    int activations = 0;
    icon.on_activate = [&](Widget&) { ++activations; };
    Event enter = key_event(13);
    icon.event(enter);
    EXPECT_EQ(activations, 1);
    EXPECT_EQ(IconButton("×").text, "×");
}
