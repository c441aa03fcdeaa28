#pragma once

// The check step of the check programs: every check that is reached counts
// once, whether it holds or not, and a failing one throws its label.

#include <exception>
#include <stdexcept>

namespace checks {

inline int assertions = 0;

inline void check(bool holds, const char* label) {
    ++assertions;
    if (!holds)
        throw std::runtime_error(label);
}

// Any std::exception from the action passes; returning normally fails.
template <typename Action> void check_throws(Action&& action, const char* label) {
    try {
        action();
    } catch (const std::exception&) {
        ++assertions;
        return;
    }
    ++assertions;
    throw std::runtime_error(label);
}

} // namespace checks
