/*
 * Checks the button family: Button, ToggleButton and the CheckBox, Switch and ListItem faces,
 * RadioButton, and the ButtonGroup and RadioGroup containers. It covers identity defaults,
 * activation by pointer and keys, group selection rules, layout and paint commands. Scene tests
 * run frames and click through SceneFixture. Unit tests call event() directly and read
 * Event::handled. Calls counts on_activate and on_change separately, so each test can tell an
 * activation from a state change. Paint tests read canvas commands through fills_of, strokes_of
 * and shapes_of, and read captions through a TextRecorder.
 */
#include "paint_reader.hpp"
#include "scene_fixture.hpp"

#include "core/key_codes.hpp"
#include "widgets/button.hpp"
#include "widgets/button_group.hpp"
#include "widgets/check_box.hpp"
#include "widgets/list_item.hpp"
#include "widgets/radio_button.hpp"
#include "widgets/switch.hpp"
#include "widgets/toggle_button.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Counts a widget's activation and change callbacks.
struct Calls {
    // Incremented by on_activate, which fires once for each click, Enter or Space that triggers
    // the widget.
    int activations = 0;
    // Incremented by on_change, which fires only when the widget's state actually changes.
    int changes = 0;

    // Replaces any on_activate and on_change the widget already had. The lambdas capture this, so
    // the Calls object must outlive the widget's use.
    void watch(Widget& widget) {
        widget.on_activate = [this](Widget&) { ++activations; };
        widget.on_change = [this](Widget&) { ++changes; };
    }
};

// A bare release at a point, for calling event() on a widget without a scene.
Event release_at(Vec2 point) {
    return pointer_event(EventType::release, point);
}

} // namespace

TEST(ControlIdentity, DefaultsKindsAndNames) {
    struct Case {
        // Each factory makes a fresh widget, so one case never sees another's state.
        std::function<std::shared_ptr<Widget>()> make;
        ControlKind kind;
        const char* name;
        const char* text;
    };
    const Case cases[] = {
        {[] { return std::make_shared<Button>(); }, ControlKind::Button, "Button", "Button"},
        {[] { return std::make_shared<ToggleButton>(); }, ControlKind::ToggleButton, "ToggleButton",
         "Toggle"},
        {[] { return std::make_shared<CheckBox>(); }, ControlKind::CheckBox, "CheckBox",
         "CheckBox"},
        {[] { return std::make_shared<RadioButton>(); }, ControlKind::RadioButton, "RadioButton",
         "RadioButton"},
        {[] { return std::make_shared<Switch>(); }, ControlKind::Switch, "Switch", "Switch"},
        {[] { return std::make_shared<ListItem>(); }, ControlKind::ListItem, "ListItem",
         "List item"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const auto widget = c.make();
        EXPECT_EQ(widget->kind(), c.kind);
        EXPECT_STREQ(widget->class_name(), c.name);
        EXPECT_EQ(widget->text, c.text);
        EXPECT_TRUE(widget->focusable);
        EXPECT_FALSE(widget->hit_transparent);
        expect_rect(widget->bounds, {0, 0, 160, 36});
        // Among the toggles, ToggleButton, CheckBox, RadioButton, Switch and ListItem must all
        // start unselected.
        if (auto* toggle = dynamic_cast<ToggleButton*>(widget.get())) {
            EXPECT_FALSE(toggle->selected());
        }
    }
    const ButtonGroup group;
    EXPECT_EQ(group.kind(), ControlKind::ButtonGroup);
    EXPECT_STREQ(group.class_name(), "ButtonGroup");
    const RadioGroup radios;
    EXPECT_EQ(radios.kind(), ControlKind::RadioGroup);
    EXPECT_STREQ(radios.class_name(), "RadioGroup");
}

TEST(ButtonActivation, ReleaseInsideActivatesAndFocuses) {
    SceneFixture f;
    auto button = f.add<Button>("test");
    button->bounds = {10, 10, 120, 36};
    Calls calls;
    calls.watch(*button);
    f.frame();

    f.click({20, 20});
    EXPECT_EQ(calls.activations, 1);
    EXPECT_TRUE(button->focused());

    // The press lands on the button and the release lands far outside it. The test expects this to
    // cancel the activation instead of completing it.
    f.press({20, 20});
    f.release({220, 120});
    EXPECT_EQ(calls.activations, 1) << "a release outside cancels";
    EXPECT_EQ(calls.changes, 0);
}

TEST(ButtonActivation, SpaceAndEnterActivateAndAreHandled) {
    auto button = std::make_shared<Button>();
    Calls calls;
    calls.watch(*button);
    // Enter and Space each activate once, giving the 2 activations counted below. Any other key
    // such as 'A' stays unhandled.
    for (int key : {key_enter, key_space}) {
        Event event = key_event(key);
        button->event(event);
        EXPECT_TRUE(event.handled);
    }
    Event other = key_event('A');
    button->event(other);
    EXPECT_FALSE(other.handled);
    EXPECT_EQ(calls.activations, 2);
}

TEST(ButtonActivation, DisabledButtonLeavesEventsUnhandled) {
    auto button = std::make_shared<Button>();
    button->absolute_rect = {0, 0, 100, 40};
    Calls calls;
    calls.watch(*button);
    button->enabled = false;
    // Each event is a copy, so its handled flag starts fresh for every check.
    for (Event event : {key_event(key_enter), key_event(key_space), release_at({10, 10})}) {
        button->event(event);
        EXPECT_FALSE(event.handled);
    }
    EXPECT_EQ(calls.activations, 0);
}

TEST(ButtonActivation, FocusLossDuringThePressActivatesNothing) {
    SceneFixture f;
    auto button = f.add<Button>();
    auto toggle = f.add<ToggleButton>();
    toggle->bounds.y = 100;
    Calls button_calls;
    Calls toggle_calls;
    button_calls.watch(*button);
    toggle_calls.watch(*toggle);
    f.frame();
    // The first point presses the button and the second presses the toggle at y 100.
    for (Vec2 point : {Vec2{20, 20}, Vec2{20, 120}}) {
        f.press(point);
        Input lost = SceneFixture::at(point);
        lost.down = true;
        // The press is still held while the window loses focus. The release that follows must then
        // activate nothing.
        lost.focus_lost = true;
        f.frame(lost);
        f.release(point);
    }
    EXPECT_EQ(button_calls.activations, 0);
    EXPECT_EQ(toggle_calls.activations, 0);
    EXPECT_FALSE(toggle->selected());
}

TEST(ToggleActivation, EachFaceFlipsOnEveryTrigger) {
    const std::function<std::shared_ptr<ToggleButton>()> faces[] = {
        [] { return std::make_shared<ToggleButton>(); },
        [] { return std::make_shared<CheckBox>(); },
        [] { return std::make_shared<Switch>(); },
        [] { return std::make_shared<ListItem>(); },
    };
    for (const auto& make : faces) {
        SceneFixture f;
        auto toggle = make();
        SCOPED_TRACE(toggle->class_name());
        f.scene.root().add(toggle);
        Calls calls;
        calls.watch(*toggle);
        f.frame();

        // A click flips the state and fires both callbacks, so two clicks give 2 changes and 2
        // activations.
        f.click({20, 20});
        EXPECT_TRUE(toggle->selected());
        f.click({20, 20});
        EXPECT_FALSE(toggle->selected());
        EXPECT_EQ(calls.changes, 2);
        EXPECT_EQ(calls.activations, 2);

        Event space = key_event(key_space);
        toggle->event(space);
        EXPECT_TRUE(space.handled);
        EXPECT_TRUE(toggle->selected());

        // Disabled, Enter is unhandled and the toggle keeps its state.
        toggle->enabled = false;
        Event ignored = key_event(key_enter);
        toggle->event(ignored);
        EXPECT_FALSE(ignored.handled);
        EXPECT_TRUE(toggle->selected());
    }
}

TEST(ToggleActivation, SetterNotifiesOnlyOnChange) {
    ToggleButton toggle;
    Calls calls;
    calls.watch(toggle);
    // The toggle is already unselected, so setting false is no change and fires nothing.
    toggle.selected(false);
    EXPECT_EQ(calls.changes, 0);
    toggle.selected(true);
    // The second true repeats the state, which leaves changes at 1. The setter never fires
    // on_activate.
    toggle.selected(true);
    EXPECT_EQ(calls.changes, 1);
    EXPECT_EQ(calls.activations, 0);
}

TEST(ToggleActivation, RadioButtonOnlyEverSelects) {
    RadioButton radio;
    Calls calls;
    calls.watch(radio);
    // The first Space selects and the second leaves the radio selected. Both are handled and
    // activate, but only the first changes the state.
    for (int i = 0; i < 2; ++i) {
        Event space = key_event(key_space);
        radio.event(space);
        EXPECT_TRUE(space.handled);
    }
    EXPECT_TRUE(radio.selected());
    EXPECT_EQ(calls.changes, 1);
    EXPECT_EQ(calls.activations, 2);
}

TEST(ButtonGroupSelection, ConstructionSelectsTheFirstOption) {
    const ButtonGroup group;
    EXPECT_EQ(group.selected(), 0);
    ASSERT_EQ(group.children.size(), 3u);
    const char* texts[] = {"One", "Two", "Three"};
    for (std::size_t i = 0; i < 3; ++i) {
        const auto* option = dynamic_cast<const ToggleButton*>(group.children[i].get());
        ASSERT_NE(option, nullptr);
        EXPECT_EQ(option->kind(), ControlKind::ToggleButton);
        EXPECT_EQ(option->text, texts[i]);
        EXPECT_EQ(option->selected(), i == 0);
    }
    EXPECT_FALSE(group.glass);
    // Options fill the group edge to edge, with 4 px between them.
    EXPECT_FLOAT_EQ(group.padding, 0);
    EXPECT_FLOAT_EQ(group.spacing, 4);
    expect_rect(group.bounds, {0, 0, 300, 36});

    const RadioGroup radios;
    ASSERT_EQ(radios.children.size(), 2u);
    EXPECT_EQ(radios.children[0]->kind(), ControlKind::RadioButton);
    EXPECT_EQ(radios.children[1]->text, "Cloud");
    EXPECT_TRUE(dynamic_cast<const RadioButton&>(*radios.children[0]).selected());
}

TEST(ButtonGroupSelection, SelectClampsAndNotifiesOnce) {
    struct Step {
        int request;
        int index;
        int changes; // running count
    };
    // 7 clamps to the last index, 2. The repeat is the same index and does not notify. -5 gives
    // -1, with every option unselected. Selecting 1 notifies, and selecting 1 again does not.
    // changes is a running total.
    const Step steps[] = {{7, 2, 1}, {7, 2, 1}, {-5, -1, 2}, {1, 1, 3}, {1, 1, 3}};
    ButtonGroup group;
    int changes = 0;
    group.on_change = [&](Widget&) { ++changes; };
    for (const Step& step : steps) {
        SCOPED_TRACE(step.request);
        group.select(step.request);
        EXPECT_EQ(group.selected(), step.index);
        EXPECT_EQ(changes, step.changes);
        for (std::size_t i = 0; i < group.children.size(); ++i) {
            const auto& option = dynamic_cast<const ToggleButton&>(*group.children[i]);
            EXPECT_EQ(option.selected(), static_cast<int>(i) == step.index);
        }
    }
}

TEST(ButtonGroupSelection, EmptyGroupIgnoresSelect) {
    ButtonGroup group(std::vector<std::string>{});
    int changes = 0;
    group.on_change = [&](Widget&) { ++changes; };
    group.select(3);
    // With no options, select leaves selected() at 0 and fires nothing.
    EXPECT_EQ(group.selected(), 0);
    EXPECT_EQ(changes, 0);
}

TEST(ButtonGroupSelection, ChildrenThatAreNoTogglesKeepTheirPlace) {
    ButtonGroup group(std::vector<std::string>{"a"});
    // A plain Widget between the toggles keeps its own index, so select(2) means the third child,
    // "c", and not the second toggle.
    group.emplace<Widget>("plain");
    group.option("c");
    group.select(2);
    EXPECT_EQ(group.selected(), 2);
    EXPECT_FALSE(dynamic_cast<ToggleButton&>(*group.children[0]).selected());
    EXPECT_TRUE(dynamic_cast<ToggleButton&>(*group.children[2]).selected());
}

TEST(ButtonGroupSelection, ClickingAnOptionSelectsOnlyIt) {
    SceneFixture f;
    auto group = f.add<ButtonGroup>();
    int group_changes = 0;
    group->on_change = [&](Widget&) { ++group_changes; };
    auto& second = dynamic_cast<ToggleButton&>(*group->children[1]);
    int second_changes = 0;
    second.on_change = [&](Widget&) { ++second_changes; };
    f.frame();

    // (300 - 2 * 4) / 3 = 97.33 px per cell, so the second cell spans about 101.3 to 198.7 and x
    // 150 falls inside it.
    f.click({150, 18}); // the second of three 97.33-wide cells
    EXPECT_EQ(group->selected(), 1);
    EXPECT_EQ(group_changes, 1);
    EXPECT_EQ(second_changes, 1);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(dynamic_cast<ToggleButton&>(*group->children[i]).selected(), i == 1);

    // The option's own changes are on, off and back on, giving 3. The group index stays at 1, so
    // the group does not notify again.
    f.click({150, 18}); // toggles off, then the group selects it again
    EXPECT_TRUE(second.selected());
    EXPECT_EQ(group->selected(), 1);
    EXPECT_EQ(group_changes, 1);
    EXPECT_EQ(second_changes, 3);
}

TEST(ButtonGroupSelection, ClickingTheSelectedRadioFiresNothing) {
    SceneFixture f;
    auto group = f.add<RadioGroup>();
    int changes = 0;
    group->on_change = [&](Widget&) { ++changes; };
    group->children[0]->on_change = [&](Widget&) { ++changes; };
    f.frame();
    // The first radio is already selected, so this click changes nothing and fires no callback.
    f.click({20, 18});
    EXPECT_EQ(group->selected(), 0);
    EXPECT_EQ(changes, 0);
    f.click({200, 18});
    EXPECT_EQ(group->selected(), 1);
    // The second radio's own on_change is not watched here, so it does not count.
    EXPECT_EQ(changes, 2); // the first option turned off, and the group
}

TEST(ButtonGroupSelection, AnOptionThatOutlivesItsGroupLeavesItAlone) {
    std::shared_ptr<Widget> orphan;
    {
        auto group = std::make_shared<ButtonGroup>();
        // The option survives the group, but the test expects the option's parent to be cleared.
        orphan = group->children[1];
    }
    EXPECT_EQ(orphan->parent, nullptr);
    Event space = key_event(key_space);
    orphan->event(space); // must not reach the freed group
    // The option is still handled and selects itself with no group to notify.
    EXPECT_TRUE(space.handled);
    EXPECT_TRUE(dynamic_cast<ToggleButton&>(*orphan).selected());
}

TEST(ButtonGroupSelection, AnOptionMovedElsewhereNoLongerSelectsInItsOldGroup) {
    auto first = std::make_shared<ButtonGroup>();
    auto second = std::make_shared<ButtonGroup>(std::vector<std::string>{"x"});
    auto moved = first->children[2];
    // After the move the option is the second child of the new group, at index 1.
    first->remove(moved);
    second->add(moved);
    int changes = 0;
    first->on_change = [&](Widget&) { ++changes; };
    second->on_change = [&](Widget&) { ++changes; };
    Event enter = key_event(key_enter);
    // Enter on the moved option is expected to change neither group's selected index and to notify
    // neither group.
    moved->event(enter);
    EXPECT_EQ(first->selected(), 0);
    EXPECT_EQ(second->selected(), 0);
    EXPECT_EQ(changes, 0);
}

TEST(ButtonGroupLayout, SharesTheWidthBetweenTheOptions) {
    struct Case {
        int options;
        float width;
        float cell;
    };
    // The cell is (width - 4 * (options - 1)) / options: 3 in 300 gives 292 / 3, 1 in 300 gives
    // 300, and 4 in 10 would be negative and is clamped to 0.
    const Case cases[] = {{3, 300, 292.0f / 3}, {1, 300, 300}, {4, 10, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.options);
        SceneFixture f;
        auto group = f.add<ButtonGroup>(std::vector<std::string>{});
        for (int i = 0; i < c.options; ++i)
            group->option(std::to_string(i));
        group->children.back()->visible = false; // laid out all the same
        group->bounds = {10, 20, c.width, 40};
        group->layout(f.scene);
        for (int i = 0; i < c.options; ++i) {
            // Cell i starts at i * (cell + 4), so with 292 / 3 the third cell starts at 2 * (97.33
            // + 4) = 202.67.
            const float x = (4 + c.cell) * static_cast<float>(i);
            expect_rect(group->children[i]->bounds, {x, 0, c.cell, 40});
        }
    }
}

TEST(ButtonPaint, FaceAndCaptionColours) {
    struct Case {
        const char* name;
        bool primary;
        bool enabled;
        // Member pointer to the Theme colour that the caption should use, read through
        // f.scene.theme.*c.caption.
        unsigned Theme::*caption;
        bool selection_fill;
    };
    const Case cases[] = {
        {"plain", false, true, &Theme::text, false},
        {"primary", true, true, &Theme::on_accent, true},
        {"disabled primary", true, false, &Theme::on_accent, true}, // the framework dims it
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        TextRecorder recorder;
        f.canvas.renderer = &recorder;
        auto button = f.add<Button>("go");
        button->bounds = {10, 20, 120, 40};
        button->primary = c.primary;
        button->enabled = c.enabled;
        f.frame();
        ASSERT_EQ(shapes_of(f.canvas, CommandKind::glass).size(), 1u);
        const auto fills = fills_of(f.canvas);
        // Only a primary face has a selection fill, and a disabled primary keeps it.
        ASSERT_EQ(fills.size(), c.selection_fill ? 1u : 0u);
        if (c.selection_fill) {
            // Only the alpha of a disabled face is dimmed.
            EXPECT_EQ(fills[0].color & 0xFFFFFFu, f.scene.theme.selection & 0xFFFFFFu);
            EXPECT_FLOAT_EQ(fills[0].radius, f.scene.theme.radius);
        }
        const auto* caption = recorder.find("go");
        ASSERT_NE(caption, nullptr);
        EXPECT_EQ(caption->color, f.scene.theme.*c.caption);
        // A 20 px caption centred in the 120 px face starts at 10 + (120 - 20) / 2 = 60.
        EXPECT_FLOAT_EQ(caption->position.x, 10 + (120 - 20) / 2.0f);
        EXPECT_FLOAT_EQ(caption->size, f.scene.theme.font_size);
        EXPECT_EQ(caption->weight, 400);
    }
}

TEST(ButtonPaint, ToggleCaptionFollowsSelectionBeforeDisabled) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    auto on = f.add<ToggleButton>("on");
    on->selected(true);
    on->enabled = false;
    auto off = f.add<ToggleButton>("off");
    off->bounds.y = 50;
    off->enabled = false;
    f.frame();
    // The selected toggle keeps on_accent though disabled, and the unselected one keeps plain
    // text.
    EXPECT_EQ(recorder.find("on")->color, f.scene.theme.on_accent);
    EXPECT_EQ(recorder.find("off")->color, f.scene.theme.text); // the framework dims it
    ASSERT_EQ(fills_of(f.canvas).size(), 1u);
    // The single fill belongs to the selected toggle at y 0, not to the one at y 50.
    EXPECT_FLOAT_EQ(fills_of(f.canvas)[0].rect.y, 0);
}

TEST(TogglePaint, CheckBoxBoxMarkAndCaption) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    auto box = f.add<CheckBox>("agree");
    box->bounds = {10, 20, 200, 41};
    box->selected(true);
    f.frame();
    f.scene.focus(box);
    // A second frame after focusing draws the focus stroke checked below.
    f.frame();
    const Theme& theme = f.scene.theme;
    const auto fills = fills_of(f.canvas);
    ASSERT_EQ(fills.size(), 1u);
    // The 21 px box is centred in the 41 px height: 20 + (41 - 21) / 2 = 30.
    expect_rect(fills[0].rect, {10, 30, 21, 21});
    EXPECT_EQ(fills[0].color, theme.selection);
    EXPECT_FLOAT_EQ(fills[0].radius, 5);
    const auto strokes = strokes_of(f.canvas); // the box's edge, then the focus mark
    ASSERT_EQ(strokes.size(), 2u);
    EXPECT_EQ(strokes[0].color, theme.separator);
    EXPECT_FLOAT_EQ(strokes[0].thickness, 1);
    EXPECT_EQ(strokes[1].color, theme.accent);
    const auto lines = shapes_of(f.canvas, CommandKind::line);
    ASSERT_EQ(lines.size(), 2u);
    expect_rect(lines[0].rect, {15, 41, 4, 4}); // start and delta
    // Each line's rect holds start x, start y, delta x and delta y. The mark goes down 4 and 4,
    // then up 9 over 8.
    expect_rect(lines[1].rect, {19, 45, 8, -9});
    EXPECT_EQ(lines[1].color, theme.on_accent);
    const auto* caption = recorder.find("agree");
    ASSERT_NE(caption, nullptr);
    // The caption starts 10 px after the box: 10 + 21 + 10 = 41.
    EXPECT_FLOAT_EQ(caption->position.x, 41);
    EXPECT_FLOAT_EQ(caption->position.y, 20 + (41 - 14) / 2.0f);
    EXPECT_EQ(caption->color, theme.text);
}

TEST(TogglePaint, UnselectedUnfocusedCheckBoxHasNoMark) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    auto box = f.add<CheckBox>();
    box->enabled = false;
    f.frame();
    // Disabled, only the alpha is dimmed, by the framework.
    EXPECT_EQ(fills_of(f.canvas)[0].color & 0xFFFFFFu, f.scene.theme.track & 0xFFFFFFu);
    EXPECT_EQ(strokes_of(f.canvas)[0].color & 0xFFFFFFu, f.scene.theme.separator & 0xFFFFFFu);
    // An unselected box draws no line strokes.
    EXPECT_TRUE(shapes_of(f.canvas, CommandKind::line).empty());
    EXPECT_EQ(recorder.find("CheckBox")->color, f.scene.theme.text);
}

TEST(TogglePaint, RadioButtonCircleAndDot) {
    SceneFixture f;
    auto radio = f.add<RadioButton>();
    radio->bounds = {10, 20, 200, 36};
    radio->selected(true);
    f.frame();
    const auto fills = fills_of(f.canvas);
    ASSERT_EQ(fills.size(), 2u);
    // The 22 px circle is centred vertically, at 20 + (36 - 22) / 2 = 27, with radius 11.
    expect_rect(fills[0].rect, {10, 27, 22, 22});
    EXPECT_FLOAT_EQ(fills[0].radius, 11);
    // The 10 px dot sits 6 px inside the circle on each side: 10 + 6 and 27 + 6.
    expect_rect(fills[1].rect, {16, 33, 10, 10});
    EXPECT_EQ(fills[1].color, f.scene.theme.accent);
    EXPECT_EQ(strokes_of(f.canvas)[0].color, f.scene.theme.separator);
}

TEST(TogglePaint, SwitchKnobMovesWithTheState) {
    for (bool on : {false, true}) {
        SCOPED_TRACE(on);
        SceneFixture f;
        TextRecorder recorder;
        f.canvas.renderer = &recorder;
        auto toggle = f.add<Switch>();
        toggle->bounds = {10, 20, 200, 36};
        toggle->selected(on);
        f.frame();
        const Theme& theme = f.scene.theme;
        const auto fills = fills_of(f.canvas);
        ASSERT_EQ(fills.size(), 2u);
        // The 44 x 24 track is centred vertically at 20 + (36 - 24) / 2 = 26.
        expect_rect(fills[0].rect, {10, 26, 44, 24});
        EXPECT_EQ(fills[0].color, on ? theme.selection : theme.track);
        // The 18 px knob sits 3 px inside the track, at x 13 when off and at 10 + 44 - 3 - 18 = 33
        // when on.
        expect_rect(fills[1].rect, {on ? 33.0f : 13.0f, 29, 18, 18});
        EXPECT_EQ(fills[1].color, on ? theme.on_accent : theme.text);
        EXPECT_TRUE(strokes_of(f.canvas).empty());
        // The caption starts 10 px after the track: 10 + 44 + 10.
        EXPECT_FLOAT_EQ(recorder.find("Switch")->position.x, 64);
    }
}

TEST(TogglePaint, ListItemCaptionHasNoDisabledColour) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    auto item = f.add<ListItem>();
    item->bounds = {10, 20, 200, 34};
    item->enabled = false;
    f.frame();
    const auto* caption = recorder.find("List item");
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->color, f.scene.theme.text);
    // The caption sits 12 px in from the left edge, and at y 30 = 20 + (34 - 14) / 2.
    EXPECT_FLOAT_EQ(caption->position.x, 22);
    EXPECT_FLOAT_EQ(caption->position.y, 30);
}
