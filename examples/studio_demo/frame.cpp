/*
 * Draws one frame of the studio design in 1280 by 800 design units: a gradient and grid backdrop,
 * the header, the tab bar with the theme toggle, the chosen page and the material settings panel.
 * draw sets up the renderer and background, paints the canvas-only parts, then builds the widgets
 * between ui.begin and ui.end and renders into the target. demo.page picks the page and demo.light
 * the skin, while the glass theme demo.theme, edited by material_settings, is what the showcase's
 * optics plate is drawn with.
 */
#include "demo.hpp"
#include "pages.hpp"

#include "core/color.hpp"

#include <cstdio>
#include <string>
#include <vector>

namespace studio {

namespace {

// A badge shows the first four characters of the value printed with six
// decimals: 0 reads 0.00 and 30 reads 30.0.
std::string badge_text(const char* label, float value) {
    char digits[64];
    std::snprintf(digits, sizeof digits, "%.6f", static_cast<double>(value));
    return std::string(label) + std::string(digits).substr(0, 4);
}

void backdrop(Canvas& canvas, const Theme& theme, bool light) {
    // 200 strips, each 4 units tall, step from background to background_accent; e.g. the strip at
    // y = 400 mixes at t = 0.5.
    for (int y = 0; y < 800; y += 4) {
        const float t = static_cast<float>(y) / 800.0f;
        canvas.fill({0, static_cast<float>(y), 1280, 4},
                    mix(theme.background, theme.background_accent, t), 0);
    }
    const unsigned grid = light ? 0x244b7194 : 0x2483b4dc;
    // 26 vertical lines from x = 36 to x = 1236 and 13 horizontal ones from y = 120 to y = 696,
    // all 48 apart.
    for (int k = 0; k < 26; ++k) {
        const float x = 36.0f + 48.0f * static_cast<float>(k);
        canvas.line({x, 110}, {x, 742}, grid, 0.7f);
    }
    for (int k = 0; k < 13; ++k) {
        const float y = 120.0f + 48.0f * static_cast<float>(k);
        canvas.line({36, y}, {1244, y}, grid, 0.7f);
    }
    canvas.backdrop();
}

void header(Canvas& canvas, const Theme& theme) {
    canvas.line({38, 57}, {74, 57}, theme.accent, 1.3f);
    canvas.line({56, 39}, {56, 75}, theme.accent, 1.3f);
    canvas.ring({49, 50, 14, 14}, theme.accent, 1.2f, 1, 0);
    canvas.text("VeyraUI", {90, 30}, 30, theme.text, 600);
    canvas.text("PRISM / NATIVE DESKTOP SDK", {804, 49}, 14, theme.text_muted, 400);
    canvas.line({36, 100}, {1244, 100}, theme.separator, 1);
}

void showcase_page(Canvas& canvas, Ui& ui, const Theme& theme, Demo& demo) {
    canvas.text("纯净的玻璃，真实的弯折。", {40, 190}, 27, theme.text, 600);
    canvas.text("参数实时生效。Liquid 模板将 Tint、Blur、Sigma 全部归零。", {42, 235}, 14,
                theme.text_muted, 400);
    optics(canvas, {36, 276, 684, 338}, demo.theme);
    ui.badge({42, 638, 210, 34}, badge_text("Tint  ", demo.theme.tint));
    ui.badge({266, 638, 210, 34}, badge_text("Blur  ", demo.theme.blur));
    ui.badge({490, 638, 210, 34}, badge_text("Refraction  ", demo.theme.refraction));
    canvas.text("不是图片贴在玻璃上：背景由原生绘制指令生成，再被着色器折射。", {42, 697}, 13,
                theme.text_muted, 400);
}

} // namespace

void draw(Renderer& renderer, Canvas& canvas, Ui& ui, Window& window, Demo& demo,
          const Input& input, const FrameTarget& target) {
    Theme theme = skin(demo.light);
    // Only sigma comes from the edited glass theme; the rest of the skin stays fixed.
    theme.sigma = demo.theme.sigma;
    const int width = window.width();
    const int height = window.height();
    renderer.begin(canvas, width, height, design_width, design_height, theme);
    renderer.background(width, height, 0, theme, false, target);
    backdrop(canvas, theme, demo.light);
    header(canvas, theme);

    ui.begin(canvas, input);
    static const std::vector<std::string> pages{"折射展示", "交互控件", "音乐界面"};
    ui.tabs("navigation", {36, 120, 680, 42}, pages, demo.page);
    ui.toggle("theme", {1034, 121, 210, 36}, "浅色主题", demo.light);
    // Any page value other than 0 or 1 shows the music page.
    if (demo.page == 0)
        showcase_page(canvas, ui, theme, demo);
    else if (demo.page == 1)
        controls_page(ui, demo);
    else
        music_page(canvas, ui, theme, demo);
    ui.material_settings("material", {754, 182, 490, 576}, demo.theme);
    canvas.text(std::string("veyra::ui  /  ") + version, {40, 765}, 12, theme.text_muted, 400);
    ui.end();
    renderer.render(canvas, width, height, input.pointer, target);
}

} // namespace studio
