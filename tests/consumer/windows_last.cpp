// The other include order: the toolkit's header first, <windows.h> after it,
// and the class named while the system's macro is defined.
#include "widgets/control_kind.hpp"
#include "widgets/message_box.hpp"

#include <windows.h>

bool message_box_named_before_windows_h() {
    veyra::ui::MessageBox box("Prism", "Continue?");
    return box.kind() == veyra::ui::ControlKind::MessageBox && box.message == "Continue?";
}
