#pragma once

#include "widgets/text_field.hpp"

#include <string>

namespace veyra::ui {

// A read-only field that records the next key press as shortcut text, such as
// "Ctrl+Shift+K".
class KeyBindingField : public TextField {
public:
    int key_code = 0;  // virtual-key code of the last recorded key
    int modifiers = 0; // bit 0 Ctrl, bit 1 Shift, bit 2 Alt

    KeyBindingField();

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;

    // The name shown for a virtual-key code: "Enter", "F5", "K", "Key188".
    static std::string key_name(int code);

private:
    void record(const Event& event);
};

} // namespace veyra::ui
