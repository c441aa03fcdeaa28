/*
 * Tests the Date and Time value types: the leap rule, month lengths, validity over years 1 to
 * 9999, stepping by days, weekday numbering from 0 and the zero-padded text forms. It also checks
 * the exception type and message with which each function refuses bad input. failure_of runs a
 * call, catches the one expected exception type, and fails the test on any other type or when
 * nothing is thrown.
 */
#include "catalogue/date_time.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <stdexcept>
#include <string>

using namespace veyra::ui;

namespace {

// The message of the exception of type E that `call` throws; fails the test otherwise.
template <class E> std::string failure_of(const std::function<void()>& call) {
    try {
        call();
    } catch (const E& error) {
        return error.what();
    } catch (...) {
        ADD_FAILURE() << "wrong exception type";
        return {};
    }
    ADD_FAILURE() << "nothing thrown";
    return {};
}

} // namespace

TEST(Date, LeapRule) {
    // A year divisible by 4 is leap unless it is divisible by 100, except when it is divisible by
    // 400: 2000 and 400 are leap, while 1900 and 2100 are not.
    for (const int year : {2000, 2024, 400, 4})
        EXPECT_TRUE(Date::leap(year)) << year;
    for (const int year : {1900, 2100, 2026, 1})
        EXPECT_FALSE(Date::leap(year)) << year;
}

TEST(Date, DaysInMonth) {
    EXPECT_EQ(Date::days_in_month(2024, 2), 29);
    EXPECT_EQ(Date::days_in_month(1900, 2), 28);
    EXPECT_EQ(Date::days_in_month(2026, 4), 30);
    EXPECT_EQ(Date::days_in_month(9999, 12), 31);
    // Years outside 1 to 9999 and months outside 1 to 12 throw with the same message.
    const int bad[][2] = {{0, 1}, {10000, 1}, {2026, 0}, {2026, 13}, {-5, 2}};
    for (const auto& [year, month] : bad) {
        EXPECT_EQ(failure_of<std::invalid_argument>([&] { Date::days_in_month(year, month); }),
                  "Date month")
            << year << "-" << month;
    }
}

TEST(Date, Validity) {
    struct Case {
        Date date;
        bool valid;
    };
    const Case cases[] = {
        {{2024, 2, 29}, true},  {{2023, 2, 29}, false}, {{1, 1, 1}, true},
        {{9999, 12, 31}, true}, {{0, 1, 1}, false},     {{10000, 1, 1}, false},
        {{2026, 0, 1}, false},  {{2026, 13, 1}, false}, {{2026, 4, 31}, false},
        {{2026, 4, 0}, false},  {{2026, 1, -1}, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.date.valid(), c.valid)
            << c.date.year << "-" << c.date.month << "-" << c.date.day;
}

TEST(Date, AddDaysSteps) {
    struct Case {
        Date from;
        int days;
        Date to;
    };
    // 3652058 is the number of days from the first valid date to the last, so stepping by it in
    // either direction reaches the opposite end exactly.
    const Case cases[] = {
        {{2024, 2, 28}, 1, {2024, 2, 29}},           {{2023, 12, 31}, 1, {2024, 1, 1}},
        {{2024, 3, 1}, -1, {2024, 2, 29}},           {{2023, 3, 1}, -1, {2023, 2, 28}},
        {{2024, 1, 1}, -1, {2023, 12, 31}},          {{2026, 10, 5}, 0, {2026, 10, 5}},
        {{2026, 1, 31}, 31, {2026, 3, 3}},           {{2024, 1, 1}, 366, {2025, 1, 1}},
        {{1, 1, 1}, 3652058, {9999, 12, 31}},        {{9999, 12, 31}, -3652058, {1, 1, 1}},
        {{2000, 2, 29}, 365 * 4 + 1, {2004, 2, 29}},
    };
    for (const auto& c : cases) {
        const Date got = c.from.add_days(c.days);
        EXPECT_EQ(got, c.to) << c.from.string() << " + " << c.days << " gave " << got.year << "-"
                             << got.month << "-" << got.day;
    }
}

// The weekday formula is independent of the month stepping, so both must agree
// day by day, and every step must be undone by its opposite.
TEST(Date, AddDaysAgreesWithWeekdayAndReverses) {
    const Date start{1999, 11, 20};
    const int first = start.weekday();
    for (int days = -800; days <= 1600; ++days) {
        const Date moved = start.add_days(days);
        ASSERT_TRUE(moved.valid()) << days;
        // The double modulo keeps negative offsets in 0 to 6: if first were 5 and days were -800,
        // (5 - 800) % 7 is -4 in C++, and (-4 + 7) % 7 gives 3.
        ASSERT_EQ(moved.weekday(), ((first + days) % 7 + 7) % 7) << days;
        ASSERT_EQ(moved.add_days(-days), start) << days;
    }
}

TEST(Date, AddDaysFailures) {
    struct Case {
        Date from;
        int days;
        bool range_error; // out_of_range "Date year", else invalid_argument "Date offset"
    };
    // An offset whose size is above 3660000 is refused as an invalid argument, as is an invalid
    // start date even with zero days; a smaller offset that leaves years 1 to 9999 is an
    // out_of_range year.
    const Case cases[] = {
        {{9999, 12, 31}, 1, true},   {{1, 1, 1}, -1, true},           {{1, 1, 1}, 3660000, true},
        {{1, 1, 1}, 3660001, false}, {{9999, 1, 1}, -3660001, false}, {{2026, 2, 30}, 0, false},
        {{0, 1, 1}, 1, false},
    };
    for (const auto& c : cases) {
        const auto call = [&] { c.from.add_days(c.days); };
        if (c.range_error)
            EXPECT_EQ(failure_of<std::out_of_range>(call), "Date year") << c.days;
        else
            EXPECT_EQ(failure_of<std::invalid_argument>(call), "Date offset") << c.days;
    }
}

TEST(Date, Weekday) {
    struct Case {
        Date date;
        int weekday;
    };
    const Case cases[] = {
        {{2026, 10, 5}, 0}, {{1, 1, 1}, 0},     {{2026, 10, 1}, 3},
        {{2000, 1, 1}, 5},  {{2024, 2, 29}, 3}, {{9999, 12, 31}, 4},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.date.weekday(), c.weekday) << c.date.string();
    // A date that does not exist throws invalid_argument with the bare message Date.
    EXPECT_EQ(failure_of<std::invalid_argument>([] { Date{2023, 2, 29}.weekday(); }), "Date");
}

TEST(Date, TextForm) {
    EXPECT_EQ((Date{7, 3, 9}.string()), "0007-03-09");
    EXPECT_EQ((Date{2026, 10, 5}.string()), "2026-10-05");
    EXPECT_EQ((Date{9999, 12, 31}.string()), "9999-12-31");
    // The text form pads the year to four digits, so year 7 becomes 0007, and a year past 9999
    // throws.
    EXPECT_EQ(failure_of<std::invalid_argument>([] { Date{10000, 1, 1}.string(); }), "Date");
}

TEST(Time, ValidityAndTextForm) {
    EXPECT_EQ((Time{9, 5, 0}.string()), "09:05:00");
    EXPECT_EQ((Time{23, 59, 59}.string()), "23:59:59");
    EXPECT_EQ((Time{0, 0, 0}.string()), "00:00:00");
    // Each field is range-checked on its own: hour 0 to 23, minute and second 0 to 59.
    const Time invalid[] = {{24, 0, 0}, {-1, 0, 0}, {0, 60, 0}, {0, -1, 0}, {0, 0, 60}, {0, 0, -1}};
    for (const auto& time : invalid) {
        EXPECT_FALSE(time.valid()) << time.hour << ":" << time.minute << ":" << time.second;
        EXPECT_EQ(failure_of<std::invalid_argument>([&] { time.string(); }), "Time");
    }
}
