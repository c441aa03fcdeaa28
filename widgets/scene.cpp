#include "widgets/scene.hpp"

#include "core/focus_mark.hpp"
#include "widgets/child_walk.hpp"
#include "widgets/notification.hpp"
#include "widgets/panel.hpp"
#include "widgets/scroll_pane.hpp"
#include "widgets/snapshot.hpp"

#include <algorithm>
#include <cmath>
#include <limits>
#include <stdexcept>
#include <utility>

namespace veyra::ui {

namespace {

// One coordinate of an overlay: a negative or NaN request centres, and the
// result keeps the overlay inside the viewport where it fits, with room for
// what is drawn around it (the focus mark), so the whole of it shows.
float overlay_coordinate(float requested, float viewport_side, float overlay_side) {
    const float free = viewport_side - overlay_side;
    const float wanted = requested >= 0 ? requested : free * 0.5f;
    if (std::isnan(wanted))
        return 0;
    if (!(free > 0))
        return 0;
    const float margin = std::min(focus_mark_reach(), free * 0.5f);
    return std::clamp(wanted, margin, free - margin);
}

std::shared_ptr<Widget> find_in(const std::shared_ptr<Widget>& widget, const std::string& id) {
    if (widget->id == id)
        return widget;
    for (const auto& child : widget->children) {
        if (auto found = find_in(child, id))
            return found;
    }
    return nullptr;
}

constexpr float notice_width = 360;
constexpr float notice_height = 84;
constexpr float notice_pitch = 94;
constexpr float notice_margin = 16;

// The viewport for a canvas size: each side at least 1, NaN included.
Vec2 viewport_of(float width, float height) {
    const auto side = [](float value) { return value >= 1 ? value : 1.0f; };
    return {side(width), side(height)};
}

} // namespace

Scene::Scene() : root_panel(std::make_shared<Panel>()) {
    root_panel->glass = false;
    root_panel->padding = 0;
    root_panel->scene = this;
}

Scene::~Scene() {
    // Widgets that other owners keep alive must not point at a dead scene.
    detail::leave_scene(*root_panel);
    for (const auto& overlay : overlays)
        detail::leave_scene(*overlay.widget);
    for (const auto& notice : notices)
        detail::leave_scene(*notice.notification);
}

Panel& Scene::root() {
    return *root_panel;
}

void Scene::focus(std::shared_ptr<Widget> widget) {
    if (widget && (!widget->visible || !widget->enabled || !widget->focusable))
        return;
    if (widget == focused)
        return;
    const auto old = std::exchange(focused, widget);
    if (old)
        dispatch(old, Event{EventType::blur}, false);
    if (!widget)
        return;
    dispatch(widget, Event{EventType::focus}, false);
    detail::Snapshot ancestors;
    for (Widget* ancestor = widget->parent; ancestor; ancestor = ancestor->parent)
        ancestors.add(ancestor->shared_from_this());
    for (std::size_t i = 0; i < ancestors.size(); ++i) {
        if (auto* pane = dynamic_cast<ScrollPane*>(ancestors[i].get()))
            pane->reveal(*widget);
    }
}

std::shared_ptr<Widget> Scene::find(const std::string& id) const {
    if (auto found = find_in(root_panel, id))
        return found;
    for (const auto& overlay : overlays) {
        if (auto found = find_in(overlay.widget, id))
            return found;
    }
    return nullptr;
}

void Scene::show(std::shared_ptr<Widget> widget, bool modal, bool popup, Vec2 position,
                 bool passive) {
    show_overlay({std::move(widget), nullptr, modal, popup, passive}, position);
}

void Scene::show_child_popup(std::shared_ptr<Widget> popup, const Widget& opener,
                             Vec2 position) {
    show_overlay({std::move(popup), nullptr, false, true, false, &opener}, position);
}

void Scene::show_overlay(Overlay overlay, Vec2 position) {
    const std::shared_ptr<Widget>& widget = overlay.widget;
    if (!widget || widget->parent)
        throw std::invalid_argument("Overlay must be unattached");
    close(widget.get());
    close_popups_above(overlay.opener);
    if (!opener_still_open(overlay.opener))
        overlay.opener = nullptr;
    widget->bounds.x = overlay_coordinate(position.x, viewport.x, widget->bounds.w);
    widget->bounds.y = overlay_coordinate(position.y, viewport.y, widget->bounds.h);
    widget->visible = true;
    overlay.restore_focus = focused;
    const bool passive = overlay.passive;
    overlays.push_back(overlay);
    widget->place(*this, {}, {0, 0, viewport.x, viewport.y});
    drop_capture();
    if (passive)
        return;
    std::vector<std::shared_ptr<Widget>> focusable;
    collect_focus(widget, focusable);
    focus(focusable.empty() ? nullptr : focusable.front());
}

void Scene::close_popups_above(const Widget* keep) {
    while (!overlays.empty() && overlays.back().popup && overlays.back().widget.get() != keep)
        close_top();
}

// An opener on top of the stack stays open beneath its child; so does one
// drawn in the tree (a menu on a card), which no overlay holds.
bool Scene::opener_still_open(const Widget* opener) const {
    if (!opener)
        return false;
    if (!overlays.empty() && overlays.back().widget.get() == opener)
        return true;
    return std::none_of(overlays.begin(), overlays.end(), [opener](const Overlay& o) {
        return o.widget.get() == opener;
    });
}

bool Scene::opens_from_below(std::size_t index) const {
    return index > 0 && overlays[index].opener &&
           overlays[index].opener == overlays[index - 1].widget.get();
}

void Scene::close(const Widget* widget) {
    if (!widget)
        return;
    // The popups opened from this one go first, handing the focus back down.
    const auto child = std::find_if(overlays.begin(), overlays.end(), [widget](const Overlay& o) {
        return o.opener == widget;
    });
    if (child != overlays.end())
        close(child->widget.get());
    const auto entry = std::find_if(overlays.begin(), overlays.end(), [widget](const Overlay& o) {
        return o.widget.get() == widget;
    });
    if (entry == overlays.end())
        return;
    // The record is often the overlay's only owner: keep it alive until the
    // close is complete.
    const Overlay closing = *entry;
    // Focus that was inside the overlay, or was lost while it was open, goes
    // back to what held it before; focus the user moved elsewhere stays.
    const bool give_back = !focused || focused->descendant_of(closing.widget.get());
    overlays.erase(entry);
    for (Overlay& above : overlays) {
        if (above.restore_focus && above.restore_focus->descendant_of(closing.widget.get()))
            above.restore_focus = closing.restore_focus;
    }
    if (give_back)
        focus(takes_focus_back(closing.restore_focus) ? closing.restore_focus : nullptr);
    drop_capture();
    detail::leave_scene(*closing.widget);
}

bool Scene::takes_focus_back(const std::shared_ptr<Widget>& widget) const {
    return widget && widget->scene == this && widget->visible && widget->enabled &&
           widget->focusable;
}

void Scene::close_top() {
    if (!overlays.empty())
        close(overlays.back().widget.get());
}

void Scene::notify(std::shared_ptr<Notification> notification, double seconds) {
    if (!notification)
        return;
    place_notice(*notification);
    notification->layout(*this); // its height, grown to its text
    notification->bounds.y = free_notice_y(notification->bounds.h);
    const double lifetime = seconds > 0.1 ? seconds : 0.1; // NaN lasts 0.1 s too
    notices.push_back({std::move(notification), lifetime + time});
}

// Notices keep their places when older ones expire, so a new one takes the
// first place no live notice covers.
float Scene::free_notice_y(float height) const {
    const float gap = notice_pitch - notice_height;
    for (int slot = 0;; ++slot) {
        const float y = static_cast<float>(slot) * notice_pitch + notice_margin;
        const bool taken =
            std::any_of(notices.begin(), notices.end(), [y, height, gap](const Notice& notice) {
                const Rect placed = notice.notification->bounds;
                return y < placed.y + placed.h + gap && placed.y < y + height + gap;
            });
        if (!taken)
            return y;
    }
}

void Scene::place_notice(Notification& notification) const {
    const float width = std::max(std::min(viewport.x - 2 * notice_margin, notice_width), 0.0f);
    const float x = viewport.x - std::min(viewport.x, notice_width) - notice_margin;
    notification.bounds.x = std::clamp(x, 0.0f, std::max(viewport.x - width, 0.0f));
    notification.bounds.w = width;
    notification.bounds.h = notice_height;
}

// Before the first frame the scene knows neither its window nor its clock:
// the notices posted then are placed and timed from the first frame.
void Scene::start_early_notices(float width, float height, double first_time) {
    viewport = viewport_of(width, height);
    for (auto& notice : notices) {
        place_notice(*notice.notification);
        notice.expires += first_time - time;
    }
}

bool Scene::wants_text_input() const {
    return focused && focused->text_input();
}

// Tab reaches the overlays from the top modal or focus-taking popup on, and
// the page only when there is none.
std::size_t Scene::focus_scope() const {
    for (std::size_t i = overlays.size(); i-- > 0;) {
        const Overlay& overlay = overlays[i];
        if (overlay.modal || (overlay.popup && !overlay.passive))
            return i;
    }
    return overlays.size();
}

std::vector<std::shared_ptr<Widget>> Scene::focus_order() const {
    std::vector<std::shared_ptr<Widget>> order;
    for (Widget* root : focus_roots())
        collect_focus(root->shared_from_this(), order);
    return order;
}

// The overlays from this one on are in the Tab order.
std::size_t Scene::first_focus_overlay() const {
    const std::size_t scope = focus_scope();
    return scope == overlays.size() ? 0 : scope;
}

// The trees that focus_order lists, in its order.
std::vector<Widget*> Scene::focus_roots() const {
    std::vector<Widget*> roots;
    if (focus_scope() == overlays.size())
        roots.push_back(root_panel.get());
    for (std::size_t i = first_focus_overlay(); i < overlays.size(); ++i)
        roots.push_back(overlays[i].widget.get());
    return roots;
}

// The answer focus_order would give by its membership, from the widget's
// chain alone, so a frame with a focused widget does not walk the tree.
bool Scene::in_focus_order(const Widget& widget) const {
    if (!widget.tab_stop())
        return false;
    const Widget* top = &widget;
    for (const Widget* above = &widget; above; above = above->parent) {
        if (!above->visible || !above->enabled || (above != &widget && !above->children_active()))
            return false;
        top = above;
    }
    // As focus_roots lists them, without a list in every frame.
    if (top == root_panel.get())
        return focus_scope() == overlays.size();
    return std::any_of(overlays.begin() + static_cast<std::ptrdiff_t>(first_focus_overlay()),
                       overlays.end(),
                       [top](const Overlay& overlay) { return overlay.widget.get() == top; });
}

void Scene::collect_focus(const std::shared_ptr<Widget>& widget,
                          std::vector<std::shared_ptr<Widget>>& out) const {
    if (!widget->visible || !widget->enabled)
        return;
    if (widget->tab_stop())
        out.push_back(widget);
    if (!widget->children_active())
        return;
    for (const auto& child : widget->children)
        collect_focus(child, out);
}

std::shared_ptr<Widget> Scene::pointer_target(Vec2 point) const {
    for (std::size_t i = overlays.size(); i-- > 0;) {
        const Overlay& overlay = overlays[i];
        if (auto target = overlay.widget->hit(point))
            return target;
        if (overlay.modal || (overlay.popup && !opens_from_below(i)))
            return nullptr;
    }
    return root_panel->hit(point);
}

bool Scene::dispatch(std::shared_ptr<Widget> target, Event event, bool bubble) {
    // Owning references keep the whole path alive while handlers detach widgets.
    detail::Snapshot path;
    if (target) {
        path.add(target);
        for (Widget* ancestor = target->parent; ancestor; ancestor = ancestor->parent)
            path.add(ancestor->shared_from_this());
    }
    for (auto widget = std::move(target); widget;) {
        event.input = input;
        widget->event(event);
        if (!bubble || event.handled || !widget->parent)
            break;
        widget = widget->parent->shared_from_this();
    }
    return event.handled;
}

void Scene::layout(float width, float height) {
    viewport = viewport_of(width, height);
    const Rect clip{0, 0, viewport.x, viewport.y};
    root_panel->bounds = clip;
    root_panel->place(*this, {}, clip);
    detail::Snapshot layers;
    for (const auto& overlay : overlays)
        layers.add(overlay.widget);
    for (std::size_t i = 0; i < layers.size(); ++i)
        layers[i]->place(*this, {}, clip);
    place_notices(clip);
}

// Notices follow the window's right edge, and one that grew since it was
// posted (more text, a narrower window) moves those below it down rather
// than cover them. None moves up: a notice stays where the user saw it.
void Scene::place_notices(Rect clip) {
    notices_by_top.clear();
    for (const Notice& notice : notices) {
        Notification& notification = *notice.notification;
        const float y = notification.bounds.y;
        place_notice(notification);
        notification.bounds.y = y;
        notification.place(*this, {}, clip);
        notices_by_top.push_back(&notification);
    }
    std::stable_sort(notices_by_top.begin(), notices_by_top.end(),
                     [](const Notification* a, const Notification* b) {
                         return a->bounds.y < b->bounds.y;
                     });
    const float gap = notice_pitch - notice_height;
    float free_from = -std::numeric_limits<float>::infinity();
    for (Notification* notification : notices_by_top) {
        if (notification->bounds.y < free_from) {
            notification->bounds.y = free_from;
            notification->place(*this, {}, clip);
        }
        free_from = notification->bounds.y + notification->bounds.h + gap;
    }
}

void Scene::tick_tree(const std::shared_ptr<Widget>& widget) {
    tick_subtree(*widget);
}

void Scene::tick_subtree(Widget& widget) {
    if (!widget.visible)
        return;
    widget.tick(*this);
    if (widget.children.empty())
        return;
    detail::ChildWalk walk(widget);
    for (std::size_t i = 0; i < walk.size() && widget.children_active(); ++i) {
        Widget* child = walk[i];
        if (child && child->visible)
            tick_subtree(*child);
    }
}

void Scene::drop_capture() {
    const auto widget = std::exchange(captured, nullptr);
    if (!widget)
        return;
    widget->pressed = false;
    for (Widget* dragger = widget.get(); dragger; dragger = dragger->parent)
        dragger->end_drag();
}

} // namespace veyra::ui
