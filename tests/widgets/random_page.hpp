/*
 * Assembles one scene packed with controls, overlays and menus, and hands the random input test
 * the handles it needs to drive and check it. The constructor points the scene's clipboard hook at
 * the page and records the root panel. It then builds the overlays, the basic panel, the field
 * pane, the tabs, the split panes, the menus and last the list of program calls. Order matters
 * where a builder dereferences what an earlier one made: the menus fill the drop-down that the
 * split pane builder creates. Nearly every handler captures this and bumps activations, so the
 * page has to stay alive as long as the scene can still fire those handlers.
 */
#pragma once

// One scene that holds every retained control of the toolkit, nested in
// panels, a scroll pane, tabs and split panes, with overlays that buttons,
// menus, pickers, the palette and the test itself open. The random input test
// drives it.
#include "catalogue/color_picker.hpp"
#include "catalogue/combo_select.hpp"
#include "catalogue/date_picker.hpp"
#include "catalogue/file_browser.hpp"
#include "catalogue/file_picker.hpp"
#include "catalogue/glass_settings_panel.hpp"
#include "catalogue/paginator.hpp"
#include "catalogue/preset_controls.hpp"
#include "catalogue/property_grid.hpp"
#include "catalogue/table.hpp"
#include "catalogue/table_cell.hpp"
#include "catalogue/time_picker.hpp"
#include "catalogue/tree_node.hpp"
#include "catalogue/tree_view.hpp"
#include "widgets/accordion.hpp"
#include "widgets/auto_complete.hpp"
#include "widgets/avatar.hpp"
#include "widgets/breadcrumb.hpp"
#include "widgets/button.hpp"
#include "widgets/button_group.hpp"
#include "widgets/callout.hpp"
#include "widgets/card.hpp"
#include "widgets/check_box.hpp"
#include "widgets/combo_box.hpp"
#include "widgets/command_palette.hpp"
#include "widgets/dialog.hpp"
#include "widgets/drag_bar.hpp"
#include "widgets/drop_down_menu.hpp"
#include "widgets/grid_view.hpp"
#include "widgets/group_box.hpp"
#include "widgets/key_binding_field.hpp"
#include "widgets/label.hpp"
#include "widgets/list_box.hpp"
#include "widgets/list_item.hpp"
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
#include "widgets/search_field.hpp"
#include "widgets/separator.hpp"
#include "widgets/slider.hpp"
#include "widgets/spinner.hpp"
#include "widgets/spinner_indicator.hpp"
#include "widgets/split_pane.hpp"
#include "widgets/status_bar.hpp"
#include "widgets/switch.hpp"
#include "widgets/tab_page.hpp"
#include "widgets/tabs.hpp"
#include "widgets/text_field.hpp"
#include "widgets/toggle_button.hpp"
#include "widgets/tooltip.hpp"

#include <functional>
#include <iterator>
#include <limits>
#include <memory>
#include <string>
#include <vector>

namespace veyra::ui::testing {

class RandomPage {
public:
    // Held by reference, so the scene must outlive the page; the palette commands, program calls
    // and button handlers all reach the scene through this member.
    Scene& scene;
    // Roots of every subtree the page made: the scene's root, then the
    // overlays whether shown or not.
    std::vector<std::shared_ptr<Widget>> roots;
    // Calls a program makes between frames: show and close overlays, notify.
    std::vector<std::function<void(Vec2)>> program_calls;
    // Activations, menu actions, chosen items: none may happen on focus loss.
    int activations = 0;
    // Last text the scene passed to its clipboard hook; each copy replaces the previous text
    // rather than adding to it.
    std::string clipboard;
    // Widgets that only a drag moves, in parents that do no layout.
    std::vector<std::shared_ptr<Widget>> movables;
    // Both split panes in creation order: the outer one first, then the stacked one nested in it.
    std::vector<std::shared_ptr<SplitPane>> splits;
    // A field whose suggestion list holds an item it cannot take.
    std::shared_ptr<AutoComplete> narrow_suggestions;
    // One program call gives this field focus directly, without any click.
    std::shared_ptr<TextField> text_area; // multi-line, 65536 bytes

    // build_menus reads drop_down->menu, which only build_split creates, so it has to run after
    // build_split; the program calls only capture this and may come last.
    explicit RandomPage(Scene& target) : scene(target) {
        scene.clipboard = [this](const std::string& copied) { clipboard = copied; };
        // The scene's own root goes in first, so roots[0] is the main tree and every overlay and
        // menu follows it.
        roots.push_back(scene.root_panel);
        build_overlays();
        build_basic_panel();
        build_field_pane();
        build_tabs();
        build_split();
        build_menus();
        build_program_calls();
    }

private:
    // Opened by the tools Dialog button, the palette, the drop-down menu and one program call; its
    // own Close button and another program call shut it.
    std::shared_ptr<Dialog> dialog;
    // Opened by the tools Modal button, the context menu and a program call; its Ask button stacks
    // the question box above it.
    std::shared_ptr<Modal> modal;
    // Shared confirmation box; every answer counts an activation and posts an OK or Cancel
    // notification lasting 1.5 seconds.
    std::shared_ptr<MessageBox> question;
    // Kept so the Rebuild button can detach this pane from the root and add it back.
    std::shared_ptr<ScrollPane> field_pane;
    // Its visibility follows the Hide check box in the tools panel.
    std::shared_ptr<GroupBox> hideable;
    std::shared_ptr<Tabs> page_tabs;
    // The basic panel; it is disabled while the Lock switch in the tools panel is selected.
    std::shared_ptr<Panel> lockable;
    // Installed on the scene root by build_menus; a program call also opens it at the pointer
    // position.
    std::shared_ptr<RightClickMenu> context;
    // Only the button is made in build_split; build_menus fills its menu, which a program call
    // also opens at the pointer.
    std::shared_ptr<DropDownMenu> drop_down;
    // Holds the theme editor and is opened only by a program call.
    std::shared_ptr<Dialog> material;
    // Holds the data, picker and preset pages; opened by program calls and listed among the
    // movables.
    std::shared_ptr<Dialog> views;
    // Set in build_data_page; refill_table, its own edit handler and several program calls all
    // work on it.
    std::shared_ptr<Table> table;
    std::shared_ptr<TreeView> tree;
    // Handles the program calls use to open these pickers' popups without a click.
    std::shared_ptr<ComboSelect> combo_select;
    std::shared_ptr<DatePicker> date_picker;
    std::shared_ptr<ColorPicker> color_picker;

    // Overwrites whatever on_activate the widget had with a counter and returns the same pointer,
    // so the caller can keep setting fields in one expression.
    template <class W> std::shared_ptr<W> counted(std::shared_ptr<W> widget) {
        widget->on_activate = [this](Widget&) { ++activations; };
        return widget;
    }

    // The same counter as a no-argument callback, for menu items and palette commands.
    std::function<void()> count() {
        return [this] { ++activations; };
    }

    // Wraps title in a notification with a fixed body and queues it on the scene; seconds is
    // passed on as given, including the zero, negative, huge and NaN durations from
    // build_program_calls.
    void notify(std::string title, double seconds) {
        scene.notify(std::make_shared<Notification>(std::move(title), "随机输入"), seconds);
    }

    // The modal's Ask button, the palette, the context menu and a program call all reach the
    // question box through here, so it can be asked for while it or another overlay is already
    // open.
    void ask() { question->open(scene); }

    // Builds every overlay without opening any and records each in roots; building views also sets
    // tree, table, combo_select, date_picker and color_picker.
    void build_overlays() {
        dialog = std::make_shared<Dialog>("Prism dialog");
        dialog->layout_mode = LayoutMode::column;
        dialog->emplace<TextField>("对话框文本");
        dialog->emplace<Slider>(0.3);
        auto close = dialog->emplace<Button>("Close");
        // Counts first, then closes the same dialog that the palette, the menus and the program
        // calls open.
        close->on_activate = [this](Widget&) {
            ++activations;
            dialog->close();
        };
        roots.push_back(dialog);

        modal = std::make_shared<Modal>("Prism modal");
        modal->layout_mode = LayoutMode::column;
        modal->emplace<CheckBox>("Remember");
        auto nested = modal->emplace<Button>("Ask");
        // Opens the question box on top of the modal, giving two stacked overlays.
        nested->on_activate = [this](Widget&) {
            ++activations;
            ask();
        };
        roots.push_back(modal);
        // Dialog and modal join movables here; views joins them below, once built.
        movables.insert(movables.end(), {dialog, modal});

        // The callback gets true for OK and false for Cancel and turns it into the matching
        // notification.
        question = std::make_shared<MessageBox>("Prism", "Continue?", [this](bool accepted) {
            ++activations;
            notify(accepted ? "OK" : "Cancel", 1.5);
        });
        roots.push_back(question);

        auto palette = std::make_shared<CommandPalette>();
        palette->command("Open File", count());
        palette->command("Save", count());
        // Closes whichever overlay is on top at the moment the command runs.
        palette->command("Close", [this] { scene.close_top(); });
        palette->command("Notify", [this] { notify("Palette", 2); });
        palette->command("Dialog", [this] { dialog->open(scene); });
        palette->command("Ask", [this] { ask(); });
        // The scene keeps the palette; the More menu and one program call open it through
        // scene.palette rather than this local.
        scene.palette = palette;
        roots.push_back(palette);

        // The material editor writes the scene's theme, which every frame validates.
        material = std::make_shared<Dialog>("Prism material");
        material->bounds = {0, 0, 462, 600};
        // The editor fills most of the 462 by 600 dialog: 16 px in from the left and right and 56
        // px down from the top.
        material->emplace<GlassSettingsPanel>(scene.theme)->bounds = {16, 56, 430, 530};
        roots.push_back(material);

        // The data views and pickers live in a dialog of their own, so the
        // pages below keep their share of the pointer.
        views = std::make_shared<Dialog>("Prism views");
        views->bounds = {0, 0, 520, 600};
        // The three page builders add their pages to these tabs in order: Data, Pickers, Presets.
        auto tabs = views->emplace<Tabs>();
        tabs->bounds = {10, 50, 500, 540};
        build_data_page(*tabs);
        build_picker_page(*tabs);
        build_preset_page(*tabs);
        roots.push_back(views);
        // views is movable like dialog and modal; material is not listed.
        movables.push_back(views);
    }

    // Fills the left column, x 0 to 270 and 600 tall, with push and choice controls in a grid; the
    // ones wrapped in counted add to activations.
    void build_basic_panel() {
        lockable = scene.root().emplace<Panel>("basic");
        lockable->bounds = {0, 0, 270, 600};
        lockable->layout_mode = LayoutMode::grid;
        lockable->padding = 8;
        lockable->spacing = 6;
        auto& p = *lockable;
        // counted returns the button, so its tooltip is set in the same line.
        counted(p.emplace<Button>("Button"))->tooltip = "Prism button";
        auto primary = counted(p.emplace<Button>("Primary"));
        primary->primary = true;
        counted(p.emplace<ToggleButton>("Toggle"));
        counted(p.emplace<CheckBox>("Check"));
        counted(p.emplace<RadioButton>("Radio"));
        counted(p.emplace<Switch>("Switch"));
        counted(p.emplace<ListItem>("Item"));
        // Both groups stay empty: no members are added to them here.
        p.emplace<ButtonGroup>();
        p.emplace<RadioGroup>();
        p.emplace<Label>("标签 Label")->tooltip = "A label";
        p.emplace<Badge>("12");
        p.emplace<Separator>(false);
        auto slider = p.emplace<Slider>(0.5);
        slider->step(0.1);
        p.emplace<ScrollBar>(false);
        p.emplace<RangeSlider>();
        // Slider(5) starts clamped to 1 in the default 0 to 1 range, and widening the range to
        // plus or minus 1e9 keeps that 1; a 1e-9 step over the 2e9 span puts the grid at 2e18
        // points.
        auto wide = p.emplace<Slider>(5);
        wide->range(-1e9, 1e9);
        wide->step(1e-9);
    }

    // Second column, x 270 to 530 and 380 tall, holding every text-entry variant in a scrolling
    // column; the Rebuild button later detaches and reattaches this whole pane.
    void build_field_pane() {
        field_pane = scene.root().emplace<ScrollPane>();
        field_pane->bounds = {270, 0, 260, 380};
        field_pane->layout_mode = LayoutMode::column;
        auto& p = *field_pane;
        p.emplace<TextField>("Prism 文本 😀")->tooltip = "Type here";
        p.emplace<SearchField>();
        p.emplace<NumberField>(3.5);
        auto ranged = p.emplace<NumberField>(5);
        ranged->range(0, 10);
        ranged->step(0.25);
        ranged->decimals(1);
        p.emplace<Spinner>(7);
        p.emplace<KeyBindingField>();
        p.emplace<AutoComplete>(std::vector<std::string>{"Alpha", "beta", "ALPHABET", "中文"});
        p.emplace<ComboBox>();
        text_area = p.emplace<TextField>("line one\nline two\n第三行");
        text_area->multi_line = true;
        text_area->max_length = 65536;
        text_area->bounds.h = 140;
        auto password = p.emplace<TextField>("secret");
        password->password = true;
        auto read_only = p.emplace<TextField>("read only 只读");
        read_only->read_only = true;
        // Two characters against a limit of 8.
        auto tiny = p.emplace<TextField>("ab");
        tiny->max_length = 8;
        auto disabled = p.emplace<TextField>("disabled");
        disabled->enabled = false;
        // The second suggestion is 25 characters against a max_length of 8; a program call opens
        // this list directly.
        narrow_suggestions =
            p.emplace<AutoComplete>(std::vector<std::string>{"short", "far longer than the limit"});
        narrow_suggestions->max_length = 8;
        counted(p.emplace<Button>("Bottom"));
    }

    // Third column, x 530 to 800 and 380 tall, with exactly five pages, Lists, Grid, Display,
    // Boxes and Empty; the page-turning program call's modulus of 5 depends on that count.
    void build_tabs() {
        page_tabs = scene.root().emplace<Tabs>();
        const auto tabs = page_tabs;
        tabs->bounds = {530, 0, 270, 380};
        auto lists = tabs->emplace<TabPage>("Lists");
        lists->layout_mode = LayoutMode::column;
        std::vector<std::string> rows;
        for (int i = 0; i < 300; ++i)
            rows.push_back("Row " + std::to_string(i));
        auto list = lists->emplace<ListBox>(rows);
        // Item activations and crumb selections both count as activations.
        list->on_item_activate = [this](int) { ++activations; };
        auto crumbs = lists->emplace<Breadcrumb>(std::vector<std::string>{"Home", "文档", "Prism"});
        crumbs->on_select = [this](int) { ++activations; };
        // An empty list beside the 300-row one, for input that finds no item at all.
        lists->emplace<ListBox>(std::vector<std::string>{});

        auto grid = tabs->emplace<TabPage>("Grid");
        grid->emplace<GridView>()->bounds = {10, 10, 240, 200};

        auto display = tabs->emplace<TabPage>("Display");
        display->layout_mode = LayoutMode::grid;
        display->padding = 6;
        display->spacing = 6;
        display->emplace<Callout>();
        display->emplace<RingProgress>();
        display->emplace<ProgressBar>(0.655);
        display->emplace<SpinnerIndicator>();
        display->emplace<Avatar>("A中😀B");
        // A page of 0.05 gives the thumb a twentieth of the track, which the scroll bar's minimum
        // thumb length can override on a short bar.
        display->emplace<ScrollBar>(true)->page = 0.05f;
        display->emplace<Separator>(true);
        // Tooltip and notification sit here as ordinary children; this notification is never
        // queued with scene.notify.
        display->emplace<Tooltip>("Still tip");
        display->emplace<Notification>("Inline", "not queued");

        auto boxes = tabs->emplace<TabPage>("Boxes");
        boxes->layout_mode = LayoutMode::column;
        boxes->padding = 6;
        boxes->spacing = 6;
        auto accordion = boxes->emplace<Accordion>("Accordion");
        accordion->bounds.h = 130;
        accordion->layout_mode = LayoutMode::column;
        counted(accordion->emplace<Button>("Inside"));
        accordion->emplace<Slider>(0.1);
        // The group the Hide check box toggles; its button is placed by its own bounds at 16, 40.
        hideable = boxes->emplace<GroupBox>("Group");
        hideable->bounds.h = 80;
        counted(hideable->emplace<Button>("Grouped"))->bounds = {16, 40, 120, 36};
        auto card = boxes->emplace<Card>("Card");
        card->subtitle = "副标题";
        card->bounds.h = 90;
        // An empty fifth page, still counted by the page-turning program call.
        tabs->emplace<TabPage>("Empty");
    }

    // The Data page of views: a three-level tree, the editable table, a paginator, a property grid
    // and two loose data parts.
    void build_data_page(Tabs& tabs) {
        auto data = tabs.emplace<TabPage>("Data");
        data->layout_mode = LayoutMode::column;
        data->padding = 6;
        data->spacing = 6;
        tree = data->emplace<TreeView>();
        tree->bounds.h = 100;
        // Three roots, each with six children holding one Leaf: children 0, 2 and 4 start
        // expanded, 1, 3 and 5 collapsed, 18 children and 18 leaves in all.
        for (int r = 0; r < 3; ++r) {
            auto root = std::make_shared<TreeNode>("根 " + std::to_string(r));
            for (int c = 0; c < 6; ++c) {
                auto child = std::make_shared<TreeNode>("Node " + std::to_string(c));
                child->node(std::make_shared<TreeNode>("Leaf"));
                child->expanded = c % 2 == 0;
                root->node(child);
            }
            tree->root(root);
        }
        table = data->emplace<Table>();
        table->bounds.h = 120;
        table->columns = {"名称", "值", "备注"};
        // Twelve full rows plus the one-cell row refill_table appends, 13 in all.
        refill_table(12);
        // A change handler that reloads the rows under an edit in flight.
        table->on_edit = [this](int row, int, const std::string&) {
            ++activations;
            // Editing row 0, 3, 6 and so on replaces every row with row + 2 full ones: an edit on
            // row 3 leaves 5 plus the short row, so the edited row still exists but its text is
            // rebuilt.
            if (row % 3 == 0)
                refill_table(row + 2);
        };
        data->emplace<Paginator>(5);
        auto grid = data->emplace<PropertyGrid>();
        grid->bounds.h = 120;
        grid->property("Visible", true);
        grid->property("Opacity", 0.8);
        grid->property("Title", std::string("Prism 标题"));
        data->emplace<TreeNode>("Stand-alone")->node(std::make_shared<TreeNode>("Child"));
        data->emplace<TableCell>("Cell 单元格");
    }

    // Replaces every row: count full rows, then one row with a single cell, so the table holds
    // count + 1 rows and a count of zero leaves just the short row.
    void refill_table(int count) {
        table->rows.clear();
        for (int i = 0; i < count; ++i)
            table->row({"Item " + std::to_string(i), std::to_string((i * 37) % 11), "备注"});
        // Fewer cells than the three columns.
        table->row({"short"});
        table->select(table->selected()); // a program that reloads rows keeps the selection valid
    }

    // A ComboSelect with default items sits next to one with none; the first one, the date picker
    // and the colour picker are kept for program calls.
    void build_picker_page(Tabs& tabs) {
        auto pickers = tabs.emplace<TabPage>("Pickers");
        pickers->layout_mode = LayoutMode::column;
        pickers->padding = 6;
        pickers->spacing = 6;
        combo_select = pickers->emplace<ComboSelect>();
        pickers->emplace<ComboSelect>(std::vector<std::string>{});
        date_picker = pickers->emplace<DatePicker>();
        pickers->emplace<TimePicker>();
        color_picker = pickers->emplace<ColorPicker>();
        pickers->emplace<FilePicker>();
        pickers->emplace<DirectoryPicker>();
    }

    // Preset compositions: sidebar, password field, text area, tool bar, menu bar and nav bar; the
    // tool bar and menu bar buttons count activations.
    void build_preset_page(Tabs& tabs) {
        auto presets = tabs.emplace<TabPage>("Presets");
        presets->layout_mode = LayoutMode::column;
        presets->padding = 6;
        presets->spacing = 6;
        presets->emplace<Sidebar>()->bounds.h = 100;
        presets->emplace<PasswordField>("pass");
        presets->emplace<TextArea>("多行\ntext")->bounds.h = 90;
        auto tools = presets->emplace<ToolBar>();
        counted(tools->emplace<IconButton>());
        counted(tools->emplace<IconButton>("−"));
        auto menus = presets->emplace<MenuBar>();
        counted(menus->emplace<Button>("File"));
        presets->emplace<NavBar>();
    }

    // Lower right area, x 270 to 800 and y 380 to 570, under the field pane and tabs: an outer
    // split holding a stacked split and a holder panel, plus a status bar added below.
    void build_split() {
        auto split = scene.root().emplace<SplitPane>();
        split->bounds = {270, 380, 530, 190};
        splits.push_back(split);

        auto stacked = split->emplace<SplitPane>();
        stacked->stacked = true;
        splits.push_back(stacked);
        std::vector<std::string> many;
        // Forty entries for the list in the stacked split.
        for (int i = 0; i < 40; ++i)
            many.push_back("条目 " + std::to_string(i));
        stacked->emplace<ListBox>(many);
        auto lower = stacked->emplace<Panel>("lower");
        lower->layout_mode = LayoutMode::row;
        lower->padding = 4;
        lower->emplace<RangeSlider>();
        lower->emplace<Slider>(0.9);

        // holder has no glass and no padding; tools sits in it at fixed bounds and moves only by
        // drags, so it joins movables.
        auto holder = split->emplace<Panel>("holder");
        holder->glass = false;
        holder->padding = 0;
        auto tools = holder->emplace<Panel>("tools");
        tools->bounds = {4, 4, 250, 180};
        tools->draggable = true;
        tools->layout_mode = LayoutMode::grid;
        tools->padding = 6;
        tools->spacing = 4;
        movables.push_back(tools);
        // With no target this bar moves its parent, which is tools.
        tools->emplace<DragBar>("Move tools");
        auto rebuild = tools->emplace<Button>("Rebuild");
        rebuild->on_activate = [this](Widget&) {
            ++activations;
            // Detaching takes focus and capture out of the pane; it comes back last.
            scene.root().remove(field_pane);
            scene.root().add(field_pane);
        };
        auto lock = tools->emplace<Switch>("Lock");
        // The cast is sound because the handler is attached only to this switch; while it is
        // selected the basic panel is disabled.
        lock->on_change = [this](Widget& w) {
            lockable->enabled = !static_cast<Switch&>(w).selected();
        };
        auto hide = tools->emplace<CheckBox>("Hide");
        hide->on_change = [this](Widget& w) {
            hideable->visible = !static_cast<CheckBox&>(w).selected();
        };
        auto post = tools->emplace<Button>("Notify");
        // Shows a fresh notification itself for 2.5 s, rather than through scene.notify as the
        // page's notify does.
        post->on_activate = [this](Widget&) {
            ++activations;
            auto note = std::make_shared<Notification>("Prism", "按钮通知");
            note->show(scene, 2.5);
        };
        auto open = tools->emplace<Button>("Dialog");
        open->on_activate = [this](Widget&) {
            ++activations;
            dialog->open(scene);
        };
        auto open_modal = tools->emplace<Button>("Modal");
        open_modal->on_activate = [this](Widget&) {
            ++activations;
            modal->open(scene);
        };
        // build_menus fills this drop-down's menu, so it must run after build_split.
        drop_down = tools->emplace<DropDownMenu>("Menu");

        // Sits in holder, outside tools, yet moves tools through target; its 250 by 30 rectangle
        // at y 150 overlaps the lower part of tools' area, which runs from y 4 to 184.
        auto grip = holder->emplace<DragBar>("Move tools from outside");
        grip->bounds = {4, 150, 250, 30};
        grip->target = tools;

        // Added straight to the root as the bottom strip, y 570 to 600, under the split.
        auto status = scene.root().emplace<StatusBar>("Ready", "Prism");
        status->bounds = {270, 570, 530, 30};
    }

    // One More submenu, holding a 30-entry Many submenu, is shared by the drop-down and the
    // right-click menu, so the same menu object hangs under two parents.
    void build_menus() {
        auto more = std::make_shared<PopupMenu>();
        more->item("Notify", [this] { notify("Menu", 2); });
        more->item("Palette", [this] { scene.palette->open(scene); });
        auto many = std::make_shared<PopupMenu>();
        for (int i = 0; i < 30; ++i)
            many->item("Entry " + std::to_string(i), count());
        more->submenu("Many", many);

        // Dereferences the menu that build_split created.
        auto& menu = *drop_down->menu;
        menu.item("Dialog", [this] { dialog->open(scene); });
        menu.checked("Check", false, count());
        // A disabled item with no callback to count.
        menu.disabled("Off");
        menu.separator();
        menu.submenu("More", more);
        roots.insert(roots.end(), {drop_down->menu, more, many});

        context = std::make_shared<RightClickMenu>();
        context->item("Modal", [this] { modal->open(scene); });
        context->item("Ask", [this] { ask(); });
        context->separator();
        context->item("Close", [this] { scene.close_top(); });
        context->submenu("More", more);
        scene.root().context_menu = context;
        roots.push_back(context);
    }

    // Each call takes the frame's pointer position: some use it as the place to open a menu,
    // others only as a source of numbers for rows, columns, counts and durations.
    void build_program_calls() {
        // Durations from zero and negative through a twentieth of a second to 1e9 seconds and NaN;
        // the last lambda captures its own copy of the array.
        const double odd_seconds[] = {0,    -1, 2.5, 1e9, std::numeric_limits<double>::quiet_NaN(),
                                      0.05, 30};
        program_calls = {
            [this](Vec2) { dialog->open(scene); },
            [this](Vec2) { modal->open(scene); },
            [this](Vec2) { ask(); },
            [this](Vec2) { scene.palette->open(scene); },
            [this](Vec2) { scene.close_top(); },
            [this](Vec2) { dialog->close(); },
            [this](Vec2 at) { context->open(scene, at, false); },
            [this](Vec2 at) { drop_down->menu->open(scene, at, true); },
            [this](Vec2) { narrow_suggestions->open_suggestions(true); },
            [this](Vec2) { scene.focus(text_area); },
            [this](Vec2) { material->open(scene); },
            [this](Vec2) { views->open(scene); },
            [this](Vec2) { views->open(scene); },
            [this](Vec2) { combo_select->open_menu(); },
            [this](Vec2) { date_picker->open_calendar(); },
            // A tab turns only on a click that stays on it: pages must not wait on that
            // luck, so each call turns to the next page and every page comes round.
            [this](Vec2) { page_tabs->select((page_tabs->selected() + 1) % 5); }, // 5 pages
            [this](Vec2) { color_picker->open_popup(); },
            [this](Vec2 at) {
                // Row is x mod 16 minus 1, so x = 0 gives −1 and x = 20.7 gives 3, running from −1
                // to 14 for non-negative x; the column, y mod 4, runs 0 to 3 against three
                // columns.
                const auto row = static_cast<int>(at.x) % 16 - 1;
                table->edit_dialog(row, static_cast<int>(at.y) % 4);
            },
            [this](Vec2 at) { refill_table(static_cast<int>(at.x < 0 ? 0 : at.x) % 20); },
            [this](Vec2 at) { table->sort(static_cast<int>(at.x < 0 ? 0 : at.x) % 3); },
            [this](Vec2 at) {
                // A new browser on each call, with the flag true left of x = 400 and an empty
                // starting path; the page keeps no handle to it.
                auto browser = std::make_shared<FileBrowser>(at.x < 400, std::filesystem::path{});
                browser->open(scene);
            },
            [this, odd_seconds](Vec2 at) {
                // Index is x mod 7, with negative x taken as 0: x = 10 picks 1e9 seconds and x = 4
                // picks NaN.
                const auto pick =
                    static_cast<std::size_t>(at.x < 0 ? 0 : at.x) % std::size(odd_seconds);
                notify("Program", odd_seconds[pick]);
            },
        };
    }
};

} // namespace veyra::ui::testing
