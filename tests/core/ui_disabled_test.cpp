// What every control draws while the Ui is disabled: the same shapes and
// texts, each dimmed once, so that a locked panel can be told from an
// unlocked one.
#include "ui_fixture.hpp"

#include <functional>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Records each text as one glyph command in its colour, as the renderer's
// glyphs carry it.
class GlyphText : public RecordingText {
public:
    // Ignores the string and the trailing int, and records one glyph command at the text's
    // position, using size for both width and height and carrying the text's colour. Texts
    // therefore land in canvas.commands next to the shapes, and ink_alphas reads their alpha the
    // same way.
    void draw_text(Canvas& canvas, const std::string&, Vec2 position, float size, unsigned color,
                   int) override {
        canvas.add(static_cast<int>(CommandKind::glyph), {position.x, position.y, size, size},
                   color);
    }
};

class DisabledTest : public UiTest {
protected:
    GlyphText glyphs;

    // The taller canvas holds the material settings control, which is 600 high at y 10. Routing
    // text through GlyphText turns every label into a recorded command.
    DisabledTest() {
        canvas_height = 800;
        canvas.renderer = &glyphs;
    }

    // The alpha of every shape and glyph one frame of the control records.
    std::vector<float> ink_alphas(const std::function<void()>& control, bool disabled) {
        frame([&] {
            ui.disabled = disabled;
            control();
        });
        std::vector<float> alphas;
        for (const Command& command : canvas.commands)
            if (!is(command, CommandKind::glass) && !is(command, CommandKind::push_clip) &&
                !is(command, CommandKind::pop_clip))
                alphas.push_back(command.color[3]);
        return alphas;
    }
};

// Each control is drawn twice, first enabled and then disabled. The disabled run must record the
// same number of inked commands, each at 0.45 times the enabled alpha: an enabled alpha of 1 must
// become 0.45. A control dimmed twice would give 0.2025 and fail.
TEST_F(DisabledTest, EveryControlIsDrawnDimmedOnce) {
    // These values are captured by reference, so a control sees whatever state its enabled frame
    // left behind when it draws again disabled.
    bool on = true;
    int chosen = 1;
    float value = 0.5f;
    float number = 5;
    std::string text = "text";
    Theme material = Theme::liquid();
    const std::vector<std::string> items{"One", "Two", "Three"};
    const std::vector<std::pair<const char*, std::function<void()>>> controls{
        {"label",
         [&] {
             ui.label({10, 10, 100, 24}, "Label", 0);
         }},
        {"panel",
         [&] {
             ui.panel({10, 10, 300, 200}, "Panel", false);
         }},
        {"button",
         [&] {
             ui.button("c", {10, 10, 100, 30}, "Button");
         }},
        {"checkbox",
         [&] {
             ui.checkbox("c", {10, 10, 140, 30}, "Checkbox", on);
         }},
        {"toggle",
         [&] {
             ui.toggle("c", {10, 10, 140, 30}, "Toggle", on);
         }},
        {"radio",
         [&] {
             ui.radio("c", {10, 10, 140, 30}, "Radio", 1, chosen);
         }},
        {"slider",
         [&] {
             ui.slider("c", {10, 10, 140, 30}, value, 0, 1);
         }},
        {"tabs",
         [&] {
             ui.tabs("c", {10, 10, 300, 36}, items, chosen);
         }},
        {"progress",
         [&] {
             ui.progress({10, 10, 200, 8}, 0.5f);
         }},
        {"separator",
         [&] {
             ui.separator({10, 10, 200, 0});
         }},
        {"badge",
         [&] {
             ui.badge({10, 10, 100, 30}, "Badge");
         }},
        {"text field",
         [&] {
             ui.text_field("c", {10, 10, 200, 36}, text, "");
         }},
        {"number field",
         [&] {
             ui.number_field("c", {10, 10, 200, 36}, number, 0, 10, 1);
         }},
        {"combo",
         [&] {
             ui.combo("c", {10, 10, 200, 36}, items, chosen);
         }},
        {"list",
         [&] {
             ui.list("c", {10, 10, 200, 120}, items, chosen, 34);
         }},
        {"material settings",
         [&] {
             ui.material_settings("c", {10, 10, 300, 600}, material);
         }},
    };
    // SCOPED_TRACE attaches the control's name to any failure inside the loop.
    for (const auto& [name, control] : controls) {
        SCOPED_TRACE(name);
        const std::vector<float> enabled = ink_alphas(control, false);
        const std::vector<float> disabled = ink_alphas(control, true);
        // A control that drew no ink would pass the loop with nothing compared, so emptiness fails
        // at once.
        ASSERT_FALSE(enabled.empty());
        // Equal counts mean disabling neither drops nor adds a shape or text.
        ASSERT_EQ(disabled.size(), enabled.size());
        for (std::size_t i = 0; i < enabled.size(); ++i)
            EXPECT_NEAR(disabled[i], enabled[i] * 0.45f, 1e-4f) << "command " << i;
    }
}

} // namespace
