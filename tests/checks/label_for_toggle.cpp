// Linked with --wrap of make_control: the toggle button kind yields a label,
// so widget-checks meets a created control that is not the toggle it expects.
#include "catalogue/control_catalogue.hpp"
#include "widgets/label.hpp"

#include <memory>

using veyra::ui::ControlKind;
using veyra::ui::Widget;

extern "C" std::shared_ptr<Widget>
__real__ZN5veyra2ui12make_controlENS0_11ControlKindE(ControlKind kind);

extern "C" std::shared_ptr<Widget>
__wrap__ZN5veyra2ui12make_controlENS0_11ControlKindE(ControlKind kind) {
    if (kind == ControlKind::ToggleButton)
        return std::make_shared<veyra::ui::Label>("not a toggle");
    return __real__ZN5veyra2ui12make_controlENS0_11ControlKindE(kind);
}
