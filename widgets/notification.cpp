#include "widgets/notification.hpp"

#include "widgets/scene.hpp"

namespace veyra::ui {

Notification::Notification(std::string title, std::string body)
    : Callout(std::move(title), std::move(body)) {}

ControlKind Notification::kind() const {
    return ControlKind::Notification;
}

const char* Notification::class_name() const {
    return "Notification";
}

void Notification::show(Scene& scene, double seconds) {
    scene.notify(std::static_pointer_cast<Notification>(shared_from_this()), seconds);
}

} // namespace veyra::ui
