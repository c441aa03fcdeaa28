// Demonstration content for each catalogued control. Later steps override
// earlier ones, so a control takes every step its classes match.
#include "gallery/gallery.hpp"

#include "catalogue/combo_select.hpp"
#include "catalogue/date_picker.hpp"
#include "catalogue/preset_controls.hpp"
#include "catalogue/property_grid.hpp"
#include "catalogue/table.hpp"
#include "catalogue/tree_node.hpp"
#include "catalogue/tree_view.hpp"
#include "widgets/card.hpp"
#include "widgets/command_palette.hpp"
#include "widgets/dialog.hpp"
#include "widgets/drag_bar.hpp"
#include "widgets/drop_down_menu.hpp"
#include "widgets/grid_view.hpp"
#include "widgets/key_binding_field.hpp"
#include "widgets/label.hpp"
#include "widgets/list_box.hpp"
#include "widgets/number_field.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/scroll_pane.hpp"
#include "widgets/split_pane.hpp"
#include "widgets/tab_page.hpp"
#include "widgets/tabs.hpp"

#include <string>

namespace gallery {

using namespace veyra::ui;

namespace {

// Null unless the widget is a T or derives from one; each fill step is gated on such a test, so
// one widget can match several steps.
template <class T> T* as(Widget& widget) {
    return dynamic_cast<T*>(&widget);
}

void fill_button(Gallery& lab, Button& button) {
    // An icon button shows a plus sign and a date picker keeps its own text; other buttons show
    // their class name, and every button announces its class name when activated.
    if (as<IconButton>(button))
        button.text = "+";
    else if (!as<DatePicker>(button))
        button.text = button.class_name();
    // lab is captured by reference here and in every handler below, so the Gallery must outlive
    // the controls it fills.
    button.on_activate = [&lab](Widget& activated) { lab.announce(activated.class_name()); };
}

void fill_list(Gallery& lab, ListBox& list) {
    list.items = {"VeyraUI / Native",
                  "Liquid refraction",
                  std::string("Version ") + version,
                  std::string(edition) + " " + version,
                  "Glass controls",
                  "只读文件浏览",
                  "OpenGL 3.3"};
    list.select(0); // new items come with no selection
    list.on_item_activate = [&lab](int) { lab.announce("列表双击"); };
}

void fill_tree(TreeView& tree) {
    auto top = std::make_shared<TreeNode>("VeyraUI");
    auto sources = std::make_shared<TreeNode>("src");
    sources->node(std::make_shared<TreeNode>("widgets"));
    sources->node(std::make_shared<TreeNode>("renderer"));
    top->node(sources);
    top->node(std::make_shared<TreeNode>("examples"));
    // Three levels: VeyraUI over src and examples, src over widgets and renderer; the root starts
    // selected.
    tree.root(top);
    tree.select(top);
}

void fill_table(Gallery& lab, Table& table) {
    table.columns = {"控件", "数量", "状态"};
    table.row({"Facet", "68", "已公开"});
    table.row({edition, "68", "可操作"});
    table.row({"演示", "1", "原生 EXE"});
    table.on_edit = [&lab](int, int, const std::string&) { lab.announce("单元格已保存"); };
}

void fill_tabs(Tabs& tabs) {
    for (const char* name : {"控件", "材质", "事件"}) {
        auto page = std::make_shared<TabPage>(name);
        page->emplace<Label>(std::string(name) + " / 隐藏页不参与焦点")->bounds = {16, 20, 350, 36};
        tabs.add(page);
    }
}

void fill_split(SplitPane& split) {
    for (const char* name : {"左面板", "右面板"}) {
        // The panes are added in order, left then right, each holding one label.
        auto pane = split.emplace<Panel>();
        pane->emplace<Label>(name)->bounds = {14, 24, 160, 36};
    }
}

void fill_scroll_content(ScrollPane& pane) {
    pane.layout_mode = LayoutMode::column;
    for (int i = 1; i <= 10; ++i)
        pane.emplace<Button>("滚动内容 / " + std::to_string(i));
}

// The same five kinds that preferred_height fits to their content get a title, column layout and
// two children.
bool is_titled_container(ControlKind kind) {
    return kind == ControlKind::Panel || kind == ControlKind::GroupBox ||
           kind == ControlKind::Accordion || kind == ControlKind::TabPage ||
           kind == ControlKind::Card;
}

void fill_container(Panel& panel) {
    panel.text = panel.class_name();
    panel.layout_mode = LayoutMode::column;
    panel.emplace<Label>("子控件布局与裁切");
    panel.emplace<Button>("可以操作的子按钮");
}

void fill_bar(Gallery& lab, Panel& bar) {
    auto menu = bar.emplace<DropDownMenu>("项目");
    menu->bounds.w = 96;
    menu->menu->item("打开示例", [&lab] { lab.announce("打开示例"); });
    menu->menu->separator();
    menu->menu->disabled("不可用操作");
    bar.emplace<IconButton>("+");
    bar.emplace<Button>("保存")->bounds.w = 100;
}

void fill_dialog(Dialog& dialog) {
    dialog.text = dialog.class_name();
    const ControlKind kind = dialog.kind();
    // Message boxes and command palettes get no drag hint; other dialogs get a label at y = 58.
    if (kind != ControlKind::MessageBox && kind != ControlKind::CommandPalette)
        dialog.emplace<Label>("拖动标题栏 / 关闭按钮")->bounds = {16, 58, 340, 30};
}

void fill_menu(Gallery& lab, PopupMenu& menu) {
    menu.item("执行操作", [&lab] { lab.announce("菜单操作"); });
    menu.checked("勾选项目", true, [&lab] { lab.announce("菜单勾选"); });
    menu.separator();
    menu.disabled("禁用项目");
    auto more = std::make_shared<PopupMenu>();
    more->item("子菜单操作", [&lab] { lab.announce("子菜单操作"); });
    menu.submenu("更多", more);
}

void fill_drop_down(Gallery& lab, DropDownMenu& drop_down) {
    drop_down.menu->item("新建演示", [&lab] { lab.announce("新建演示"); });
    drop_down.menu->checked("选中项目", true, nullptr);
    drop_down.menu->disabled("禁用项目");
}

void fill_palette(Gallery& lab, CommandPalette& palette) {
    palette.command("切换材质配置", [&lab] {
        // last is computed when the command runs, and both the sidebar and the gallery are set to
        // it so they agree.
        const int last = static_cast<int>(lab.pages.size()) - 1;
        lab.sidebar->select(last);
        lab.select(last);
    });
    palette.command("显示通知", [&lab] { lab.announce("命令已执行"); });
    palette.command("示例 / 搜索命令", [&lab] { lab.announce("搜索命令"); });
}

} // namespace

void Gallery::fill(const std::shared_ptr<Widget>& control) {
    Widget& widget = *control;
    const ControlKind kind = widget.kind();
    // Every control gets this tooltip first; a drag bar's is replaced at the end.
    widget.tooltip = std::string(widget.class_name()) + " / 可直接操作";
    // All matching steps apply in order; e.g. a Card control is filled as a titled container and
    // afterwards gets its subtitle.
    if (auto* button = as<Button>(widget))
        fill_button(*this, *button);
    // A key-binding field is also a TextField but keeps its own placeholder.
    if (auto* field = as<TextField>(widget); field && !as<KeyBindingField>(widget))
        field->placeholder = "输入中文 / 选择 / Ctrl+Z";
    if (auto* area = as<TextArea>(widget))
        area->value(std::string("VeyraUI ") + edition + "\n完整的多行输入\n选区、撤销与键盘导航");
    if (auto* password = as<PasswordField>(widget))
        password->value("VeyraUI");
    if (auto* label = as<Label>(widget)) {
        label->text = std::string("中文与 Unicode / Native ") + edition;
        label->size = 16;
    }
    // The width of 56 holds inside a card, because badges keep a narrow width.
    if (auto* badge = as<Badge>(widget)) {
        badge->text = "68";
        badge->bounds.w = 56;
    }
    if (auto* number = as<NumberField>(widget)) {
        number->number(42);
        number->range(0, 100);
        number->step(1);
    }
    if (auto* list = as<ListBox>(widget))
        fill_list(*this, *list);
    if (auto* grid = as<GridView>(widget)) {
        grid->items = {"玻璃", "折射", "边缘", "颜色", "布局", "数据"};
        // Set after the items, so the first tile starts selected.
        grid->select(0);
    }
    if (auto* tree = as<TreeView>(widget))
        fill_tree(*tree);
    if (auto* node = as<TreeNode>(widget)) {
        node->text = "组件根节点 / 点击展开";
        node->node(std::make_shared<TreeNode>("Child"));
    }
    if (auto* table = as<Table>(widget))
        fill_table(*this, *table);
    if (auto* grid = as<PropertyGrid>(widget)) {
        grid->property("启用玻璃", true);
        grid->property("强度", 0.8);
        grid->property("项目", std::string("VeyraUI"));
    }
    if (auto* tabs = as<Tabs>(widget))
        fill_tabs(*tabs);
    if (auto* split = as<SplitPane>(widget))
        fill_split(*split);
    // Picked by kind with a static cast rather than a type test, so only a control whose kind is
    // ScrollPane gets this content.
    if (kind == ControlKind::ScrollPane)
        fill_scroll_content(static_cast<ScrollPane&>(widget));
    // Titled containers and bars are both Panels, so they are told apart by kind.
    if (auto* panel = as<Panel>(widget); panel && is_titled_container(kind))
        fill_container(*panel);
    if (auto* bar = as<Panel>(widget);
        bar && (kind == ControlKind::MenuBar || kind == ControlKind::ToolBar))
        fill_bar(*this, *bar);
    if (auto* card = as<Card>(widget))
        card->subtitle = "标题、副标题与容器内容";
    if (auto* dialog = as<Dialog>(widget))
        fill_dialog(*dialog);
    if (auto* menu = as<PopupMenu>(widget))
        fill_menu(*this, *menu);
    if (auto* drop_down = as<DropDownMenu>(widget))
        fill_drop_down(*this, *drop_down);
    if (auto* palette = as<CommandPalette>(widget))
        fill_palette(*this, *palette);
    // Last, so it replaces the tooltip set at the top.
    if (as<DragBar>(widget))
        widget.tooltip = "拖动条会移动所在卡片";
}

} // namespace gallery
