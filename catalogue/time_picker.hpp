#pragma once

#include "catalogue/date_time.hpp"
#include "widgets/panel.hpp"
#include "widgets/spinner.hpp"

#include <memory>

namespace veyra::ui {

// Hour, minute and second spinners in a row; a change in any of them is the
// picker's change.
class TimePicker : public Panel {
public:
    const std::shared_ptr<Spinner> hour;
    const std::shared_ptr<Spinner> minute;
    const std::shared_ptr<Spinner> second;

    TimePicker();
    ~TimePicker() override;

    ControlKind kind() const override;
    const char* class_name() const override;
    void layout(Scene& scene) override;

    Time value() const;
    // Throws std::invalid_argument "Time" for an invalid time and keeps the old one.
    void value(Time time);
};

} // namespace veyra::ui
