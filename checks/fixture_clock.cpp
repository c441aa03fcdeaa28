/*
 * Supplies the steady clock's raw tick count as a signed 64-bit value.
 */
#include "checks/fixture_clock.hpp"

#include <chrono>

namespace checks {

std::int64_t fixture_clock_ticks() {
    return static_cast<std::int64_t>(std::chrono::steady_clock::now().time_since_epoch().count());
}

} // namespace checks
