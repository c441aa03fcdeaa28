// The list and value keys of the controls that move through a list or a value
// with arrows: PageUp and PageDown move by a page, Home and End go to the ends,
// Space activates as Enter does.
#include "scene_fixture.hpp"

#include "catalogue/combo_select.hpp"
#include "catalogue/time_picker.hpp"
#include "catalogue/tree_node.hpp"
#include "core/key_codes.hpp"
#include "widgets/breadcrumb.hpp"
#include "widgets/number_field.hpp"
#include "widgets/spinner.hpp"
#include "widgets/tab_page.hpp"
#include "widgets/tabs.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>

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
        {"tabs", tabs, key_home, 0, true},
        {"tabs", tabs, key_end, 3, true},
        {"tabs", tabs, key_right, 2, true},
        {"breadcrumb", breadcrumb, key_home, 0, true},
        {"breadcrumb", breadcrumb, key_end, 3, true},
        {"breadcrumb", breadcrumb, key_space, 101, true},
        {"breadcrumb", breadcrumb, key_enter, 101, true},
        {"closed combo select", combo_select, key_home, 0, true},
        {"closed combo select", combo_select, key_end, 3, true},
        {"closed combo select", combo_select, key_up, 0, true},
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

} // namespace
