#include "widgets/bounded_history.hpp"

#include <gtest/gtest.h>

#include <deque>
#include <string>

using veyra::ui::BoundedHistory;

// Pushes, pops and clears in a fixed pseudo-random order, wrapping the ring many
// times, against a deque that drops its front past the limit.
TEST(BoundedHistory, BehavesAsAStackThatDropsItsOldest) {
    constexpr std::size_t limit = 6; // grows to 4 entries, then to 6
    BoundedHistory<std::string, limit> history;
    std::deque<std::string> model;
    unsigned state = 12345;
    for (int step = 0; step < 2000; ++step) {
        state = state * 1103515245u + 12345u;
        const unsigned choice = (state >> 16) % 10;
        if (choice < 6) {
            const std::string entry = std::to_string(step);
            history.push_back(entry);
            model.push_back(entry);
            if (model.size() > limit)
                model.pop_front();
        } else if (choice < 9) {
            if (model.empty())
                continue;
            history.pop_back();
            model.pop_back();
        } else if (step % 7 == 0) {
            history.clear();
            model.clear();
        }
        ASSERT_EQ(history.size(), model.size()) << step;
        ASSERT_EQ(history.empty(), model.empty()) << step;
        if (!model.empty()) {
            ASSERT_EQ(history.back(), model.back()) << step;
        }
    }
}
