#include "paint_reader.hpp"
#include "scene_fixture.hpp"
#include "temp_tree.hpp"

#include "catalogue/file_browser.hpp"
#include "catalogue/table.hpp"
#include "catalogue/tree_node.hpp"
#include "catalogue/tree_view.hpp"
#include "widgets/accordion.hpp"
#include "widgets/breadcrumb.hpp"
#include "widgets/button.hpp"
#include "widgets/dialog.hpp"
#include "widgets/key_codes.hpp"
#include "widgets/message_box.hpp"
#include "widgets/spinner.hpp"
#include "widgets/tab_page.hpp"
#include "widgets/tabs.hpp"
#include "widgets/text_field.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

bool inside(Rect inner, Rect outer) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 &&
           inner.x + inner.w <= outer.x + outer.w + 1 && inner.y + inner.h <= outer.y + outer.h + 1;
}

// Accent outlines drawn within `area`: the focus mark.
std::vector<Shape> accent_outlines(const SceneFixture& fixture, Rect area) {
    std::vector<Shape> found;
    for (const auto& shape : strokes_of(fixture.canvas)) {
        if (shape.color == fixture.scene.theme.accent && inside(shape.rect, area))
            found.push_back(shape);
    }
    return found;
}

struct Control {
    const char* name;
    std::function<std::shared_ptr<Widget>()> make;
    bool overlay = false; // shown with Scene::show rather than placed in the root
};

std::shared_ptr<Widget> tabs_with_pages() {
    auto tabs = std::make_shared<Tabs>();
    tabs->emplace<TabPage>("One");
    tabs->emplace<TabPage>("Two");
    return tabs;
}

std::shared_ptr<Widget> tree_with_rows() {
    auto view = std::make_shared<TreeView>();
    auto root = std::make_shared<TreeNode>("root");
    root->node(std::make_shared<TreeNode>("leaf"));
    view->root(root);
    return view;
}

std::shared_ptr<Widget> table_with_rows() {
    auto table = std::make_shared<Table>();
    table->row({"a", "1"});
    table->row({"b", "2"});
    return table;
}

} // namespace

// Each control that takes the keyboard focus shows it: the focused frame has
// an accent outline over the control that the unfocused one lacks.
TEST(FocusMarks, EveryFocusableControlDrawsItsFocus) {
    const Control controls[] = {
        {"Spinner", [] { return std::make_shared<Spinner>(44); }},
        {"Breadcrumb", [] { return std::make_shared<Breadcrumb>(); }},
        {"Tabs", tabs_with_pages},
        {"Accordion", [] { return std::make_shared<Accordion>(); }},
        {"TreeView", tree_with_rows},
        {"TreeNode", [] { return std::make_shared<TreeNode>("leaf"); }},
        {"Table", table_with_rows},
        {"Dialog", [] { return std::make_shared<Dialog>(); }, true},
        {"Modal", [] { return std::make_shared<Modal>(); }, true},
    };
    for (const Control& c : controls) {
        SCOPED_TRACE(c.name);
        SceneFixture fixture;
        const auto control = c.make();
        ASSERT_TRUE(control->focusable);
        if (c.overlay) {
            fixture.scene.show(control, false, false, {-1, -1}, true);
        } else {
            control->bounds = {20, 20, 400, 240};
            fixture.scene.root().add(control);
        }
        fixture.frame();
        EXPECT_TRUE(accent_outlines(fixture, control->absolute_rect).empty());
        fixture.scene.focus(control);
        fixture.frame();
        EXPECT_FALSE(accent_outlines(fixture, control->absolute_rect).empty());
    }
}

TEST(FocusMarks, BreadcrumbMarksTheKeyboardCurrentItem) {
    SceneFixture fixture;
    auto crumbs = fixture.add<Breadcrumb>(std::vector<std::string>{"Home", "Docs", "Notes"});
    crumbs->bounds = {20, 20, 400, 36};
    fixture.frame();
    fixture.scene.focus(crumbs);
    for (const int item : {0, 1, 2}) {
        SCOPED_TRACE(item);
        if (item > 0)
            fixture.key(key_right);
        fixture.frame();
        const auto marks = accent_outlines(fixture, crumbs->absolute_rect);
        ASSERT_EQ(marks.size(), 1u);
        const auto edge = static_cast<std::size_t>(item);
        EXPECT_LE(marks[0].rect.x, crumbs->item_edges[edge]);
        EXPECT_GT(marks[0].rect.x + marks[0].rect.w, crumbs->item_edges[edge]);
        EXPECT_LT(marks[0].rect.x + marks[0].rect.w, crumbs->item_edges[edge + 1]);
    }
}

// Typing into a spinner that Tab reached shows the caret it edits at.
TEST(FocusMarks, TypingIntoASpinnerShowsItsCaret) {
    SceneFixture fixture;
    auto spinner = fixture.add<Spinner>(44);
    spinner->range(0, 100);
    spinner->bounds = {20, 20, 180, 36};
    fixture.frame();
    fixture.tab();
    ASSERT_TRUE(spinner->focused());
    Input typed;
    typed.text = "7";
    fixture.frame(typed);
    fixture.frame();
    const Theme& theme = fixture.scene.theme;
    const auto fills = fills_of(fixture.canvas);
    const bool caret = std::any_of(fills.begin(), fills.end(), [&](const Shape& shape) {
        return shape.color == theme.accent && shape.rect.w < 2 &&
               inside(shape.rect, spinner->absolute_rect);
    });
    EXPECT_TRUE(caret);
}

namespace {

struct Opened {
    std::shared_ptr<Dialog> dialog;
    std::shared_ptr<Widget> first; // where opening puts the focus
};

Opened dialog_with_button(std::shared_ptr<Dialog> dialog) {
    auto button = dialog->emplace<Button>("OK");
    button->bounds = {16, 60, 90, 36};
    return {dialog, button};
}

// The focus stops in reading order: each next stop lies below the one before
// or, on the same row, to its right.
void expect_reading_order(SceneFixture& fixture, const Opened& opened) {
    const auto order = fixture.scene.focus_order();
    ASSERT_FALSE(order.empty());
    EXPECT_EQ(order.front(), opened.first);
    std::vector<Rect> stops{fixture.scene.focused->absolute_rect};
    for (std::size_t i = 1; i < order.size(); ++i) {
        fixture.tab();
        stops.push_back(fixture.scene.focused->absolute_rect);
    }
    for (std::size_t i = 1; i < stops.size(); ++i) {
        SCOPED_TRACE(i);
        const Rect before = stops[i - 1];
        const Rect next = stops[i];
        const bool below = next.y >= before.y + before.h;
        const bool same_row = next.y < before.y + before.h && before.y < next.y + next.h;
        EXPECT_TRUE(below || (same_row && next.x >= before.x + before.w));
    }
}

} // namespace

// Opening a dialog puts the focus on its first control, and a dialog that
// holds controls is no Tab stop of its own.
TEST(DialogFocus, OpeningFocusesTheFirstControlInReadingOrder) {
    TempTree tree;
    tree.dir("folder");
    struct Case {
        const char* name;
        std::function<Opened()> open;
    };
    const Case cases[] = {
        {"Dialog", [] { return dialog_with_button(std::make_shared<Dialog>()); }},
        {"Modal", [] { return dialog_with_button(std::make_shared<Modal>()); }},
        {"MessageBox",
         [] {
             auto box = std::make_shared<MessageBox>("删除", "确定删除？");
             return Opened{box, box->ok_button};
         }},
        {"FileBrowser",
         [&tree] {
             auto browser = std::make_shared<FileBrowser>(false, tree.root);
             return Opened{browser, browser->path_field};
         }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture fixture;
        fixture.frame();
        const Opened opened = c.open();
        opened.dialog->open(fixture.scene);
        fixture.frame();
        EXPECT_EQ(fixture.scene.focused, opened.first);
        const auto order = fixture.scene.focus_order();
        EXPECT_EQ(std::count(order.begin(), order.end(), opened.dialog), 0);
        expect_reading_order(fixture, opened);
    }
}

// With nothing to focus inside, the dialog keeps the focus, shows it and
// still closes on Escape.
TEST(DialogFocus, ADialogWithoutControlsHoldsTheFocusAndClosesOnEscape) {
    SceneFixture fixture;
    fixture.frame();
    auto dialog = std::make_shared<Dialog>();
    dialog->open(fixture.scene);
    fixture.frame();
    EXPECT_EQ(fixture.scene.focused, dialog);
    EXPECT_EQ(fixture.scene.focus_order(), std::vector<std::shared_ptr<Widget>>{dialog});
    fixture.key(key_escape);
    EXPECT_TRUE(fixture.scene.overlays.empty());
}
