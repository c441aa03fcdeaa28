// Seeded random input over one scene that holds every retained control.
//
// Each session builds a fresh page (random_page.hpp) on an 800 x 600 canvas
// and runs it for a number of frames of random window input
// (tests/shared/random_input.hpp), with program calls that open and close
// overlays and post notifications between frames. After every frame it
// checks that:
// - no exception left Scene::frame, except std::invalid_argument "Invalid
//   field value" while a suggestion popup was open (choosing a suggestion the
//   field cannot take, as documented for AutoComplete);
// - every text field holds valid UTF-8 within its max_length, with caret and
//   anchor on code-point boundaries;
// - the canvas is unbound again and drawn text is UTF-8 at finite positions;
// - the controls' values stay in their ranges, and only the captured widget
//   is pressed and only the hovered one is marked hovered;
// - no drag outlives its press: with nothing captured no control is dragging,
//   a frame without the button held moves no panel, dialog or divider, and a
//   focus loss activates nothing and opens no overlay.
// The sanitizers of the linux preset watch everything else.
//
// The CI run is short. For a longer one:
//   VEYRA_FUZZ_FRAMES=200000 VEYRA_FUZZ_SEED=1234 ./widgets_random_input_test
// The knobs are those of tests/shared/fuzz_plan.hpp.
// A failure names the seed, the text path and the frame.
#include "random_page.hpp"
#include "tests/shared/checking_text.hpp"
#include "tests/shared/fuzz_plan.hpp"
#include "tests/shared/random_input.hpp"

#include "core/canvas.hpp"
#include "core/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <set>
#include <sstream>
#include <stdexcept>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

std::string field_fault(const TextField& field) {
    const auto size = field.text.size();
    if (!detail::valid_utf8(field.text))
        return "text is not UTF-8";
    if (size > field.max_length)
        return "text of " + std::to_string(size) + " bytes passes max_length " +
               std::to_string(field.max_length);
    for (const auto offset : {field.caret, field.anchor}) {
        if (offset > size || detail::boundary(field.text, offset) != offset)
            return "caret or anchor " + std::to_string(offset) + " off a code-point start";
    }
    return {};
}

// What may be dragging is only what holds the press.
std::string drag_fault(const Widget& widget) {
    if (const auto* slider = dynamic_cast<const Slider*>(&widget); slider && slider->dragging())
        return "slider still dragging";
    if (const auto* grip = dynamic_cast<const DragBar*>(&widget); grip && grip->dragging())
        return "drag bar still dragging";
    if (const auto* pane = dynamic_cast<const ScrollPane*>(&widget); pane && pane->thumb_dragging)
        return "scroll pane thumb still dragging";
    if (const auto* dialog = dynamic_cast<const Dialog*>(&widget); dialog && dialog->title_dragging)
        return "dialog title still dragging";
    if (const auto* spinner = dynamic_cast<const Spinner*>(&widget);
        spinner && spinner->held_button != 0)
        return "spinner button still held";
    if (const auto* field = dynamic_cast<const TextField*>(&widget); field && field->selecting)
        return "text field still selecting";
    return {};
}

bool within(double value, double low, double high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// Values the controls promise to keep in their ranges, whatever arrived.
std::string value_fault(const Widget& widget) {
    if (const auto* range = dynamic_cast<const RangeSlider*>(&widget)) {
        if (!within(range->low(), range->minimum(), range->high()) ||
            !within(range->high(), range->low(), range->maximum()))
            return "range slider thumbs out of order or range";
    } else if (const auto* slider = dynamic_cast<const Slider*>(&widget)) {
        if (!within(slider->value(), slider->minimum(), slider->maximum()))
            return "slider value out of its range";
    }
    if (const auto* bar = dynamic_cast<const ProgressBar*>(&widget);
        bar && !within(bar->value(), 0, 1))
        return "progress value out of 0..1";
    if (const auto* number = dynamic_cast<const NumberField*>(&widget);
        number && !within(number->number(), number->min, number->max))
        return "number out of its range";
    if (const auto* list = dynamic_cast<const ListBox*>(&widget)) {
        const auto count = static_cast<int>(list->items.size());
        if (list->selected() < -1 || list->selected() >= count ||
            (count == 0 && list->selected() != -1))
            return "list selection out of the items";
        if (!within(list->scroll_offset, 0, std::numeric_limits<float>::max()))
            return "list scroll offset not finite or negative";
    }
    if (const auto* pane = dynamic_cast<const ScrollPane*>(&widget);
        pane && !within(pane->scroll(), 0, pane->max_scroll()))
        return "scroll pane offset out of 0..max_scroll";
    if (const auto* split = dynamic_cast<const SplitPane*>(&widget);
        split && !within(split->ratio(), 0, 1))
        return "split ratio out of 0..1";
    if (const auto* tabs = dynamic_cast<const Tabs*>(&widget);
        tabs && !tabs->children.empty() &&
        !within(tabs->selected(), 0, static_cast<double>(tabs->children.size()) - 1))
        return "selected tab out of the pages";
    if (const auto* menu = dynamic_cast<const PopupMenu*>(&widget)) {
        if (menu->active < -1 || menu->active >= static_cast<int>(menu->items.size()))
            return "active menu row out of the rows";
        if (!within(menu->scroll_top, 0, std::numeric_limits<float>::max()))
            return "menu scroll not finite or negative";
    }
    if (const auto* table = dynamic_cast<const Table*>(&widget)) {
        if (table->selected() < -1 || table->selected() >= static_cast<int>(table->rows.size()))
            return "table selection out of the rows";
        if (!within(table->scroll, 0, std::numeric_limits<float>::max()))
            return "table scroll not finite or negative";
    }
    if (const auto* tree = dynamic_cast<const TreeView*>(&widget);
        tree && !within(tree->scroll, 0, std::numeric_limits<float>::max()))
        return "tree scroll not finite or negative";
    if (const auto* pages = dynamic_cast<const Paginator*>(&widget);
        pages && !within(pages->selected(), 0, pages->pages() - 1))
        return "page out of the page count";
    if (const auto* date = dynamic_cast<const DatePicker*>(&widget); date && !date->value().valid())
        return "date picker holds an invalid date";
    if (const auto* time = dynamic_cast<const TimePicker*>(&widget); time && !time->value().valid())
        return "time picker holds an invalid time";
    if (const auto* group = dynamic_cast<const ButtonGroup*>(&widget);
        group &&
        (group->selected() < -1 || group->selected() >= static_cast<int>(group->children.size())))
        return "group index out of its options";
    return {};
}

bool hover_only(const Input& input) {
    return !input.down && !input.pressed && !input.released && !input.focus_lost &&
           input.key == 0 && !input.backspace && !input.delete_key && !input.arrow_left &&
           !input.arrow_right && !input.home && !input.end && !input.enter && !input.escape &&
           !input.tab && !input.arrow_up && !input.arrow_down && !input.page_up &&
           !input.page_down && !input.space && !input.copy && !input.cut && !input.undo &&
           !input.redo && !input.select_all && input.text.empty() && input.paste.empty();
}

// Where the movable widgets stand: x and y of each, then each split ratio.
using Placement = std::vector<float>;

class Session {
public:
    Session(std::uint64_t seed, bool with_renderer) : seed(seed), input(seed), page(scene) {
        if (with_renderer)
            canvas.renderer = &text;
    }

    // Runs until the first fault; returns it with the frame, empty when none.
    std::string run(std::uint64_t frames) {
        return first_fault(seed, frames, frame_index, [this] { return one_frame(); });
    }

    const std::set<std::string, std::less<>>& painted() const { return scene.painted_classes; }
    int refused_suggestions = 0;

private:
    std::uint64_t seed;
    RandomInput input;
    Scene scene;
    Canvas canvas;
    CheckingText text;
    RandomPage page;
    double now = 1;
    std::uint64_t frame_index = 0;
    std::vector<Widget*> widgets;
    std::vector<Rect> aims;

    void collect(Widget& widget) {
        widgets.push_back(&widget);
        for (const auto& child : widget.children)
            collect(*child);
    }

    // Every widget of the page, the scene's overlays and its notifications.
    void gather() {
        widgets.clear();
        for (const auto& root : page.roots)
            collect(*root);
        for (const auto& overlay : scene.overlays)
            collect(*overlay.widget);
        for (const auto& notice : scene.notices)
            collect(*notice.notification);
    }

    // Rectangles on screen; mostly those of the top overlay while one is open.
    void choose_aims() {
        aims.clear();
        const Widget* top = scene.overlays.empty() ? nullptr : scene.overlays.back().widget.get();
        const bool only_top = top && input.chance(60);
        for (const Widget* widget : widgets) {
            const Rect& r = widget->visible_rect;
            if (!widget->scene || r.w <= 0 || r.h <= 0)
                continue;
            if (!only_top || widget->descendant_of(top))
                aims.push_back(r);
        }
    }

    void program_call() {
        const Vec2 at{input.between(-20, 820), input.between(-20, 620)};
        if (input.chance(20) && !widgets.empty()) {
            Widget* chosen = widgets[input.below(widgets.size())];
            scene.focus(chosen->shared_from_this());
            return;
        }
        page.program_calls[input.below(page.program_calls.size())](at);
    }

    bool suggestions_open() const {
        return std::any_of(scene.overlays.begin(), scene.overlays.end(), [](const auto& overlay) {
            const Widget* owner = overlay.widget.get();
            return owner && owner->class_name() == std::string("PopupMenu") && !overlay.modal &&
                   overlay.passive;
        });
    }

    Placement placement() const {
        Placement p;
        for (const auto& widget : page.movables)
            p.insert(p.end(), {widget->bounds.x, widget->bounds.y});
        for (const auto& split : page.splits)
            p.push_back(split->ratio());
        return p;
    }

    // The class of the first widget whose placement differs from `before`.
    std::string moved_widget(const Placement& before) const {
        const Placement after = placement();
        for (std::size_t i = 0; i < after.size(); ++i) {
            if (after[i] == before[i])
                continue;
            const std::size_t points = page.movables.size() * 2;
            return i < points ? page.movables[i / 2]->class_name()
                              : page.splits[i - points]->class_name();
        }
        return {};
    }

    std::string one_frame() {
        gather();
        if (input.chance(2)) {
            program_call();
            gather(); // the call may have dropped an overlay's last owner
        }
        choose_aims();
        const Input frame_input =
            input.frame(aims, page.clipboard, scene.focused == page.text_area);
        now += input.step();

        const Placement before = placement();
        const int activations = page.activations;
        const std::size_t overlays = scene.overlays.size();
        const bool could_refuse = suggestions_open();

        canvas.begin(800, 600, scene.theme);
        try {
            scene.frame(canvas, frame_input, now);
        } catch (const std::invalid_argument& error) {
            if (std::string(error.what()) != "Invalid field value" || !could_refuse)
                return std::string("std::invalid_argument \"") + error.what() + "\"";
            ++refused_suggestions;
        } catch (const std::exception& error) {
            return std::string("exception \"") + error.what() + "\"";
        }

        if (scene.canvas)
            return "canvas still bound after the frame";
        if (!text.fault.empty())
            return text.fault;
        gather();
        for (const Widget* widget : widgets) {
            if (const auto* field = dynamic_cast<const TextField*>(widget)) {
                if (auto fault = field_fault(*field); !fault.empty())
                    return std::string(field->class_name()) + ": " + fault;
            }
            if (auto fault = value_fault(*widget); !fault.empty())
                return std::string(widget->class_name()) + ": " + fault;
            if (widget->pressed && widget != scene.captured.get())
                return std::string(widget->class_name()) + " pressed without holding the press";
            if (widget->hovered && widget != scene.hovered.get())
                return std::string(widget->class_name()) + " hovered without being the target";
            if (!scene.captured) {
                if (auto fault = drag_fault(*widget); !fault.empty())
                    return fault + " with nothing captured";
            }
        }
        if (hover_only(frame_input)) {
            if (auto moved = moved_widget(before); !moved.empty())
                return "a frame without the button held moved a " + moved;
        }
        if (frame_input.focus_lost) {
            if (scene.captured)
                return "capture kept over a focus loss";
            if (page.activations != activations)
                return "focus loss activated something";
            if (scene.overlays.size() > overlays)
                return "focus loss opened an overlay";
        }
        return {};
    }
};

// Every class of the toolkit that the page shows or opens.
constexpr const char* page_classes =
    "Panel Button ToggleButton CheckBox RadioButton Switch ListItem ButtonGroup RadioGroup "
    "Label Badge Avatar Separator Callout Notification Tooltip Slider ScrollBar RangeSlider "
    "ProgressBar RingProgress SpinnerIndicator DragBar TextField SearchField NumberField "
    "Spinner KeyBindingField AutoComplete ComboBox PopupMenu RightClickMenu DropDownMenu "
    "Dialog Modal MessageBox CommandPalette ScrollPane Tabs TabPage GroupBox Card Accordion "
    "SplitPane StatusBar Breadcrumb ListBox GridView ComboSelect Sidebar TreeView TreeNode "
    "Table TableCell Paginator PropertyGrid DatePicker TimePicker ColorPicker FilePicker "
    "DirectoryPicker FileBrowser GlassSettingsPanel TextArea PasswordField ToolBar "
    "IconButton MenuBar NavBar";

} // namespace

TEST(RandomInput, EveryControlSurvivesSeededInput) {
    const auto plan = FuzzPlan::from_environment(5000, {20240611, 7, 99991, 31337});
    std::set<std::string, std::less<>> painted;
    int refused = 0;
    const std::string fault =
        first_session_fault(plan, "random input", [&](std::uint64_t seed, bool with_renderer) {
            Session session(seed, with_renderer);
            std::string session_fault = session.run(plan.frames);
            painted.insert(session.painted().begin(), session.painted().end());
            refused += session.refused_suggestions;
            return session_fault;
        });
    ASSERT_TRUE(fault.empty()) << fault;
    if (plan.chosen_seed)
        return; // a single chosen session need not reach every overlay
    std::istringstream names(page_classes);
    for (std::string name; names >> name;)
        EXPECT_TRUE(painted.count(name)) << name << " was never painted";
    std::printf("random input: %d suggestions refused by their field\n", refused);
}
