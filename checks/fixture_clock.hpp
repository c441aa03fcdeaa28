#pragma once

#include <cstdint>

namespace checks {

// The steady-clock count that makes widget-checks' fixture directory name
// unique per run. A test build links another definition to pin the name.
std::int64_t fixture_clock_ticks();

} // namespace checks
