// Stands in for the library's colour blend when linked ahead of it, so that
// core-checks meets a real failing check without any switch in the program.
#include "core/color.hpp"

namespace veyra::ui {

unsigned mix(unsigned a, unsigned, float) {
    return a;
}

} // namespace veyra::ui
