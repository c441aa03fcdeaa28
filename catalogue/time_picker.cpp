#include "catalogue/time_picker.hpp"

#include <algorithm>
#include <climits>
#include <cmath>
#include <stdexcept>

namespace veyra::ui {

namespace {

std::shared_ptr<Spinner> prepare(std::shared_ptr<Spinner> spinner, double highest) {
    spinner->range(0, highest);
    spinner->decimals(0);
    // Through the parent link, so a spinner that outlives its picker calls nothing.
    spinner->on_change = [](Widget& changed) {
        if (changed.parent)
            changed.parent->changed();
    };
    return spinner;
}

// The whole number a spinner shows (its text is rounded to no decimals); a
// spinner given a wider range than a time field still yields an int.
int shown(const Spinner& spinner) {
    return static_cast<int>(
        std::clamp(std::nearbyint(spinner.number()), double{INT_MIN}, double{INT_MAX}));
}

} // namespace

TimePicker::TimePicker()
    : hour(prepare(emplace<Spinner>(12), 23)), minute(prepare(emplace<Spinner>(30), 59)),
      second(prepare(emplace<Spinner>(0), 59)) {
    glass = false;
    padding = 0;
    bounds = {0, 0, 330, 36};
}

TimePicker::~TimePicker() = default;

ControlKind TimePicker::kind() const {
    return ControlKind::TimePicker;
}

const char* TimePicker::class_name() const {
    return "TimePicker";
}

void TimePicker::layout(Scene&) {
    const float cell = std::max(0.0f, (bounds.w - 12) / 3);
    for (std::size_t i = 0; i < children.size(); ++i)
        children[i]->bounds = {static_cast<float>(i) * (cell + 6), 0, cell, bounds.h};
}

Time TimePicker::value() const {
    return {shown(*hour), shown(*minute), shown(*second)};
}

void TimePicker::value(Time time) {
    if (!time.valid())
        throw std::invalid_argument("Time");
    hour->number(time.hour);
    minute->number(time.minute);
    second->number(time.second);
}

} // namespace veyra::ui
