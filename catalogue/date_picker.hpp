#pragma once

#include "catalogue/date_time.hpp"
#include "widgets/button.hpp"

namespace veyra::ui {

// A button that shows its date and opens a month calendar just below itself.
class DatePicker : public Button {
public:
    DatePicker();
    ~DatePicker() override;

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;

    // Throws std::invalid_argument "Date" for an invalid date and keeps the old one.
    void value(Date date);
    Date value() const { return date; }
    // Needs a scene; the picker must be owned by a shared pointer.
    void open_calendar();

private:
    Date date{2026, 10, 5};
};

} // namespace veyra::ui
