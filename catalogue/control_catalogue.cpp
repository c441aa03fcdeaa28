/*
 * Builds a compile-time table of 68 control descriptors. Each descriptor pairs a ControlKind with
 * its number, a display name, a category label and a factory that default-constructs the control
 * behind a shared Widget pointer. control_registry() copies the table once into a function-local
 * static vector. describe() indexes that vector by the kind's number minus one, and make_control()
 * calls the chosen factory. Static asserts fix the row count and require row i to carry number i +
 * 1, so any new kind needs its row at the matching position.
 */
#include "catalogue/control_catalogue.hpp"

#include "catalogue/color_picker.hpp"
#include "catalogue/combo_select.hpp"
#include "catalogue/date_picker.hpp"
#include "catalogue/file_picker.hpp"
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

#include <iterator>
#include <stdexcept>

namespace veyra::ui {

namespace {

// One instantiation per control type. Its address is stored in the descriptor, so a control can be
// built from a kind without a switch. Each listed control must be default-constructible.
template <class Control> std::shared_ptr<Widget> create() {
    return std::make_shared<Control>();
}

template <class Control>
constexpr ControlDescriptor row(ControlKind kind, const char* name, const char* category) {
    // The number is taken from the enum value itself, which lets rows_in_kind_order() check each
    // row's position against its kind.
    return {static_cast<int>(kind), kind, name, category, &create<Control>};
}

// Category labels are shared pointers to these constants, so rows in the same category carry the
// same pointer.
constexpr const char* basic = "基础";
constexpr const char* input = "输入";
constexpr const char* numeric = "数值";
constexpr const char* choice = "选择";
constexpr const char* data = "数据";
constexpr const char* layout = "布局";
constexpr const char* navigation = "导航";
constexpr const char* overlays = "菜单与弹层";
constexpr const char* feedback = "反馈";

using K = ControlKind;

// Row order must follow the enum numbering from 1: Button is row 1 and CommandPalette is row 68.
constexpr ControlDescriptor rows[] = {
    row<Button>(K::Button, "Button", basic),
    row<Label>(K::Label, "Label", basic),
    row<CheckBox>(K::CheckBox, "CheckBox", basic),
    row<RadioButton>(K::RadioButton, "RadioButton", basic),
    row<Switch>(K::Switch, "Switch", basic),
    row<TextField>(K::TextField, "TextField", input),
    row<TextArea>(K::TextArea, "TextArea", input),
    row<PasswordField>(K::PasswordField, "PasswordField", input),
    row<SearchField>(K::SearchField, "SearchField", input),
    row<Slider>(K::Slider, "Slider", numeric),
    row<ProgressBar>(K::ProgressBar, "ProgressBar", numeric),
    row<ScrollBar>(K::ScrollBar, "ScrollBar", numeric),
    row<ComboSelect>(K::ComboSelect, "ComboSelect", choice),
    row<ComboBox>(K::ComboBox, "ComboBox", choice),
    row<ListBox>(K::ListBox, "ListBox", data),
    row<Spinner>(K::Spinner, "Spinner", numeric),
    row<Tabs>(K::Tabs, "Tabs", layout),
    row<MenuBar>(K::MenuBar, "MenuBar", navigation),
    row<DropDownMenu>(K::DropDownMenu, "DropDownMenu", overlays),
    row<RightClickMenu>(K::RightClickMenu, "RightClickMenu", overlays),
    row<ToolBar>(K::ToolBar, "ToolBar", navigation),
    row<StatusBar>(K::StatusBar, "StatusBar", navigation),
    row<Callout>(K::Callout, "Callout", feedback),
    row<Tooltip>(K::Tooltip, "Tooltip", feedback),
    row<Notification>(K::Notification, "Notification", feedback),
    row<Dialog>(K::Dialog, "Dialog", overlays),
    row<Modal>(K::Modal, "Modal", overlays),
    row<MessageBox>(K::MessageBox, "MessageBox", overlays),
    row<Panel>(K::Panel, "Panel", layout),
    row<GroupBox>(K::GroupBox, "GroupBox", layout),
    row<Accordion>(K::Accordion, "Accordion", layout),
    row<SplitPane>(K::SplitPane, "SplitPane", layout),
    row<ScrollPane>(K::ScrollPane, "ScrollPane", layout),
    row<TreeView>(K::TreeView, "TreeView", data),
    row<Table>(K::Table, "Table", data),
    row<GridView>(K::GridView, "GridView", data),
    row<PropertyGrid>(K::PropertyGrid, "PropertyGrid", data),
    row<Paginator>(K::Paginator, "Paginator", navigation),
    row<Sidebar>(K::Sidebar, "Sidebar", data),
    row<NavBar>(K::NavBar, "NavBar", navigation),
    row<Breadcrumb>(K::Breadcrumb, "Breadcrumb", navigation),
    row<ColorPicker>(K::ColorPicker, "ColorPicker", choice),
    row<DatePicker>(K::DatePicker, "DatePicker", choice),
    row<TimePicker>(K::TimePicker, "TimePicker", choice),
    row<FilePicker>(K::FilePicker, "FilePicker", choice),
    row<DirectoryPicker>(K::DirectoryPicker, "DirectoryPicker", choice),
    row<IconButton>(K::IconButton, "IconButton", basic),
    row<ToggleButton>(K::ToggleButton, "ToggleButton", basic),
    row<RadioGroup>(K::RadioGroup, "RadioGroup", basic),
    row<ButtonGroup>(K::ButtonGroup, "ButtonGroup", basic),
    row<ListItem>(K::ListItem, "ListItem", data),
    row<TreeNode>(K::TreeNode, "TreeNode", data),
    row<TableCell>(K::TableCell, "TableCell", data),
    row<TabPage>(K::TabPage, "TabPage", layout),
    row<Card>(K::Card, "Card", layout),
    row<Avatar>(K::Avatar, "Avatar", feedback),
    row<Badge>(K::Badge, "Badge", feedback),
    row<Separator>(K::Separator, "Separator", feedback),
    row<SpinnerIndicator>(K::SpinnerIndicator, "SpinnerIndicator", feedback),
    row<RingProgress>(K::RingProgress, "RingProgress", feedback),
    row<DragBar>(K::DragBar, "DragBar", layout),
    row<RangeSlider>(K::RangeSlider, "RangeSlider", numeric),
    row<NumberField>(K::NumberField, "NumberField", input),
    row<KeyBindingField>(K::KeyBindingField, "KeyBindingField", input),
    row<AutoComplete>(K::AutoComplete, "AutoComplete", input),
    row<PopupMenu>(K::PopupMenu, "PopupMenu", overlays),
    row<ContextMenu>(K::ContextMenu, "ContextMenu", overlays),
    row<CommandPalette>(K::CommandPalette, "CommandPalette", overlays),
};

constexpr int row_count = static_cast<int>(std::size(rows));
static_assert(row_count == 68);

// describe() indexes by kind, so every row must sit at its own number.
constexpr bool rows_in_kind_order() {
    // Any row out of place makes this return false, so the static_assert below fails at compile
    // time instead of describe() returning the wrong descriptor.
    for (int i = 0; i < row_count; ++i) {
        if (rows[i].number != i + 1)
            return false;
    }
    return true;
}
static_assert(rows_in_kind_order());

} // namespace

const std::vector<ControlDescriptor>& control_registry() {
    // Built on the first call only. Every later call returns the same vector, so references
    // returned by describe() stay valid.
    static const std::vector<ControlDescriptor> list(std::begin(rows), std::end(rows));
    return list;
}

const ControlDescriptor& describe(ControlKind kind) {
    // Numbers 0 and 69 throw. Number 13 maps to index 12, which is the ComboSelect row.
    const int number = static_cast<int>(kind);
    if (number < 1 || number > row_count)
        throw std::invalid_argument("Unknown control kind");
    return control_registry()[static_cast<std::size_t>(number - 1)];
}

std::shared_ptr<Widget> make_control(ControlKind kind) {
    // Each call builds a new control instance through the kind's factory.
    return describe(kind).factory();
}

} // namespace veyra::ui
