#pragma once

#include "core/geometry.hpp"
#include "core/input.hpp"
#include "core/text_measure_stamp.hpp"
#include "core/theme.hpp"
#include "widgets/event.hpp"

#include <array>
#include <functional>
#include <memory>
#include <set>
#include <string>
#include <vector>

namespace veyra::ui {

class Canvas;
class CommandPalette;
class Notification;
class Panel;
class Widget;
struct PaintContext;

// Runs a retained widget tree: one frame call ticks, lays out, routes the
// frame's input as events and paints the tree, the overlays, the
// notifications and the tooltip.
class Scene {
public:
    struct Overlay {
        std::shared_ptr<Widget> widget;        // the overlay root; it has no parent
        std::shared_ptr<Widget> restore_focus; // a passive popup serves this widget
        bool modal = false;   // blocks the pointer below, dims the scene, confines Tab
        bool popup = false;   // a press outside closes it; past a passive one the press goes on
        bool passive = false; // showing it leaves the focus where it is
        // The menu that opened this one (a submenu's menu), directly below
        // or drawn in the tree: it stays open beneath and closes this one
        // when it closes. Compared only, never dereferenced.
        const Widget* opener = nullptr;
    };

    struct Notice {
        std::shared_ptr<Notification> notification;
        double expires = 0;
    };

    Theme theme;
    std::shared_ptr<CommandPalette> palette;
    std::function<void(const std::string&)> clipboard;
    std::shared_ptr<Panel> root_panel;
    std::shared_ptr<Widget> focused;
    std::shared_ptr<Widget> captured;
    std::shared_ptr<Widget> hovered;
    std::vector<Overlay> overlays; // bottom to top
    std::vector<Notice> notices;   // oldest first
    std::set<std::string, std::less<>> painted_classes;
    Canvas* canvas = nullptr; // set only while a frame runs
    Input input;
    Vec2 viewport{1, 1};
    double time = 0;
    double last_press_time = -10;
    double hover_since = 0;
    Vec2 last_press_position{};
    const Widget* last_press_target = nullptr; // compared only, never dereferenced
    bool release_suppressed = false;

    Scene();
    Scene(const Scene&) = delete;
    Scene& operator=(const Scene&) = delete;
    ~Scene();

    Panel& root();
    // `time` is in seconds on a monotonic clock of the program's choice.
    void frame(Canvas& canvas, const Input& input, double time);

    void focus(std::shared_ptr<Widget> widget);
    std::shared_ptr<Widget> find(const std::string& id) const;
    // Showing an overlay closes the popups on top, as a press outside them
    // would: no popup stays open under another overlay.
    void show(std::shared_ptr<Widget> widget, bool modal, bool popup, Vec2 position, bool passive);
    // Shows a popup that takes the focus above `opener`, a menu that stays
    // open beneath it (a submenu beside its row): the top popup, or a menu
    // drawn in the tree. An opener below other overlays is not kept.
    void show_child_popup(std::shared_ptr<Widget> popup, const Widget& opener, Vec2 position);
    void close(const Widget* widget);
    void close_top();
    void notify(std::shared_ptr<Notification> notification, double seconds);
    bool wants_text_input() const;

    std::vector<std::shared_ptr<Widget>> focus_order() const;
    std::size_t focus_scope() const;
    std::size_t first_focus_overlay() const;
    std::vector<Widget*> focus_roots() const;
    bool in_focus_order(const Widget& widget) const;
    void collect_focus(const std::shared_ptr<Widget>& widget,
                       std::vector<std::shared_ptr<Widget>>& out) const;
    std::shared_ptr<Widget> pointer_target(Vec2 point) const;
    bool dispatch(std::shared_ptr<Widget> target, Event event, bool bubble);
    void layout(float width, float height);
    void place_notices(Rect clip);
    void tick_tree(const std::shared_ptr<Widget>& widget);
    void follow_measure(const Canvas& frame_canvas);

    // Ends the current pointer press without a release: the captured widget
    // and its ancestors end their drags and the capture is cleared.
    void drop_capture();

private:
    friend class Widget;

    // Adds a painted widget's class to painted_classes.
    void note_painted(const char* class_name);
    void show_overlay(Overlay overlay, Vec2 position);
    // Closes the popups on top of the stack down to `keep`, which stays.
    void close_popups_above(const Widget* keep);
    bool opener_still_open(const Widget* opener) const;
    // Whether focus given back on closing an overlay may land on `widget`.
    bool takes_focus_back(const std::shared_ptr<Widget>& widget) const;
    // The popup opens from the overlay just below it, which the pointer
    // still reaches past it.
    bool opens_from_below(std::size_t index) const;
    void tick_subtree(Widget& widget);
    void expire_notices();
    // The top of the first place, from the top, where a notice `height` tall
    // overlaps no live notice.
    float free_notice_y(float height) const;
    // The notice's place across the viewport's width, at the top right.
    void place_notice(Notification& notification) const;
    void start_early_notices(float width, float height, double first_time);
    void update_hover(const std::shared_ptr<Widget>& target);
    void update_tooltip_rest(bool pointer_moved);
    void route_press(std::shared_ptr<Widget> target);
    void raise_pressed_dialogs(Widget& target);
    void focus_pressed(const std::shared_ptr<Widget>& target);
    bool press_outside_top_popup() const;
    // Closes the popup on top for a press outside it; answers the widget that
    // the press still reaches, or null.
    std::shared_ptr<Widget> dismiss_popup();
    void route_move(const std::shared_ptr<Widget>& target);
    void route_release();
    void open_context_menu(const std::shared_ptr<Widget>& target);
    void route_keys();
    void traverse_tab();
    void send_shortcuts();
    void send_key(int code);
    void paint(Canvas& canvas);
    // The keyboard focus mark over a layer that holds the focused widget:
    // drawn after the whole layer, so that nothing in it covers the mark.
    void paint_focus_mark_over(PaintContext& context, const Widget& layer);
    const Widget* tooltip_source() const;
    bool tooltip_due() const;
    void paint_tooltip(PaintContext& context); // when tooltip_due()

    // Class names that painted_classes held when last looked up, by the address
    // class_name returned: most widgets skip the set lookup. Forgotten at each
    // paint and whenever the set's size is not the one recorded.
    std::array<const char*, 32> known_classes{};
    std::size_t known_classes_set_size = 0;
    bool framed = false; // a frame has run
    TextMeasureStamp measured_as; // how the last frame measured text
    bool tooltip_hidden = false; // by a press, a key or the wheel, until the pointer moves
    const Widget* resting_on = nullptr; // the tooltip's source; compared only, never dereferenced
    std::vector<Notification*> notices_by_top; // placing notices reuses it from frame to frame
};

} // namespace veyra::ui
