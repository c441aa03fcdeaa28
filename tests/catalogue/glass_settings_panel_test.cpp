// GlassSettingsPanel: showing a bound theme, presets, sliders and layout.
#include "paint_reader.hpp"
#include "scene_fixture.hpp"

#include "catalogue/glass_settings_panel.hpp"
#include "core/theme.hpp"
#include "widgets/button_group.hpp"
#include "core/key_codes.hpp"
#include "widgets/label.hpp"
#include "widgets/slider.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Row indices into the panel's sliders and labels, in the order Tint, Blur, Sigma, Refraction,
// Shine, Dispersion, Radius, Corner smoothing; rows 5 and 7 are used by number below.
constexpr int tint = 0, sigma = 2, refraction = 3, radius = 6;

// A theme and a panel bound to it. The tests below check that the panel's edits land in this theme
// object. The theme is declared first so that it is built before the panel is given it.
struct Bound {
    Theme theme;
    GlassSettingsPanel panel;
    // Counts on_change calls. The tests use it to tell slider edits, which count, from presets,
    // construction and sync, which do not.
    int changes = 0;

    explicit Bound(const Theme& start) : theme(start), panel(theme) {
        // The lambda captures this, so each Bound is built in place in its test and is never
        // copied.
        panel.on_change = [this](Widget&) { ++changes; };
    }

    // The row must be 0 to 7; the cast only makes it an index.
    Slider& slider(int row) { return *panel.sliders[static_cast<std::size_t>(row)]; }
    std::string label(int row) const { return panel.labels[static_cast<std::size_t>(row)]->text; }

    // Sends Space straight to one preset button, bypassing focus. Presets are 0 liquid, 1 normal
    // and 2 light, as the selection cases below show.
    void choose_preset(int index) {
        Event space = key_event(key_space);
        panel.presets->children[static_cast<std::size_t>(index)]->event(space);
    }
};

} // namespace

TEST(GlassSettingsPanel, IsAGroupBoxOfItsOwnName) {
    Theme theme;
    GlassSettingsPanel panel(theme);
    // The panel is a group box whose title is its text, with a fixed default size of 430 by 530.
    EXPECT_EQ(panel.kind(), ControlKind::GroupBox);
    EXPECT_STREQ(panel.class_name(), "GlassSettingsPanel");
    EXPECT_EQ(panel.text, "材质配置 · 实时生效");
    EXPECT_FLOAT_EQ(panel.bounds.w, 430);
    EXPECT_FLOAT_EQ(panel.bounds.h, 530);
}

TEST(GlassSettingsPanel, ChildrenArePresetsThenLabelAndSliderPerRow) {
    Theme theme;
    GlassSettingsPanel panel(theme);
    // One preset group plus a label and a slider for each of 8 rows gives 1 + 16 = 17.
    ASSERT_EQ(panel.children.size(), 17u);
    EXPECT_EQ(panel.children[0], panel.presets);
    const std::array<const char*, 8> names = {"Tint",  "Blur",       "Sigma",  "Refraction",
                                              "Shine", "Dispersion", "Radius", "Corner smoothing"};
    const std::array<double, 8> maxima = {1, 1, 32, 30, 1.5, 2, 40, 1};
    const std::array<double, 8> steps = {0.01, 0.01, 1, 1, 0.01, 0.01, 1, 0.01};
    for (std::size_t i = 0; i < names.size(); ++i) {
        SCOPED_TRACE(names[i]);
        // Row i has its label at 1 + 2i and its slider at 2 + 2i. For example, Sigma (i = 2) sits
        // at 5 and 6.
        EXPECT_EQ(panel.children[1 + 2 * i], panel.labels[i]);
        EXPECT_EQ(panel.children[2 + 2 * i], panel.sliders[i]);
        // rfind at position 0 is a starts-with test. A label reads the row name, two spaces, then
        // the value.
        EXPECT_EQ(panel.labels[i]->text.rfind(std::string(names[i]) + "  ", 0), 0u);
        EXPECT_DOUBLE_EQ(panel.sliders[i]->minimum(), 0);
        EXPECT_DOUBLE_EQ(panel.sliders[i]->maximum(), maxima[i]);
        EXPECT_DOUBLE_EQ(panel.sliders[i]->step(), steps[i]);
    }
}

TEST(GlassSettingsPanel, ShowsALiquidTheme) {
    Bound bound(Theme::liquid());
    EXPECT_EQ(bound.panel.presets->selected(), 0);
    // The values are shown in their shortest form: Dispersion reads 1.2 and Corner smoothing 0.55,
    // with no trailing zeros.
    const std::array<float, 8> expected = {0, 0, 0, 30, 1, 1.2f, 9, 0.55f};
    for (int row = 0; row < 8; ++row)
        EXPECT_DOUBLE_EQ(bound.slider(row).value(), expected[static_cast<std::size_t>(row)]);
    EXPECT_EQ(bound.label(tint), "Tint  0");
    EXPECT_EQ(bound.label(refraction), "Refraction  30");
    EXPECT_EQ(bound.label(5), "Dispersion  1.2");
    EXPECT_EQ(bound.label(radius), "Radius  9");
    EXPECT_EQ(bound.label(7), "Corner smoothing  0.55");
    // Binding in the constructor fills the sliders without firing on_change.
    EXPECT_EQ(bound.changes, 0);
}

TEST(GlassSettingsPanel, PresetSelectionNeedsAnExactMatch) {
    struct Case {
        const char* name;
        Theme theme;
        int preset;
    };
    Theme light_palette_liquid = Theme::liquid();
    // Dark and background are left out of preset matching, so liquid is still recognised as preset
    // 0.
    light_palette_liquid.dark = false; // not a material member
    light_palette_liquid.background = 0xFFFFFFFF;
    Theme nearly_normal = Theme::normal();
    // A single material member that differs from every preset leaves nothing selected (-1).
    nearly_normal.corner_smoothing = 0.5f;
    const Case cases[] = {
        {"default", Theme{}, -1},
        {"normal", Theme::normal(), 1},
        {"light", Theme::light(), 2},
        {"liquid with other colours", light_palette_liquid, 0},
        {"normal with one member off", nearly_normal, -1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Bound bound(c.theme);
        EXPECT_EQ(bound.panel.presets->selected(), c.preset);
    }
    // The default theme matches no preset, yet its own tint of 0.2 is still shown.
    Bound plain{Theme{}};
    EXPECT_EQ(plain.label(tint), "Tint  0.2");
}

TEST(GlassSettingsPanel, PresetReplacesTheWholeTheme) {
    Bound bound(Theme::liquid());
    // The font set here is overwritten by the preset. Choosing a preset replaces the whole theme,
    // even though matching ignores the colours.
    bound.theme.font = "Custom";
    bound.choose_preset(2);
    const Theme light = Theme::light();
    EXPECT_FALSE(bound.theme.dark);
    EXPECT_EQ(bound.theme.background, light.background);
    EXPECT_EQ(bound.theme.text, light.text);
    EXPECT_EQ(bound.theme.font, light.font);
    EXPECT_FLOAT_EQ(bound.theme.tint, light.tint);
    EXPECT_EQ(bound.panel.presets->selected(), 2);
    EXPECT_DOUBLE_EQ(bound.slider(tint).value(), light.tint);
    EXPECT_EQ(bound.changes, 0); // a preset is no slider edit

    bound.choose_preset(1);
    EXPECT_FLOAT_EQ(bound.theme.blur, 0);
    EXPECT_FLOAT_EQ(bound.theme.tint, 1);
    EXPECT_EQ(bound.label(tint), "Tint  1");
}

TEST(GlassSettingsPanel, SelectingAPresetProgrammaticallyAppliesIt) {
    Bound bound(Theme::liquid());
    // Child 0 is the preset group. Calling select on it applies the preset without a key event and
    // without counting a change.
    auto& presets = static_cast<ButtonGroup&>(*bound.panel.children[0]);
    presets.select(1);
    EXPECT_FLOAT_EQ(bound.theme.blur, 0);
    EXPECT_FLOAT_EQ(bound.theme.tint, 1);
    // Child 2 is the Tint slider (2 + 2·0). Setting its value in code writes the theme and counts
    // as one edit.
    static_cast<Slider&>(*bound.panel.children[2]).value(0.4);
    EXPECT_EQ(bound.theme.tint, 0.4f);
    EXPECT_EQ(bound.changes, 1);
}

TEST(GlassSettingsPanel, DraggingSigmaStoresWholeNumbers) {
    Bound bound(Theme::liquid());
    Slider& slider = bound.slider(sigma);
    // A 218-wide slider has a 200-px track from x 9.
    slider.absolute_rect = {0, 0, 218, 30};
    // Worked example: 12.3 / 32 × 200 = 76.875, and 9 + 76.875 = 85.875 px. With a step of 1 this
    // rounds to 12.
    const float at_12_3 = 9 + 200 * (12.3f / 32);
    slider.drag({at_12_3, 15});
    EXPECT_FLOAT_EQ(bound.theme.sigma, 12);
    EXPECT_EQ(bound.label(sigma), "Sigma  12");
    EXPECT_EQ(bound.changes, 1);
    // One pixel is 32 / 200 = 0.16 of a unit, so about 12.46 still rounds to 12. The value does
    // not change, so no event fires.
    slider.drag({at_12_3 + 1, 15}); // still nearest 12
    EXPECT_EQ(bound.changes, 1);
    // Sigma 12 no longer matches liquid's sigma of 0, so the preset selection clears.
    EXPECT_EQ(bound.panel.presets->selected(), -1);
}

TEST(GlassSettingsPanel, SliderEditLeavesOtherMembersAlone) {
    Bound bound(Theme::normal());
    const Theme before = bound.theme;
    Event right = key_event(key_right);
    // Right moves by one step. Refraction has a step of 1, so it goes from normal's 0 to 1, and
    // only that member is written.
    bound.slider(refraction).event(right);
    EXPECT_FLOAT_EQ(bound.theme.refraction, 1);
    EXPECT_EQ(bound.theme.radius, before.radius);
    EXPECT_EQ(bound.theme.panel_radius, before.panel_radius);
    EXPECT_EQ(bound.theme.tint, before.tint);
    EXPECT_EQ(bound.theme.background, before.background);
}

TEST(GlassSettingsPanel, ValueOutsideTheSliderRangeIsShownButNotWrittenBack) {
    Theme wide = Theme::liquid();
    wide.radius = 50;
    Bound bound(wide);
    // The slider clamps to its maximum of 40. The label and the theme keep 50, and nothing is
    // written back.
    EXPECT_DOUBLE_EQ(bound.slider(radius).value(), 40);
    EXPECT_EQ(bound.label(radius), "Radius  50");
    EXPECT_FLOAT_EQ(bound.theme.radius, 50);
    EXPECT_EQ(bound.changes, 0);

    Event left = key_event(key_left);
    bound.slider(radius).event(left);
    // The key steps from the slider's clamped 40, not from 50, and only then writes the theme.
    EXPECT_FLOAT_EQ(bound.theme.radius, 39);
    EXPECT_EQ(bound.label(radius), "Radius  39");
}

TEST(GlassSettingsPanel, OutsideChangesShowOnlyAfterSync) {
    Theme start = Theme::liquid();
    // With refraction at 0 the theme no longer matches liquid, so no preset is selected.
    start.refraction = 0;
    Bound bound(start);
    EXPECT_EQ(bound.panel.presets->selected(), -1);
    // The theme is changed directly, so the panel keeps showing its old values until sync rereads
    // the theme.
    bound.theme.refraction = 30;
    EXPECT_DOUBLE_EQ(bound.slider(refraction).value(), 0);
    EXPECT_EQ(bound.label(refraction), "Refraction  0");

    // Sync refreshes the sliders, labels and preset without firing on_change.
    bound.panel.sync();
    EXPECT_DOUBLE_EQ(bound.slider(refraction).value(), 30);
    EXPECT_EQ(bound.label(refraction), "Refraction  30");
    EXPECT_EQ(bound.panel.presets->selected(), 0);
    EXPECT_EQ(bound.changes, 0);
    // The callbacks are back in place after the sync.
    bound.choose_preset(1);
    EXPECT_FLOAT_EQ(bound.theme.tint, 1);
}

TEST(GlassSettingsPanel, EverySliderAtItsEndKeepsTheThemeValid) {
    Bound bound(Theme::liquid());
    for (const auto& child : bound.panel.children) {
        // Labels and the preset group are skipped; only sliders are pushed.
        auto* slider = dynamic_cast<Slider*>(child.get());
        if (!slider)
            continue;
        // End moves each slider to its maximum. Every maximum must pass the theme's validation.
        Event end = key_event(key_end);
        slider->event(end);
        EXPECT_NO_THROW(bound.theme.validate());
    }
    EXPECT_FLOAT_EQ(bound.theme.sigma, 32);
    EXPECT_FLOAT_EQ(bound.theme.corner_smoothing, 1);
    EXPECT_EQ(bound.changes, 7); // Refraction was already at its end
}

// The labels share one column at least 148 wide; each slider starts where
// its label ends and runs to 16 px from the panel's right edge.
TEST(GlassSettingsPanel, LayoutFollowsThePanelWidth) {
    struct Case {
        float width;
        float presets;
    };
    // The preset group spans the width minus 16 px on each side: for example, 430 − 32 = 398 and
    // 100 − 32 = 68.
    const Case cases[] = {{426, 394}, {430, 398}, {100, 68}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.width);
        SceneFixture f;
        Theme theme;
        GlassSettingsPanel panel(theme);
        panel.bounds.w = c.width;
        panel.layout(f.scene);
        expect_rect(panel.presets->bounds, {16, 54, c.presets, 36});
        // Label 0's width is taken as the shared column and checked against every row.
        const float column = panel.labels[0]->bounds.w;
        EXPECT_GE(column, 148);
        for (std::size_t i = 0; i < 8; ++i) {
            // Rows start at y 104 with a pitch of 49. Row 7 is at 104 + 343 = 447, and its bottom
            // at 447 + 30 = 477.
            const float y = 104 + 49 * static_cast<float>(i);
            expect_rect(panel.labels[i]->bounds, {16, y, column, 30});
            expect_rect(panel.sliders[i]->bounds,
                        {16 + column, y, std::max(c.width - 32 - column, 0.0f), 30});
        }
        EXPECT_FLOAT_EQ(panel.sliders[7]->bounds.y + panel.sliders[7]->bounds.h, 477);
    }
}

// However wide the widest text a row can show is measured, it ends clear of
// the slider's knob and focus mark; text that fits keeps the 148 px column.
TEST(GlassSettingsPanel, NoLabelTextReachesItsSlider) {
    const float sizes[] = {6, 10, 14, 20};
    for (const float size : sizes) {
        SCOPED_TRACE(size);
        SceneFixture f;
        f.canvas.begin(800, 600, f.scene.theme);
        f.scene.canvas = &f.canvas; // measured as in a frame: estimated without a renderer
        Theme theme;
        GlassSettingsPanel panel(theme);
        panel.bounds.w = 426;
        for (const auto& label : panel.labels)
            label->size = size;
        panel.layout(f.scene);
        const float slider_x = panel.sliders[0]->bounds.x;
        // Zeros stand in for digits, giving the longest text each row can show.
        for (const char* widest : {"Corner smoothing  0.00", "Radius  0000.00", "Sigma  00.00"}) {
            const float text_end = 16 + f.canvas.text_width(widest, size, 400);
            // The slider's knob and focus mark reach left of its bounds by the overhang, so the
            // text must end before that point.
            EXPECT_LT(text_end, slider_x - Slider::overhang()) << widest;
        }
        if (f.canvas.text_width("Corner smoothing  0.00", size, 400) < 120) {
            // Text under 120 px keeps the 148 column, so the slider starts at 16 + 148 = 164.
            EXPECT_FLOAT_EQ(slider_x, 164);
        }
    }
}

TEST(GlassSettingsPanel, EditsTheSceneThemeInAFrame) {
    SceneFixture f;
    f.scene.theme = Theme::liquid();
    auto panel = f.add<GlassSettingsPanel>(f.scene.theme);
    // Width 426, so the Tint slider must end at 426 − 16 = 410.
    panel->bounds = {0, 0, 426, 530};
    f.frame();
    const Rect tint_slider = panel->sliders[tint]->absolute_rect;
    EXPECT_FLOAT_EQ(tint_slider.x, 16 + panel->labels[tint]->bounds.w);
    EXPECT_FLOAT_EQ(tint_slider.x + tint_slider.w, 426 - 16);
    // The track is inset 9 px at each end (218 = 9 + 200 + 9), so this click lands on the track's
    // maximum, which for Tint is 1.
    f.click({tint_slider.x + tint_slider.w - 9, tint_slider.y + 15}); // the track's end
    EXPECT_FLOAT_EQ(f.scene.theme.tint, 1);
    EXPECT_EQ(panel->labels[tint]->text, "Tint  1");
}
