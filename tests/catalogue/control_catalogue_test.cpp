/*
 * Checks the control catalogue through the registry: one static list of rows, each with a number,
 * kind, name, category and factory, plus describe and make_control, which look rows up by kind.
 * Most tests walk the whole registry, so a row added later is held to the same rules with no new
 * case. The last test compares default construction against a table of expected text and sizes.
 */
#include "catalogue/control_catalogue.hpp"

#include "widgets/widget.hpp"

#include <gtest/gtest.h>

#include <map>
#include <stdexcept>
#include <string>

using namespace veyra::ui;

TEST(ControlRegistry, HoldsSixtyEightRowsInKindOrder) {
    const auto& list = control_registry();
    ASSERT_EQ(list.size(), 68u);
    // Comparing addresses shows that each call returns the same list, not a fresh one.
    EXPECT_EQ(&list, &control_registry());
    for (std::size_t i = 0; i < list.size(); ++i) {
        EXPECT_EQ(list[i].number, static_cast<int>(i) + 1);
        // Row i holds number i + 1, and the kind's enum value equals that number, so kinds run
        // from 1 to 68 with no gaps.
        EXPECT_EQ(static_cast<int>(list[i].kind), list[i].number);
    }
}

TEST(ControlRegistry, EveryFactoryMakesItsOwnClass) {
    for (const auto& row : control_registry()) {
        const auto control = row.factory();
        ASSERT_NE(control, nullptr) << row.name;
        EXPECT_EQ(control->kind(), row.kind) << row.name;
        EXPECT_STREQ(control->class_name(), row.name);
        EXPECT_EQ(control->parent, nullptr);
        EXPECT_EQ(control->scene, nullptr);
        // Two calls for one kind must give distinct objects, so make_control builds a new control
        // on each call.
        EXPECT_NE(make_control(row.kind), make_control(row.kind)) << row.name;
    }
}

TEST(ControlRegistry, CategoriesHaveTheirRowCounts) {
    std::map<std::string, int> counts;
    for (const auto& row : control_registry())
        ++counts[row.category];
    const std::map<std::string, int> expected = {{"基础", 9}, {"输入", 7},       {"数值", 5},
                                                 {"选择", 7}, {"数据", 9},       {"布局", 9},
                                                 {"导航", 6}, {"菜单与弹层", 8}, {"反馈", 8}};
    EXPECT_EQ(counts, expected);
}

TEST(ControlRegistry, DescribeFindsRowsByKind) {
    EXPECT_STREQ(describe(ControlKind::Button).name, "Button");
    EXPECT_STREQ(describe(ControlKind::Button).category, "基础");
    EXPECT_EQ(describe(ControlKind::CommandPalette).number, 68);
    EXPECT_STREQ(describe(ControlKind::Sidebar).name, "Sidebar");
}

TEST(ControlRegistry, UnknownKindsAreRefused) {
    // Zero and 69 sit just outside the 1 to 68 range of kinds; -1 and 1000 probe farther out.
    for (const int value : {0, 69, -1, 1000}) {
        const auto kind = static_cast<ControlKind>(value);
        // The unary plus turns each captureless lambda into a plain function pointer, so both
        // share one type and fit in one braced list.
        for (const auto& call : {+[](ControlKind k) { (void)describe(k); },
                                 +[](ControlKind k) { (void)make_control(k); }}) {
            try {
                call(kind);
                // Reached only when the call returned instead of throwing.
                ADD_FAILURE() << value;
            } catch (const std::invalid_argument& e) {
                EXPECT_STREQ(e.what(), "Unknown control kind");
            }
        }
    }
}

TEST(ControlRegistry, FactoriesGiveTheCatalogueDefaults) {
    // Text and size of a default construction; a size of 0 is not checked.
    struct Case {
        ControlKind kind;
        const char* text;
        float w;
        float h;
    };
    using K = ControlKind;
    const Case cases[] = {
        {K::Button, "Button", 0, 0},
        {K::Label, "", 0, 0},
        {K::CheckBox, "CheckBox", 0, 0},
        {K::RadioButton, "RadioButton", 0, 0},
        {K::Switch, "Switch", 0, 0},
        {K::TextArea, "", 160, 140},
        {K::ComboSelect, "One", 0, 0},
        {K::MenuBar, "", 400, 46},
        {K::DropDownMenu, "Menu", 0, 0},
        {K::ToolBar, "", 400, 46},
        {K::Dialog, "Dialog", 0, 0},
        {K::Modal, "Modal", 0, 0},
        {K::GroupBox, "Group", 0, 0},
        {K::Accordion, "Accordion", 0, 0},
        {K::TreeView, "", 260, 220},
        {K::Table, "", 420, 220},
        {K::PropertyGrid, "", 420, 240},
        {K::Paginator, "", 360, 36},
        {K::ColorPicker, "颜色", 0, 0},
        {K::DatePicker, "2026-10-05", 0, 0},
        {K::TimePicker, "", 330, 36},
        {K::FilePicker, "选择文件…", 260, 0},
        {K::DirectoryPicker, "选择目录…", 260, 0},
        {K::IconButton, "+", 36, 36},
        {K::ToggleButton, "Toggle", 0, 0},
        {K::ListItem, "List item", 0, 0},
        {K::TreeNode, "Node", 0, 34},
        {K::TableCell, "Cell", 0, 0},
        {K::TabPage, "Page", 0, 0},
        {K::Card, "Card", 0, 0},
        {K::Avatar, "VU", 0, 0},
        {K::Badge, "3", 46, 28},
        {K::SpinnerIndicator, "", 36, 36},
        {K::RingProgress, "", 84, 84},
        {K::DragBar, "拖动此条", 0, 0},
    };
    for (const Case& c : cases) {
        const auto control = make_control(c.kind);
        const char* name = describe(c.kind).name;
        EXPECT_EQ(control->text, c.text) << name;
        // FilePicker's entry of 260 and 0 therefore checks only its width, and TreeNode's 0 and 34
        // checks only its height.
        if (c.w > 0) {
            EXPECT_FLOAT_EQ(control->bounds.w, c.w) << name;
        }
        if (c.h > 0) {
            EXPECT_FLOAT_EQ(control->bounds.h, c.h) << name;
        }
    }
    // Beyond text and size, the spinner indicator must also let hit tests pass through it.
    EXPECT_TRUE(make_control(ControlKind::SpinnerIndicator)->hit_transparent);
}
