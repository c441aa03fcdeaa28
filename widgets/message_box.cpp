#include "widgets/message_box.hpp"
#include "core/key_codes.hpp"

#include "core/canvas.hpp"
#include "widgets/button.hpp"
#include "widgets/scene.hpp"

#include <algorithm>

namespace veyra::ui {

namespace {

constexpr float message_top = 62;
constexpr float least_message_height = 60; // one line sits as in the box's least height
constexpr float below_message = 130;       // from the message's bottom to the box's
constexpr float least_height = least_message_height + below_message;

} // namespace

MessageBox::MessageBox(std::string title, std::string message, std::function<void(bool)> answer)
    : Modal(std::move(title)), message(std::move(message)), answer(std::move(answer)) {
    bounds = {0, 0, 460, least_height};
    message_label = emplace<WrappedLabel>(this->message);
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

void MessageBox::layout(Scene& scene) {
    message_label->text = message;
    // The message shares the title's left edge.
    const float width = std::max(bounds.w - 2 * side_inset, 0.0f);
    grow_to(std::max(message_height(scene, width), least_message_height) + below_message,
            scene.viewport.y);
    message_label->bounds = {side_inset, message_top, width,
                             std::max(bounds.h - below_message, 0.0f)};
    // OK at the left and first in Tab order, as the system's boxes have it.
    ok_button->bounds = {bounds.w - 210, bounds.h - 54, 90, 36};
    cancel_button->bounds = {bounds.w - 110, bounds.h - 54, 90, 36};
}

float MessageBox::message_height(const Scene& scene, float width) {
    if (scene.canvas)
        return message_label->wrap(*scene.canvas, width);
    const Canvas estimate; // outside a frame, widths are estimated
    return message_label->wrap(estimate, width);
}

void MessageBox::grow_to(float wanted, float viewport_height) {
    const float height = std::max(std::min(wanted, viewport_height), least_height);
    if (height == bounds.h)
        return;
    // The box keeps its centre, and stays inside the viewport where it fits.
    const float top = bounds.y - (height - bounds.h) / 2;
    bounds.y = std::max(std::min(top, viewport_height - height), 0.0f);
    bounds.h = height;
}

void MessageBox::dismiss() {
    respond(false);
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
