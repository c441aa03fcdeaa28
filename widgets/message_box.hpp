#pragma once

#include "widgets/dialog.hpp"
#include "widgets/wrapped_label.hpp"

#include <functional>
#include <memory>
#include <string>

// <windows.h> defines MessageBox as MessageBoxA or MessageBoxW. The class
// keeps its name whatever the include order, and the two aliases let code
// that names it while the macro is defined reach it as well.
#pragma push_macro("MessageBox")
#undef MessageBox

namespace veyra::ui {

class Button;

// A modal message with OK and Cancel; the answer callback receives true for
// OK or Enter and false for Cancel or Escape, after the box has closed. The
// message wraps, and the box grows to hold it.
class MessageBox : public Modal {
public:
    std::string message;
    std::function<void(bool)> answer;
    std::shared_ptr<WrappedLabel> message_label;
    std::shared_ptr<Button> ok_button;
    std::shared_ptr<Button> cancel_button;

    explicit MessageBox(std::string title = "消息", std::string message = "操作已完成",
                        std::function<void(bool)> answer = {});

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void layout(Scene& scene) override;

protected:
    // The close glyph answers as Cancel does.
    void dismiss() override;

private:
    void respond(bool accepted);
    // The height of the message wrapped to `width`, measured as the frame measures.
    float message_height(const Scene& scene, float width);
    // Sets the height for the wrapped message, at most the viewport's.
    void grow_to(float wanted, float viewport_height);
};

using MessageBoxA = MessageBox;
using MessageBoxW = MessageBox;

} // namespace veyra::ui

#pragma pop_macro("MessageBox")
