// Checks the retained widget layer without a window, an OpenGL context or a
// renderer: one fixed sequence over every catalogued control and the
// behaviour of the controls, stopping at the first failure.
#include "catalogue/color_picker.hpp"
#include "catalogue/combo_select.hpp"
#include "catalogue/control_catalogue.hpp"
#include "catalogue/date_picker.hpp"
#include "catalogue/date_time.hpp"
#include "catalogue/file_browser.hpp"
#include "catalogue/glass_settings_panel.hpp"
#include "catalogue/paginator.hpp"
#include "catalogue/preset_controls.hpp"
#include "catalogue/property_grid.hpp"
#include "catalogue/table.hpp"
#include "catalogue/table_cell.hpp"
#include "catalogue/time_picker.hpp"
#include "catalogue/tree_node.hpp"
#include "catalogue/tree_view.hpp"
#include "checks/click_input.hpp"
#include "checks/counted_checks.hpp"
#include "checks/fixture_clock.hpp"
#include "core/canvas.hpp"
#include "core/input.hpp"
#include "core/theme.hpp"
#include "widgets/accordion.hpp"
#include "widgets/auto_complete.hpp"
#include "widgets/button.hpp"
#include "widgets/button_group.hpp"
#include "widgets/command_palette.hpp"
#include "widgets/dialog.hpp"
#include "widgets/grid_view.hpp"
#include "widgets/key_binding_field.hpp"
#include "core/key_codes.hpp"
#include "widgets/list_box.hpp"
#include "widgets/message_box.hpp"
#include "widgets/notification.hpp"
#include "widgets/number_field.hpp"
#include "widgets/panel.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/progress_bar.hpp"
#include "widgets/radio_button.hpp"
#include "widgets/range_slider.hpp"
#include "widgets/scene.hpp"
#include "widgets/scroll_bar.hpp"
#include "widgets/scroll_pane.hpp"
#include "widgets/slider.hpp"
#include "widgets/spinner.hpp"
#include "widgets/split_pane.hpp"
#include "widgets/tab_page.hpp"
#include "widgets/tabs.hpp"
#include "widgets/text_field.hpp"
#include "widgets/toggle_button.hpp"
#include "widgets/widget.hpp"

#include <chrono>
#include <cstdio>
#include <cstring>
#include <exception>
#include <filesystem>
#include <fstream>
#include <memory>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <variant>
#include <vector>

using namespace veyra::ui;
using checks::check;
using checks::check_throws;

namespace {

namespace fs = std::filesystem;

// The objects that several groups of checks share, in creation order.
struct Shared {
    // A single canvas reused across groups; frame() begins it again at 800 by 600 each time.
    Canvas canvas;
    // A scene that collects widgets across groups. check_button adds a button and check_clipboard
    // adds two fields; check_containers lays out against it and check_notifications queues a
    // notice on it.
    Scene button_scene;
    // Button activations; check_button leaves this at 3.
    int activations = 0;
    std::string clipboard;
    int actions = 0; // run by the menu and by the palette
};

// A do-nothing action for menu items and commands whose effect is not checked.
const auto nothing = [] {};

// Each frame begins the canvas with the scene's theme before the scene runs. Time defaults to 1.0,
// so timed behaviour only advances when a caller passes later times, as check_notifications does
// with 10.0 and then 11.0.
void frame(Scene& scene, Canvas& canvas, const Input& input = Input{}, double time = 1.0) {
    canvas.begin(800, 600, scene.theme);
    scene.frame(canvas, input, time);
}

// Builds an Input in which the named boolean member is true and everything else is as Input{}
// leaves it; for example, flagged(&Input::enter) is a frame with Enter.
Input flagged(bool Input::*flag) {
    Input input;
    input.*flag = true;
    return input;
}

// A click takes two frames, a press and then a release at the same point; check_button shows that
// activation happens on the release.
void click(Scene& scene, Canvas& canvas, Vec2 point) {
    frame(scene, canvas, checks::pressed_at(point));
    frame(scene, canvas, checks::released_at(point));
}

// Delivers a key event directly to the widget, bypassing the scene's focus routing. Ctrl and shift
// are recorded in the event's input, and the third modifier flag is always false.
void send_key(Widget& widget, int key, bool ctrl = false, bool shift = false) {
    Event event;
    event.type = EventType::key;
    record_key(event.input, key, {ctrl, shift, false});
    event.key = key;
    widget.event(event);
}

void send_text(Widget& widget, std::string text) {
    Event event;
    event.type = EventType::text;
    event.text = std::move(text);
    widget.event(event);
}

// Selects by byte range, from 0 to the UTF-8 byte length, so text sent next replaces everything.
void select_all(TextField& field) {
    field.select(0, field.text.size());
}

// The child at `index` as a T, or null when there is none of that type.
template <class T> T* child_as(const Widget& parent, std::size_t index) {
    return index < parent.children.size() ? dynamic_cast<T*>(parent.children[index].get())
                                          : nullptr;
}

// Builds one control from its row and checks it: its kind and class name must match the row, a
// frame must reach its paint and attach the scene, and once it is disabled it must refuse a hit 10
// pixels inside its (10, 10) origin.
void check_catalogue_row(const ControlDescriptor& row) {
    const std::shared_ptr<Widget> control = row.factory();
    check(control && control->kind() == row.kind, "factory kind");
    const char* name = control->class_name();
    check(name && std::strcmp(name, row.name) == 0, "factory name");

    Scene scene;
    Canvas canvas;
    control->bounds.x = 10;
    control->bounds.y = 10;
    scene.root().add(control);
    frame(scene, canvas);
    check(scene.painted_classes.contains(row.name), "control paint reached");
    check(control->scene == &scene, "scene attached");
    control->enabled = false;
    // A frame runs after disabling, so the hit test sees the control as the scene last processed
    // it.
    frame(scene, canvas);
    check(!control->hit({20, 20}), "disabled cannot hit");
}

// The registry must hold exactly 68 rows numbered 1 to 68 in order; each number is checked before
// its row's control is built. ControlKind 0 must make make_control throw.
void check_catalogue() {
    const std::vector<ControlDescriptor>& registry = control_registry();
    check(registry.size() == 68, "exact registry size");
    int position = 0;
    for (const ControlDescriptor& row : registry) {
        check(row.number == ++position, "catalogue index");
        check_catalogue_row(row);
    }
    check_throws([] { make_control(static_cast<ControlKind>(0)); }, "invalid factory");
}

// add refuses a cycle and refuses a child that already has a parent; a move takes an explicit
// remove first, after which parent names the new owner.
void check_tree_rules() {
    const auto parent = std::make_shared<Panel>();
    const auto child = std::make_shared<Panel>();
    parent->add(child);
    check_throws([&] { child->add(parent); }, "widget cycle rejected");
    const auto third = std::make_shared<Panel>();
    check_throws([&] { third->add(child); }, "implicit reparent rejected");
    parent->remove(child);
    third->add(child);
    check(child->parent == third.get(), "explicit reparent");
}

// The counts are cumulative: 1 after a click; still 1 after a press inside and a release outside
// at (220, 120); 3 after Enter and Space each activate once; still 3 while disabled. The button is
// enabled again at the end because it stays in the shared scene.
void check_button(Shared& shared) {
    Scene& scene = shared.button_scene;
    const auto button = scene.root().emplace<Button>("test");
    button->bounds = {10, 10, 120, 36};
    button->on_activate = [&shared](Widget&) { ++shared.activations; };
    // A frame runs before the first press, so the press frame is not the scene's first.
    frame(scene, shared.canvas);

    click(scene, shared.canvas, {20, 20});
    check(shared.activations == 1, "button release activates");
    frame(scene, shared.canvas, checks::pressed_at({20, 20}));
    frame(scene, shared.canvas, checks::released_at({220, 120}));
    check(shared.activations == 1, "release outside cancels");
    send_key(*button, key_enter);
    send_key(*button, key_space);
    check(shared.activations == 3, "button keyboard");
    button->enabled = false;
    click(scene, shared.canvas, {20, 20});
    check(shared.activations == 3, "disabled button");
    button->enabled = true;
}

// All four kinds must come out of make_control as ToggleButton, and Space turns each on and then
// off. If the cast fails, the first check throws before *toggle is dereferenced below.
void check_toggles_and_groups() {
    for (ControlKind kind : {ControlKind::ToggleButton, ControlKind::CheckBox, ControlKind::Switch,
                             ControlKind::ListItem}) {
        const auto toggle = std::dynamic_pointer_cast<ToggleButton>(make_control(kind));
        if (toggle)
            send_key(*toggle, key_space);
        check(toggle && toggle->selected(), "toggle on");
        send_key(*toggle, key_space);
        check(!toggle->selected(), "toggle off");
    }

    RadioButton radio("RadioButton");
    send_key(radio, key_space);
    send_key(radio, key_space);
    // Space twice must leave a radio selected, because a radio never turns itself off.
    check(radio.selected(), "radio stays selected");

    ButtonGroup group({"One", "Two", "Three"});
    group.select(2);
    check(group.selected() == 2, "exclusive group index");
    const ToggleButton* first = child_as<ToggleButton>(group, 0);
    const ToggleButton* third = child_as<ToggleButton>(group, 2);
    // select(2) picks the third child, and the first child must then be off.
    check(first && !first->selected() && third && third->selected(), "exclusive group states");

    RadioGroup radios({"Local", "Cloud"});
    check(!radios.children.empty() && radios.children.front()->kind() == ControlKind::RadioButton,
          "radio group real options");
    radios.select(1);
    check(radios.selected() == 1, "radio group selection");

    NavBar nav;
    nav.select(1);
    check(nav.selected() == 1, "nav selection");
}

// "A中😀B" is 1 + 3 + 4 + 1 = 9 bytes, so the caret starts at byte 9. Left moves to 8, before B, and
// then to 4, before the emoji. Backspace then removes the three bytes of 中 in one step.
void check_text_field() {
    const std::string start = "A中😀B";
    const std::string without_cjk = "A😀B";
    TextField field(start);
    check(field.caret == 9, "UTF8 byte caret");
    send_key(field, key_left);
    check(field.caret == 8, "caret before B");
    send_key(field, key_left);
    check(field.caret == 4, "caret before emoji");
    send_key(field, key_backspace);
    check(field.text == without_cjk, "backspace full CJK codepoint");
    field.undo();
    check(field.text == start, "undo");
    field.redo();
    check(field.text == without_cjk, "redo");
    // In "A😀B" the emoji occupies bytes 1..4, so both 2 and 4 fall inside it and both ends snap
    // back to its start at 1.
    field.select(2, 4);
    check(field.caret == 1 && field.anchor == 1, "selection snaps UTF8 boundary");

    select_all(field);
    send_text(field, "中文输入");
    check(field.text == "中文输入", "Unicode replacement");
    field.read_only = true;
    send_text(field, "x");
    check(field.text == "中文输入", "readonly text");
    field.read_only = false;
    // The 12-byte text fills the field exactly; the 50 x's exceed the limit, so the whole
    // insertion is refused rather than cut short.
    field.max_length = 16;
    field.select(0, 12);
    send_text(field, std::string(50, 'x'));
    check(field.text == "中文输入", "length limit");
    // A lone 0xFF byte is never valid UTF-8, so value must throw.
    check_throws([&] { field.value("\xFF"); }, "invalid UTF8 rejected");
}

// In "a\n中\nxyz", byte 2 starts the middle line and 中 ends at 5, so End moves the caret to 5 and
// Enter inserts an empty line there. Ctrl+Home and Ctrl+End span the whole text.
void check_text_area() {
    TextArea area("a\n中\nxyz");
    area.select(2, 2);
    send_key(area, key_end);
    check(area.caret == 5, "multiline end");
    send_key(area, key_enter);
    check(area.text == "a\n中\n\nxyz", "newline insertion");
    send_key(area, key_home, true);
    check(area.caret == 0, "document home");
    send_key(area, key_end, true);
    check(area.caret == area.text.size(), "document end");
}

void check_clipboard(Shared& shared) {
    Scene& scene = shared.button_scene;
    const auto copy = scene.root().emplace<TextField>("copy 中");
    copy->bounds = {10, 60, 220, 36};
    // A frame runs first, so the field is attached to the scene whose clipboard callback receives
    // Ctrl+C.
    frame(scene, shared.canvas);
    scene.clipboard = [&shared](const std::string& text) { shared.clipboard = text; };
    select_all(*copy);

    send_key(*copy, key_c, true);
    check(shared.clipboard == "copy 中", "copy callback");
    send_key(*copy, key_x, true);
    check(copy->text.empty(), "cut");
    copy->undo();
    check(copy->text == "copy 中", "cut undo");

    const auto password = scene.root().emplace<PasswordField>("wombat");
    password->bounds = {10, 110, 220, 36};
    frame(scene, shared.canvas);
    select_all(*password);
    // The marker shows any write to the clipboard; the password must leave both it and its own
    // text untouched.
    shared.clipboard = "unchanged";
    send_key(*password, key_c, true);
    send_key(*password, key_x, true);
    check(shared.clipboard == "unchanged" && password->text == "wombat",
          "password blocks copy and cut");
}

// 5 plus the step of 2 gives 7. Submitting 999 clamps it to the top of 0..10. A lone "-" is not a
// number, so Enter keeps 10 and puts its text back. The spinner steps down from 3 to 1.
void check_numbers() {
    NumberField number(5);
    number.range(0, 10);
    number.step(2);
    send_key(number, key_up);
    check(number.value == 7, "numeric step");
    select_all(number);
    send_text(number, "999");
    send_key(number, key_enter);
    check(number.value == 10, "number clamp on submit");
    select_all(number);
    send_text(number, "-");
    send_key(number, key_enter);
    check(number.value == 10 && number.text == "10", "invalid numeric rollback");

    Spinner spinner(3);
    spinner.step(2);
    spinner.range(0, 10);
    send_key(spinner, key_down);
    check(spinner.value == 1, "spinner decrement");

    KeyBindingField recorder;
    send_key(recorder, key_k, true, true);
    check(recorder.key_code == 75 && recorder.modifiers == 3 && recorder.text == "Ctrl+Shift+K",
          "key recorder");
}

// From 0.5, Right adds the step of 2 to give 2.5, without snapping to multiples of 2. An empty
// range of 1..1 must throw, and progress clamps 2 down to 1.
void check_ranges() {
    Slider slider(0.5);
    slider.range(0, 10);
    slider.step(2);
    send_key(slider, key_right);
    check(slider.value() == 2.5, "slider arrow");
    send_key(slider, key_end);
    check(slider.value() == 10, "slider end");
    check_throws([&] { slider.range(1, 1); }, "invalid slider range");

    ProgressBar progress(0.65);
    progress.value(2);
    check(progress.value() == 1, "progress clamp");

    ScrollBar bar(true);
    bar.value(0.7);
    check(bar.vertical && bar.value() == 0.7, "scrollbar model");

    RangeSlider range;
    // Passing a low end above the high end pulls the high end up to the low end: both become 0.8,
    // and nothing is swapped.
    range.values(0.8, 0.2);
    check(range.low() == 0.8 && range.high() == 0.8, "range endpoints cannot cross");
    // Space makes thumb 1 active; the next check shows that Left then moves the high end without
    // passing the low one.
    send_key(range, key_space);
    check(range.active_thumb() == 1, "range active thumb");
    range.values(0.2, 0.8);
    send_key(range, key_left);
    check(range.high() < 0.8 && range.high() >= range.low(), "range keyboard");
}

// Selecting a tab hides the other page. The accordion is 40 high collapsed and 180 expanded. For
// the split, 400 * 0.25 = 100, and the expected widths leave an 8-pixel gap centred there: the
// left pane ends at 96 and the right starts at 104.
void check_containers(Shared& shared) {
    Tabs tabs;
    const auto one = std::make_shared<TabPage>("One");
    const auto two = std::make_shared<TabPage>("Two");
    tabs.add(one);
    tabs.add(two);
    tabs.select(1);
    check(!one->visible && two->visible, "tabs hide inactive");

    const auto accordion = std::make_shared<Accordion>();
    accordion->expanded(false);
    check(!accordion->children_active() && accordion->bounds.h == 40, "accordion hides content");
    accordion->expanded(true);
    check(accordion->bounds.h == 180, "accordion restores size");

    SplitPane split;
    const auto left = std::make_shared<Panel>();
    const auto right = std::make_shared<Panel>();
    split.add(left);
    split.add(right);
    split.bounds = {0, 0, 400, 200};
    split.ratio(0.25f);
    split.layout(shared.button_scene);
    check(left->bounds.w == 96 && right->bounds.x == 104, "split ratio layout");
}

// Ten buttons in a 120-high column must overflow by more than 300. An oversized scroll clamps to
// the maximum, which clips the first button. Focusing the last button from scroll 0 must scroll,
// and that happens in the frame after focus.
void check_scroll_pane(Canvas& canvas) {
    Scene scene;
    const auto pane = scene.root().emplace<ScrollPane>();
    pane->bounds = {10, 10, 260, 120};
    pane->layout_mode = LayoutMode::column;
    std::vector<std::shared_ptr<Button>> buttons;
    for (int i = 0; i < 10; ++i)
        buttons.push_back(pane->emplace<Button>(std::to_string(i)));
    frame(scene, canvas);

    check(pane->max_scroll() > 300, "scroll content height");
    pane->scroll(100000);
    check(pane->scroll() == pane->max_scroll(), "scroll clamp");
    frame(scene, canvas);
    check(buttons.front()->visible_rect.h < 36, "offscreen child clipped");
    pane->scroll(0);
    scene.focus(buttons.back());
    frame(scene, canvas);
    check(pane->scroll() > 0, "focus reveal");
}

// Down moves the list from 0 to 1 and End selects the last item. With 3 columns, Down moves the
// grid one row, from 0 to 3.
void check_lists() {
    ListBox list({"A", "B", "C"});
    send_key(list, key_down);
    check(list.selected() == 1, "list arrow");
    send_key(list, key_end);
    check(list.selected_item() == "C", "list end");

    GridView grid;
    grid.columns = 3;
    send_key(grid, key_down);
    check(grid.selected() == 3, "grid row navigation");

    ComboSelect combo({"One", "Two", "Three"});
    combo.select(2);
    check(combo.value() == "Three", "readonly combo");
}

// The tree starts expanded with 2 rows. Left on the root collapses it to 1; Right expands it again
// and Down selects the leaf. Making the root a child of its own leaf must throw.
void check_tree() {
    const auto root = std::make_shared<TreeNode>("root");
    const auto leaf = std::make_shared<TreeNode>("leaf");
    root->node(leaf);
    TreeView tree;
    tree.root(root);
    check(tree.visible_rows() == 2, "expanded tree");
    tree.select(root);
    send_key(tree, key_left);
    check(tree.visible_rows() == 1, "collapse tree");
    send_key(tree, key_right);
    send_key(tree, key_down);
    check(tree.selected() == leaf, "tree keyboard select");
    check_throws([&] { leaf->node(root); }, "tree cycle rejected");
}

// Empty for a missing cell, so that a wrong shape fails the check reading it.
std::string cell_text(const Table& table, std::size_t row, std::size_t column) {
    if (row >= table.rows.size() || column >= table.rows[row].size() || !table.rows[row][column])
        return {};
    return table.rows[row][column]->text;
}

// A text sort would also put "1" first when ascending, so it is the second, descending sort that
// separates the orders: numeric gives "10" first, while text would give "2".
void check_tables() {
    Table table;
    table.columns = {"Name", "Value"};
    table.row({"ten", "10"});
    table.row({"two", "2"});
    table.row({"one", "1"});
    table.sort(1);
    check(cell_text(table, 0, 1) == "1", "numeric table sort");
    table.sort(1);
    check(cell_text(table, 0, 1) == "10", "descending table sort");

    bool edited = false;
    table.on_edit = [&edited](int row, int column, const std::string& text) {
        edited = row == 0 && column == 0 && text == "saved";
    };
    table.edit(0, 0, "saved");
    check(edited, "table edit callback");
    check_throws([&] { table.edit(50, 0, "bad"); }, "invalid table row");

    std::string stored;
    Table reloaded;
    reloaded.row({"old"});
    // on_change clears the rows while the edit is still in progress; on_edit must still receive
    // the new text.
    reloaded.on_change = [&reloaded](Widget&) { reloaded.rows.clear(); };
    reloaded.on_edit = [&stored](int, int, const std::string& text) { stored = text; };
    reloaded.edit(0, 0, "new");
    check(reloaded.rows.empty() && stored == "new", "edit callbacks can reload table data");
}

// Enter on the focused table with row 0 selected must open a text editor and focus it. Typing and
// Enter then submit through on_edit, which empties the table, and the editor's overlay must be
// gone afterwards.
void check_table_editor(Canvas& canvas) {
    Scene scene;
    const auto table = scene.root().emplace<Table>();
    table->row({"old"});
    table->select(0);
    frame(scene, canvas);
    scene.focus(table);
    frame(scene, canvas, flagged(&Input::enter));
    const auto editor = std::dynamic_pointer_cast<TextField>(scene.focused);
    check(editor != nullptr, "table editor focuses text field");

    table->on_edit = [&table](int, int, const std::string&) { table->rows.clear(); };
    select_all(*editor);
    Input typed;
    typed.text = "new";
    frame(scene, canvas, typed);
    frame(scene, canvas, flagged(&Input::enter));
    check(table->rows.empty() && scene.overlays.empty(), "modal edit callback reload is safe");
}

// Replaces the editor's whole text, and submit also sends Enter. A null or non-text editor is
// skipped, leaving the following value check to fail.
void edit_text(const std::shared_ptr<Widget>& editor, const std::string& text, bool submit) {
    const auto field = std::dynamic_pointer_cast<TextField>(editor);
    if (!field)
        return;
    select_all(*field);
    send_text(*field, text);
    if (submit)
        send_key(*field, key_enter);
}

// Space turns the true flag false. The number is committed with Enter, but the string is committed
// from the typed text alone. With 3 pages, Right moves to 1 and selecting 100 clamps to the last
// page, 2.
void check_property_grid_and_paginator() {
    PropertyGrid grid;
    grid.property("Bool", true);
    grid.property("Double", 1.5);
    grid.property("String", std::string("name"));

    if (const auto box = grid.editor("Bool"))
        send_key(*box, key_space);
    check(!std::get<bool>(grid.values.at("Bool")), "property bool update");
    edit_text(grid.editor("Double"), "3.5", true);
    check(std::get<double>(grid.values.at("Double")) == 3.5, "property double update");
    edit_text(grid.editor("String"), "updated", false);
    check(std::get<std::string>(grid.values.at("String")) == "updated", "property text update");

    Paginator pages(3);
    send_key(pages, key_right);
    check(pages.selected() == 1, "paginator next");
    pages.select(100);
    check(pages.selected() == 2, "paginator clamp");
}

// The items are indexed 0 disabled, 1 run, 2 separator, 3 check. Choosing 0 runs nothing, choosing
// 1 brings actions to 1, and choosing 3 turns its check on. Up must land on 1, not on the
// separator at 2.
void check_menus(Shared& shared) {
    PopupMenu menu;
    menu.disabled("disabled");
    menu.item("run", [&shared] { ++shared.actions; });
    menu.separator();
    menu.checked("check", false, nothing);

    menu.choose(0);
    check(shared.actions == 0, "disabled menu action blocked");
    menu.choose(1);
    check(shared.actions == 1, "menu callback");
    menu.choose(3);
    check(menu.items.size() > 3 && menu.items[3].checked, "menu checked state");
    send_key(menu, key_up);
    check(menu.active == 1, "menu keyboard skips separator");

    const auto child = std::make_shared<PopupMenu>();
    child->item("child", nothing);
    menu.submenu("more", child);
    check(!menu.items.empty() && menu.items.back().submenu == child, "submenu binding");
}

// The background button outlives these checks, and so must its counter.
void check_overlays(Shared& shared, Scene& scene, int& background_clicks) {
    Canvas& canvas = shared.canvas;
    const auto background = scene.root().emplace<Button>();
    background->bounds = {10, 10, 100, 36};
    background->on_activate = [&background_clicks](Widget&) { ++background_clicks; };
    frame(scene, canvas);
    scene.focus(background);

    const auto modal = std::make_shared<Modal>();
    const auto inner = modal->emplace<TextField>();
    inner->bounds = {20, 65, 200, 36};
    modal->open(scene);
    click(scene, canvas, {20, 20});
    check(background_clicks == 0, "modal blocks background input");
    // Tab is repeated so that focus must wrap around inside the modal rather than leave it.
    for (int pass = 0; pass < 5; ++pass) {
        frame(scene, canvas, flagged(&Input::tab));
        check(scene.focused && scene.focused->descendant_of(modal.get()),
              "modal focus containment");
    }
    modal->close();
    // Closing the modal must hand focus back to the background button and detach the modal and its
    // child from the scene.
    check(scene.focused == background, "modal restores focus");
    check(!modal->scene && !inner->scene, "closed overlay detaches scene");

    const auto dialog = std::make_shared<Dialog>();
    dialog->open(scene);
    click(scene, canvas, {20, 20});
    check(background_clicks == 1 && scene.focused == background,
          "nonmodal allows background focus");

    dialog->close();
    // Reset so the popup check below counts from zero.
    background_clicks = 0;
    const auto popup = std::make_shared<PopupMenu>();
    popup->item("Test", nothing);
    popup->open(scene, {300, 300}, false);
    click(scene, canvas, {20, 20});
    // The click at (20, 20) falls outside the popup at (300, 300); it closes the popup and must
    // not also reach the button beneath it.
    check(scene.overlays.empty() && background_clicks == 0, "outside popup dismiss consumes click");

    bool answer = false;
    const auto box = std::make_shared<MessageBox>("Confirm", "message",
                                                  [&answer](bool accepted) { answer = accepted; });
    box->open(scene);
    send_key(*box, key_enter);
    check(answer && scene.overlays.empty(), "message answer");
}

// "ALP" matches "Alpha" regardless of case, and execute(0) indexes the filtered list. The count
// reaches 2 because the menu's run item already added 1.
void check_palette(Shared& shared) {
    CommandPalette palette;
    palette.command("Alpha", [&shared] { ++shared.actions; });
    palette.command("Beta", nothing);
    palette.search("ALP");
    check(palette.visible().size() == 1, "palette case-insensitive filter");
    palette.execute(0);
    check(shared.actions == 2, "palette executes filtered command");
}

// This reuses the overlay scene with its background button still there. Typing opens one
// suggestion overlay, and Enter accepts "Alpha" and closes it. Inside a modal, the field keeps
// focus; after the accept, the one remaining overlay is the modal itself.
void check_auto_complete(Canvas& canvas, Scene& scene) {
    const std::vector<std::string> items{"Alpha", "Beta"};
    const auto complete = scene.root().emplace<AutoComplete>(items);
    complete->bounds = {10, 100, 200, 36};
    frame(scene, canvas);
    scene.focus(complete);
    send_text(*complete, "Al");
    check(scene.overlays.size() == 1, "autocomplete popup");
    send_key(*complete, key_enter);
    check(complete->text == "Alpha" && scene.overlays.empty(), "autocomplete accept");

    const auto modal = std::make_shared<Modal>();
    const auto inner = modal->emplace<AutoComplete>(items);
    inner->bounds = {16, 60, 240, 36};
    modal->open(scene);
    scene.focus(inner);
    frame(scene, canvas);
    send_text(*inner, "Al");
    frame(scene, canvas);
    check(scene.focused == inner, "autocomplete inside modal retains focus");
    // Enter goes through a frame here, so the scene routes it to the focused field rather than it
    // being sent directly.
    frame(scene, canvas, flagged(&Input::enter));
    check(inner->text == "Alpha" && scene.overlays.size() == 1,
          "modal autocomplete keyboard accept");
    modal->close();
}

// A century year is a leap year only when divisible by 400. Adding days must step onto and back
// off a leap day, and the weekday check pins Monday as index 0.
void check_dates_times_colors() {
    check(Date::leap(2000) && !Date::leap(1900), "Gregorian leap rule");
    check(Date{2024, 2, 29}.valid() && !Date{2023, 2, 29}.valid(), "date validity");
    check(Date{2024, 2, 28}.add_days(1) == Date{2024, 2, 29}, "leap day");
    check(Date{2024, 3, 1}.add_days(-1) == Date{2024, 2, 29}, "previous leap day");
    check(Date{2026, 10, 5}.weekday() == 0, "Monday index");

    DatePicker date;
    date.value(Date{2024, 2, 29});
    check(date.value().string() == "2024-02-29", "date picker model");
    check_throws([&] { date.value(Date{2023, 2, 29}); }, "date picker rejects invalid day");

    TimePicker time;
    time.value(Time{23, 59, 58});
    check(time.value().string() == "23:59:58", "time stepper model");
    check_throws([&] { time.value(Time{24, 0, 0}); }, "invalid time");

    ColorPicker color;
    color.hsv(0, 1, 1, 0.5f);
    // Hue 0 at full saturation and value is pure red, and half alpha gives 0x80, so colours pack
    // as alpha, red, green, blue.
    check(color.color() == 0x80ff0000u, "HSV and alpha");
    // Six digits imply full alpha; with eight digits, the first pair is the alpha.
    check(ColorPicker::parse_hex("#00FF00") == 0xff00ff00u &&
              ColorPicker::parse_hex("#80224466") == 0x80224466u,
          "hex colors");
    check_throws([] { ColorPicker::parse_hex("#GGGGGG"); }, "invalid hex");
}

// Lives under the system temporary directory. The name is not tested here; check_file_browser
// relies on create_directory returning false if it already exists.
fs::path fixture_directory() {
    return fs::temp_directory_path() /
           ("veyra-68-test-" + std::to_string(checks::fixture_clock_ticks()));
}

void write_sample(const fs::path& file) {
    std::ofstream out(file, std::ios::binary);
    out << "fixture";
    // Closing flushes the buffer, so a write that fails only at flush still shows in the state
    // checked below.
    out.close();
    // A stream reports failure only through its state, never by throwing.
    if (!out)
        throw std::runtime_error("fixture file sample.txt could not be written");
}

// Calls tick up to 200 times with a 2 ms sleep between calls, so the browser can take in its
// background result. It returns early once loading clears and never throws on a timeout; the
// checks that follow catch a listing that never finished.
void wait_for_listing(FileBrowser& browser, Scene& scene) {
    for (int poll = 0; poll < 200 && browser.loading; ++poll) {
        browser.tick(scene);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
}

// Paths are compared as built: a canonical form would spell out a temporary
// folder that the system hands out under its short 8.3 name.
void browse_fixture(const fs::path& fixture) {
    Scene scene;
    const auto files = std::make_shared<FileBrowser>(false, fixture);
    wait_for_listing(*files, scene);
    // The fixture holds one directory and one file, so there are 2 entries with the directory
    // first.
    check(!files->loading && files->entries.size() == 2, "async filesystem listing");
    check(!files->entries.empty() && files->entries.front().directory, "directories sorted first");
    files->navigate(fixture / "missing");
    wait_for_listing(*files, scene);
    check(!files->message.empty(), "missing directory error");
    files->navigate(fixture / "child");
    wait_for_listing(*files, scene);
    check(files->current == fixture / "child" && files->entries.empty(), "directory navigation");

    fs::path picked;
    const auto directories = std::make_shared<FileBrowser>(
        true, fixture, [&picked](fs::path path) { picked = std::move(path); });
    wait_for_listing(*directories, scene);
    check(directories->entries.size() == 1, "directory-only filter");
    // With nothing selected, accept reports the current directory.
    directories->accept();
    check(picked == fixture, "directory current selection");
    directories->select(0);
    directories->accept();
    check(picked == fixture / "child", "directory selection callback");
    check(fs::exists(fixture / "sample.txt"), "browsing is readonly");
}

// The three items of the fixture, in the order they are removed.
void remove_fixture(const fs::path& fixture) {
    // The file and the child go first because fs::remove deletes a directory only when it is
    // empty; this overload throws on failure, which counts as a failed run.
    fs::remove(fixture / "sample.txt");
    fs::remove(fixture / "child");
    fs::remove(fixture);
}

// A failed run removes the fixture it created, as a passing run does; the
// failure that stopped the run is the one reported.
void remove_fixture_after_failure(const fs::path& fixture) noexcept {
    // The error_code overloads report failure instead of throwing, so a cleanup error cannot leave
    // this noexcept function and end the program through std::terminate.
    std::error_code ignored;
    fs::remove(fixture / "sample.txt", ignored);
    fs::remove(fixture / "child", ignored);
    fs::remove(fixture, ignored);
}

void check_file_browser() {
    const fs::path fixture = fixture_directory();
    // A directory that was already there is not this run's to remove.
    check(fs::create_directory(fixture), "create isolated fixture");
    // From here the run owns the fixture, so any failure removes it before propagating.
    try {
        fs::create_directory(fixture / "child");
        write_sample(fixture / "sample.txt");
        browse_fixture(fixture);
    } catch (...) {
        remove_fixture_after_failure(fixture);
        throw;
    }
    remove_fixture(fixture);
}

// A frame at time 10 comes before show, and a frame one second later at 11 must find the queue
// empty.
void check_notifications(Shared& shared) {
    const auto notice = std::make_shared<Notification>();
    frame(shared.button_scene, shared.canvas, Input{}, 10.0);
    notice->show(shared.button_scene, 0.5);
    check(shared.button_scene.notices.size() == 1, "notification queue");
    frame(shared.button_scene, shared.canvas, Input{}, 11.0);
    check(shared.button_scene.notices.empty(), "notification expires");
}

void check_settings_panel() {
    Theme theme = Theme::liquid();
    GlassSettingsPanel panel(theme);
    if (ButtonGroup* presets = child_as<ButtonGroup>(panel, 0))
        presets->select(1);
    // Tint and refraction tell "Normal" from the liquid start; blur is 0 in both.
    check(theme.tint == 1 && theme.refraction == 0 && theme.blur == 0,
          "settings template updates material");
    // The third child is the tint slider, and setting it writes straight into theme, the object
    // the panel was built on.
    if (Slider* tint = child_as<Slider>(panel, 2))
        tint->value(0.4);
    check(theme.tint == 0.4f, "settings slider updates material");

    // Each slider is pushed to its maximum, and the theme must still pass validate.
    for (const std::shared_ptr<Widget>& child : panel.children) {
        if (auto* slider = dynamic_cast<Slider*>(child.get())) {
            send_key(*slider, key_end);
            // Counted by hand because validate is the check here: a throw from it fails the run
            // like a failed check.
            ++checks::assertions;
            theme.validate();
        }
    }
}

// The order matters. check_button precedes check_clipboard in the shared scene; check_menus brings
// actions to 1 before check_palette expects 2; check_overlays leaves its background button in
// overlay_scene for check_auto_complete.
void run() {
    check_catalogue();
    check_tree_rules();
    Shared shared;
    check_button(shared);
    check_toggles_and_groups();
    check_text_field();
    check_text_area();
    check_clipboard(shared);
    check_numbers();
    check_ranges();
    check_containers(shared);
    check_scroll_pane(shared.canvas);
    check_lists();
    check_tree();
    check_tables();
    check_table_editor(shared.canvas);
    check_property_grid_and_paginator();
    check_menus(shared);
    // Both live here so that the background button, whose callback refers to the counter, stays
    // valid through check_auto_complete.
    Scene overlay_scene;
    int background_clicks = 0;
    check_overlays(shared, overlay_scene, background_clicks);
    check_palette(shared);
    check_auto_complete(shared.canvas, overlay_scene);
    check_dates_times_colors();
    check_file_browser();
    check_notifications(shared);
    check_settings_panel();
}

} // namespace

// The run stops at the first failure. For a failed check or check_throws, the printed count
// includes the failing check, because both count before throwing.
int main() {
    try {
        run();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "widgets failed at assertion %d: %s\n", checks::assertions,
                     error.what());
        return 1;
    }
    std::printf("widgets: %d assertions passed / 68 native classes\n", checks::assertions);
    return 0;
}
