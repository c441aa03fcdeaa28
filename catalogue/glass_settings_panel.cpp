#include "catalogue/glass_settings_panel.hpp"

#include "core/canvas.hpp"
#include "core/text_estimate.hpp"
#include "core/theme.hpp"
#include "core/utf8.hpp"
#include "widgets/button_group.hpp"
#include "widgets/label.hpp"
#include "widgets/number_format.hpp"
#include "widgets/scene.hpp"
#include "widgets/slider.hpp"

#include <algorithm>
#include <array>
#include <cmath>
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
    const char* widest; // the widest value text of the member's valid range
};

constexpr std::array<Row, 8> rows{{
    {"Tint", &Theme::tint, 1, 0.01, "0.00"},
    {"Blur", &Theme::blur, 1, 0.01, "0.00"},
    {"Sigma", &Theme::sigma, 32, 1, "00.00"},
    {"Refraction", &Theme::refraction, 30, 1, "00.00"},
    {"Shine", &Theme::shine, 1.5, 0.01, "0.00"},
    {"Dispersion", &Theme::dispersion, 2, 0.01, "0.00"},
    {"Radius", &Theme::radius, 40, 1, "0000.00"},
    {"Corner smoothing", &Theme::corner_smoothing, 1, 0.01, "0.00"},
}};

constexpr float inset = 16;
constexpr float narrowest_label_column = 148;
constexpr float text_to_slider = 6; // between a label's last pixel and its slider's

std::string label_text(const Row& row, const std::string& value) {
    return std::string(row.name) + "  " + value;
}

// How far right of its start a label's text draws.
float text_end(const Scene& scene, const Label& label, const std::string& text) {
    if (scene.canvas) {
        const Rect ink = scene.canvas->text_ink(text, label.size, label.weight);
        return ink.x + ink.w;
    }
    return detail::estimated_text_width(detail::code_points(text), label.size);
}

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
        labels[i]->text = label_text(rows[i], detail::number(shown, 2));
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

// Wide enough that the widest text each row can show, at the frame's text
// scale, ends clear of its slider's knob and focus mark, whatever the values.
// Measured from what a row can show, not from what it shows, so the sliders
// stay put while one is dragged.
float GlassSettingsPanel::label_column(const Scene& scene) const {
    float widest = 0;
    for (std::size_t i = 0; i < rows.size(); ++i)
        widest = std::max(widest, text_end(scene, *labels[i], label_text(rows[i], rows[i].widest)));
    const float needed = std::ceil(widest + text_to_slider + Slider::overhang());
    return std::max(narrowest_label_column, needed);
}

void GlassSettingsPanel::layout(Scene& scene) {
    const float w = bounds.w;
    const float column = label_column(scene);
    presets->bounds = {inset, 54, std::max(w - 2 * inset, 0.0f), 36};
    for (std::size_t i = 0; i < rows.size(); ++i) {
        const float y = 104 + 49 * static_cast<float>(i);
        labels[i]->bounds = {inset, y, column, 30};
        sliders[i]->bounds = {inset + column, y, std::max(w - 2 * inset - column, 0.0f), 30};
    }
}

} // namespace veyra::ui
