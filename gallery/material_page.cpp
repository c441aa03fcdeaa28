// The material page: the glass settings bound to the lab's theme beside a
// refraction sample.
#include "gallery/gallery.hpp"

#include "catalogue/glass_settings_panel.hpp"
#include "widgets/button.hpp"
#include "widgets/card.hpp"
#include "widgets/label.hpp"
#include "widgets/scroll_pane.hpp"

namespace gallery {

using namespace veyra::ui;

namespace {

// Returns the button so the caller can attach an on_activate handler to it.
std::shared_ptr<Button> add_button(Card& card, std::string text, Rect bounds) {
    auto button = card.emplace<Button>(std::move(text));
    button->bounds = bounds;
    return button;
}

} // namespace

void build_material_page(Gallery& lab) {
    // The settings panel must be the content's first child, because the render-all refraction run
    // finds it as the front child.
    auto settings = lab.content->emplace<GlassSettingsPanel>(lab.theme);
    settings->bounds = {0, 0, 426, 530};

    auto card = lab.content->emplace<Card>("真实折射");
    card->bounds = {450, 0, 520, 530};
    card->subtitle = "配置在左侧修改 / 下方为透明玻璃";
    card->emplace<Label>("VEYRA / REFRACTION")->bounds = {18, 78, 474, 70};
    add_button(*card, "背景采样 · 折射预览", {22, 194, 360, 68});
    add_button(*card, "归零 Tint、Blur、Sigma", {22, 380, 300, 38})->on_activate =
        [&lab, settings](Widget&) {
            lab.theme.blur = 0;
            lab.theme.sigma = 0;
            lab.theme.tint = 0;
            settings->sync();
        };
    add_button(*card, "恢复 Liquid", {22, 430, 300, 38})->on_activate = [&lab, settings](Widget&) {
        // Replaces the whole theme, so the lab's own accent and background colours are lost as
        // well.
        lab.theme = Theme::liquid();
        settings->sync();
    };
}

} // namespace gallery
