#include "paint_reader.hpp"
#include "scene_fixture.hpp"
#include "temp_tree.hpp"

#include "catalogue/control_catalogue.hpp"
#include "catalogue/file_browser.hpp"
#include "catalogue/tree_node.hpp"
#include "widgets/breadcrumb.hpp"
#include "widgets/button.hpp"
#include "widgets/card.hpp"
#include "widgets/dialog.hpp"
#include "core/key_codes.hpp"
#include "widgets/list_box.hpp"
#include "widgets/message_box.hpp"
#include "widgets/panel.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/spinner.hpp"
#include "widgets/toggle_button.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <functional>
#include <memory>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

struct Preset {
    const char* name;
    Theme (*make)();
};

const Preset presets[] = {
    {"liquid", Theme::liquid}, {"normal", Theme::normal}, {"light", Theme::light}};

// Colours as the eye compares them: linear channels and relative luminance.
struct Rgb {
    double r = 0;
    double g = 0;
    double b = 0;
};

Rgb rgb_of(const float* rgba) {
    return {rgba[0], rgba[1], rgba[2]};
}

Rgb rgb_of(unsigned argb) {
    return {((argb >> 16) & 0xFFu) / 255.0, ((argb >> 8) & 0xFFu) / 255.0, (argb & 0xFFu) / 255.0};
}

Rgb mix(Rgb under, Rgb over, double amount) {
    return {under.r + (over.r - under.r) * amount, under.g + (over.g - under.g) * amount,
            under.b + (over.b - under.b) * amount};
}

double luminance(Rgb c) {
    const auto linear = [](double v) {
        return v <= 0.04045 ? v / 12.92 : std::pow((v + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(c.r) + 0.7152 * linear(c.g) + 0.0722 * linear(c.b);
}

double contrast(Rgb a, Rgb b) {
    const double la = luminance(a);
    const double lb = luminance(b);
    return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

Rect rect_of(const Command& c) {
    return {c.rect[0], c.rect[1], c.rect[2], c.rect[3]};
}

Rect grown(Rect r, float by) {
    return {r.x - by, r.y - by, r.w + 2 * by, r.h + 2 * by};
}

bool inside(Rect inner, Rect outer) {
    return inner.x >= outer.x - 1 && inner.y >= outer.y - 1 &&
           inner.x + inner.w <= outer.x + outer.w + 1 && inner.y + inner.h <= outer.y + outer.h + 1;
}

bool in_rounded(Rect r, float radius, Vec2 p) {
    if (!r.contains(p))
        return false;
    const float k = std::min({radius, r.w / 2, r.h / 2});
    const float cx = std::clamp(p.x, r.x + k, r.x + r.w - k);
    const float cy = std::clamp(p.y, r.y + k, r.y + r.h - k);
    return std::hypot(p.x - cx, p.y - cy) <= k;
}

bool covers(const Command& c, Vec2 p) {
    const auto kind = static_cast<CommandKind>(static_cast<int>(c.kind));
    const Rect r = rect_of(c);
    switch (kind) {
    case CommandKind::glass:
        return in_rounded(r, c.radius, p);
    case CommandKind::rect:
        if (c.thickness == 0)
            return in_rounded(r, c.radius, p);
        return in_rounded(r, c.radius, p) &&
               !in_rounded(grown(r, -c.thickness), c.radius - c.thickness, p);
    case CommandKind::line: {
        const float length2 = r.w * r.w + r.h * r.h;
        const float t =
            length2 > 0 ? std::clamp(((p.x - r.x) * r.w + (p.y - r.y) * r.h) / length2, 0.f, 1.f)
                        : 0.f;
        return std::hypot(p.x - r.x - t * r.w, p.y - r.y - t * r.h) <= c.thickness / 2;
    }
    default:
        return false;
    }
}

// What the commands before `end` leave at `p` over a window background of `base`.
Rgb colour_under(const std::vector<Command>& commands, std::size_t end, Vec2 p, Rgb base) {
    Rgb colour = base;
    for (std::size_t i = 0; i < end; ++i) {
        const Command& c = commands[i];
        if (!Rect{c.clip[0], c.clip[1], c.clip[2], c.clip[3]}.contains(p) || !covers(c, p))
            continue;
        const bool glass = static_cast<int>(c.kind) == static_cast<int>(CommandKind::glass);
        // Glass tints what lies behind it by its tint; shapes cover it by their alpha.
        const double amount = glass ? c.material[3] * c.color[3] : c.color[3];
        colour = mix(colour, rgb_of(c.color), amount);
    }
    return colour;
}

// Points along the middle of a mark: of an outline's band, the middle of
// each side and of each rounded corner; of a fill or a line, the centre.
std::vector<Vec2> samples(const Command& c) {
    const Rect r = rect_of(c);
    if (static_cast<int>(c.kind) != static_cast<int>(CommandKind::rect) || c.thickness == 0)
        return {{r.x + r.w / 2, r.y + r.h / 2}};
    const float t = c.thickness / 2;
    std::vector<Vec2> points{{r.x + r.w / 2, r.y + t},
                             {r.x + r.w / 2, r.y + r.h - t},
                             {r.x + t, r.y + r.h / 2},
                             {r.x + r.w - t, r.y + r.h / 2}};
    const float k = std::min({c.radius, r.w / 2, r.h / 2});
    const float diagonal = (k - t) * 0.70710678f;
    for (const float sx : {-1.0f, 1.0f}) {
        for (const float sy : {-1.0f, 1.0f}) {
            const Vec2 centre{sx < 0 ? r.x + k : r.x + r.w - k, sy < 0 ? r.y + k : r.y + r.h - k};
            points.push_back({centre.x + sx * diagonal, centre.y + sy * diagonal});
        }
    }
    return points;
}

float width_of(const Command& c) {
    if (c.thickness > 0)
        return c.thickness;
    return std::min(std::fabs(c.rect[2]), std::fabs(c.rect[3]));
}

bool stands_out(const std::vector<Command>& commands, std::size_t index, Vec2 p,
                const Theme& theme) {
    const Command& mark = commands[index];
    for (const unsigned base : {theme.background, theme.background_accent}) {
        const Rgb under = colour_under(commands, index, p, rgb_of(base));
        if (contrast(mix(under, rgb_of(mark.color), mark.color[3]), under) < 4.5)
            return false;
    }
    return true;
}

// A mark that reads on a control in full view: at least 2 px wide, whole
// (no clip cuts it), and along at least three quarters of it in a colour that
// stands 4.5:1 from what lies under it on either end of the window background
// (a track may cross a knob's ring). A 1 px edge a shade lighter than its
// face fails.
bool reads(const std::vector<Command>& commands, std::size_t index, const Theme& theme) {
    const Command& mark = commands[index];
    if (width_of(mark) < 2)
        return false;
    const Rect clip{mark.clip[0], mark.clip[1], mark.clip[2], mark.clip[3]};
    const auto points = samples(mark);
    std::size_t standing_out = 0;
    for (const Vec2 p : points) {
        if (!clip.contains(p))
            return false;
        standing_out += stands_out(commands, index, p, theme) ? 1 : 0;
    }
    return 4 * standing_out >= 3 * points.size();
}

bool same(const Command& a, const Command& b) {
    return std::memcmp(&a, &b, sizeof(Command)) == 0;
}

// The commands of `focused` inside `area` that `plain` does not have there.
std::vector<std::size_t> added_within(const std::vector<Command>& focused,
                                      const std::vector<Command>& plain, Rect area) {
    std::vector<bool> matched(plain.size(), false);
    std::vector<std::size_t> added;
    for (std::size_t i = 0; i < focused.size(); ++i) {
        if (!inside(rect_of(focused[i]), area))
            continue;
        bool found = false;
        for (std::size_t j = 0; j < plain.size() && !found; ++j) {
            if (!matched[j] && same(focused[i], plain[j]))
                matched[j] = found = true;
        }
        if (!found)
            added.push_back(i);
    }
    return added;
}

// Every widget of a subtree that can take the keyboard focus.
void collect_focusable(const std::shared_ptr<Widget>& widget,
                       std::vector<std::shared_ptr<Widget>>& out) {
    if (!widget->visible || !widget->enabled)
        return;
    if (widget->focusable)
        out.push_back(widget);
    if (widget->children_active()) {
        for (const auto& child : widget->children)
            collect_focusable(child, out);
    }
}

// The faces a control shows: as made, and filled, checked or selected.
struct Face {
    const char* name;
    std::function<void(Widget&)> apply;
};

void fill_face(Widget& widget) {
    if (auto* toggle = dynamic_cast<ToggleButton*>(&widget))
        toggle->selected(true);
    else if (auto* button = dynamic_cast<Button*>(&widget))
        button->primary = true;
    else if (auto* node = dynamic_cast<TreeNode*>(&widget))
        node->selected = true;
    else if (auto* list = dynamic_cast<ListBox*>(&widget))
        list->select(0);
}

const Face faces[] = {{"as made", [](Widget&) {}}, {"filled", fill_face}};

bool opens_as_overlay(const Widget& control) {
    return dynamic_cast<const Dialog*>(&control) || dynamic_cast<const PopupMenu*>(&control);
}

// Where a control is shown: on a card as the gallery shows it, or opened.
struct Placement {
    const char* name;
    bool (*place)(SceneFixture& fixture, const std::shared_ptr<Widget>& control);
};

bool on_a_card(SceneFixture& fixture, const std::shared_ptr<Widget>& control) {
    auto card = fixture.add<Card>("Card");
    card->bounds = {20, 20, 560, std::max(control->bounds.h, 36.0f) + 100};
    control->bounds.x = 16;
    control->bounds.y = 54;
    card->add(control);
    return true;
}

bool opened(SceneFixture& fixture, const std::shared_ptr<Widget>& control) {
    if (!opens_as_overlay(*control))
        return false;
    fixture.frame(); // the viewport the overlay is placed in
    fixture.scene.show(control, false, false, {60, 60}, true);
    return true;
}

const Placement placements[] = {{"on a card", on_a_card}, {"opened", opened}};

// Draws one frame with `widget` focused, or with nothing focused.
std::vector<Command> frame_with_focus(SceneFixture& fixture,
                                      const std::shared_ptr<Widget>& widget) {
    fixture.scene.focus(widget);
    fixture.frame();
    return fixture.canvas.commands;
}

} // namespace

// Whatever takes the keyboard focus shows it where its focus is, in a mark
// that reads on every face under every preset: driven from the catalogue, so
// that a control added to it is held to the same rule.
TEST(FocusMarks, EveryCatalogueControlShowsItsFocus) {
    for (const ControlDescriptor& row : control_registry()) {
        for (const Placement& placement : placements) {
            for (const Preset& preset : presets) {
                for (const Face& face : faces) {
                    SCOPED_TRACE(std::string(row.name) + ", " + placement.name + ", " +
                                 preset.name + ", " + face.name);
                    SceneFixture fixture;
                    fixture.scene.theme = preset.make();
                    const auto control = row.factory();
                    if (!placement.place(fixture, control))
                        continue;
                    fixture.frame();
                    std::vector<std::shared_ptr<Widget>> takers;
                    collect_focusable(control, takers);
                    bool held = takers.empty();
                    for (const auto& taker : takers) {
                        SCOPED_TRACE(taker->class_name());
                        face.apply(*taker);
                        const auto plain = frame_with_focus(fixture, nullptr);
                        const auto focused = frame_with_focus(fixture, taker);
                        if (!taker->focused())
                            continue; // it hands its focus on
                        held = true;
                        const Theme& theme = fixture.scene.theme;
                        const Rect area = grown(taker->focus_shape(theme).rect, focus_mark_reach());
                        const auto added = added_within(focused, plain, area);
                        EXPECT_FALSE(added.empty()) << "nothing changes where the focus is";
                        EXPECT_TRUE(std::any_of(added.begin(), added.end(), [&](std::size_t i) {
                            return reads(focused, i, theme);
                        })) << "no mark that reads";
                    }
                    EXPECT_TRUE(held) << "nothing in it keeps the focus";
                }
            }
        }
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
        const auto strokes = strokes_of(fixture.canvas);
        ASSERT_EQ(strokes.size(), 1u);
        const Rect mark = strokes[0].rect;
        const auto edge = static_cast<std::size_t>(item);
        EXPECT_LE(mark.x, crumbs->item_edges[edge]);
        EXPECT_GT(mark.x + mark.w, crumbs->item_edges[edge]);
        EXPECT_LT(mark.x + mark.w, crumbs->item_edges[edge + 1]);
    }
}

// A mark offset outside its control is cut only where an ancestor clips.
TEST(FocusMarks, TheMarkLiesOutsideTheFaceAndOverItsSiblings) {
    SceneFixture fixture;
    auto first = fixture.add<Button>("One");
    first->bounds = {20, 20, 100, 36};
    auto second = fixture.add<Button>("Two");
    second->bounds = {122, 20, 100, 36}; // 2 px apart
    fixture.frame();
    fixture.scene.focus(first);
    fixture.frame();
    const auto& commands = fixture.canvas.commands;
    const auto last_outline =
        std::find_if(commands.rbegin(), commands.rend(), [](const Command& c) {
            return static_cast<int>(c.kind) == static_cast<int>(CommandKind::rect) &&
                   c.thickness > 0;
        });
    ASSERT_NE(last_outline, commands.rend());
    const Command& mark = *last_outline; // drawn after the later sibling's face
    expect_rect(rect_of(mark), grown(first->absolute_rect, focus_mark_reach()));
    EXPECT_GT(mark.clip[2], first->visible_rect.w); // the widget's own clip would cut it
}

// A container's clip does not cut the mark of a control at its edge, but a
// control cut by the clip shows its mark only beside what shows of it.
TEST(FocusMarks, TheMarkShowsBesideWhatShowsOfItsControl) {
    SceneFixture fixture;
    auto panel = fixture.add<Panel>("");
    panel->padding = 0;
    panel->bounds = {100, 100, 300, 100};
    auto flush = panel->emplace<Button>("flush");
    flush->bounds = {0, 0, 120, 36}; // at the panel's top left corner
    auto cut = panel->emplace<Button>("cut");
    cut->bounds = {150, 80, 120, 36}; // past the panel's bottom
    const float reach = focus_mark_reach();
    struct Case {
        std::shared_ptr<Button> button;
        Rect clip;
    };
    const Case cases[] = {
        {flush, {100 - reach, 100 - reach, 120 + 2 * reach, 36 + 2 * reach}},
        {cut, {250 - reach, 180 - reach, 120 + 2 * reach, 20 + reach}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.button->text);
        fixture.scene.focus(c.button);
        fixture.frame();
        const auto strokes = commands_of(fixture.canvas, CommandKind::rect);
        ASSERT_FALSE(strokes.empty());
        const Command& mark = strokes.back();
        expect_rect({mark.clip[0], mark.clip[1], mark.clip[2], mark.clip[3]}, c.clip);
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
