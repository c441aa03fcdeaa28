#include "catalogue/glass_settings_panel.hpp"

#include "core/theme.hpp"
#include "widgets/button_group.hpp"
#include "widgets/label.hpp"
#include "widgets/number_format.hpp"
#include "widgets/slider.hpp"

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <utility>

namespace veyra::ui {

namespace {

struct Row {
    const char* name;
    float Theme::*member;
    double maximum;
    double step;
};

constexpr std::array<Row, 8> rows{{
    {"Tint", &Theme::tint, 1, 0.01},
    {"Blur", &Theme::blur, 1, 0.01},
    {"Sigma", &Theme::sigma, 32, 1},
    {"Refraction", &Theme::refraction, 30, 1},
    {"Shine", &Theme::shine, 1.5, 0.01},
    {"Dispersion", &Theme::dispersion, 2, 0.01},
    {"Radius", &Theme::radius, 40, 1},
    {"Corner smoothing", &Theme::corner_smoothing, 1, 0.01},
}};

Theme preset_theme(int index) {
    switch (index) {
    case 0:
        return Theme::liquid();
    case 1:
        return Theme::normal();
    default:
        return Theme::light();
    }
}

bool same_material(const Theme& a, const Theme& b) {
    return std::all_of(rows.begin(), rows.end(),
                       [&](const Row& row) { return a.*row.member == b.*row.member; });
}

// Runs `action` with the widget's change callback taken out, and puts it back
// even when the action throws.
template <class Action> void quietly(Widget& widget, Action&& action) {
    struct Restore {
        Widget& widget;
        std::function<void(Widget&)> callback;
        ~Restore() { widget.on_change = std::move(callback); }
    } restore{widget, std::exchange(widget.on_change, {})};
    action();
}

} // namespace

GlassSettingsPanel::GlassSettingsPanel(Theme& bound)
    : GroupBox("材质配置 · 实时生效"), theme(bound) {
    bounds = {0, 0, 430, 530};
    presets = emplace<ButtonGroup>(std::vector<std::string>{"Liquid", "Normal", "Light"});
    presets->on_change = [this](Widget&) { apply_preset(); };
    for (std::size_t i = 0; i < rows.size(); ++i) {
        labels.push_back(emplace<Label>(rows[i].name));
        auto slider = emplace<Slider>();
        slider->range(0, rows[i].maximum);
        slider->step(rows[i].step);
        slider->on_change = [this, i](Widget&) { apply_slider(i); };
        sliders.push_back(std::move(slider));
    }
    sync();
}

GlassSettingsPanel::~GlassSettingsPanel() = default;

const char* GlassSettingsPanel::class_name() const {
    return "GlassSettingsPanel";
}

int GlassSettingsPanel::matching_preset() const {
    for (int index = 0; index < 3; ++index) {
        if (same_material(theme, preset_theme(index)))
            return index;
    }
    return -1;
}

void GlassSettingsPanel::sync() {
    const int preset = matching_preset();
    quietly(*presets, [&] { presets->select(preset); });
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float shown = theme.*rows[i].member;
        quietly(*sliders[i], [&] { sliders[i]->value(shown); });
        // The label shows the theme's value even where the slider had to clamp it.
        labels[i]->text = std::string(rows[i].name) + "  " + detail::number(shown, 2);
    }
}

void GlassSettingsPanel::apply_preset() {
    theme = preset_theme(presets->selected());
    sync();
}

void GlassSettingsPanel::apply_slider(std::size_t row) {
    theme.*rows[row].member = static_cast<float>(sliders[row]->value());
    sync();
    changed();
}

void GlassSettingsPanel::layout(Scene&) {
    const float w = bounds.w;
    presets->bounds = {16, 54, std::max(w - 32, 0.0f), 36};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = 104 + 49 * static_cast<float>(i);
        labels[i]->bounds = {16, y, 148, 30};
        sliders[i]->bounds = {164, y, std::max(w - 180, 0.0f), 30};
    }
}

} // namespace veyra::ui
