#pragma once

#include "core/theme.hpp"

#include <string>

namespace studio {

using namespace veyra::ui;

// State shared by every frame of a run.
struct Demo {
    Theme theme = Theme::liquid();
    bool toggle = true;
    bool checkbox = false;
    bool favorite = true;
    bool light = false;
    float value = 0.68f;
    float step = 8;
    std::string name = "Veyra Studio";
    std::string search;
    int page = 0;
    int combo = 2;
    int list = 1; // the selected track, whichever rows the search shows
    int radio = 0;
};

} // namespace studio
