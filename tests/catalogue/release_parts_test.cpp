// Every part of a control that acts on a release acts only on a click: the
// press and the release both on that part, as with a button.
#include "scene_fixture.hpp"

#include "catalogue/control_catalogue.hpp"
#include "catalogue/date_picker.hpp"
#include "catalogue/paginator.hpp"
#include "catalogue/tree_node.hpp"
#include "widgets/accordion.hpp"
#include "widgets/breadcrumb.hpp"
#include "widgets/combo_box.hpp"
#include "widgets/dialog.hpp"
#include "widgets/search_field.hpp"
#include "widgets/tab_page.hpp"
#include "widgets/tabs.hpp"
#include "widgets/card.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// A control built in a fresh scene: where its part lies, another spot of the
// control, another part of the same kind when it has one, and what its part
// acts on, read back as text.
struct Built {
    Vec2 part;
    Vec2 elsewhere;
    std::optional<Vec2> other_part;
    std::function<std::string()> state;
};

struct Subject {
    const char* name;
    // Builds the control into `holder` (a plain or a draggable panel), or as an overlay.
    std::function<Built(SceneFixture&, TextRecorder&, Panel& holder)> build;
    bool overlay = false;
};

std::string number(int value) {
    return std::to_string(value);
}

// The calendar's title, as drawn by the frame.
std::string calendar_state(SceneFixture& f, TextRecorder& recorder, const DatePicker& picker) {
    recorder.lines.clear();
    f.frame();
    std::string title;
    for (const auto& line : recorder.lines) {
        if (line.size == 15 && line.weight == 600)
            title = line.text;
    }
    return picker.value().string() + " " + title + " overlays " +
           number(static_cast<int>(f.scene.overlays.size()));
}

// The picker at (20, 20) with its calendar open just below, at (20, 60).
std::shared_ptr<DatePicker> open_calendar(SceneFixture& f, Panel& holder) {
    auto picker = holder.emplace<DatePicker>();
    picker->bounds = {20, 20, 260, 36};
    f.frame();
    picker->open_calendar();
    f.frame();
    return picker;
}

// The middle of the calendar's cell of a day of October 2026, the month it opens on.
Vec2 day_cell(int day) {
    const int slot = Date{2026, 10, 1}.weekday() + day - 1;
    return {20 + 14 + 40.0f * static_cast<float>(slot % 7) + 18,
            60 + 78 + 34.0f * static_cast<float>(slot / 7) + 15};
}

const Subject subjects[] = {
    {"dialog close glyph",
     [](SceneFixture& f, TextRecorder&, Panel&) {
         // Opened centred: (150, 150) to (650, 450).
         auto dialog = std::make_shared<Dialog>();
         dialog->open(f.scene);
         f.frame();
         return Built{{630, 170}, {400, 300}, {}, [dialog] {
                          return std::string(dialog->scene ? "open" : "closed");
                      }};
     },
     true},
    {"search field clear glyph",
     [](SceneFixture&, TextRecorder&, Panel& holder) {
         auto field = holder.emplace<SearchField>();
         field->bounds = {20, 20, 300, 36};
         field->value("abc");
         return Built{{310, 38}, {60, 38}, {}, [field] { return field->text; }};
     }},
    {"combo box drop glyph",
     [](SceneFixture& f, TextRecorder&, Panel& holder) {
         auto combo = holder.emplace<ComboBox>();
         combo->bounds = {20, 20, 300, 36};
         return Built{{310, 38}, {60, 38}, {}, [&f] {
                          return "lists " + number(static_cast<int>(f.scene.overlays.size()));
                      }};
     }},
    {"tabs",
     [](SceneFixture&, TextRecorder&, Panel& holder) {
         auto tabs = holder.emplace<Tabs>();
         tabs->bounds = {20, 20, 300, 200}; // three 100-px tabs
         for (const char* title : {"A", "B", "C"})
             tabs->emplace<TabPage>(title);
         return Built{
             {270, 40}, {170, 150}, Vec2{170, 40}, [tabs] { return number(tabs->selected()); }};
     }},
    {"breadcrumb",
     [](SceneFixture& f, TextRecorder&, Panel& holder) {
         auto crumbs =
             holder.emplace<Breadcrumb>(std::vector<std::string>{"Home", "Docs", "Prism"});
         crumbs->bounds = {20, 20, 400, 36};
         auto chosen = std::make_shared<std::vector<int>>();
         crumbs->on_select = [chosen](int item) { chosen->push_back(item); };
         f.frame(); // the crumbs' edges come from a paint
         const auto middle = [&crumbs](std::size_t item) {
             return Vec2{(crumbs->item_edges[item] + crumbs->item_edges[item + 1]) / 2, 38};
         };
         return Built{middle(2), {410, 38}, middle(1), [chosen] {
                          std::string picked;
                          for (int item : *chosen)
                              picked += number(item);
                          return picked;
                      }};
     }},
    {"accordion header",
     [](SceneFixture&, TextRecorder&, Panel& holder) {
         auto accordion = holder.emplace<Accordion>("Details");
         accordion->bounds = {20, 20, 300, 180};
         return Built{{150, 40}, {150, 150}, {}, [accordion] {
                          return std::string(accordion->expanded() ? "open" : "folded");
                      }};
     }},
    {"paginator arrows",
     [](SceneFixture&, TextRecorder&, Panel& holder) {
         auto pager = holder.emplace<Paginator>(5);
         pager->bounds = {20, 20, 360, 36};
         pager->select(2);
         return Built{
             {370, 38}, {200, 38}, Vec2{30, 38}, [pager] { return number(pager->selected()); }};
     }},
    {"tree node row",
     [](SceneFixture&, TextRecorder&, Panel& holder) {
         auto node = holder.emplace<TreeNode>("Root");
         node->bounds = {20, 20, 300, 34};
         return Built{{150, 37}, {150, 200}, {}, [node] {
                          return std::string(node->selected ? "selected" : "not selected");
                      }};
     }},
    {"calendar month arrows",
     [](SceneFixture& f, TextRecorder& recorder, Panel& holder) {
         auto picker = open_calendar(f, holder);
         return Built{{20 + 290, 60 + 25},
                      {20 + 150, 60 + 25},
                      Vec2{20 + 20, 60 + 25},
                      [&f, &recorder, picker] { return calendar_state(f, recorder, *picker); }};
     },
     true},
    {"calendar days",
     [](SceneFixture& f, TextRecorder& recorder, Panel& holder) {
         auto picker = open_calendar(f, holder);
         return Built{day_cell(20), {20 + 150, 60 + 25}, day_cell(21), [&f, &recorder, picker] {
                          return calendar_state(f, recorder, *picker);
                      }};
     },
     true},
};

struct Gesture {
    const char* name;
    // The points of the press, the moves with the button held, and the release.
    std::function<std::vector<Vec2>(const Built&)> path;
    bool acts;
};

const Gesture gestures[] = {
    {"a click on the part",
     [](const Built& b) {
         return std::vector{b.part, b.part};
     },
     true},
    {"a press elsewhere released on the part",
     [](const Built& b) {
         return std::vector{b.elsewhere, b.part, b.part};
     },
     false},
    {"a press on the part released elsewhere",
     [](const Built& b) {
         return std::vector{b.part, b.elsewhere, b.elsewhere};
     },
     false},
    {"a press on the part that leaves and comes back",
     [](const Built& b) {
         return std::vector{b.part, b.elsewhere, b.part, b.part};
     },
     true},
    {"a press on the part released below it",
     [](const Built& b) {
         const Vec2 below{b.part.x, b.part.y + 66};
         return std::vector{b.part, below, below};
     },
     false},
    {"a press on the part released far below and right of it",
     [](const Built& b) {
         const Vec2 beyond{b.part.x + 240, b.part.y + 180};
         return std::vector{b.part, beyond, beyond};
     },
     false},
    {"a press on another part released on the part",
     [](const Built& b) {
         return b.other_part ? std::vector{*b.other_part, b.part, b.part} : std::vector<Vec2>{};
     },
     false},
};

// Presses at the first point, moves through the middle ones, releases at the last.
void run(SceneFixture& f, const std::vector<Vec2>& path) {
    f.press(path.front());
    for (std::size_t i = 1; i + 1 < path.size(); ++i)
        f.drag(path[i]);
    f.release(path.back());
}

} // namespace

TEST(ReleaseParts, ActOnlyWhenPressedThere) {
    for (const Subject& subject : subjects) {
        for (const Gesture& gesture : gestures) {
            SCOPED_TRACE(std::string(subject.name) + ": " + gesture.name);
            SceneFixture f;
            TextRecorder recorder;
            f.canvas.renderer = &recorder;
            f.frame();
            const Built built = subject.build(f, recorder, f.scene.root());
            f.frame();
            const std::vector<Vec2> path = gesture.path(built);
            if (path.empty())
                continue; // a control with a single part
            const std::string before = built.state();
            run(f, path);
            const std::string after = built.state();
            if (gesture.acts)
                EXPECT_NE(after, before);
            else
                EXPECT_EQ(after, before);
        }
    }
}

// Pressing a part starts no drag of a draggable panel holding the control, so
// the part does not ride along under the pointer to be clicked by the release.
TEST(ReleaseParts, APartsPressDragsNoAncestor) {
    for (const Subject& subject : subjects) {
        if (subject.overlay)
            continue;
        SCOPED_TRACE(subject.name);
        SceneFixture f;
        TextRecorder recorder;
        f.canvas.renderer = &recorder;
        auto holder = f.add<Panel>();
        holder->bounds = {0, 0, 500, 300};
        holder->draggable = true;
        const Built built = subject.build(f, recorder, *holder);
        f.frame();
        const std::string before = built.state();
        run(f, {built.part, {built.part.x + 40, built.part.y + 60}, built.part});
        EXPECT_FLOAT_EQ(holder->bounds.x, 0);
        EXPECT_FLOAT_EQ(holder->bounds.y, 0);
        EXPECT_NE(built.state(), before); // the release, back on the part, clicks it
    }
}

// The dialog stops at the window's edge while the pointer goes on, so the
// glyph slides under the pointer: the release there ends the drag only.
TEST(ReleaseParts, ATitleDragEndingOnTheCloseGlyphKeepsTheDialogOpen) {
    SceneFixture f;
    f.frame();
    auto dialog = std::make_shared<Dialog>();
    dialog->open(f.scene);
    f.frame();
    const Vec2 title{300, 170};
    const Vec2 edge{790, 170};
    run(f, {title, edge, edge});
    // The glyph's area is the title bar's right 44 px: the pointer is on it now.
    ASSERT_FLOAT_EQ(dialog->absolute_rect.x + dialog->absolute_rect.w, 800);
    EXPECT_EQ(dialog->scene, &f.scene);
    f.now += 1;
    f.click(edge);
    EXPECT_EQ(dialog->scene, nullptr);
}

namespace {

// Every widget of a subtree, the control first.
void collect_widgets(Widget& widget, std::vector<Widget*>& out) {
    out.push_back(&widget);
    for (const auto& child : widget.children)
        collect_widgets(*child, out);
}

// One point of each part the widget shows, on a 2-px grid over what shows of it.
std::vector<std::pair<int, Vec2>> part_points(const Widget& widget) {
    std::vector<std::pair<int, Vec2>> found;
    const Rect r = widget.visible_rect;
    for (float y = r.y + 1; y < r.y + r.h; y += 2) {
        for (float x = r.x + 1; x < r.x + r.w; x += 2) {
            const int part = widget.part_at({x, y});
            const bool known = std::any_of(found.begin(), found.end(),
                                           [part](const auto& seen) { return seen.first == part; });
            if (part != Widget::no_part && !known)
                found.push_back({part, {x, y}});
        }
    }
    return found;
}

} // namespace

// A part is the rectangle it is drawn in: a release away from the control,
// below it or beyond its corner, never acts on a part pressed, in any control
// of the catalogue, on a card as the gallery shows it.
TEST(ReleaseParts, EveryCatalogueControlsPartsEndAtTheControl) {
    for (const ControlDescriptor& row : control_registry()) {
        SCOPED_TRACE(row.name);
        SceneFixture f;
        TextRecorder recorder;
        f.canvas.renderer = &recorder;
        auto card = f.add<Card>("Card");
        const auto control = row.factory();
        card->bounds = {20, 20, 560, std::max(control->bounds.h, 36.0f) + 100};
        control->bounds.x = 16;
        control->bounds.y = 54;
        card->add(control);
        f.frame();
        f.frame(); // parts laid out by a paint
        std::vector<Widget*> widgets;
        collect_widgets(*control, widgets);
        for (Widget* widget : widgets) {
            SCOPED_TRACE(widget->class_name());
            for (const auto& [part, point] : part_points(*widget)) {
                const Rect r = widget->absolute_rect;
                const Vec2 away[] = {{point.x, r.y + r.h + 66},
                                     {r.x + r.w + 200, r.y + r.h + 200},
                                     {r.x - 66, point.y}};
                for (const Vec2 release : away) {
                    widget->press_part(point);
                    EXPECT_EQ(widget->released_part(release), Widget::no_part)
                        << "part " << part << " pressed at " << point.x << ", " << point.y
                        << " released at " << release.x << ", " << release.y;
                }
                widget->press_part(point);
                EXPECT_EQ(widget->released_part(point), part);
            }
        }
    }
}
