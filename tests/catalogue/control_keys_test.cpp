// The list and value keys of the controls that move through a list or a value
// with arrows: PageUp and PageDown move by a page, Home and End go to the ends,
// Space activates as Enter does.
#include "scene_fixture.hpp"

#include "catalogue/combo_select.hpp"
#include "catalogue/control_catalogue.hpp"
#include "catalogue/paginator.hpp"
#include "catalogue/time_picker.hpp"
#include "catalogue/tree_node.hpp"
#include "core/key_codes.hpp"
#include "widgets/breadcrumb.hpp"
#include "widgets/command_palette.hpp"
#include "widgets/drop_down_menu.hpp"
#include "widgets/list_box.hpp"
#include "widgets/number_field.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/spinner.hpp"
#include "widgets/tab_page.hpp"
#include "widgets/tabs.hpp"

#include <gtest/gtest.h>

#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// A control in a known state and what the test reads of it after a key.
struct Keyed {
    std::shared_ptr<Widget> control;
    std::function<double()> reading;
};

template <class Field> Keyed field(double value, bool editing = false) {
    auto control = std::make_shared<Field>(value);
    control->range(0, 100);
    if constexpr (std::is_same_v<Field, Spinner>)
        control->editing = editing;
    return {control, [control] { return control->number(); }};
}

Keyed hour_spinner() {
    auto picker = std::make_shared<TimePicker>();
    return {picker->hour, [picker] { return picker->hour->number(); }};
}

// The minute as the spinner holds it, plus 1000 x the picker's minute.
Keyed minute_spinner() {
    auto picker = std::make_shared<TimePicker>();
    return {picker->minute,
            [picker] { return picker->minute->number() + 1000 * picker->value().minute; }};
}

Keyed paginator() {
    auto control = std::make_shared<Paginator>(30);
    control->select(3);
    return {control, [control] { return control->selected(); }};
}

Keyed tabs() {
    auto control = std::make_shared<Tabs>();
    for (const char* title : {"One", "Two", "Three", "Four"})
        control->emplace<TabPage>(title);
    control->select(1);
    return {control, [control] { return control->selected(); }};
}

// The current crumb, plus 100 for each on_select.
Keyed breadcrumb() {
    auto control =
        std::make_shared<Breadcrumb>(std::vector<std::string>{"C:", "Users", "Me", "Docs"});
    control->current = 1;
    auto selections = std::make_shared<int>(0);
    control->on_select = [selections](int) { ++*selections; };
    return {control, [control, selections] { return control->current + 100 * *selections; }};
}

Keyed combo_select() {
    auto control = std::make_shared<ComboSelect>(std::vector<std::string>{"A", "B", "C", "D"});
    control->select(1);
    return {control, [control] { return control->selected(); }};
}

Keyed tree_node() {
    auto control = std::make_shared<TreeNode>("Root");
    control->node(std::make_shared<TreeNode>("Leaf"));
    return {control, [control] { return control->expanded ? 1 : 0; }};
}

TEST(ControlKeys, EveryControlThatArrowsMoveTakesThePageEndAndActivateKeys) {
    struct Case {
        const char* control;
        std::function<Keyed()> make;
        int key;
        double expected;
        bool handled;
    };
    const Case cases[] = {
        {"number field", [] { return field<NumberField>(50); }, key_up, 51, true},
        {"number field", [] { return field<NumberField>(50); }, key_page_up, 60, true},
        {"number field", [] { return field<NumberField>(50); }, key_page_down, 40, true},
        {"number field", [] { return field<NumberField>(95); }, key_page_up, 100, true},
        // Home and End move the text's caret.
        {"number field", [] { return field<NumberField>(50); }, key_home, 50, true},
        {"spinner", [] { return field<Spinner>(50); }, key_page_down, 40, true},
        {"spinner", [] { return field<Spinner>(50); }, key_home, 0, true},
        {"spinner", [] { return field<Spinner>(50); }, key_end, 100, true},
        {"spinner being typed into", [] { return field<Spinner>(50, true); }, key_end, 50, true},
        {"time picker's hour", hour_spinner, key_end, 23, true},
        {"time picker's hour", hour_spinner, key_home, 0, true},
        // A page of whole minutes: 30 + 6 (a tenth of 0..59, rounded).
        {"time picker's minute", minute_spinner, key_page_up, 36 + 36000, true},
        {"time picker's minute", minute_spinner, key_page_down, 24 + 24000, true},
        {"tabs", tabs, key_home, 0, true},
        {"tabs", tabs, key_end, 3, true},
        {"tabs", tabs, key_right, 2, true},
        {"tabs", tabs, key_page_down, 2, true},
        {"tabs", tabs, key_page_up, 0, true},
        {"tabs", tabs, key_down, 1, false},
        {"breadcrumb", breadcrumb, key_home, 0, true},
        {"breadcrumb", breadcrumb, key_end, 3, true},
        {"breadcrumb", breadcrumb, key_page_down, 2, true},
        {"breadcrumb", breadcrumb, key_page_up, 0, true},
        {"breadcrumb", breadcrumb, key_space, 101, true},
        {"breadcrumb", breadcrumb, key_enter, 101, true},
        {"closed combo select", combo_select, key_home, 0, true},
        {"closed combo select", combo_select, key_end, 3, true},
        {"closed combo select", combo_select, key_up, 0, true},
        {"closed combo select", combo_select, key_page_down, 3, true},
        {"closed combo select", combo_select, key_page_up, 0, true},
        {"paginator", paginator, key_page_down, 4, true},
        {"paginator", paginator, key_page_up, 2, true},
        {"paginator", paginator, key_end, 29, true},
        {"tree node", tree_node, key_space, 0, true},
        {"tree node", tree_node, key_enter, 0, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.control) + ", key " + std::to_string(c.key));
        const Keyed keyed = c.make();
        Event event = key_event(c.key);
        keyed.control->event(event);
        EXPECT_EQ(keyed.reading(), c.expected);
        EXPECT_EQ(event.handled, c.handled);
    }
}

// The catalogue controls whose arrows move something that is neither a list
// nor a value, and so take no pages or ends.
bool arrows_move_no_list(const Widget& widget) {
    const std::string name = widget.class_name();
    return name == "TreeNode"          // Left and Right fold and unfold its one row
           || name == "KeyBindingField"; // every key is a binding it records
}

// Gives the controls that list something, and are made empty or short, rows
// enough to page through.
void fill(Widget& control) {
    const auto names = [](int count) {
        std::vector<std::string> all;
        for (int i = 0; i < count; ++i)
            all.push_back("Row " + std::to_string(i));
        return all;
    };
    if (auto* list = dynamic_cast<ListBox*>(&control)) {
        list->items = names(40);
    } else if (auto* menu = dynamic_cast<PopupMenu*>(&control)) {
        for (const auto& name : names(40))
            menu->item(name, nullptr);
    } else if (auto* drop = dynamic_cast<DropDownMenu*>(&control)) {
        fill(*drop->menu);
    } else if (auto* palette = dynamic_cast<CommandPalette*>(&control)) {
        for (const auto& name : names(40))
            palette->command(name, nullptr);
    } else if (auto* tabs = dynamic_cast<Tabs*>(&control)) {
        for (const auto& name : names(12))
            tabs->emplace<TabPage>(name);
    } else if (auto* crumbs = dynamic_cast<Breadcrumb*>(&control)) {
        crumbs->items = names(5);
    }
}

// A catalogue control in a scene, focused (or the popup it opens on Enter),
// after the keys `sent`; rebuilt for every sequence, so that each starts from
// the same state.
struct KeyedControl {
    SceneFixture fixture;
    TextRecorder recorder;
    std::shared_ptr<Widget> taker;
    std::string shown; // what the last frame drew: every command and text

    KeyedControl(const ControlDescriptor& row, std::size_t taker_index, bool open,
                 const std::vector<int>& sent = {}) {
        fixture.canvas.renderer = &recorder;
        const auto control = row.factory();
        fill(*control);
        control->bounds.x = 20;
        control->bounds.y = 20;
        fixture.scene.root().add(control);
        fixture.frame();
        std::vector<std::shared_ptr<Widget>> takers;
        collect(control, takers);
        if (taker_index >= takers.size())
            return;
        taker = takers[taker_index];
        fixture.scene.focus(taker);
        fixture.frame();
        if (open) {
            fixture.key(key_enter);
            taker = fixture.scene.overlays.empty() ? nullptr : fixture.scene.focused;
        }
        for (const int key : sent)
            press(key);
        press(0);
    }

    static void collect(const std::shared_ptr<Widget>& widget,
                        std::vector<std::shared_ptr<Widget>>& out) {
        if (!widget->visible || !widget->enabled)
            return;
        if (widget->focusable)
            out.push_back(widget);
        if (widget->children_active())
            for (const auto& child : widget->children)
                collect(child, out);
    }

    void press(int key) {
        recorder.lines.clear();
        fixture.key(key);
        shown.assign(reinterpret_cast<const char*>(fixture.canvas.commands.data()),
                     fixture.canvas.commands.size() * sizeof(Command));
        for (const auto& line : recorder.lines)
            shown += line.text + "@" + std::to_string(line.position.x) + "," +
                     std::to_string(line.position.y) + ";";
    }
};

// Wherever the arrows move through a list or a value, PageUp or PageDown
// moves too, and so does Home or End: driven from the catalogue, with the
// popups its controls open, so that a control added to it is held to the
// same rule. Fields that edit text are left out: there the arrows, Home and
// End move the caret.
TEST(ControlKeys, EveryCatalogueControlThatArrowsMoveTakesPagesAndEnds) {
    const int arrows[] = {key_left, key_right, key_up, key_down};
    for (const ControlDescriptor& row : control_registry()) {
        for (const bool open : {false, true}) {
            for (std::size_t taker = 0;; ++taker) {
                const KeyedControl probe(row, taker, open);
                if (!probe.taker)
                    break;
                if (probe.taker->text_input() || arrows_move_no_list(*probe.taker))
                    continue;
                SCOPED_TRACE(std::string(row.name) + (open ? ", opened: " : ": ") +
                             probe.taker->class_name() + " " + std::to_string(taker));
                // Whether `key` after `sent` changes what is shown, the focus
                // staying and no popup opening.
                const auto moves = [&](std::vector<int> sent, int key) {
                    const KeyedControl before(row, taker, open, sent);
                    sent.push_back(key);
                    const KeyedControl after(row, taker, open, sent);
                    return after.shown != before.shown &&
                           after.fixture.scene.focused == after.taker &&
                           after.fixture.scene.overlays.size() ==
                               before.fixture.scene.overlays.size();
                };
                // From where it starts and from its far end.
                const auto moves_anywhere = [&](int key) {
                    return moves({}, key) || moves({key_end}, key);
                };
                bool arrow_moves = false;
                for (const int arrow : arrows)
                    arrow_moves = arrow_moves || moves_anywhere(arrow);
                if (!arrow_moves)
                    continue;
                EXPECT_TRUE(moves_anywhere(key_page_up) || moves_anywhere(key_page_down))
                    << "no page key moves";
                EXPECT_TRUE(moves({}, key_home) || moves({}, key_end)) << "no end key moves";
            }
        }
    }
}

} // namespace
