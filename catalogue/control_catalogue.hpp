#pragma once

#include "widgets/control_kind.hpp"

#include <memory>
#include <vector>

namespace veyra::ui {

class Widget;

// One row of the control catalogue.
struct ControlDescriptor {
    int number; // 1-based; equals the row's position and the kind's value
    ControlKind kind;
    const char* name;     // the class name, as class_name() reports it
    const char* category; // UTF-8 category label
    std::shared_ptr<Widget> (*factory)();
};

// The 68 rows in catalogue order, built once and never changed.
const std::vector<ControlDescriptor>& control_registry();
// Throws std::invalid_argument "Unknown control kind" outside 1..68.
const ControlDescriptor& describe(ControlKind kind);
// A new control of the kind with its default construction, owned by a shared pointer.
std::shared_ptr<Widget> make_control(ControlKind kind);

} // namespace veyra::ui
