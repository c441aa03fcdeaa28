#include "widgets/message_box.hpp"
#include "widgets/key_codes.hpp"

#include "widgets/button.hpp"
#include "widgets/label.hpp"

#include <algorithm>

namespace veyra::ui {

MessageBox::MessageBox(std::string title, std::string message, std::function<void(bool)> answer)
    : Modal(std::move(title)), message(std::move(message)), answer(std::move(answer)) {
    bounds = {0, 0, 460, 190};
    message_label = emplace<Label>(this->message);
    ok_button = emplace<Button>("确定");
    ok_button->primary = true;
    cancel_button = emplace<Button>("取消");
    // The buttons are this box's children, so the box outlives their callbacks.
    ok_button->on_activate = [this](Widget&) { respond(true); };
    cancel_button->on_activate = [this](Widget&) { respond(false); };
}

ControlKind MessageBox::kind() const {
    return ControlKind::MessageBox;
}

const char* MessageBox::class_name() const {
    return "MessageBox";
}

void MessageBox::event(Event& event) {
    if (event.type == EventType::key && (event.key == key_enter || event.key == key_escape)) {
        respond(event.key == key_enter);
        event.handled = true;
        return;
    }
    Dialog::event(event);
}

void MessageBox::layout(Scene&) {
    message_label->text = message;
    message_label->bounds = {20, 62, std::max(bounds.w - 40, 0.0f), 60};
    cancel_button->bounds = {bounds.w - 210, bounds.h - 54, 90, 36};
    ok_button->bounds = {bounds.w - 110, bounds.h - 54, 90, 36};
}

void MessageBox::respond(bool accepted) {
    // The box closes first, so the callback may open another overlay; a box
    // without a callback just closes.
    const auto callback = answer;
    close();
    if (callback)
        callback(accepted);
}

} // namespace veyra::ui
