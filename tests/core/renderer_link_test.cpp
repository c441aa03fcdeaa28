// The canvas's link to its renderer lapses when the renderer is destroyed.
#include "core/canvas.hpp"

#include <gtest/gtest.h>

#include <memory>
#include <new>

namespace veyra::ui {
namespace {

// Appends one glyph per call, so a test sees whether it was reached.
class CountingRenderer final : public TextRenderer {
public:
    void draw_text(Canvas& canvas, const std::string&, Vec2 position, float size, unsigned color,
                   int) override {
        canvas.add(static_cast<int>(CommandKind::glyph), {position.x, position.y, 8, size}, color);
    }
    float measure(const std::string&, float, int) const override { return 123.5f; }
};

class RendererLinkTest : public ::testing::Test {
protected:
    Canvas canvas;

    void SetUp() override { canvas.begin(640, 480, Theme{}); }
};

TEST_F(RendererLinkTest, ADestroyedRendererLeavesTheCanvasWithoutOne) {
    alignas(CountingRenderer) unsigned char storage[sizeof(CountingRenderer)];
    CountingRenderer* first = new (storage) CountingRenderer;
    canvas.renderer = first;
    canvas.text("a", {0, 0}, 14, 0xFFFFFFFF, 400);
    EXPECT_FLOAT_EQ(canvas.text_width("abc", 10, 400), 123.5f);
    ASSERT_EQ(canvas.commands.size(), 1u);

    // A new renderer in the same storage is not the one that was bound.
    first->~CountingRenderer();
    CountingRenderer* second = new (storage) CountingRenderer;
    EXPECT_FALSE(canvas.renderer);
    EXPECT_EQ(canvas.renderer, nullptr);
    EXPECT_FALSE(canvas.renderer == second);
    canvas.text("a", {0, 0}, 14, 0xFFFFFFFF, 400);
    EXPECT_EQ(canvas.commands.size(), 1u);
    EXPECT_FLOAT_EQ(canvas.text_width("abc", 10, 400), 18) << "the estimate of 3 x 10 x 0.6";

    canvas.renderer = second;
    canvas.text("a", {0, 0}, 14, 0xFFFFFFFF, 400);
    EXPECT_EQ(canvas.commands.size(), 2u) << "bound again, it is reached";
    second->~CountingRenderer();
}

TEST_F(RendererLinkTest, ACopiedRendererIsAnotherOne) {
    auto original = std::make_unique<CountingRenderer>();
    CountingRenderer copy = *original;
    canvas.renderer = &copy;
    Canvas other = canvas;
    other.renderer = original.get();
    original.reset();
    EXPECT_EQ(canvas.renderer, &copy) << "the copy outlives the original";
    EXPECT_EQ(other.renderer, nullptr);
}

} // namespace
} // namespace veyra::ui
