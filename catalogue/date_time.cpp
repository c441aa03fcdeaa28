/*
 * Calendar arithmetic for dates in years 1 to 9999, plus text formatting of dates and times. Month
 * lengths and leap years feed validation, day offsets are walked month by month, and the weekday
 * counts days since 0001-01-01. Invalid input throws instead of yielding a value.
 */
#include "catalogue/date_time.hpp"

#include <array>
#include <cstdio>
#include <stdexcept>

namespace veyra::ui {

namespace {

constexpr int first_year = 1;
constexpr int last_year = 9999;
// Just above 9999 × 366 days, so no offset whose result stays in range is refused.
constexpr int max_offset = 3660000;

constexpr std::array<int, 12> month_lengths{31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};

bool year_in_range(int year) {
    return year >= first_year && year <= last_year;
}

// The days of the months before `month` in `year`.
int days_before_month(int year, int month) {
    int days = 0;
    for (int m = 1; m < month; ++m)
        days += Date::days_in_month(year, m);
    return days;
}

void next_month(Date& date) {
    date.day = 1;
    if (++date.month > 12) {
        date.month = 1;
        if (++date.year > last_year)
            throw std::out_of_range("Date year");
    }
}

void previous_month(Date& date) {
    if (--date.month < 1) {
        date.month = 12;
        if (--date.year < first_year)
            throw std::out_of_range("Date year");
    }
    // Lands on the last day of the previous month, from which add_days counts down.
    date.day = Date::days_in_month(date.year, date.month);
}

} // namespace

bool Date::leap(int year) {
    return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0);
}

int Date::days_in_month(int year, int month) {
    if (!year_in_range(year) || month < 1 || month > 12)
        throw std::invalid_argument("Date month");
    if (month == 2 && leap(year))
        return 29;
    return month_lengths[static_cast<std::size_t>(month - 1)];
}

bool Date::valid() const {
    // The year and month are checked first, so days_in_month cannot throw here.
    if (!year_in_range(year) || month < 1 || month > 12)
        return false;
    return day >= 1 && day <= days_in_month(year, month);
}

Date Date::add_days(int days) const {
    if (!valid() || days < -max_offset || days > max_offset)
        throw std::invalid_argument("Date offset");
    Date date = *this;
    if (days >= 0) {
        int remaining = days;
        // Whole months are skipped while more days remain than are left in the month: 2024-01-30
        // plus 5 subtracts 2 to reach February 1, then lands on 2024-02-04.
        while (remaining > days_in_month(date.year, date.month) - date.day) {
            remaining -= days_in_month(date.year, date.month) - date.day + 1;
            next_month(date);
        }
        date.day += remaining;
    } else {
        int remaining = -days;
        // 2024-03-02 minus 3 subtracts 2 to reach February 29, then lands on the 28th.
        while (remaining >= date.day) {
            remaining -= date.day;
            previous_month(date);
        }
        date.day -= remaining;
    }
    return date;
}

int Date::weekday() const {
    if (!valid())
        throw std::invalid_argument("Date");
    // n counts days since 0001-01-01, a Monday in the proleptic calendar, so n % 7 is 0 for
    // Monday.
    const long long y = year - 1;
    const long long n =
        365 * y + y / 4 - y / 100 + y / 400 + days_before_month(year, month) + day - 1;
    return static_cast<int>(n % 7);
}

std::string Date::string() const {
    if (!valid())
        throw std::invalid_argument("Date");
    char digits[16];
    // A valid date gives 10 characters, within the buffer.
    std::snprintf(digits, sizeof digits, "%04d-%02d-%02d", year, month, day);
    return digits;
}

bool Time::valid() const {
    // Unsigned, so that negative fields fall out of range too.
    return static_cast<unsigned>(hour) < 24 && static_cast<unsigned>(minute) < 60 &&
           static_cast<unsigned>(second) < 60;
}

std::string Time::string() const {
    if (!valid())
        throw std::invalid_argument("Time");
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d:%02d:%02d", hour, minute, second);
    return digits;
}

} // namespace veyra::ui
