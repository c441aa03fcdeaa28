/*
 * Checks the container widgets: group boxes, cards, tab pages, tabs, accordions and split panes.
 * Each is checked for its defaults, the layout it gives its children, the text and rectangles it
 * paints, and the events it handles. Most tests run a SceneFixture frame so layout, painting and
 * hit testing happen as in a program; handles() sends a single event straight to a widget and
 * reads back the handled flag. TabsTest and SplitPaneDrag build a fixed scene in SetUp that each
 * of their tests starts from.
 */
#include "scene_fixture.hpp"

#include "widgets/accordion.hpp"
#include "widgets/card.hpp"
#include "widgets/group_box.hpp"
#include "widgets/split_pane.hpp"
#include "widgets/tab_page.hpp"
#include "widgets/tabs.hpp"

#include <gtest/gtest.h>

#include <limits>
#include <memory>
#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Key codes used as key_event arguments.
constexpr int enter = 13, space = 32, left = 37, right = 39;

// Delivers the event straight to the widget, bypassing the scene, and reports whether the widget
// marked it handled.
bool handles(Widget& widget, Event event) {
    widget.event(event);
    return event.handled;
}

} // namespace

TEST(ContainerConstruction, KindsNamesAndDefaults) {
    const GroupBox group;
    EXPECT_EQ(group.kind(), ControlKind::GroupBox);
    EXPECT_STREQ(group.class_name(), "GroupBox");
    EXPECT_EQ(group.text, "Group");
    EXPECT_TRUE(group.glass);
    EXPECT_FLOAT_EQ(group.content_top(), 46);

    const Card card;
    EXPECT_EQ(card.kind(), ControlKind::Card);
    EXPECT_STREQ(card.class_name(), "Card");
    EXPECT_EQ(card.text, "Card");
    EXPECT_TRUE(card.subtitle.empty());

    const TabPage page;
    EXPECT_EQ(page.kind(), ControlKind::TabPage);
    EXPECT_STREQ(page.class_name(), "TabPage");
    EXPECT_EQ(page.text, "Page");
    EXPECT_FALSE(page.glass);

    const Tabs tabs;
    EXPECT_EQ(tabs.kind(), ControlKind::Tabs);
    EXPECT_STREQ(tabs.class_name(), "Tabs");
    EXPECT_TRUE(tabs.text.empty());
    EXPECT_FALSE(tabs.glass);
    EXPECT_FLOAT_EQ(tabs.padding, 0);
    EXPECT_TRUE(tabs.focusable);
    EXPECT_EQ(tabs.selected(), 0);

    const Accordion accordion;
    EXPECT_EQ(accordion.kind(), ControlKind::Accordion);
    EXPECT_STREQ(accordion.class_name(), "Accordion");
    EXPECT_EQ(accordion.text, "Accordion");
    EXPECT_FLOAT_EQ(accordion.bounds.w, 320);
    EXPECT_FLOAT_EQ(accordion.bounds.h, 180);
    EXPECT_TRUE(accordion.focusable);
    EXPECT_TRUE(accordion.expanded());
    EXPECT_FLOAT_EQ(accordion.content_top(), 44);

    const SplitPane split;
    EXPECT_EQ(split.kind(), ControlKind::SplitPane);
    EXPECT_STREQ(split.class_name(), "SplitPane");
    EXPECT_TRUE(split.text.empty());
    EXPECT_FLOAT_EQ(split.bounds.w, 400);
    EXPECT_FLOAT_EQ(split.bounds.h, 200);
    EXPECT_FALSE(split.glass);
    EXPECT_FLOAT_EQ(split.padding, 0);
    EXPECT_FALSE(split.stacked);
    // A fresh split pane sits side by side and divides its extent evenly.
    EXPECT_FLOAT_EQ(split.ratio(), 0.5f);
}

TEST(TitledPanels, ContentStartsBelowTheTitles) {
    struct Case {
        const char* name;
        std::shared_ptr<Panel> panel;
        float first_y;
    };
    auto card_with_subtitle = std::make_shared<Card>("Card");
    card_with_subtitle->subtitle = "more";
    // Expected y of the first child: the card's subtitle pushes content 26 lower than a title
    // alone (72 against 46).
    const Case cases[] = {{"group", std::make_shared<GroupBox>(), 16 + 30},
                          {"card", std::make_shared<Card>(), 16 + 30},
                          {"card with subtitle", card_with_subtitle, 16 + 56},
                          {"accordion", std::make_shared<Accordion>(), 44}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        f.scene.root().add(c.panel);
        c.panel->layout_mode = LayoutMode::column;
        auto first = c.panel->emplace<Widget>();
        auto second = c.panel->emplace<Widget>();
        f.frame();
        EXPECT_FLOAT_EQ(first->bounds.y, c.first_y);
        // In a column, the second child is expected 46 below the first (36 + 10).
        EXPECT_FLOAT_EQ(second->bounds.y, c.first_y + 36 + 10);
        // Children are expected to span the panel's 320 width minus 32.
        EXPECT_FLOAT_EQ(first->bounds.w, 320 - 32);
    }
}

TEST(TitledPanels, TitleLines) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    auto group = f.add<GroupBox>("Options");
    group->bounds = {10, 20, 300, 200};
    auto card = f.add<Card>("Title");
    card->bounds = {400, 20, 300, 200};
    card->subtitle = "Subtitle";
    f.frame();

    const Theme& theme = f.scene.theme;
    const auto* group_title = recorder.find("Options");
    ASSERT_NE(group_title, nullptr);
    // The group title sits 16 in from the box's corner: 10 + 16 = 26 across, 20 + 16 = 36 down.
    EXPECT_FLOAT_EQ(group_title->position.x, 26);
    EXPECT_FLOAT_EQ(group_title->position.y, 36);
    EXPECT_FLOAT_EQ(group_title->size, 15);
    EXPECT_EQ(group_title->weight, 600);

    const auto* card_title = recorder.find("Title");
    ASSERT_NE(card_title, nullptr);
    EXPECT_FLOAT_EQ(card_title->position.x, 416);
    EXPECT_FLOAT_EQ(card_title->size, 17);
    EXPECT_EQ(card_title->color, theme.text);
    const auto* subtitle = recorder.find("Subtitle");
    ASSERT_NE(subtitle, nullptr);
    // The subtitle line is 28 below the card title's line, which starts 16 below the card's top at
    // 20.
    EXPECT_FLOAT_EQ(subtitle->position.y, 20 + 16 + 28);
    EXPECT_FLOAT_EQ(subtitle->size, 12);
    EXPECT_EQ(subtitle->color, theme.text_muted);
    EXPECT_EQ(subtitle->weight, 400);
    // Each panel paints one glass background, so two glass commands are expected.
    EXPECT_EQ(commands_of(f.canvas, CommandKind::glass).size(), 2u); // both backgrounds
}

// Tabs with three pages "P0", "P1", "P2", at the root's origin.
class TabsTest : public ::testing::Test {
protected:
    SceneFixture f;
    // Added at member initialization, before SetUp gives it bounds and pages.
    std::shared_ptr<Tabs> tabs = f.add<Tabs>();
    int changes = 0;

    void SetUp() override {
        tabs->bounds = {0, 0, 300, 200};
        for (int i = 0; i < 3; ++i)
            tabs->emplace<TabPage>(std::string("P").append(std::to_string(i)));
        // Counts on_change calls, so tests can check that only real selection changes report.
        tabs->on_change = [this](Widget&) { ++changes; };
        f.frame();
    }

    // Visibility of each page in child order; only the selected page is expected to be visible.
    std::vector<bool> shown() const {
        std::vector<bool> flags;
        for (const auto& page : tabs->children)
            flags.push_back(page->visible);
        return flags;
    }
};

TEST_F(TabsTest, SelectClampsAndShowsOnlyThatPage) {
    EXPECT_EQ(shown(), (std::vector<bool>{true, false, false}));
    // Out-of-range indices clamp: 99 selects the last page, -4 the first; reselecting the current
    // page reports no change.
    tabs->select(99);
    EXPECT_EQ(tabs->selected(), 2);
    EXPECT_EQ(shown(), (std::vector<bool>{false, false, true}));
    EXPECT_EQ(changes, 1);
    tabs->select(2);
    EXPECT_EQ(changes, 1);
    tabs->select(-4);
    EXPECT_EQ(tabs->selected(), 0);
    EXPECT_EQ(changes, 2);
}

TEST_F(TabsTest, PagesFillTheAreaBelowTheStrip) {
    for (const auto& page : tabs->children) {
        EXPECT_FLOAT_EQ(page->bounds.x, 0);
        // With a 40-high strip, pages start at y 48 and take the remaining 200 - 48 = 152.
        EXPECT_FLOAT_EQ(page->bounds.y, 48);
        EXPECT_FLOAT_EQ(page->bounds.w, 300);
        EXPECT_FLOAT_EQ(page->bounds.h, 152);
    }
    // 30 - 48 is negative, so the page height clamps to 0.
    tabs->bounds.h = 30; // shorter than the strip: the pages get no height
    f.frame();
    EXPECT_FLOAT_EQ(tabs->children[1]->bounds.h, 0);
}

TEST_F(TabsTest, RemovingPagesReclampsAtTheNextLayout) {
    tabs->select(2);
    changes = 0;
    // Selection stays 2 until the next frame, whose layout clamps it to the new last page and
    // reports one change.
    tabs->remove(tabs->children[2]);
    f.frame();
    EXPECT_EQ(tabs->selected(), 1);
    EXPECT_EQ(changes, 1);
    EXPECT_TRUE(tabs->children[1]->visible);

    // With no pages left the selection resets to 0 without calling on_change.
    tabs->clear();
    f.frame();
    EXPECT_EQ(tabs->selected(), 0);
    EXPECT_EQ(changes, 1); // with no pages the index falls back silently
}

TEST_F(TabsTest, ClickOnATabSelectsIt) {
    // 300 px split into three tabs gives 100 px each, so x 250 falls in the third tab.
    f.click({250, 20}); // third of three 100-px tabs
    EXPECT_EQ(tabs->selected(), 2);
    EXPECT_TRUE(tabs->focused());
    f.now += 1;
    f.click({150, 100}); // on the page, below the strip
    EXPECT_EQ(tabs->selected(), 2);
    f.now += 1;
    // y 39 is the last row of the 40-high strip, so it still selects a tab.
    f.click({0, 39});
    EXPECT_EQ(tabs->selected(), 0);
}

TEST_F(TabsTest, ArrowsStepWithoutWrapping) {
    struct Case {
        int from;
        int key;
        int expected;
    };
    // Arrows stop at the ends instead of wrapping, but are still reported handled there.
    const Case cases[] = {{0, left, 0}, {0, right, 1}, {2, right, 2}, {2, left, 1}};
    for (const Case& c : cases) {
        tabs->select(c.from);
        EXPECT_TRUE(handles(*tabs, key_event(c.key)));
        EXPECT_EQ(tabs->selected(), c.expected) << c.from << " " << c.key;
    }
    // Enter is not used by tabs; a press is handled only inside the strip.
    EXPECT_FALSE(handles(*tabs, key_event(enter)));
    EXPECT_TRUE(handles(*tabs, pointer_event(EventType::press, {10, 10}))); // a tab's press
    EXPECT_FALSE(handles(*tabs, pointer_event(EventType::press, {10, 100})));
}

TEST_F(TabsTest, StripMarksTheSelectedTab) {
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    tabs->select(1);
    f.frame();
    const auto fills = commands_of(f.canvas, CommandKind::rect);
    ASSERT_EQ(fills.size(), 1u);
    // The selected tab's fill: tab 1 starts at x 100 and is inset 4 on each side, so x 104 and
    // width 100 - 8 = 92.
    EXPECT_FLOAT_EQ(fills[0].rect[0], 104);
    EXPECT_FLOAT_EQ(fills[0].rect[1], 4);
    EXPECT_FLOAT_EQ(fills[0].rect[2], 92);
    EXPECT_FLOAT_EQ(fills[0].rect[3], 32);
    const auto strips = commands_of(f.canvas, CommandKind::glass);
    ASSERT_EQ(strips.size(), 1u);
    // The single glass command is the 40-high strip.
    EXPECT_FLOAT_EQ(strips[0].rect[3], 40);
    EXPECT_EQ(recorder.find("P1")->color, f.scene.theme.on_accent);
    EXPECT_EQ(recorder.find("P0")->color, f.scene.theme.text);
    // The expected x centres a 20-wide label in the third tab, which starts at x 200.
    EXPECT_FLOAT_EQ(recorder.find("P2")->position.x, 200 + (100 - 20) / 2.0f);
}

TEST(TabsWithoutScene, LocalTabsSelectSharedPages) {
    Tabs tabs;
    auto one = std::make_shared<TabPage>("One");
    auto two = std::make_shared<TabPage>("Two");
    tabs.add(one);
    tabs.add(two);
    // Selecting works with no scene, and shows or hides the shared pages directly.
    tabs.select(1);
    EXPECT_FALSE(one->visible);
    EXPECT_TRUE(two->visible);

    Tabs empty;
    int changes = 0;
    empty.on_change = [&](Widget&) { ++changes; };
    // With no pages, selecting any index leaves 0 and reports no change.
    empty.select(3);
    EXPECT_EQ(empty.selected(), 0);
    EXPECT_FALSE(handles(empty, key_event(right))) << "no tabs: the keys go on, as in every list";
    EXPECT_EQ(changes, 0);
}

TEST(AccordionState, CollapseAndExpandRestoreTheHeight) {
    Accordion accordion;
    int changes = 0;
    accordion.on_change = [&](Widget&) { ++changes; };
    accordion.bounds.h = 250;
    // Already expanded, so this is not a change.
    accordion.expanded(true);
    EXPECT_EQ(changes, 0);
    accordion.expanded(false);
    EXPECT_FALSE(accordion.expanded());
    EXPECT_FALSE(accordion.children_active());
    // Folding shrinks the accordion to its 40-high header and deactivates its children; unfolding
    // restores the height it had before, here 250.
    EXPECT_FLOAT_EQ(accordion.bounds.h, 40);
    EXPECT_EQ(changes, 1);
    accordion.expanded(false);
    EXPECT_EQ(changes, 1);
    accordion.expanded(true);
    EXPECT_FLOAT_EQ(accordion.bounds.h, 250);
    EXPECT_TRUE(accordion.children_active());
    EXPECT_EQ(changes, 2);
}

TEST(AccordionState, SpaceAndEnterToggleOnceEach) {
    Accordion accordion;
    int changes = 0;
    accordion.on_change = [&](Widget&) { ++changes; };
    // Space and Enter each toggle once and report handled; other keys go on.
    EXPECT_TRUE(handles(accordion, key_event(space)));
    EXPECT_FALSE(accordion.expanded());
    EXPECT_TRUE(handles(accordion, key_event(enter)));
    EXPECT_TRUE(accordion.expanded());
    // Unfolding brings back the default 180 height.
    EXPECT_FLOAT_EQ(accordion.bounds.h, 180);
    EXPECT_EQ(changes, 2);
    EXPECT_FALSE(handles(accordion, key_event(left)));
}

TEST(AccordionInScene, HeaderClickFoldsAndHidesTheContent) {
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    auto accordion = f.add<Accordion>("Details");
    // The probe sits at y 60 to 100, below the header.
    auto inner = accordion->emplace<Probe>(Rect{10, 60, 100, 40});
    f.frame();
    EXPECT_EQ(recorder.find("\u2212  Details")->weight, 600);

    // Inside the content but beside the probe: not a header press, so no toggle.
    f.click({200, 100}); // on the content: no toggle
    EXPECT_TRUE(accordion->expanded());
    f.now += 1;
    // Hits the probe, which receives the press and takes focus.
    f.click({20, 70});
    EXPECT_EQ(inner->count(EventType::press), 1);
    EXPECT_TRUE(inner->focused());

    // Folding inactivates the content, so a focused child loses focus at the next frame.
    accordion->expanded(false);
    f.frame();
    EXPECT_FALSE(inner->focused()); // folded content leaves the Tab order
    accordion->expanded(true);

    f.now += 1;
    // y 20 is on the header, so this click folds.
    f.click({200, 20});
    EXPECT_FALSE(accordion->expanded());
    EXPECT_FLOAT_EQ(accordion->bounds.h, 40);
    recorder.lines.clear();
    f.frame();
    // The header label starts with "+" when folded and with a minus sign when expanded.
    const auto* header = recorder.find("+  Details");
    ASSERT_NE(header, nullptr);
    EXPECT_FLOAT_EQ(header->position.x, 14);
    EXPECT_FLOAT_EQ(header->position.y, 12);
    // With the content folded away the point under the header belongs to the accordion itself.
    EXPECT_EQ(f.scene.pointer_target({20, 30}), accordion);
    f.now += 1;
    f.click({20, 30});
    EXPECT_TRUE(accordion->expanded());
}

TEST(SplitPaneRatio, StoresClampedFiniteValues) {
    struct Case {
        float value;
        float stored;
    };
    // Ratios clamp to 0 to 1; NaN and infinity are stored as 0.
    const Case cases[] = {{0.25f, 0.25f},
                          {2, 1},
                          {-1, 0},
                          {std::numeric_limits<float>::quiet_NaN(), 0},
                          {std::numeric_limits<float>::infinity(), 0}};
    for (const Case& c : cases) {
        SplitPane split;
        int changes = 0;
        split.on_change = [&](Widget&) { ++changes; };
        split.ratio(c.value);
        EXPECT_FLOAT_EQ(split.ratio(), c.stored) << c.value;
        EXPECT_EQ(changes, 1);
        // Setting the stored value again reports no change.
        split.ratio(c.stored);
        EXPECT_EQ(changes, 1);
    }
}

TEST(SplitPaneLayout, PanesAroundTheDivider) {
    struct Case {
        bool stacked;
        float ratio;
        Rect first;
        Rect second;
    };
    // The 8-wide divider is centred on ratio × 400 and clamped inside: 0.25 puts it at 96 to 104,
    // so the panes are 96 and 296 wide; at 0 and 1 one pane gets width 0.
    const Case cases[] = {
        {false, 0.25f, {0, 0, 96, 200}, {104, 0, 296, 200}},
        {false, 0, {0, 0, 0, 200}, {8, 0, 392, 200}},
        {false, 1, {0, 0, 396, 200}, {404, 0, 0, 200}},
        {true, 0.5f, {0, 0, 400, 96}, {0, 104, 400, 96}},
    };
    SceneFixture f;
    for (const Case& c : cases) {
        SplitPane split; // a local pane, as a program may lay one out by hand
        auto first = split.emplace<Panel>();
        auto second = split.emplace<Panel>();
        auto third = split.emplace<Panel>();
        split.stacked = c.stacked;
        split.ratio(c.ratio);
        // Called by hand with the fixture's scene, without a frame.
        split.layout(f.scene);
        for (const auto& [child, want] : {std::pair{first, c.first}, std::pair{second, c.second}}) {
            EXPECT_FLOAT_EQ(child->bounds.x, want.x);
            EXPECT_FLOAT_EQ(child->bounds.y, want.y);
            EXPECT_FLOAT_EQ(child->bounds.w, want.w);
            EXPECT_FLOAT_EQ(child->bounds.h, want.h);
        }
        EXPECT_FLOAT_EQ(third->bounds.w, 320); // past the second child nothing moves
    }

    // A single child is not laid out as a pane.
    SplitPane lone;
    auto only = lone.emplace<Panel>();
    lone.layout(f.scene);
    EXPECT_FLOAT_EQ(only->bounds.w, 320);
}

// A side-by-side pane at (100, 100), 400 x 200, with two probe panes that
// handle nothing.
class SplitPaneDrag : public ::testing::Test {
protected:
    SceneFixture f;
    std::shared_ptr<SplitPane> split = f.add<SplitPane>();
    // Leading and trailing panes: the probes fill the first and second slot around the divider.
    std::shared_ptr<Probe> lead = split->emplace<Probe>(Rect{}, false);
    std::shared_ptr<Probe> trail = split->emplace<Probe>(Rect{}, false);
    int changes = 0;

    void SetUp() override {
        split->bounds = {100, 100, 400, 200};
        split->on_change = [this](Widget&) { ++changes; };
        // Runs a frame with the pointer away from the pane, so it is laid out before each test.
        f.hover({0, 0});
    }
};

TEST_F(SplitPaneDrag, TheDividerLineHitsThePane) {
    // The divider is centred at x 300 (100 + 0.5 × 400); the hit band spans wider than the 8
    // painted pixels and ends just before 306.
    EXPECT_EQ(f.scene.pointer_target({300, 150}), split);
    EXPECT_EQ(f.scene.pointer_target({305.9f, 150}), split);
    EXPECT_EQ(f.scene.pointer_target({294.5f, 150}), split);
    EXPECT_EQ(f.scene.pointer_target({306, 150}), trail);
    EXPECT_EQ(f.scene.pointer_target({200, 150}), lead);
    // A disabled pane takes no divider hits, and the point falls through to the root panel.
    split->enabled = false;
    EXPECT_EQ(f.scene.pointer_target({300, 150}), f.scene.root_panel);
}

TEST_F(SplitPaneDrag, DraggingMovesTheRatio) {
    f.press({300, 150});
    // Ratio is (pointer x - 100) / 400: 200 gives 0.25, while 50 and 700 clamp to 0 and 1.
    f.drag({200, 150});
    EXPECT_FLOAT_EQ(split->ratio(), 0.25f);
    f.drag({50, 150});
    EXPECT_FLOAT_EQ(split->ratio(), 0);
    f.drag({700, 150});
    EXPECT_FLOAT_EQ(split->ratio(), 1);
    EXPECT_EQ(changes, 3);
    // After release, moving the pointer leaves the ratio as it was.
    f.release({700, 150});
    f.hover({400, 150});
    EXPECT_FLOAT_EQ(split->ratio(), 1);
    EXPECT_FLOAT_EQ(lead->bounds.w, 396);
}

TEST_F(SplitPaneDrag, OnlyAPressOnTheDividerDragsIt) {
    struct Case {
        const char* name;
        Vec2 press;
        Probe* pane; // the pane under the press, or none on the divider
        float ratio_after;
    };
    // Presses inside a pane keep the ratio at 0.5; only the divider press follows the drag to 406,
    // giving (406 - 100) / 400 = 0.765.
    const Case cases[] = {
        {"in the left pane", {150, 150}, lead.get(), 0.5f},
        {"in the right pane", {450, 250}, trail.get(), 0.5f},
        {"on the divider", {303, 150}, nullptr, 0.765f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        split->ratio(0.5f);
        f.hover({0, 0});
        f.press(c.press);
        f.drag({c.press.x + 3, c.press.y + 3});
        f.drag({406, 150});
        f.release({406, 150});
        EXPECT_FLOAT_EQ(split->ratio(), c.ratio_after);
        if (c.pane) {
            EXPECT_GE(c.pane->count(EventType::press), 1); // the press still reaches the pane
            EXPECT_GE(c.pane->count(EventType::release), 1);
        }
    }
}

TEST_F(SplitPaneDrag, StackedPanesDragVertically) {
    split->stacked = true;
    f.hover({0, 0});
    EXPECT_EQ(f.scene.pointer_target({150, 202}), split);
    f.press({150, 202});
    f.drag({150, 150});
    EXPECT_FLOAT_EQ(split->ratio(), 0.25f);
    f.release({150, 150});
}

TEST_F(SplitPaneDrag, FocusLossEndsTheDragWithoutAnyEffect) {
    f.press({300, 150});
    f.drag({220, 150});
    // (220 - 100) / 400 = 0.3.
    EXPECT_FLOAT_EQ(split->ratio(), 0.3f);
    const int before = changes;

    // Losing focus while the button is down ends the drag without a release reaching the trailing
    // pane.
    Input lost = SceneFixture::at({400, 150});
    lost.down = true;
    lost.focus_lost = true;
    f.frame(lost);
    // Moves after the lost focus no longer move the divider.
    f.drag({450, 150});
    f.release({450, 150});
    EXPECT_EQ(trail->count(EventType::release), 0);
    // Hovering the divider later sends the pane plain moves: no drag is left to follow them.
    f.hover({223, 150});
    f.hover({224, 150});
    EXPECT_FLOAT_EQ(split->ratio(), 0.3f);
    EXPECT_EQ(changes, before);
}

TEST(SplitPaneEvents, HandledAndUnhandledEvents) {
    SplitPane split; // never placed: its rectangle is empty
    EXPECT_FALSE(handles(split, pointer_event(EventType::move, {10, 10})));
    EXPECT_FALSE(handles(split, pointer_event(EventType::press, {10, 10}))); // off the divider
    // With an empty rectangle the divider lies at the origin, so (2, 2) starts a drag and (10, 10)
    // does not.
    EXPECT_TRUE(handles(split, pointer_event(EventType::press, {2, 2})));
    EXPECT_TRUE(handles(split, pointer_event(EventType::move, {10, 10}))); // no extent: no change
    EXPECT_FLOAT_EQ(split.ratio(), 0.5f);
    EXPECT_TRUE(handles(split, pointer_event(EventType::release, {10, 10})));
    // Release is handled whether or not a drag was running.
    EXPECT_TRUE(handles(split, pointer_event(EventType::release, {10, 10})));
    EXPECT_FALSE(handles(split, key_event(left)));
    EXPECT_FALSE(handles(split, wheel_event({10, 10}, 1)));
}

TEST(SplitPanePaint, DividerLightsUpWhileHoveredOrDragged) {
    SceneFixture f;
    auto split = f.add<SplitPane>();
    split->emplace<Panel>()->glass = false;
    split->emplace<Panel>()->glass = false;
    const auto divider = [&] {
        const auto fills = commands_of(f.canvas, CommandKind::rect);
        return fills.back();
    };
    // Takes the top byte of a packed color as alpha on a 0 to 1 scale, to compare with the
    // command's color.
    const auto alpha = [](unsigned color) { return static_cast<float>(color >> 24) / 255.0f; };

    f.hover({10, 10});
    // The divider is the last rect filled; with default bounds it spans 196 to 204, the full 200
    // height.
    Command idle = divider();
    EXPECT_FLOAT_EQ(idle.rect[0], 196);
    EXPECT_FLOAT_EQ(idle.rect[2], 8);
    EXPECT_FLOAT_EQ(idle.rect[3], 200);
    EXPECT_FLOAT_EQ(idle.radius, 4);
    EXPECT_FLOAT_EQ(idle.color[3], alpha(f.scene.theme.separator));

    // Hovering the divider paints it with the selection color instead of the separator color.
    f.hover({200, 100});
    EXPECT_FLOAT_EQ(divider().color[3], alpha(f.scene.theme.selection));
    f.press({200, 100});
    f.drag({100, 100}); // the pointer leaves the divider line but the drag goes on
    EXPECT_FLOAT_EQ(divider().color[3], alpha(f.scene.theme.selection));
    // Dragging to x 100 gives ratio 0.25, so the divider moves to 96.
    EXPECT_FLOAT_EQ(divider().rect[0], 96);
    f.release({100, 100});
    f.hover({300, 100});
    EXPECT_FLOAT_EQ(divider().color[3], alpha(f.scene.theme.separator));
}
