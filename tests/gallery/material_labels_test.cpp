// The lab's material page drawn by the real renderer at four window sizes:
// no row's label touches its slider, knob and focus mark included, with the
// widest value texts and the knobs near the labels.
#include "gallery/stage.hpp"

#include "catalogue/glass_settings_panel.hpp"
#include "widgets/label.hpp"
#include "widgets/scroll_pane.hpp"
#include "widgets/slider.hpp"

#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;
using gallery::Gallery;

namespace {

constexpr int material_page = 9;

struct Size {
    int width;
    int height;
};

// One window; each size is drawn offscreen at that size, the layout always 1280 x 800.
struct DrawnLab {
    Window window{{"Veyra material labels test", 1280, 800, false}};
    Renderer renderer;
    Canvas canvas;
    Gallery lab;

    Pixels draw(Size size, const OffscreenTarget& target) {
        renderer.background(size.width, size.height, 1, lab.theme, true, target.target());
        renderer.begin(canvas, size.width, size.height, gallery::layout_width,
                       gallery::layout_height, lab.theme);
        lab.frame(canvas, {}, 1.0);
        renderer.render(canvas, size.width, size.height, {-1, -1}, target.target());
        return renderer.read_pixels(size.width, size.height, target.target());
    }
};

// The pixels in which a drawing differs from the same page drawn without it.
std::vector<bool> drawn_pixels(const Pixels& with, const Pixels& without) {
    std::vector<bool> mask(with.rgba.size() / 4);
    for (std::size_t i = 0; i < mask.size(); ++i) {
        int step = 0;
        for (int k = 0; k < 3; ++k)
            step += std::abs(with.rgba[i * 4 + k] - without.rgba[i * 4 + k]);
        mask[i] = step > 6; // faint edges too: a touch shows there first
    }
    return mask;
}

// Pixels of `a` that lie on or beside a pixel of `b`.
int touching(const std::vector<bool>& a, const std::vector<bool>& b, int width, int height) {
    int count = 0;
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            if (!a[static_cast<std::size_t>(y) * width + x])
                continue;
            bool near = false;
            for (int dy = -1; dy <= 1 && !near; ++dy) {
                for (int dx = -1; dx <= 1 && !near; ++dx) {
                    const int nx = x + dx;
                    const int ny = y + dy;
                    near = nx >= 0 && ny >= 0 && nx < width && ny < height &&
                           b[static_cast<std::size_t>(ny) * width + nx];
                }
            }
            count += near ? 1 : 0;
        }
    }
    return count;
}

TEST(MaterialPageLabels, NoLabelTouchesItsSlider) {
    DrawnLab drawn;
    drawn.lab.select(material_page);
    auto settings =
        std::dynamic_pointer_cast<GlassSettingsPanel>(drawn.lab.content->children.at(0));
    ASSERT_TRUE(settings);
    // Every row one hundredth above its minimum: the widest text, the knob by the label.
    for (float Theme::*member : {&Theme::tint, &Theme::blur, &Theme::sigma, &Theme::refraction,
                                 &Theme::shine, &Theme::dispersion, &Theme::radius,
                                 &Theme::corner_smoothing})
        drawn.lab.theme.*member = 0.01f;
    settings->sync();

    const auto show = [&](bool labels, bool sliders) {
        for (const auto& label : settings->labels)
            label->visible = labels;
        for (const auto& slider : settings->sliders)
            slider->visible = sliders;
    };
    // Text is hinted at each scale: the smaller sizes draw it relatively wider.
    for (const Size size : {Size{1280, 800}, Size{800, 500}, Size{700, 450}, Size{640, 400}}) {
        SCOPED_TRACE(::testing::Message() << size.width << " x " << size.height);
        const OffscreenTarget target = drawn.renderer.offscreen(size.width, size.height);
        show(false, false);
        const Pixels neither = drawn.draw(size, target);
        show(true, false);
        const auto text = drawn_pixels(drawn.draw(size, target), neither);
        show(false, true);
        for (std::size_t row = 0; row < settings->sliders.size(); ++row) {
            SCOPED_TRACE(settings->labels[row]->text);
            drawn.lab.focus(settings->sliders[row]); // its focus mark reaches furthest
            const auto slider = drawn_pixels(drawn.draw(size, target), neither);
            EXPECT_EQ(touching(text, slider, size.width, size.height), 0);
        }
        show(true, true);
    }
}

} // namespace
