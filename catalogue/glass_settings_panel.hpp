#pragma once

#include "widgets/group_box.hpp"

#include <memory>
#include <vector>

namespace veyra::ui {

class ButtonGroup;
class Label;
class Slider;
struct Theme;

// A live editor of a theme's glass material: three preset buttons and eight
// labelled sliders bound to a theme that a scene paints with. A slider writes
// its value into the theme at once; a preset replaces the whole theme.
class GlassSettingsPanel : public GroupBox {
public:
    Theme& theme;                                 // not owned; it must outlive the panel
    std::vector<std::shared_ptr<Slider>> sliders; // row order
    std::vector<std::shared_ptr<Label>> labels;   // row order
    std::shared_ptr<ButtonGroup> presets;

    explicit GlassSettingsPanel(Theme& theme);
    ~GlassSettingsPanel() override;

    const char* class_name() const override;
    void layout(Scene& scene) override;

    // Shows the theme's current values without running any change callback.
    // The panel does not notice changes made to the theme from outside.
    void sync();

private:
    void apply_preset();
    void apply_slider(std::size_t row);
    // The preset whose material matches the theme exactly, else -1.
    int matching_preset() const;
    // The width of the labels, so that no text reaches its slider.
    float label_column(const Scene& scene) const;
};

} // namespace veyra::ui
