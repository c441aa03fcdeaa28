#pragma once

#include "widgets/callout.hpp"
#include "widgets/wrapped_label.hpp"

#include <string>
#include <vector>

namespace veyra::ui {

class Scene;

// A callout that the scene stacks at the top right for a while. Its title
// and body wrap to its width and it grows to hold them; only text that would
// not fit in the window ends in "…", with the whole text in its tooltip.
class Notification : public Callout {
public:
    explicit Notification(std::string title = "通知", std::string body = "操作已完成");

    ControlKind kind() const override;
    const char* class_name() const override;
    // Wraps the text to the width the scene gave and sets the height it takes.
    void layout(Scene& scene) override;
    void paint(PaintContext& context) override;

    // Queues this notification for `seconds`; it must be owned by a shared pointer.
    void show(Scene& scene, double seconds);

private:
    // Cuts the wrapped lines to `room` and sets the tooltip a cut needs.
    void fit(const Canvas& canvas, float width, float room);

    detail::KeptWrap title_wrap;
    detail::KeptWrap body_wrap;
    float fitted_room = -1;               // the window height the shown lines were cut to
    std::vector<std::string> title_lines; // as shown
    std::vector<std::string> body_lines;
    std::string cut_tooltip; // the tooltip a cut set, dropped once the text fits
};

} // namespace veyra::ui
