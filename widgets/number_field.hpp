#pragma once

#include "widgets/text_field.hpp"

namespace veyra::ui {

// A text field that holds a clamped double and edits it as number text.
class NumberField : public TextField {
public:
    double min = -1e12;
    double max = 1e12;
    double value = 0; // always within min..max; hides TextField::value, call that explicitly

    // Throws std::invalid_argument "Number value" for a value that is not finite.
    explicit NumberField(double value = 0);

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    bool accepts(const std::string& candidate) const override;
    void submit() override;

    // Stores x clamped to the range and shows it with the field's decimals.
    virtual void number(double x);
    double number() const;
    void range(double low, double high);
    void step(double s);
    double step() const;
    void decimals(int d);
    int decimals() const;
    // Applies the edited text, or keeps the value when the text is no number.
    void commit();

protected:
    // The text as a number rounded to the decimals shown; the current value
    // when it reads as none.
    double parsed() const;
    // The value moved by a value key (Up and Down by the step, PageUp and
    // PageDown by a tenth of the range, Home and End to the ends), clamped.
    void move_by_key(int key);
    // value + direction x step, clamped, so that no sum overflows to infinity.
    void step_by(int direction);

private:
    double clamped(double x) const;

    double step_size = 1;
    int decimal_places = 2;
};

} // namespace veyra::ui
