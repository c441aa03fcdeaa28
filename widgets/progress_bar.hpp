#pragma once

#include "widgets/widget.hpp"

namespace veyra::ui {

// A horizontal bar filled to a value between 0 and 1, with its percentage.
class ProgressBar : public Widget {
public:
    bool show_percentage = true;

    explicit ProgressBar(double value = 0.65);

    ControlKind kind() const override;
    const char* class_name() const override;
    void paint(PaintContext& context) override;

    double value() const { return current; }
    // Clamped to 0 .. 1; `changed()` when the stored value moves.
    void value(double value);

private:
    double current = 0;
};

// A progress ring: a track circle with an arc from the top.
class RingProgress : public ProgressBar {
public:
    RingProgress();

    ControlKind kind() const override;
    const char* class_name() const override;
    void paint(PaintContext& context) override;
};

} // namespace veyra::ui
