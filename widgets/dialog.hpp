#pragma once

#include "widgets/panel.hpp"

#include <string>

namespace veyra::ui {

class Scene;

// A titled panel shown as an overlay, dragged by its title bar and closed by
// a click on the glyph at its top right. A drag keeps the title bar inside the area that
// holds the dialog, so it can be grabbed again and closed.
class Dialog : public Panel {
public:
    static constexpr float side_inset = 16; // the title's and the rule's distance from the sides

    bool modal = false; // passed to Scene::show by open
    bool title_dragging = false;
    Vec2 title_grab{};   // pointer at the press
    Vec2 title_origin{}; // bounds position at the press

    explicit Dialog(std::string title = "Dialog");

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    FocusShape focus_shape(const Theme& theme) const override;
    void end_drag() override;
    int part_at(Vec2 point) const override;
    float content_top() const override;
    // Tab and opening go to the dialog's controls; only a dialog without any is a stop itself.
    bool tab_stop() const override;

    // Shows the dialog centred in the scene; it must be owned by a shared pointer.
    void open(Scene& scene);
    void close();

protected:
    // What the close glyph does: closes the dialog. A dialog that owes its
    // opener an answer gives it here too.
    virtual void dismiss();
};

// A dialog that blocks and dims the scene below it.
class Modal : public Dialog {
public:
    explicit Modal(std::string title = "Modal");

    ControlKind kind() const override;
    const char* class_name() const override;
};

} // namespace veyra::ui
