// A disabled control looks disabled: the framework dims everything it draws,
// once, whether the control itself or a container above it is disabled, so
// that no control forgets it and none is dimmed twice.
#include "scene_fixture.hpp"

#include "catalogue/control_catalogue.hpp"
#include "widgets/panel.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Stands in for the renderer: each line becomes one glyph command, as the
// renderer's glyphs are commands, so that text is held to the rule too.
class GlyphRecorder : public TextRenderer {
public:
    void draw_text(Canvas& canvas, const std::string& text, Vec2 position, float size,
                   unsigned color, int weight) override {
        canvas.add(static_cast<int>(CommandKind::glyph),
                   {position.x, position.y, measure(text, size, weight), size}, color);
    }

    float measure(const std::string& text, float size, int) const override {
        return 0.5f * size * static_cast<float>(text.size());
    }
};

bool coloured(const Command& c) {
    const auto kind = static_cast<CommandKind>(static_cast<int>(c.kind));
    return kind != CommandKind::push_clip && kind != CommandKind::pop_clip &&
           kind != CommandKind::backdrop;
}

// The control drawn in a container without a look of its own, which paints
// nothing itself, so that every command of the frame is the control's.
std::vector<Command> drawn(const ControlDescriptor& row, bool control_enabled,
                           bool container_enabled) {
    SceneFixture f;
    GlyphRecorder glyphs;
    f.canvas.renderer = &glyphs;
    auto container = f.add<Panel>();
    container->glass = false;
    container->padding = 0;
    container->bounds = {0, 0, 800, 600};
    container->enabled = container_enabled;
    const auto control = row.factory();
    control->bounds.x = 20;
    control->bounds.y = 20;
    control->enabled = control_enabled;
    container->add(control);
    f.frame();
    f.frame();
    return f.canvas.commands;
}

// The alpha slots of a command: its colour's and its glass rim's.
float* alphas(Command& c, int slot) {
    float* const slots[] = {&c.color[3], &c.highlight[3], &c.shadow[3]};
    return slots[slot];
}

struct Case {
    const char* name;
    bool control_enabled;
    bool container_enabled;
};

const Case cases[] = {
    {"the control disabled", false, true},
    {"in a disabled container", true, false},
    {"disabled in a disabled container", false, false},
};

} // namespace

TEST(DisabledLook, EveryCatalogueControlIsDimmedOnce) {
    std::optional<float> dim; // one factor for everything, everywhere
    for (const ControlDescriptor& row : control_registry()) {
        const std::vector<Command> plain = drawn(row, true, true);
        for (const Case& c : cases) {
            SCOPED_TRACE(std::string(row.name) + ", " + c.name);
            std::vector<Command> disabled = drawn(row, c.control_enabled,
                                                  c.container_enabled);
            ASSERT_EQ(disabled.size(), plain.size()) << "it draws other things when disabled";
            for (std::size_t i = 0; i < plain.size(); ++i) {
                SCOPED_TRACE(i);
                Command expected = plain[i];
                Command& actual = disabled[i];
                if (coloured(expected)) {
                    for (int slot = 0; slot < 3; ++slot) {
                        float* before = alphas(expected, slot);
                        float* after = alphas(actual, slot);
                        if (*before > 0) {
                            if (!dim)
                                dim = *after / *before;
                            EXPECT_NEAR(*after, *before * *dim, 1e-4f);
                        }
                        *before = *after = 0;
                    }
                }
                EXPECT_EQ(std::memcmp(&expected, &actual, sizeof(Command)), 0)
                    << "disabled, it draws in other colours or places";
            }
        }
    }
    ASSERT_TRUE(dim);
    EXPECT_LE(*dim, 0.6f) << "too faint a difference to see";
    EXPECT_GE(*dim, 0.3f) << "a disabled control still shows what it holds";
}
