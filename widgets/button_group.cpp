/*
 * Builds a row of toggle options as child widgets, one per string, and keeps at most one selected
 * through `selected_index`. `wire` binds each option's activation to `select` with its index.
 * `select` updates every option's state and raises `changed` when the index moves. `layout`
 * divides the width into equal cells. RadioGroup reuses all of this with radio buttons.
 */
#include "widgets/button_group.hpp"

#include "widgets/radio_button.hpp"
#include "widgets/snapshot.hpp"
#include "widgets/toggle_button.hpp"

#include <algorithm>
#include <utility>

namespace veyra::ui {

ButtonGroup::ButtonGroup(std::vector<std::string> options) {
    glass = false;
    padding = 0;
    spacing = 4;
    bounds.w = 300;
    bounds.h = 36;
    for (auto& text : options)
        option(std::move(text));
}

ControlKind ButtonGroup::kind() const {
    return ControlKind::ButtonGroup;
}

const char* ButtonGroup::class_name() const {
    return "ButtonGroup";
}

void ButtonGroup::option(std::string text) {
    wire(*emplace<ToggleButton>(std::move(text)));
}

void ButtonGroup::wire(ToggleButton& option) {
    // The index is the option's position as the last child, so `wire` has to run right after the
    // option is appended.
    const int index = static_cast<int>(children.size()) - 1;
    // `selected_index` starts at 0, so the first option added starts selected.
    option.selected(index == selected_index);
    // The option may outlive the group or move to another parent: it acts only
    // while this group is still its parent, so it never reaches a freed group.
    const ButtonGroup* group = this;
    option.on_activate = [group, index](Widget& activated) {
        auto* owner = dynamic_cast<ButtonGroup*>(activated.parent);
        if (owner && owner == group)
            owner->select(index);
    };
}

void ButtonGroup::select(int index) {
    if (children.empty())
        return;
    const int last = static_cast<int>(children.size()) - 1;
    // With three options, select(7) picks option 2 and select(-5) gives -1, which clears every
    // option.
    const int chosen = std::clamp(index, -1, last);
    const int previous = std::exchange(selected_index, chosen);
    // The options' change callbacks may edit the group while it is walked.
    detail::Snapshot options;
    options.add_all(children);
    // Index i counts the snapshot's children, so a non-toggle child still takes up an index.
    for (std::size_t i = 0; i < options.size(); ++i) {
        if (auto* toggle = dynamic_cast<ToggleButton*>(options[i].get()))
            toggle->selected(static_cast<int>(i) == chosen);
    }
    // Reselecting the current index updates the options but raises no on_change.
    if (chosen != previous)
        changed();
}

void ButtonGroup::layout(Scene&) {
    if (children.empty())
        return;
    const auto count = static_cast<float>(children.size());
    const float gaps = children.size() < 2 ? 0 : count - 1;
    // Width 300, three options and spacing 4 give cells of (300 - 8) / 3 ≈ 97.3 at x 0, 101.3 and
    // 202.7.
    const float cell = std::max((bounds.w - gaps * spacing) / count, 0.0f);
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->bounds = {(spacing + cell) * static_cast<float>(i), 0, cell, bounds.h};
}

// The base is given no options because its constructor would add ToggleButtons; only this
// constructor's calls reach the RadioButton override.
RadioGroup::RadioGroup(std::vector<std::string> options) : ButtonGroup(std::vector<std::string>{}) {
    for (auto& text : options)
        option(std::move(text));
}

ControlKind RadioGroup::kind() const {
    return ControlKind::RadioGroup;
}

const char* RadioGroup::class_name() const {
    return "RadioGroup";
}

void RadioGroup::option(std::string text) {
    wire(*emplace<RadioButton>(std::move(text)));
}

} // namespace veyra::ui
