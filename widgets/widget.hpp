#pragma once

#include "core/focus_mark.hpp"
#include "core/geometry.hpp"
#include "widgets/control_kind.hpp"
#include "widgets/elided_text.hpp"
#include "widgets/event.hpp"
#include "widgets/paint_context.hpp"

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace veyra::ui {

class PopupMenu;
class Scene;
struct Theme;

// The base of every retained control: a node of a tree that owns its children
// and knows its parent and scene through plain links. A widget that is hit,
// receives events, opens a popup or posts a notification must be owned by a
// shared pointer.
class Widget : public std::enable_shared_from_this<Widget> {
public:
    // The room a centred caption keeps at either end, as a text field's inset.
    static constexpr float caption_margin = 10;

    // What a frame reads of every child, scrolled out of sight or not, comes
    // first and together: a long list then costs a cache line per child.
    Rect bounds{0, 0, 160, 36}; // relative to the parent's content origin
    bool visible = true;
    bool enabled = true;
    bool focusable = false;
    bool clips_children = false;
    bool hit_transparent = false;
    bool hovered = false;
    bool pressed = false;
    Rect absolute_rect{};
    Rect visible_rect{};
    Scene* scene = nullptr; // set by place, cleared when the subtree leaves the scene
    Widget* parent = nullptr;
    std::vector<std::shared_ptr<Widget>> children; // paint order

    std::string id;
    std::string text;
    std::string tooltip;
    std::function<void(Widget&)> on_activate;
    std::function<void(Widget&)> on_change;
    std::shared_ptr<PopupMenu> context_menu;

    explicit Widget(std::string text = {});
    Widget(const Widget&) = delete;
    Widget& operator=(const Widget&) = delete;
    virtual ~Widget();

    virtual ControlKind kind() const;
    virtual const char* class_name() const;
    virtual void event(Event& event);
    // Positions the children before they are placed.
    virtual void layout(Scene& scene);
    // Per-frame update, run before layout.
    virtual void tick(Scene& scene);
    // Draws the widget below its children.
    virtual void paint(PaintContext& context);
    // Draws above the children.
    virtual void paint_overlay(PaintContext& context);
    // Called on the focused widget when text is measured otherwise than in
    // the last frame (another font, size or renderer).
    virtual void measure_changed();
    virtual bool text_input() const;
    virtual bool children_active() const;
    virtual Vec2 content_offset() const;
    virtual Rect children_clip() const;
    virtual std::shared_ptr<Widget> hit(Vec2 point);
    virtual float clip_radius(const Theme& theme) const;
    // Whether Tab stops here; a focusable widget may still hand its stop to its controls.
    virtual bool tab_stop() const;
    // The scene calls this on the widget that held the pointer press, and on
    // each of its ancestors, whenever the press ends: after the release (which
    // a child may have kept from a dragging ancestor), on focus loss, when an
    // overlay is shown or closed, or when the widget is removed. A control
    // that drags ends its drag here, so no drag outlives its press. This
    // base forgets the pressed part: a control with parts that overrides it
    // calls it.
    // It only resets drag state and must not change the tree.
    virtual void end_drag();
    // Where the framework marks the keyboard focus while this widget holds
    // it: by default the face, the bounds with the theme's corner radius.
    virtual FocusShape focus_shape(const Theme& theme) const;

    bool focused() const;
    // Whether draw paints this widget: visible, with some of it inside its clip.
    bool drawn() const { return visible && visible_rect.w > 0 && visible_rect.h > 0; }
    void activate();
    void changed();
    bool descendant_of(const Widget* other) const;

    void add(std::shared_ptr<Widget> child);
    void remove(const std::shared_ptr<Widget>& child);
    void clear();

    // `origin` is the canvas position of the parent's content origin.
    void place(Scene& scene, Vec2 origin, Rect clip);
    void draw(PaintContext& context);

    // The standard control face; a negative radius means the theme's radius.
    void surface(PaintContext& context, bool selected, float radius) const;
    // One line of text centred in `rect`; a size of 0 or less means the theme's font size.
    // Text too wide for `rect` keeps an inner margin and is cut there with "…".
    void centered(PaintContext& context, const std::string& text, Rect rect, unsigned color,
                  float size, int weight, Elide cut = Elide::end) const;
    // A small mark (⌄ × ✓ ›) centred in `rect` on its drawn pixels: the font's
    // size box would leave such a glyph well off the middle.
    void centered_mark(PaintContext& context, const std::string& mark, Rect rect, unsigned color,
                       float size, int weight) const;

    // What acts on a release acts only when the press hit the same part of
    // the control, as a button does, so a drag that ends over a part never
    // clicks it. A control names its parts (tabs, arrows, a close glyph) in
    // part_at, notes the part under each press it takes and asks on the release.
    static constexpr int no_part = -1;
    // The part under `point` that acts on a release, or `no_part`: the
    // rectangle the part is drawn in. Presses and releases ask it only inside
    // the control.
    virtual int part_at(Vec2 point) const;
    // Notes the part under a press and answers it.
    int press_part(Vec2 point);
    // The part under a release when the press hit that same part, else
    // `no_part`; the press is forgotten.
    int released_part(Vec2 point);

    template <class T, class... Args> std::shared_ptr<T> emplace(Args&&... args) {
        auto child = std::make_shared<T>(std::forward<Args>(args)...);
        add(child);
        return child;
    }

private:
    int pressed_part = no_part; // until the release, or until end_drag

    int shown_part_at(Vec2 point) const;
};

namespace detail {

// Clears the scene link and the hovered and pressed flags over a subtree.
void leave_scene(Widget& widget);

} // namespace detail

} // namespace veyra::ui
