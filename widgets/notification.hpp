#pragma once

#include "widgets/callout.hpp"

#include <string>

namespace veyra::ui {

class Scene;

// A callout that the scene stacks at the top right for a while.
class Notification : public Callout {
public:
    explicit Notification(std::string title = "通知", std::string body = "操作已完成");

    ControlKind kind() const override;
    const char* class_name() const override;

    // Queues this notification for `seconds`; it must be owned by a shared pointer.
    void show(Scene& scene, double seconds);
};

} // namespace veyra::ui
