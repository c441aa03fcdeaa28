// Pins widget-checks' fixture directory to "veyra-68-test-0", so that a test
// can put a directory of that name in its way.
#include "checks/fixture_clock.hpp"

namespace checks {

std::int64_t fixture_clock_ticks() {
    return 0;
}

} // namespace checks
