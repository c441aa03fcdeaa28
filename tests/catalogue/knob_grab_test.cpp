// The press rule of every range control in the catalogue: a press on a knob
// takes the knob where it was pressed, so the value holds until the pointer
// moves and then follows it with the grab; a press on the track jumps.
#include "scene_fixture.hpp"

#include "catalogue/color_picker.hpp"
#include "catalogue/control_catalogue.hpp"
#include "core/key_codes.hpp"
#include "widgets/range_slider.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/slider.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// One knob of a range control: where it lies and the value it carries.
struct Knob {
    const char* name;
    // Makes the knob the one the keys and the focus mark follow, where a control has two.
    std::function<void(Slider&)> choose;
    std::function<Rect(const Slider&, const Theme&)> rect;
    std::function<double(const Slider&)> value;
};

Rect knob_of_focus(const Slider& slider, const Theme& theme) {
    return slider.focus_shape(theme).rect;
}

void take_high_thumb(Slider& slider) {
    auto& range = static_cast<RangeSlider&>(slider);
    if (range.active_thumb() == 0) {
        Event space{EventType::key};
        space.key = key_space;
        range.event(space);
    }
}

std::vector<Knob> knobs_of(ControlKind kind) {
    const auto nothing = [](Slider&) {};
    const auto value = [](const Slider& s) { return s.value(); };
    switch (kind) {
    case ControlKind::Slider:
        return {{"knob", nothing, knob_of_focus, value}};
    case ControlKind::ScrollBar:
        return {{"thumb", nothing,
                 [](const Slider& s, const Theme&) { return static_cast<const ScrollBar&>(s).thumb(); },
                 value}};
    case ControlKind::RangeSlider:
        return {{"low thumb", nothing, knob_of_focus,
                 [](const Slider& s) { return static_cast<const RangeSlider&>(s).low(); }},
                {"high thumb", take_high_thumb, knob_of_focus,
                 [](const Slider& s) { return static_cast<const RangeSlider&>(s).high(); }}};
    default:
        return {};
    }
}

float centre_x(Rect r) {
    return r.x + r.w / 2;
}

// A fresh control of the kind 300 px wide, in a scene.
struct Placed {
    SceneFixture f;
    std::shared_ptr<Slider> control;
    const Knob& knob;
    int changes = 0;

    Placed(const ControlDescriptor& row, const Knob& knob, double start) : knob(knob) {
        control = std::dynamic_pointer_cast<Slider>(row.factory());
        if (auto* range = dynamic_cast<RangeSlider*>(control.get()))
            range->values(start, start + 0.4);
        else
            control->value(start);
        control->bounds = {40, 40, 300, control->bounds.h};
        f.scene.root().add(control);
        control->on_change = [this](Widget&) { ++changes; };
        f.frame();
        knob.choose(*control);
    }

    Rect knob_rect() const { return knob.rect(*control, f.scene.theme); }
    double value() const { return knob.value(*control); }
    // A point on the knob, `grip` of the way across it.
    Vec2 on_knob(float grip) const {
        const Rect r = knob_rect();
        return {r.x + r.w * grip, r.y + r.h / 2};
    }
};

// Pressed at a knob's left edge, its centre and its right edge.
const float grips[] = {0.1f, 0.5f, 0.9f};
// Off the step grid too: a press must not snap it.
const double starts[] = {0, 0.333, 0.5};

TEST(KnobGrab, EveryRangeControlIsCovered) {
    for (const ControlDescriptor& row : control_registry()) {
        if (std::dynamic_pointer_cast<Slider>(row.factory())) {
            EXPECT_FALSE(knobs_of(row.kind).empty()) << row.name << " has no knob listed here";
        }
    }
}

TEST(KnobGrab, APressOnTheKnobKeepsTheValue) {
    for (const ControlDescriptor& row : control_registry()) {
        for (const Knob& knob : knobs_of(row.kind)) {
            for (const double start : starts) {
                for (const float grip : grips) {
                    SCOPED_TRACE(::testing::Message() << row.name << " " << knob.name << " at "
                                                      << start << ", pressed at " << grip);
                    Placed placed(row, knob, start);
                    const Vec2 at = placed.on_knob(grip);
                    const double before = placed.value();
                    placed.f.press(at);
                    placed.f.drag(at); // held still for a frame
                    placed.f.release(at);
                    EXPECT_EQ(placed.value(), before);
                    EXPECT_EQ(placed.changes, 0);
                }
            }
        }
    }
}

TEST(KnobGrab, TheTakenKnobFollowsThePointerFromWhereItWasPressed) {
    const float travels[] = {24, -24};
    for (const ControlDescriptor& row : control_registry()) {
        for (const Knob& knob : knobs_of(row.kind)) {
            for (const float grip : grips) {
                for (const float travel : travels) {
                    SCOPED_TRACE(::testing::Message() << row.name << " " << knob.name
                                                      << ", pressed at " << grip << ", moved "
                                                      << travel);
                    Placed placed(row, knob, 0.333);
                    const float centre = centre_x(placed.knob_rect());
                    const Vec2 at = placed.on_knob(grip);
                    for (float step = 0; step <= 3; ++step) { // the drag arrives in steps
                        const Vec2 to{at.x + travel * step / 3, at.y};
                        step == 0 ? placed.f.press(to) : placed.f.drag(to);
                    }
                    placed.f.release({at.x + travel, at.y});
                    // Within half a step of the grid (under 1.5 px on a 300 px track).
                    EXPECT_NEAR(centre_x(placed.knob_rect()), centre + travel, 1.5);
                }
            }
        }
    }
}

TEST(KnobGrab, APressOnTheTrackBringsTheKnobUnderThePointer) {
    for (const ControlDescriptor& row : control_registry()) {
        for (const Knob& knob : knobs_of(row.kind)) {
            SCOPED_TRACE(::testing::Message() << row.name << " " << knob.name);
            Placed placed(row, knob, 0.333);
            // Beyond the knob, on the side of the thumb the press is meant for.
            const bool below = knob.name == std::string("low thumb");
            const Rect r = placed.knob_rect();
            const Vec2 at{below ? r.x - 30 : r.x + r.w + 30, r.y + r.h / 2};
            placed.f.press(at);
            placed.f.release(at);
            EXPECT_NEAR(centre_x(placed.knob_rect()), at.x, 1.5);
        }
    }
}

// The colour popup's sliders keep the colour for a press on their knobs.
TEST(KnobGrab, TheColourPopupsSlidersKeepTheColour) {
    SceneFixture f;
    auto picker = f.add<ColorPicker>();
    picker->bounds = {20, 20, 200, 40};
    f.frame();
    picker->open_popup();
    f.frame();
    const auto& popup = f.scene.overlays.back().widget;
    int sliders = 0;
    for (const auto& child : popup->children) {
        const auto* slider = dynamic_cast<const Slider*>(child.get());
        if (!slider)
            continue;
        ++sliders;
        const Rect knob = slider->focus_shape(f.scene.theme).rect;
        const Vec2 edge{knob.x + knob.w - 1, knob.y + knob.h / 2};
        f.press(edge);
        f.release(edge);
        EXPECT_EQ(picker->color(), 0xFF77B7FFu) << "slider " << sliders;
    }
    EXPECT_EQ(sliders, 2);
}

} // namespace
