#pragma once

#include <string>

namespace veyra::ui {

// A proleptic Gregorian calendar date in the years 1 to 9999. A value can hold
// anything; the operations check it.
struct Date {
    int year = 1;
    int month = 1;
    int day = 1;

    static bool leap(int year);
    // Throws std::invalid_argument "Date month" for a year or month out of range.
    static int days_in_month(int year, int month);

    bool valid() const;
    // Throws std::invalid_argument "Date offset" for an invalid date or a count
    // beyond 3,660,000 days, std::out_of_range "Date year" when the result
    // leaves 0001-01-01 .. 9999-12-31.
    Date add_days(int days) const;
    // 0 = Monday .. 6 = Sunday.
    int weekday() const;
    // YYYY-MM-DD.
    std::string string() const;

    bool operator==(const Date&) const = default;
};

// A time of day.
struct Time {
    int hour = 0;
    int minute = 0;
    int second = 0;

    bool valid() const;
    // HH:MM:SS.
    std::string string() const;

    bool operator==(const Time&) const = default;
};

} // namespace veyra::ui
