// The frame cycle of Scene: expiry, tick, layout, input routing and painting.
#include "core/key_codes.hpp"
#include "widgets/scene.hpp"

#include "core/canvas.hpp"
#include "core/focus_mark.hpp"
#include "core/utf8.hpp"
#include "widgets/child_walk.hpp"
#include "widgets/command_palette.hpp"
#include "widgets/dialog.hpp"
#include "widgets/notification.hpp"
#include "widgets/panel.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/snapshot.hpp"
#include "widgets/tab_walk.hpp"
#include "widgets/tooltip.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <utility>

namespace veyra::ui {

namespace {

constexpr double double_click_seconds = 0.4;
constexpr float double_click_distance = 5;
constexpr double tooltip_delay = 0.6;

// Leaves the canvas pointer null however the frame ends.
class CanvasBinding {
public:
    explicit CanvasBinding(Scene& scene) : scene(scene) {}
    ~CanvasBinding() { scene.canvas = nullptr; }
    CanvasBinding(const CanvasBinding&) = delete;
    CanvasBinding& operator=(const CanvasBinding&) = delete;

private:
    Scene& scene;
};

// Whether the last paint drew the widget: it and each ancestor were drawn,
// their children active.
bool on_screen(const Widget& widget) {
    if (!widget.drawn())
        return false;
    for (const Widget* ancestor = widget.parent; ancestor; ancestor = ancestor->parent) {
        if (!ancestor->drawn() || !ancestor->children_active())
            return false;
    }
    return true;
}

// Where the focus mark may show: the widget's visible part, and past it by
// the mark's reach on each side where no clip cut the widget. A container
// that ends at its control's edge leaves the mark whole; a control scrolled
// partly out of view shows its mark only beside what shows of it.
Rect focus_mark_clip(const Widget& widget) {
    const Rect whole = widget.absolute_rect;
    const Rect shown = widget.visible_rect;
    const float reach = focus_mark_reach();
    const float left = shown.x > whole.x ? shown.x : shown.x - reach;
    const float top = shown.y > whole.y ? shown.y : shown.y - reach;
    const float right =
        shown.x + shown.w < whole.x + whole.w ? shown.x + shown.w : shown.x + shown.w + reach;
    const float bottom =
        shown.y + shown.h < whole.y + whole.h ? shown.y + shown.h : shown.y + shown.h + reach;
    return {left, top, right - left, bottom - top};
}

// The key of a frame without a key code: the first key flag set.
int flag_key(const Input& input) {
    // A table of members, built once: the scene asks for it every frame.
    static constexpr std::pair<bool Input::*, int> flags[] = {
        {&Input::backspace, 8},   {&Input::tab, key_tab},   {&Input::enter, 13},
        {&Input::escape, 27},     {&Input::space, 32},      {&Input::page_up, 33},
        {&Input::page_down, 34},  {&Input::end, 35},        {&Input::home, 36},
        {&Input::arrow_left, 37}, {&Input::arrow_up, 38},   {&Input::arrow_right, 39},
        {&Input::arrow_down, 40}, {&Input::delete_key, 46},
    };
    for (const auto& [flag, code] : flags) {
        if (input.*flag)
            return code;
    }
    return 0;
}

bool has_shortcut(const Input& input) {
    return input.copy || input.cut || input.undo || input.redo || input.select_all;
}

// A press, a key or the wheel: the user works where the pointer rests, and a
// tooltip there would cover it.
bool works_in_place(const Input& input) {
    return input.pressed || input.secondary_pressed || input.wheel != 0 || input.key != 0 ||
           flag_key(input) != 0 || has_shortcut(input) || !input.text.empty() ||
           !input.paste.empty();
}

// The place of a dialog drawn inside a container when it comes to the front:
// the end of its parent's paint order, unless that order lays it out.
void raise_in_parent(Widget& dialog) {
    Widget& parent = *dialog.parent;
    if (const auto* panel = dynamic_cast<const Panel*>(&parent);
        panel && panel->layout_mode != LayoutMode::none)
        return;
    auto& siblings = parent.children;
    const auto entry = std::find_if(siblings.begin(), siblings.end(),
                                    [&dialog](const auto& child) { return child.get() == &dialog; });
    if (entry == siblings.end() || entry + 1 == siblings.end())
        return;
    detail::ChildWalk::before_removal(parent); // a walk under way keeps the order it began with
    std::rotate(entry, entry + 1, siblings.end());
}

float clamp_or_zero(float value, float low, float high) {
    return std::isnan(value) ? 0 : std::clamp(value, low, high);
}

// Typed and pasted text go as separate events, so that a malformed paste
// cannot take the well-formed typing of the same frame down with it.
void send_text(Scene& scene, const std::string& text) {
    if (text.empty() || !detail::valid_utf8(text))
        return;
    Event typed{EventType::text};
    typed.text = text;
    scene.dispatch(scene.focused, std::move(typed), false);
}

Event pointer_event(EventType type, Vec2 pos) {
    Event event{type};
    event.pos = pos;
    return event;
}

} // namespace

// A caret that the user types at stays in view when text is measured anew.
void Scene::follow_measure(const Canvas& frame_canvas) {
    if (measured_as.holds_for(frame_canvas, theme))
        return;
    const bool first = !measured_as.on_a_canvas();
    measured_as = TextMeasureStamp(frame_canvas, theme);
    if (!first && focused)
        focused->measure_changed();
}

void Scene::frame(Canvas& frame_canvas, const Input& frame_input, double frame_time) {
    canvas = &frame_canvas;
    const CanvasBinding binding(*this);
    if (!std::exchange(framed, true))
        start_early_notices(frame_canvas.width, frame_canvas.height, frame_time);
    const bool pointer_moved =
        frame_input.pointer.x != input.pointer.x || frame_input.pointer.y != input.pointer.y;
    input = frame_input;
    time = frame_time;

    expire_notices();
    tick_tree(root_panel);
    {
        detail::Snapshot layers;
        for (const auto& overlay : overlays)
            layers.add(overlay.widget);
        for (std::size_t i = 0; i < layers.size(); ++i)
            tick_tree(layers[i]);
    }
    layout(frame_canvas.width, frame_canvas.height);
    follow_measure(frame_canvas);
    if (focused && !in_focus_order(*focused))
        focus(nullptr);

    const auto target = pointer_target(input.pointer);
    update_hover(target);
    update_tooltip_rest(pointer_moved);
    if (input.focus_lost) {
        // A press that the window lost must not activate anything, but its
        // drag ends here all the same.
        drop_capture();
        focus(nullptr);
        release_suppressed = true;
    }
    if (input.pressed)
        route_press(target);
    route_move(target);
    if (input.released)
        route_release();
    if (input.secondary_released && target)
        open_context_menu(target);
    if (input.wheel != 0 && target) { // NaN included
        Event wheel = pointer_event(EventType::wheel, input.pointer);
        wheel.wheel = input.wheel;
        dispatch(target, std::move(wheel), true);
    }
    route_keys();
    send_text(*this, input.text);
    send_text(*this, input.paste);

    layout(frame_canvas.width, frame_canvas.height);
    paint(frame_canvas);
}

void Scene::expire_notices() {
    const auto expired = [this](const Notice& notice) {
        if (time < notice.expires)
            return false;
        // The program may still hold the notice; it must not keep the link.
        detail::leave_scene(*notice.notification);
        return true;
    };
    notices.erase(std::remove_if(notices.begin(), notices.end(), expired), notices.end());
}

void Scene::update_hover(const std::shared_ptr<Widget>& target) {
    if (target != hovered) {
        if (hovered)
            hovered->hovered = false;
        hovered = target;
        hover_since = time;
        if (target)
            target->hovered = true;
    }
    // A tooltip waits for the pointer to rest on what shows it.
    if (const Widget* source = tooltip_source(); source != resting_on) {
        resting_on = source;
        hover_since = time;
    }
}

// A notice takes no press, but the pointer resting on it shows its
// tooltip (the whole of a text cut to the window) before the page's.
const Widget* Scene::tooltip_source() const {
    for (auto notice = notices.rbegin(); notice != notices.rend(); ++notice) {
        const Widget& shown = *notice->notification;
        if (shown.drawn() && shown.visible_rect.contains(input.pointer))
            return &shown;
    }
    return hovered.get();
}

// A tooltip hidden by work in place stays hidden until the pointer moves;
// then it waits for the pointer to rest on its widget again.
void Scene::update_tooltip_rest(bool pointer_moved) {
    if (pointer_moved && tooltip_hidden) {
        tooltip_hidden = false;
        hover_since = time;
    }
    if (works_in_place(input))
        tooltip_hidden = true;
}

void Scene::route_press(std::shared_ptr<Widget> target) {
    release_suppressed = false;
    if (press_outside_top_popup())
        target = dismiss_popup();
    if (!target)
        return;
    captured = target;
    target->pressed = true;
    raise_pressed_dialogs(*target);
    focus_pressed(target);

    const float dx = input.pointer.x - last_press_position.x;
    const float dy = input.pointer.y - last_press_position.y;
    const bool repeated = target.get() == last_press_target &&
                          time - last_press_time < double_click_seconds &&
                          std::sqrt(dx * dx + dy * dy) < double_click_distance;
    last_press_time = time;
    last_press_position = input.pointer;
    last_press_target = target.get();

    Event press = pointer_event(EventType::press, input.pointer);
    press.clicks = repeated ? 2 : 1;
    dispatch(target, std::move(press), true);
}

// A dialog drawn inside a container, pressed anywhere, paints over its
// siblings from now on and takes the presses where it overlaps them.
void Scene::raise_pressed_dialogs(Widget& target) {
    for (Widget* widget = &target; widget->parent; widget = widget->parent) {
        if (dynamic_cast<Dialog*>(widget))
            raise_in_parent(*widget);
    }
}

// A press focuses what it hit, or clears the focus when it hit nothing that
// takes it and no overlay is open. A part of a control that hands its Tab
// stop to the controls inside it (a dialog's title or body) takes no keys:
// the focus stays on the control inside it that held it, or goes to the first.
void Scene::focus_pressed(const std::shared_ptr<Widget>& target) {
    Widget* holder = target.get();
    while (holder && !holder->focusable)
        holder = holder->parent;
    if (holder && !holder->tab_stop()) {
        if (focused && focused.get() != holder && focused->descendant_of(holder))
            return;
        std::vector<std::shared_ptr<Widget>> inside;
        collect_focus(holder->shared_from_this(), inside);
        focus(inside.empty() ? nullptr : inside.front());
    } else if (target->focusable) {
        focus(target);
    } else if (overlays.empty()) {
        focus(nullptr);
    }
}

bool Scene::press_outside_top_popup() const {
    return !overlays.empty() && overlays.back().popup &&
           !overlays.back().widget->absolute_rect.contains(input.pointer);
}

// A popup that took the focus swallows the press that closes it. A passive
// one (a suggestion list, which leaves the focus in its field) only steps
// aside: the press reaches whatever lies under the pointer, as it would with
// the list closed. So does a submenu for a press on the menu it came from;
// a press outside that menu too closes it as well.
std::shared_ptr<Widget> Scene::dismiss_popup() {
    const bool steps_aside = overlays.back().passive || opens_from_below(overlays.size() - 1);
    close_top();
    if (!steps_aside) {
        release_suppressed = true;
        return nullptr;
    }
    return press_outside_top_popup() ? dismiss_popup() : pointer_target(input.pointer);
}

void Scene::route_move(const std::shared_ptr<Widget>& target) {
    if (captured && input.down)
        dispatch(captured, pointer_event(EventType::move, input.pointer), true);
    else if (target && !input.pressed && !input.released)
        dispatch(target, pointer_event(EventType::move, input.pointer), false);
}

void Scene::route_release() {
    const auto widget = std::exchange(captured, nullptr);
    if (widget) {
        widget->pressed = false;
        if (!release_suppressed)
            dispatch(widget, pointer_event(EventType::release, input.pointer), true);
        // A child that handled the release kept it from a dragging ancestor;
        // the press is over for the whole chain all the same.
        for (Widget* dragger = widget.get(); dragger; dragger = dragger->parent)
            dragger->end_drag();
    }
    release_suppressed = false;
}

void Scene::open_context_menu(const std::shared_ptr<Widget>& target) {
    std::shared_ptr<Widget> owner = target;
    while (owner && !owner->context_menu)
        owner = owner->parent ? owner->parent->shared_from_this() : nullptr;
    if (!owner)
        return;
    const auto menu = owner->context_menu;
    menu->open(*this, input.pointer, false);
}

void Scene::route_keys() {
    const int code = input.key != 0 ? input.key : flag_key(input);
    if (code == key_k && input.chord && palette) {
        const auto opened = palette;
        opened->open(*this);
        if (input.tab)
            traverse_tab();
        send_shortcuts();
    } else if (code == key_tab || input.tab) {
        traverse_tab();
        send_shortcuts();
    } else if (code != 0) {
        send_key(code);
    } else {
        send_shortcuts();
    }
}

void Scene::traverse_tab() {
    // A passive popup serves the widget that Tab leaves: it closes first, so
    // that the focus moves on as it would with the popup closed.
    if (!overlays.empty() && overlays.back().popup && overlays.back().passive)
        close_top();
    if (focused && in_focus_order(*focused)) {
        focus(detail::tab_stop_beside(*focused, focus_roots(), input.shift).shared_from_this());
        return;
    }
    const auto order = focus_order();
    if (!order.empty())
        focus(input.shift ? order.back() : order.front());
}

void Scene::send_shortcuts() {
    // A key event with code 0 lets the focused widget read the shortcut flags.
    if (has_shortcut(input))
        send_key(0);
}

void Scene::send_key(int code) {
    Event key{EventType::key};
    key.key = code;
    const bool handled = dispatch(focused, std::move(key), true);
    if (code == key_escape && !handled)
        close_top();
}

void Scene::note_painted(const char* class_name) {
    if (painted_classes.size() != known_classes_set_size)
        known_classes.fill(nullptr); // the program edited the set
    const auto address = static_cast<std::uint64_t>(reinterpret_cast<std::uintptr_t>(class_name));
    const char*& known = known_classes[(address * 0x9E3779B97F4A7C15ull) >> 59]; // 32 slots
    if (known != class_name) {
        if (painted_classes.find(class_name) == painted_classes.end())
            painted_classes.emplace(class_name);
        known = class_name;
    }
    known_classes_set_size = painted_classes.size();
}

void Scene::paint(Canvas& frame_canvas) {
    known_classes.fill(nullptr);
    PaintContext context{frame_canvas, *this, theme, time};
    root_panel->draw(context);
    paint_focus_mark_over(context, *root_panel);
    // What floats over the page keeps a material of its own that its text
    // reads on, whatever the page's material lets through from beneath.
    const bool tooltip = tooltip_due();
    if (overlays.empty() && notices.empty() && !tooltip)
        return;
    const Theme floating = overlay_theme(theme, frame_canvas.theme.sigma);
    PaintContext over{frame_canvas, *this, floating, time};
    const std::vector<Overlay> layers = overlays;
    for (const auto& overlay : layers) {
        if (overlay.modal)
            frame_canvas.fill({0, 0, viewport.x, viewport.y}, 0x68000000u, 0);
        frame_canvas.backdrop();
        overlay.widget->draw(over);
        paint_focus_mark_over(over, *overlay.widget);
    }
    for (std::size_t i = 0; i < notices.size(); ++i) {
        const std::shared_ptr<Widget> notification = notices[i].notification;
        notification->draw(over);
    }
    if (tooltip)
        paint_tooltip(over);
}

void Scene::paint_focus_mark_over(PaintContext& context, const Widget& layer) {
    if (!focused || !focused->descendant_of(&layer) || !on_screen(*focused))
        return;
    Canvas& frame_canvas = context.canvas;
    const Rect saved = frame_canvas.clip_rect;
    frame_canvas.clip(focus_mark_clip(*focused));
    paint_focus_mark(frame_canvas, context.theme, focused->focus_shape(context.theme));
    frame_canvas.clip_rect = saved;
}

bool Scene::tooltip_due() const {
    const Widget* source = tooltip_source();
    return source && !source->tooltip.empty() && overlays.empty() && !tooltip_hidden &&
           time - hover_since > tooltip_delay;
}

void Scene::paint_tooltip(PaintContext& context) {
    Tooltip tip(tooltip_source()->tooltip);
    tip.bounds = {clamp_or_zero(input.pointer.x + 14, 0, std::max(viewport.x - 260, 0.0f)),
                  clamp_or_zero(input.pointer.y + 22, 0, std::max(viewport.y - 38, 0.0f)), 260, 34};
    tip.place(*this, {}, {0, 0, viewport.x, viewport.y});
    context.canvas.backdrop();
    tip.draw(context);
}

} // namespace veyra::ui
