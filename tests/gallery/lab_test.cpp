/*
 * Drives the component lab through a `Lab` fixture that owns one `Gallery` and a `Canvas`, and
 * checks the lab's pages, sidebar, card layout, control widths, overlays, notifications and theme
 * changes. Each `frame` begins the canvas at 1280 x 800 with the lab's current theme and then runs
 * one lab frame at the frozen time 1.0. Tests switch pages with `select`. They run a frame before
 * any pointer input so that absolute rects exist for hit testing. Clicks are pairs of frames, a
 * press and then a release at the same point.
 */
#include "gallery/gallery.hpp"

#include "catalogue/combo_select.hpp"
#include "catalogue/control_catalogue.hpp"
#include "catalogue/glass_settings_panel.hpp"
#include "core/canvas.hpp"
#include "widgets/button.hpp"
#include "widgets/card.hpp"
#include "widgets/command_palette.hpp"
#include "widgets/drag_bar.hpp"
#include "widgets/label.hpp"
#include "widgets/notification.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/scroll_pane.hpp"
#include "widgets/search_field.hpp"
#include "widgets/slider.hpp"

#include "tests/widgets/scene_fixture.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <memory>
#include <string>

using namespace veyra::ui;
using gallery::Gallery;
using veyra::ui::testing::TextRecorder;

namespace {

// The lab on its 1280 x 800 layout canvas, without a renderer, at a frozen time.
struct Lab {
    // Each test builds its own `Lab`, so selection, overlays, notices and theme changes never
    // carry from one test to the next.
    Gallery lab;
    Canvas canvas;

    // The canvas must be begun before every lab frame. The time is always 1.0, so anything timed
    // from it is known exactly, such as a notice expiring at 1.0 + 2.5.
    void frame(const Input& input = {}) {
        canvas.begin(1280, 800, lab.theme);
        lab.frame(canvas, input, 1.0);
    }

    // The press frame sets `down` and `pressed`. The release frame clears `down` and sets only
    // `released`, as a real button-up does, so controls that act on release see a complete click.
    void click(Vec2 point) {
        Input press;
        press.pointer = point;
        press.down = press.pressed = true;
        frame(press);
        Input release;
        release.pointer = point;
        release.released = true;
        frame(release);
    }

    // Uses only the secondary flags and never sets `down`, so a right click never counts as a
    // primary press or a drag.
    void right_click(Vec2 point) {
        Input press;
        press.pointer = point;
        press.secondary_pressed = true;
        frame(press);
        Input release;
        release.pointer = point;
        release.secondary_released = true;
        frame(release);
    }

    // `at` throws when the index is past the page's card count. The cast yields null when that
    // child is not a `Card`.
    std::shared_ptr<Card> card(int index) const {
        return std::dynamic_pointer_cast<Card>(
            lab.content->children.at(static_cast<std::size_t>(index)));
    }

    // Controls are found by the name "control." followed by the catalogue name. The result is null
    // when the control is not on the current page, which the registry test relies on.
    std::shared_ptr<Widget> control(const std::string& name) const {
        return lab.find("control." + name);
    }

    // Reads `absolute_rect`, so it is only meaningful after a frame has laid the widget out. For
    // example, a rect {100, 200, 40, 20} gives {120, 210}.
    static Vec2 centre(const Widget& widget) {
        const Rect r = widget.absolute_rect;
        return {r.x + r.w / 2, r.y + r.h / 2};
    }
};

// Builds a throwaway `Lab` only to read its page list. It returns -1 for an unknown category,
// which `select` clamps to page 0, as the clamp test shows.
int page_of(const char* category) {
    const auto& pages = Lab{}.lab.pages;
    for (std::size_t i = 0; i < pages.size(); ++i) {
        if (pages[i] == category)
            return static_cast<int>(i);
    }
    return -1;
}

// Checks the frame a new lab starts with: the sidebar lists exactly the ten pages with the first
// selected, the theme starts at its stated blur, sigma and background, and the palette holds 11
// commands.
TEST(GalleryLab, BuildsItsFrameAndTheFirstPage) {
    Lab fixture;
    Gallery& lab = fixture.lab;
    ASSERT_EQ(lab.pages.size(), 10u);
    EXPECT_EQ(lab.pages.back(), "材质配置");
    EXPECT_EQ(lab.sidebar->items, lab.pages);
    EXPECT_EQ(lab.sidebar->selected(), 0);
    EXPECT_EQ(lab.title->text, "基础");
    EXPECT_FALSE(lab.subtitle->text.empty());
    EXPECT_EQ(lab.theme.blur, 0.95f);
    EXPECT_EQ(lab.theme.sigma, 18.0f);
    EXPECT_EQ(lab.theme.background, 0xFF162028u);
    const auto caption = std::dynamic_pointer_cast<Label>(lab.root().children.at(1));
    ASSERT_TRUE(caption);
    EXPECT_EQ(caption->text, "Prism COMPONENT LAB / 0.2.0");
    ASSERT_TRUE(lab.palette);
    ASSERT_EQ(lab.palette->commands.size(), 11u);
    EXPECT_EQ(lab.palette->commands[6].name, "切换到 / 数据");
}

// Out-of-range requests are clamped rather than rejected: -5 shows page 0, and 42 shows page 9,
// the last of the ten. The title always follows the shown page.
TEST(GalleryLab, SelectClampsAndKeepsTheSidebarInStep) {
    const struct {
        int asked;
        int shown;
    } cases[] = {{-5, 0}, {0, 0}, {4, 4}, {9, 9}, {42, 9}};
    for (const auto& c : cases) {
        Lab fixture;
        fixture.lab.select(c.asked);
        EXPECT_EQ(fixture.lab.sidebar->selected(), c.shown) << c.asked;
        EXPECT_EQ(fixture.lab.title->text, fixture.lab.pages[static_cast<std::size_t>(c.shown)])
            << c.asked;
    }
}

TEST(GalleryLab, ClickingASidebarEntryShowsItsPage) {
    Lab fixture;
    // This first frame gives the sidebar its layout. The click's y is 116 + 5 + 84 + 21 = 226, the
    // middle of the third 42-px row.
    fixture.frame();
    // Row 2 ("数值") of the 42-px rows below the sidebar's top at 116.
    fixture.click({120, 116 + 5 + 2 * 42 + 21});
    EXPECT_EQ(fixture.lab.title->text, "数值");
    EXPECT_TRUE(fixture.control("Slider"));
    EXPECT_FALSE(fixture.control("Button"));
}

// Clicking row 0 (y 142) gives the sidebar focus. Each later frame sets exactly one arrow, and
// focus must stay on the sidebar while the pages change.
TEST(GalleryLab, UpAndDownInTheSidebarWalkThePages) {
    Lab fixture;
    fixture.frame();
    fixture.click({120, 116 + 5 + 21});
    const struct {
        bool down;
        int shown;
    } steps[] = {{true, 1}, {true, 2}, {true, 3}, {false, 2}, {false, 1}};
    for (const auto& step : steps) {
        Input key;
        key.arrow_down = step.down;
        key.arrow_up = !step.down;
        fixture.frame(key);
        EXPECT_EQ(fixture.lab.title->text, fixture.lab.pages[static_cast<std::size_t>(step.shown)]);
        EXPECT_EQ(fixture.lab.focused, fixture.lab.sidebar);
    }
}

// Only the nine category pages 0 to 8 are walked; page 9, the material page, is not. Every
// registry row must be found on its own category page, with its kind, and on no other. The card
// total over these pages is 68.
TEST(GalleryLab, CategoryPagesHoldEveryCatalogueRowOnce) {
    Lab fixture;
    int cards = 0;
    for (int page = 0; page < 9; ++page) {
        fixture.lab.select(page);
        cards += static_cast<int>(fixture.lab.content->children.size());
        for (const auto& row : control_registry()) {
            const bool here = fixture.lab.pages[static_cast<std::size_t>(page)] == row.category;
            const auto found = fixture.control(row.name);
            EXPECT_EQ(bool(found), here) << row.name << " on page " << page;
            if (found) {
                EXPECT_EQ(found->kind(), row.kind) << row.name;
            }
        }
    }
    EXPECT_EQ(cards, 68);
}

// Cards alternate between two 474-wide columns, so the right column starts at 474 + 16 = 490. Each
// even index starts a new row at the previous row's tallest card plus a 16 gap. For example, with
// heights 120 and 112 in row 0, card 2 sits at y 136.
TEST(GalleryLab, CardsFlowInTwoColumns) {
    Lab fixture;
    ASSERT_EQ(fixture.lab.content->children.size(), 9u);
    float row_top = 0;
    float tallest = 0;
    for (int i = 0; i < 9; ++i) {
        const auto card = fixture.card(i);
        ASSERT_TRUE(card);
        if (i > 0 && i % 2 == 0) {
            row_top += tallest + 16;
            tallest = 0;
        }
        EXPECT_EQ(card->bounds.x, i % 2 ? 490.0f : 0.0f) << i;
        EXPECT_EQ(card->bounds.y, row_top) << i;
        EXPECT_EQ(card->bounds.w, 474.0f);
        EXPECT_GE(card->bounds.h, 112.0f);
        EXPECT_EQ(card->padding, 16.0f);
        tallest = std::max(tallest, card->bounds.h);
    }
    EXPECT_EQ(fixture.card(0)->text, "1 / Button");
    EXPECT_EQ(fixture.card(1)->text, "2 / Label");
    EXPECT_EQ(fixture.card(1)->bounds.h, 112.0f); // the label is 36 high
}

TEST(GalleryLab, ControlsGetTheirCardWidths) {
    const struct {
        const char* name;
        float width;
    } cases[] = {
        {"Button", 380},    // 160 by default: widened
        {"IconButton", 40}, // narrow kind: its 36 raised to the 40 floor only
        {"Badge", 56},      // narrow kind
        {"Table", 420},     // between 280 and 442: kept
        {"Dialog", 442},    // 500: capped
        {"Callout", 340},
    };
    // One fixture serves every case. Each case selects its control's category page first, because
    // `control` only finds controls on the current page.
    Lab fixture;
    for (const auto& c : cases) {
        const auto row =
            std::find_if(control_registry().begin(), control_registry().end(),
                         [&](const ControlDescriptor& d) { return d.name == std::string(c.name); });
        ASSERT_NE(row, control_registry().end());
        fixture.lab.select(page_of(row->category));
        const auto control = fixture.control(c.name);
        ASSERT_TRUE(control) << c.name;
        EXPECT_EQ(control->bounds.w, c.width) << c.name;
        EXPECT_EQ(control->bounds.x, 16.0f) << c.name;
        EXPECT_EQ(control->bounds.y, 54.0f) << c.name;
    }
}

// The open button is the card's last child. It sits at y 254 in a 304-high card below the 190-high
// control, and is 260 wide.
TEST(GalleryLab, OverlayCardsHaveAnOpenButtonBelowTheControl) {
    Lab fixture;
    fixture.lab.select(page_of("菜单与弹层"));
    const auto box = fixture.control("MessageBox");
    ASSERT_TRUE(box);
    auto* card = box->parent;
    EXPECT_EQ(card->bounds.h, 304.0f);
    EXPECT_EQ(box->bounds.h, 190.0f);
    const auto& open = card->children.back();
    EXPECT_EQ(open->text, "打开 / MessageBox");
    EXPECT_EQ(open->bounds.y, 254.0f);
    EXPECT_EQ(open->bounds.w, 260.0f);
    // DropDownMenu is a button, not an overlay: no open button.
    EXPECT_EQ(fixture.control("DropDownMenu")->parent->children.size(), 1u);
}

// Activating the open button must add exactly one overlay, a new `CommandPalette` that is not the
// lab's own palette, with its query field focused.
TEST(GalleryLab, OpenButtonsOpenFreshOverlays) {
    Lab fixture;
    fixture.lab.select(page_of("菜单与弹层"));
    fixture.frame(); // the scene learns its viewport
    auto* palette_card = fixture.control("CommandPalette")->parent;
    palette_card->children.back()->activate();
    ASSERT_EQ(fixture.lab.overlays.size(), 1u);
    const auto palette = std::dynamic_pointer_cast<CommandPalette>(fixture.lab.overlays[0].widget);
    ASSERT_TRUE(palette);
    EXPECT_NE(palette, fixture.lab.palette);
    ASSERT_EQ(palette->commands.size(), 3u);
    EXPECT_EQ(palette->commands[1].name, "显示通知");
    EXPECT_EQ(fixture.lab.focused, palette->query);

    // The palette's first command switches to the material page.
    palette->commands[0].action();
    EXPECT_EQ(fixture.lab.title->text, "材质配置");
    EXPECT_TRUE(fixture.lab.overlays.empty());

    // The page is reselected because the first command switched away from it. The popup menu then
    // opens at (700, 160), and its fifth item carries a submenu.
    fixture.lab.select(page_of("菜单与弹层"));
    fixture.control("PopupMenu")->parent->children.back()->activate();
    ASSERT_EQ(fixture.lab.overlays.size(), 1u);
    const auto menu = std::dynamic_pointer_cast<PopupMenu>(fixture.lab.overlays[0].widget);
    ASSERT_TRUE(menu);
    EXPECT_EQ(menu->bounds.x, 700.0f);
    EXPECT_EQ(menu->bounds.y, 160.0f);
    ASSERT_EQ(menu->items.size(), 5u);
    EXPECT_TRUE(menu->items[4].submenu);
}

// Reselecting even the page already shown must close every overlay, return the content's scroll to
// 0 and clear focus.
TEST(GalleryLab, ReselectingAPageClosesOverlaysAndScrollsBack) {
    Lab fixture;
    fixture.lab.select(page_of("菜单与弹层"));
    fixture.frame();
    // The assertion only needs some scroll, since the page's maximum may be below 400.
    fixture.lab.content->scroll(400);
    ASSERT_GT(fixture.lab.content->scroll(), 0.0f);
    fixture.control("Dialog")->parent->children.back()->activate();
    ASSERT_FALSE(fixture.lab.overlays.empty());
    fixture.lab.select(page_of("菜单与弹层"));
    EXPECT_TRUE(fixture.lab.overlays.empty());
    EXPECT_EQ(fixture.lab.content->scroll(), 0.0f);
    EXPECT_EQ(fixture.lab.focused, nullptr);
}

// The frame lays out the Button card so that its centre lies on the control. The notice's expiry
// is the frozen time 1.0 plus 2.5.
TEST(GalleryLab, ClickingTheButtonCardPostsANotification) {
    Lab fixture;
    fixture.frame();
    fixture.click(Lab::centre(*fixture.control("Button")));
    ASSERT_EQ(fixture.lab.notices.size(), 1u);
    const auto& notice = fixture.lab.notices[0];
    EXPECT_EQ(notice.notification->text, "Button");
    EXPECT_EQ(notice.notification->body, "原生 Prism 交互事件已触发");
    EXPECT_DOUBLE_EQ(notice.expires, 1.0 + 2.5);
}

// The card menu holds a "view" item for the control and a checkable item that starts checked.
// Choosing the first item posts a single notice.
TEST(GalleryLab, RightClickOnACardControlOpensTheCardMenu) {
    Lab fixture;
    fixture.frame();
    fixture.right_click(Lab::centre(*fixture.control("CheckBox")));
    ASSERT_EQ(fixture.lab.overlays.size(), 1u);
    const auto menu = std::dynamic_pointer_cast<RightClickMenu>(fixture.lab.overlays[0].widget);
    ASSERT_TRUE(menu);
    ASSERT_EQ(menu->items.size(), 2u);
    EXPECT_EQ(menu->items[0].label, "查看 / CheckBox");
    EXPECT_TRUE(menu->items[1].checkable && menu->items[1].checked);
    menu->choose(0);
    ASSERT_EQ(fixture.lab.notices.size(), 1u);
    EXPECT_EQ(fixture.lab.notices[0].notification->text, "右键菜单操作");
}

// The bar's target is a weak reference that must lock to the very card that holds the bar.
TEST(GalleryLab, DragBarMovesItsCard) {
    Lab fixture;
    fixture.lab.select(page_of("布局"));
    const auto bar = std::dynamic_pointer_cast<DragBar>(fixture.control("DragBar"));
    ASSERT_TRUE(bar);
    EXPECT_EQ(bar->target.lock().get(), bar->parent);
    EXPECT_EQ(bar->tooltip, "拖动条会移动所在卡片");
}

// The page scrolled to its bottom, the bar of its last card dragged up to
// the middle: the content that the card leaves behind must not move the
// page, neither during the drag nor at its release.
TEST(GalleryLab, ADraggedBarEndsWhereItIsReleased) {
    Lab fixture;
    fixture.lab.select(page_of("布局"));
    fixture.frame();
    // The scroll is set to the page's maximum, and the next frame lays the page out at that offset
    // before the bar's centre is read.
    fixture.lab.content->scroll(fixture.lab.content->max_scroll());
    fixture.frame();
    const auto bar = fixture.control("DragBar");
    ASSERT_TRUE(bar);
    Vec2 pointer = Lab::centre(*bar);
    Input press;
    press.pointer = pointer;
    press.down = press.pressed = true;
    fixture.frame(press);
    // Moves 40 px up per frame and clamps the last step to 400. For example, a start at 470 gives
    // the steps 430 and 400.
    while (pointer.y > 400) {
        pointer.y = std::max(pointer.y - 40, 400.0f);
        Input drag;
        drag.pointer = pointer;
        drag.down = true;
        fixture.frame(drag);
    }
    Input release;
    release.pointer = pointer;
    release.released = true;
    fixture.frame(release);
    // One more empty frame after the release, so any layout that the release triggers has happened
    // before the bar's position is checked.
    fixture.frame();
    EXPECT_TRUE(bar->absolute_rect.contains(pointer))
        << "bar at y " << bar->absolute_rect.y << ", released at " << pointer.y;
}

// The palette's last command must zero blur, sigma and tint together and select page 9. The
// material panel's sliders must then all hold finite values, with the tint slider at 0.
TEST(GalleryLab, RefractionCommandZeroesTheFrostAndShowsTheMaterialPage) {
    Lab fixture;
    fixture.lab.palette->commands.back().action();
    EXPECT_EQ(fixture.lab.theme.blur, 0.0f);
    EXPECT_EQ(fixture.lab.theme.sigma, 0.0f);
    EXPECT_EQ(fixture.lab.theme.tint, 0.0f);
    EXPECT_EQ(fixture.lab.sidebar->selected(), 9);
    const auto settings =
        std::dynamic_pointer_cast<GlassSettingsPanel>(fixture.lab.content->children.at(0));
    ASSERT_TRUE(settings);
    for (const auto& slider : settings->sliders)
        EXPECT_TRUE(std::isfinite(slider->value()));
    EXPECT_EQ(settings->sliders[0]->value(), 0.0); // tint
}

// The second card of the material page has four children, the fourth being the restore button. The
// restored Liquid values must survive a switch to page 2 and a frame there.
TEST(GalleryLab, RestoringLiquidLastsAcrossPages) {
    Lab fixture;
    fixture.lab.select(9);
    fixture.frame();
    const auto card = fixture.lab.content->children.at(1);
    ASSERT_EQ(card->children.size(), 4u);
    EXPECT_EQ(card->children[3]->text, "恢复 Liquid");
    card->children[3]->activate();
    fixture.lab.select(2);
    fixture.frame();
    EXPECT_EQ(fixture.lab.theme.blur, Theme::liquid().blur);
    EXPECT_EQ(fixture.lab.theme.tint, Theme::liquid().tint);
    EXPECT_EQ(fixture.lab.theme.accent, Theme::liquid().accent);
}

// Every class must reach the screen on some page at some scroll step: a
// control left outside its card or its pane would be missing here.
TEST(GalleryLab, EveryCataloguedClassIsPaintedAcrossThePages) {
    Lab fixture;
    // Cleared first, so only names painted during this walk over the ten pages count.
    fixture.lab.painted_classes.clear();
    for (int page = 0; page < 10; ++page) {
        fixture.lab.select(page);
        fixture.frame();
        const float range = fixture.lab.content->max_scroll();
        // Steps of 540, with the last offset clamped to the range, so the bottom is always shown.
        // For example, a range of 1000 gives offsets 0, 540 and 1000, and a range of 0 gives 0
        // alone.
        for (float offset = 0; offset < range + 540; offset += 540) {
            fixture.lab.content->scroll(std::min(offset, range));
            fixture.frame();
        }
    }
    for (const auto& row : control_registry())
        EXPECT_TRUE(fixture.lab.painted_classes.count(row.name)) << row.name;
}

// The brand's caption and the page hint are secondary text in whatever theme
// the lab shows, not in the colours it started with.
TEST(GalleryLab, CaptionsTakeTheMutedColourOfTheThemeInUse) {
    const struct {
        const char* name;
        Theme theme;
    } presets[] = {{"light", Theme::light()}, {"normal", Theme::normal()}};
    // Each preset and page gets a fresh fixture whose canvas sends text to a `TextRecorder`. The
    // theme is set before `select` and the frame, so the captions are drawn in that theme.
    for (const auto& preset : presets) {
        for (const int page : {0, 4}) {
            SCOPED_TRACE(::testing::Message() << preset.name << ", page " << page);
            Lab fixture;
            TextRecorder text;
            fixture.canvas.renderer = &text;
            fixture.lab.theme = preset.theme;
            fixture.lab.select(page);
            fixture.frame();
            const auto* brand = text.find("Prism COMPONENT LAB / 0.2.0");
            const auto* hint = text.find(fixture.lab.subtitle->text);
            ASSERT_TRUE(brand && hint);
            EXPECT_EQ(brand->color, preset.theme.text_muted);
            EXPECT_EQ(hint->color, preset.theme.text_muted);
        }
    }
}

// Containers on the layout page show every child whole: a card as tall as its
// laid-out content, a scrolling pane whose buttons keep out of the strip that
// its clip leaves to the scrollbar.
TEST(GalleryLab, LayoutPageContainersHoldTheirChildrenInsideTheirClips) {
    // The pane is scrolled to its maximum, and a frame lays it out there. Its buttons must then
    // lie horizontally within the pane's children clip.
    Lab fixture;
    fixture.lab.select(page_of("布局"));
    fixture.frame();
    const auto pane = std::dynamic_pointer_cast<ScrollPane>(fixture.control("ScrollPane"));
    ASSERT_TRUE(pane);
    pane->scroll(pane->max_scroll());
    fixture.frame();
    ASSERT_GT(pane->scroll(), 0.0f);
    const Rect pane_clip = pane->children_clip();
    for (const auto& button : pane->children) {
        const Rect r = button->absolute_rect;
        EXPECT_GE(r.x, pane_clip.x) << button->text;
        EXPECT_LE(r.x + r.w, pane_clip.x + pane_clip.w) << button->text;
    }
    // Each container must lie wholly inside its parent's clip, and each of its children wholly
    // inside the container's own clip. The `inside` check allows edges that touch.
    for (const char* name : {"Panel", "GroupBox", "Accordion", "TabPage", "Card"}) {
        const auto container = fixture.control(name);
        ASSERT_TRUE(container) << name;
        const auto inside = [](Rect outer, Rect r) {
            return r.x >= outer.x && r.y >= outer.y && r.x + r.w <= outer.x + outer.w &&
                   r.y + r.h <= outer.y + outer.h;
        };
        EXPECT_TRUE(inside(container->parent->children_clip(), container->absolute_rect)) << name;
        for (const auto& child : container->children)
            EXPECT_TRUE(inside(container->children_clip(), child->absolute_rect))
                << name << " / " << child->text;
    }
}

} // namespace
