#include "widgets/number_field.hpp"
#include "core/key_codes.hpp"
#include "core/list_keys.hpp"

#include "widgets/number_format.hpp"
#include "widgets/number_parse.hpp"

#include <algorithm>
#include <cmath>
#include <stdexcept>

namespace veyra::ui {

namespace {

constexpr int max_decimals = 12;

bool steps_value(int key) {
    return key == key_up || key == key_down || key == key_page_up || key == key_page_down;
}

bool is_digit(char c) {
    return c >= '0' && c <= '9';
}

} // namespace

NumberField::NumberField(double initial) {
    placeholder = "数字";
    number(initial);
}

ControlKind NumberField::kind() const {
    return ControlKind::NumberField;
}

const char* NumberField::class_name() const {
    return "NumberField";
}

void NumberField::event(Event& event) {
    if (event.type == EventType::blur) {
        commit();
    } else if (event.type == EventType::key && steps_value(event.key)) {
        // Home and End stay with the text's caret.
        commit();
        move_by_key(event.key);
        event.handled = true;
        return;
    }
    TextField::event(event);
}

bool NumberField::accepts(const std::string& candidate) const {
    if (candidate.empty())
        return true;
    const char first = candidate.front();
    if (!is_digit(first) && first != '+' && first != '-' && first != '.')
        return false;
    const auto further_ok = std::all_of(candidate.begin() + 1, candidate.end(),
                                        [](char c) { return is_digit(c) || c == '.'; });
    return further_ok && std::count(candidate.begin(), candidate.end(), '.') <= 1;
}

void NumberField::submit() {
    commit();
    TextField::submit();
}

void NumberField::number(double x) {
    if (!std::isfinite(x))
        throw std::invalid_argument("Number value");
    const double before = value;
    const std::string shown = text;
    value = clamped(x);
    // Shown whole even beyond max_length: a cut number would be another number.
    show(detail::number(value, decimal_places));
    // A text change has reported the new number already; typed text that
    // reads as the committed number has not.
    if (value != before && text == shown)
        changed();
}

double NumberField::number() const {
    return value;
}

void NumberField::range(double low, double high) {
    if (!std::isfinite(low) || !std::isfinite(high) || low > high)
        throw std::invalid_argument("Number range");
    min = low;
    max = high;
    number(value);
}

void NumberField::step(double s) {
    if (!std::isfinite(s) || !(s > 0))
        throw std::invalid_argument("Number step");
    step_size = s;
}

double NumberField::step() const {
    return step_size;
}

void NumberField::decimals(int d) {
    decimal_places = std::clamp(d, 0, max_decimals);
    number(value);
}

int NumberField::decimals() const {
    return decimal_places;
}

void NumberField::commit() {
    number(parsed());
}

double NumberField::parsed() const {
    const auto typed = detail::parse_number(text);
    if (!typed)
        return value;
    // Held as it will be shown, to the field's decimals.
    return detail::parse_number(detail::number(*typed, decimal_places)).value_or(*typed);
}

double NumberField::clamped(double x) const {
    // Well defined even when a program wrote min above max.
    return std::max(min, std::min(x, max));
}

void NumberField::move_by_key(int key) {
    if (const auto target = value_key_target(key, value, min, max, step_size))
        number(clamped(*target));
}

void NumberField::step_by(int direction) {
    // Two finite values can sum to an infinity; the range clamps it instead.
    number(clamped(value + direction * step_size));
}

} // namespace veyra::ui
