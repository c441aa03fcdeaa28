/*
 * Exercises the scene's notification stack and the tooltip that appears after the pointer rests,
 * driving each through SceneFixture frames with a settable clock and window size. A notice is
 * posted with show or Scene::notify and lands in scene.notices with an expiry time. Each later
 * frame drops expired notices, lays out the live ones below the window's top-right corner and
 * paints them. TextRecorder captures drawn lines so that wrapping, ellipsis and tooltip text can
 * be checked, and the command list captured by the canvas is searched by rect size to tell
 * notices, overlays and tooltips apart.
 */
#include "paint_reader.hpp"
#include "scene_fixture.hpp"

#include "widgets/notification.hpp"
#include "widgets/tooltip.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <limits>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// A body taller than the window at any width a notice takes.
std::string words_past_the_window() {
    std::string body;
    // 400 numbered words give more lines than a 600-px window can hold, whatever width the notice
    // wraps them at.
    for (int i = 0; i < 400; ++i)
        body += "word" + std::to_string(i) + " ";
    return body;
}

} // namespace

TEST(Notifications, StackFromTheTopRight) {
    SceneFixture f;
    f.frame();
    for (int i = 0; i < 3; ++i)
        std::make_shared<Notification>()->show(f.scene, 5);
    // Each show appends to scene.notices in call order, so index i is the i-th notice posted.
    ASSERT_EQ(f.scene.notices.size(), 3u);
    // Each place is 94 px below the one before: the 84-px notice height plus a 10-px gap, starting
    // at the 16-px top margin.
    const float expected_y[] = {16, 110, 204};
    for (std::size_t i = 0; i < 3; ++i) {
        const Rect b = f.scene.notices[i].notification->bounds;
        // 424 in an 800-wide window: the 360-px notice ends 16 px short of the right edge.
        EXPECT_FLOAT_EQ(b.x, 800 - 360 - 16);
        EXPECT_FLOAT_EQ(b.y, expected_y[i]);
        EXPECT_FLOAT_EQ(b.w, 360);
        EXPECT_FLOAT_EQ(b.h, 84);
    }
}

TEST(Notifications, ExpireAndLaterOnesKeepTheirPlaces) {
    SceneFixture f;
    f.now = 10;
    f.frame();
    auto brief = std::make_shared<Notification>();
    auto lasting = std::make_shared<Notification>();
    brief->show(f.scene, 0); // lasts 0.1 s
    lasting->show(f.scene, 2);
    // A zero duration is raised to 0.1 s, so the notice posted at 10 expires at 10.1.
    EXPECT_DOUBLE_EQ(f.scene.notices[0].expires, 10.1);
    f.now = 10.05;
    f.frame();
    EXPECT_EQ(f.scene.notices.size(), 2u);
    f.now = 10.1;
    // At exactly the expiry time the notice is gone, so expiry counts when now reaches the expires
    // value, not only once it has passed it.
    f.frame();
    ASSERT_EQ(f.scene.notices.size(), 1u);
    EXPECT_EQ(f.scene.notices[0].notification, lasting);
    // The survivor keeps its second place at 110 and does not move up into the freed slot.
    EXPECT_FLOAT_EQ(lasting->bounds.y, 110);
    f.now = 12;
    f.frame();
    EXPECT_TRUE(f.scene.notices.empty());
}

TEST(Notifications, OddDurationsAndNullAreHandled) {
    SceneFixture f;
    f.frame();
    // A null notification is ignored instead of being added.
    f.scene.notify(nullptr, 5);
    EXPECT_TRUE(f.scene.notices.empty());
    f.scene.notify(std::make_shared<Notification>(), std::numeric_limits<double>::quiet_NaN());
    f.scene.notify(std::make_shared<Notification>(), -3);
    // Both NaN and a negative duration end up with the 0.1-s minimum.
    EXPECT_DOUBLE_EQ(f.scene.notices[0].expires, f.now + 0.1);
    EXPECT_DOUBLE_EQ(f.scene.notices[1].expires, f.now + 0.1);
}

TEST(Notifications, ShowNeedsASharedOwner) {
    SceneFixture f;
    Notification local;
    // show needs shared_from_this, so a notice on the stack throws std::bad_weak_ptr and the scene
    // stays empty.
    EXPECT_THROW(local.show(f.scene, 1), std::bad_weak_ptr);
    EXPECT_TRUE(f.scene.notices.empty());
}

TEST(Notifications, StayOnScreenInNarrowViewports) {
    struct Case {
        const char* name;
        float viewport;
        float x;
        float width;
    };
    // Widths are the viewport minus two 16-px margins, never below zero: 300 - 32 = 268, and 20 -
    // 32 is held at 0.
    const Case cases[] = {
        {"wide", 800, 424, 360},
        {"300 wide", 300, 0, 268},
        {"narrower than the margins", 20, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        f.width = c.viewport;
        f.frame();
        auto notice = std::make_shared<Notification>();
        notice->show(f.scene, 5);
        EXPECT_FLOAT_EQ(notice->bounds.x, c.x);
        EXPECT_FLOAT_EQ(notice->bounds.w, c.width);
        // A frame must also lay out and paint the zero-width notice without throwing.
        EXPECT_NO_THROW(f.frame());
        // Whatever bounds holds, the laid-out absolute rect must stay inside the viewport
        // horizontally.
        EXPECT_GE(notice->absolute_rect.x, 0);
        EXPECT_LE(notice->absolute_rect.x + notice->absolute_rect.w, c.viewport);
    }
}

// Notices placed for one window and one text follow the window's right edge
// and their own height later on: none covers another, none moves up.
TEST(Notifications, LiveNoticesFollowTheWindowAndNeverOverlap) {
    const std::string long_body(400, 'x');
    struct Case {
        const char* name;
        float width_after;
        bool first_grows;
    };
    const Case cases[] = {
        {"the first notice's body grows", 800, true},
        {"the window narrows", 500, false},
        {"both", 420, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        // Text is measured at 10 px per byte, so "Saved"/"Done" fit in one line and the 400-byte
        // body makes the first notice taller.
        TextRecorder recorder; // 10 px per byte
        f.canvas.renderer = &recorder;
        f.frame();
        std::vector<std::shared_ptr<Notification>> shown;
        for (int i = 0; i < 3; ++i) {
            shown.push_back(std::make_shared<Notification>("Saved", "Done"));
            shown.back()->show(f.scene, 5);
        }
        // This frame fixes the first absolute rects, whose tops are recorded before the window or
        // text changes.
        f.frame();
        std::vector<float> tops;
        for (const auto& notice : shown)
            tops.push_back(notice->absolute_rect.y);
        if (c.first_grows)
            shown[0]->body = long_body;
        // The window width changes after the notices were placed, so the next frame must
        // reposition them against the new right edge.
        f.width = c.width_after;
        f.frame();
        for (std::size_t i = 0; i < shown.size(); ++i) {
            SCOPED_TRACE(i);
            const Rect r = shown[i]->absolute_rect;
            EXPECT_FLOAT_EQ(r.x + r.w, c.width_after - 16); // at the right margin
            // A notice may be pushed down by a taller one above, but never moves above its earlier
            // top.
            EXPECT_GE(r.y, tops[i]);
            if (i > 0) {
                const Rect above = shown[i - 1]->absolute_rect;
                EXPECT_GE(r.y, above.y + above.h);
            }
        }
    }
}

// Posted before the scene knows its window and its clock, a notice is placed
// and timed from the first frame, which shows it whole.
TEST(Notifications, APostBeforeTheFirstFrameShowsFromThatFrame) {
    SceneFixture f;
    auto first = std::make_shared<Notification>();
    auto second = std::make_shared<Notification>();
    first->show(f.scene, 5);
    second->show(f.scene, 5);
    // The fixture's clock is only set now, after both posts, yet expiry must count from this first
    // frame: 1000 + 5.
    f.now = 1000; // a monotonic clock long past zero
    f.frame();
    ASSERT_EQ(f.scene.notices.size(), 2u);
    // The first frame places both notices in the usual two slots of the 800-wide window.
    expect_rect(first->absolute_rect, {424, 16, 360, 84});
    expect_rect(second->absolute_rect, {424, 110, 360, 84});
    const auto glass = commands_of(f.canvas, CommandKind::glass);
    // A glass command at the first notice's full rect shows it was painted whole in this same
    // frame.
    EXPECT_TRUE(std::any_of(glass.begin(), glass.end(), [](const Command& c) {
        return c.rect[0] == 424 && c.rect[1] == 16 && c.rect[2] == 360;
    }));
    f.now = 1004.9;
    f.frame();
    // At 1004.9 both are still live, and at 1005 both expire together, which times them from the
    // frame at 1000, not from clock zero.
    EXPECT_EQ(f.scene.notices.size(), 2u);
    f.now = 1005;
    f.frame();
    EXPECT_TRUE(f.scene.notices.empty());
}

// A new notice takes the first place that no live notice holds, so notices
// never cover one another while older ones keep their places.
TEST(Notifications, ANewNoticeTakesTheFirstFreePlace) {
    struct Post {
        double at;
        double seconds;
        float y; // where it lands
    };
    // Trace: the first expires at 12 and the second at 12.5; at 12.2 slot 16 is free again; at
    // 12.3 slots 16 and 110 are held, so 204; by 14.6 the two at 14.2 and 14.3 are gone, so 16,
    // then 110.
    const Post posts[] = {
        {10, 2, 16},    // Button
        {10.5, 2, 110}, // ToggleButton
        {12.2, 2, 16},  // IconButton, after the first expired
        {12.3, 2, 204}, // both places above are taken
        {14.6, 2, 16},  // every older one is gone
        {14.7, 2, 110},
    };
    SceneFixture f;
    for (const Post& post : posts) {
        SCOPED_TRACE(post.at);
        f.now = post.at;
        // Advancing the clock and framing before each post lets expired notices leave before the
        // new one picks a place.
        f.frame();
        auto notice = std::make_shared<Notification>();
        notice->show(f.scene, post.seconds);
        EXPECT_FLOAT_EQ(notice->bounds.y, post.y);
        // A second frame lays out absolute_rect for the notice just posted, which the overlap
        // check below reads.
        f.frame();
        for (std::size_t i = 0; i < f.scene.notices.size(); ++i) {
            for (std::size_t j = i + 1; j < f.scene.notices.size(); ++j) {
                const Rect a = f.scene.notices[i].notification->absolute_rect;
                const Rect b = f.scene.notices[j].notification->absolute_rect;
                // Only an intersection with both width and height above zero counts, so notices
                // that merely touch edges pass.
                EXPECT_FALSE(a.intersect(b).w > 0 && a.intersect(b).h > 0) << i << " and " << j;
            }
        }
    }
}

namespace {

// The lines a notice drew in the size of its title or its body, in order.
std::vector<TextRecorder::Line> lines_of(const TextRecorder& recorder, float size) {
    std::vector<TextRecorder::Line> found;
    for (const auto& line : recorder.lines) {
        // Title and body are told apart only by font size, and exact float equality is enough
        // since sizes are set, not computed.
        if (line.size == size)
            found.push_back(line);
    }
    return found;
}

// The text without its spaces: a line breaks at a space or inside a word.
std::string without_spaces(std::string text) {
    // Wrapping may drop or split at a space, so joined lines are compared with the source with
    // every space removed.
    text.erase(std::remove(text.begin(), text.end(), ' '), text.end());
    return text;
}

} // namespace

// A notice longer than one line wraps inside its edges and grows to hold its
// whole text, and the next notice is placed below it, not over it.
TEST(Notifications, ALongNoticeWrapsAndGrowsAndTheNextOneGoesBelowIt) {
    const std::string title = "保存失败";
    // The long path has no spaces to break at, so it must also break inside a word to fit the
    // 360-px width.
    const std::string body = "Could not save C:/Users/someone/Documents/reports/2026/"
                             "quarterly-summary-final.txt: the disk is full";
    SceneFixture f;
    TextRecorder recorder; // 10 px per byte
    f.canvas.renderer = &recorder;
    f.frame();
    auto failed = std::make_shared<Notification>(title, body);
    failed->show(f.scene, 5);
    auto next = std::make_shared<Notification>();
    next->show(f.scene, 5);
    // Lines drawn during show or the first frame are cleared so the recorder holds only this
    // frame's drawing.
    recorder.lines.clear();
    f.frame();
    const Rect notice = failed->absolute_rect;
    // 84 is the one-line height seen in the stacking tests, so a taller rect means the notice grew
    // for its wrapped text.
    EXPECT_GT(notice.h, 84);
    std::vector<TextRecorder::Line> body_lines;
    for (const auto& line : lines_of(recorder, 12)) {
        // The next notice also draws 12-px text, so only lines starting above this notice's bottom
        // edge belong to it.
        if (line.position.y < notice.y + notice.h) // not the next notice's
            body_lines.push_back(line);
    }
    ASSERT_GT(body_lines.size(), 2u);
    std::string shown;
    for (const auto& line : body_lines)
        shown += line.text;
    EXPECT_EQ(without_spaces(shown), without_spaces(body));
    for (const auto& line : body_lines) {
        SCOPED_TRACE(line.text);
        EXPECT_GE(line.position.x, notice.x);
        // The line's right end is measured with the same 12-px size and 400 weight the test
        // expects the body to use.
        EXPECT_LE(line.position.x + recorder.measure(line.text, 12, 400), notice.x + notice.w);
        EXPECT_LE(line.position.y + 12, notice.y + notice.h - 14); // above the accent bar's end
    }
    EXPECT_GE(next->absolute_rect.y, notice.y + notice.h);
    // An empty tooltip means the whole text was drawn and nothing needed to be cut.
    EXPECT_TRUE(failed->tooltip.empty()); // nothing was left out
}

// Text that would not fit in the window ends in "…", the whole of it in the
// notice's tooltip, and the notice stays inside the window.
TEST(Notifications, TextTooLongForTheWindowEndsInAnEllipsis) {
    const std::string body = words_past_the_window();
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    f.frame();
    auto notice = std::make_shared<Notification>("通知", body);
    notice->show(f.scene, 5);
    recorder.lines.clear();
    f.frame();
    // Even with more text than fits, the notice's bottom must not pass the window's height.
    EXPECT_LE(notice->absolute_rect.y + notice->absolute_rect.h, f.height);
    const auto body_lines = lines_of(recorder, 12);
    ASSERT_FALSE(body_lines.empty());
    EXPECT_TRUE(body_lines.back().text.ends_with("…")) << body_lines.back().text;
    // The tooltip holds the title and the full uncut body, joined by a newline.
    EXPECT_EQ(notice->tooltip, "通知\n" + body);
}

// The whole text of a notice cut to the window is in reach: the pointer
// resting on the notice shows it, though the notice takes no press.
TEST(Notifications, RestingOnACutNoticeShowsItsWholeText) {
    const std::string body = words_past_the_window();
    SceneFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    f.frame();
    // A probe covering the whole 800×600 window lies under the notice and has a tooltip of its
    // own.
    auto below = f.add<Probe>(Rect{0, 0, 800, 600});
    below->tooltip = "the page";
    auto notice = std::make_shared<Notification>("通知", body);
    // Sixty seconds keeps the notice live through every clock advance below.
    notice->show(f.scene, 60);
    f.frame();
    ASSERT_FALSE(notice->tooltip.empty());
    const Rect r = notice->absolute_rect;
    const Vec2 on_notice{r.x + r.w / 2, r.y + r.h / 2};
    enum class Tip { none, page, notice };
    // Reports which tooltip, if any, the hover at point painted: none when no Tooltip class was
    // painted, page when the probe's text was drawn, notice otherwise.
    const auto tip_now = [&](Vec2 point) {
        f.scene.painted_classes.clear();
        recorder.lines.clear();
        f.hover(point);
        if (f.scene.painted_classes.count("Tooltip") == 0)
            return Tip::none;
        const bool page = std::any_of(recorder.lines.begin(), recorder.lines.end(),
                                      [](const auto& line) { return line.text == "the page"; });
        return page ? Tip::page : Tip::notice;
    };
    // Hovers once, lets two seconds pass, and hovers again so that the rest delay has elapsed on
    // the same target.
    const auto tip_after_rest = [&](Vec2 point) {
        f.hover(point);
        f.now += 2;
        return tip_now(point);
    };
    EXPECT_EQ(tip_after_rest(on_notice), Tip::notice);
    // Moving off the notice onto the bare page restarts the rest on the probe, which then shows
    // its own tooltip.
    EXPECT_EQ(tip_after_rest({20, 20}), Tip::page);
    // Moving onto the notice starts the rest again, though the page's widget stays hovered.
    EXPECT_EQ(tip_now(on_notice), Tip::none);
    f.click(on_notice);
    // The notice takes no press: the click reaches the probe below, which counts exactly one.
    EXPECT_EQ(below->count(EventType::press), 1); // the press goes on to the page
}

// A notice cut to the window shows its whole text again, and drops the
// tooltip that held it, once the whole text fits.
TEST(Notifications, ACutNoticeShowsItsWholeTextOnceItFits) {
    std::string body;
    // Sixty words overflow a 200-px-high window but fit once it grows to 2000, or once the body is
    // replaced.
    for (int i = 0; i < 60; ++i)
        body += "word" + std::to_string(i) + " ";
    struct Case {
        const char* name;
        std::function<void(SceneFixture&, Notification&)> change;
    };
    const Case cases[] = {
        {"the window grew", [](SceneFixture& f, Notification&) { f.height = 2000; }},
        {"the body got shorter", [](SceneFixture&, Notification& n) { n.body = "short"; }},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        f.height = 200;
        TextRecorder recorder;
        f.canvas.renderer = &recorder;
        f.frame();
        auto notice = std::make_shared<Notification>("通知", body);
        notice->show(f.scene, 5);
        f.frame();
        ASSERT_FALSE(notice->tooltip.empty());
        // Each case changes one thing after the notice was first cut, then the next frame must
        // undo the cut.
        c.change(f, *notice);
        recorder.lines.clear();
        f.frame();
        std::string shown;
        for (const auto& line : lines_of(recorder, 12))
            shown += line.text;
        // Compared with the body the notice holds now, so the shorter-body case checks "short" was
        // drawn.
        EXPECT_EQ(without_spaces(shown), without_spaces(notice->body));
        EXPECT_TRUE(notice->tooltip.empty()) << notice->tooltip;
    }
}

TEST(Notifications, ADroppedNoticeLeavesTheScene) {
    SceneFixture f;
    f.frame();
    auto notice = std::make_shared<Notification>();
    // Half a second, so the one-second advance below is well past its expiry.
    notice->show(f.scene, 0.5);
    f.frame();
    ASSERT_EQ(notice->scene, &f.scene);
    f.now += 1;
    f.frame();
    EXPECT_TRUE(f.scene.notices.empty());
    // Dropping an expired notice also clears its scene pointer, so it holds no link to a scene it
    // left.
    EXPECT_EQ(notice->scene, nullptr);
}

TEST(Notifications, PaintAboveOverlaysWithoutABackdrop) {
    SceneFixture f;
    f.frame();
    // An overlay panel shown with its last argument true; below, its 320×220 glass is found with a
    // backdrop command just before it.
    f.scene.show(std::make_shared<Panel>(), false, false, {0, 0}, true);
    std::make_shared<Notification>()->show(f.scene, 5);
    f.frame();
    const auto& commands = f.canvas.commands;
    const auto kind_of = [](const Command& c) { return static_cast<CommandKind>(c.kind); };
    const auto notice = std::find_if(commands.begin(), commands.end(), [&](const Command& c) {
        // The notice is found by the glass command at its first slot, 424 by 16 in the 800-wide
        // window.
        return kind_of(c) == CommandKind::glass && c.rect[0] == 424 && c.rect[1] == 16;
    });
    const auto overlay = std::find_if(commands.begin(), commands.end(), [&](const Command& c) {
        return kind_of(c) == CommandKind::glass && c.rect[2] == 320 && c.rect[3] == 220;
    });
    ASSERT_NE(notice, commands.end());
    ASSERT_NE(overlay, commands.end());
    // The notice is painted after the overlay, so it stays above it.
    EXPECT_LT(overlay, notice);
    EXPECT_EQ(kind_of(*(overlay - 1)), CommandKind::backdrop);
    // The command before the notice's glass is not a backdrop, so the notice adds no backdrop of
    // its own.
    EXPECT_NE(kind_of(*(notice - 1)), CommandKind::backdrop);
}

TEST(SceneTeardown, ClearsEveryLinkToTheScene) {
    auto child = std::make_shared<Probe>();
    auto overlay = std::make_shared<Panel>();
    auto inside = overlay->emplace<Probe>();
    auto notice = std::make_shared<Notification>();
    {
        SceneFixture f;
        f.scene.root().add(child);
        f.frame();
        f.scene.show(overlay, false, false, {0, 0}, false);
        notice->show(f.scene, 5);
        f.frame();
        ASSERT_EQ(notice->scene, &f.scene);
    }
    EXPECT_EQ(child->scene, nullptr);
    EXPECT_EQ(overlay->scene, nullptr);
    EXPECT_EQ(inside->scene, nullptr);
    EXPECT_EQ(notice->scene, nullptr);
    // The probe inside the overlay must not report focus once its scene is gone.
    EXPECT_FALSE(inside->focused());
}

namespace {

class TooltipFixture : public SceneFixture {
public:
    // The target covers the window's bottom-right 100×100 corner, so a tooltip shown there has to
    // be pulled back inside.
    std::shared_ptr<Probe> target = add(Rect{700, 500, 100, 100});

    TooltipFixture() {
        now = 0; // so that a rest of 0.6 s is exactly 0.6
        target->tooltip = "hint";
        frame();
    }

    std::vector<Command> tooltip_glass() const {
        std::vector<Command> found;
        for (const auto& c : commands_of(canvas, CommandKind::glass)) {
            // Tooltips are found among glass commands by their 260×34 size.
            if (c.rect[2] == 260 && c.rect[3] == 34)
                found.push_back(c);
        }
        return found;
    }
};

} // namespace

TEST(Tooltips, AppearAfterTheDelayOnTheSameTarget) {
    TooltipFixture f;
    f.hover({710, 510});
    f.now += 0.6;
    // After exactly 0.6 s of rest no tooltip is painted, so the delay has to be passed, not just
    // reached.
    f.hover({712, 512});
    EXPECT_TRUE(f.tooltip_glass().empty());
    f.now += 0.01;
    f.hover({712, 512});
    // Another 0.01 s on the same target shows one tooltip; the 2-px move does not restart the
    // rest.
    ASSERT_EQ(f.tooltip_glass().size(), 1u);
    EXPECT_EQ(f.scene.painted_classes.count("Tooltip"), 1u);
}

TEST(Tooltips, StayInsideTheViewport) {
    TooltipFixture f;
    f.hover({790, 590});
    f.now += 1;
    f.hover({790, 590});
    const auto glass = f.tooltip_glass();
    ASSERT_EQ(glass.size(), 1u);
    // The tooltip is pushed left so its 260-px width ends at the 800-px right edge: 540.
    EXPECT_FLOAT_EQ(glass[0].rect[0], 800 - 260);
    // Vertically it ends up at 600 - 38 = 562, inside the 600-px height.
    EXPECT_FLOAT_EQ(glass[0].rect[1], 600 - 38);
}

TEST(Tooltips, SitBelowRightOfThePointer) {
    TooltipFixture f;
    f.target->bounds = {100, 100, 100, 100};
    f.hover({110, 120});
    f.now += 1;
    f.hover({110, 120});
    const auto glass = f.tooltip_glass();
    ASSERT_EQ(glass.size(), 1u);
    // With room to spare the tooltip sits 14 px right of and 22 px below the pointer at (110,
    // 120).
    EXPECT_FLOAT_EQ(glass[0].rect[0], 124);
    EXPECT_FLOAT_EQ(glass[0].rect[1], 142);
}

TEST(Tooltips, NeverShowWhileAnOverlayIsOpen) {
    TooltipFixture f;
    f.hover({710, 510});
    f.scene.show(std::make_shared<Panel>(), false, false, {0, 0}, true);
    f.now += 1;
    f.hover({710, 510});
    // The open overlay keeps the tooltip from showing even after a full second on the target.
    EXPECT_TRUE(f.tooltip_glass().empty());
}

TEST(Tooltips, RestartTheDelayOnANewTarget) {
    TooltipFixture f;
    auto other = f.add(Rect{0, 0, 100, 100});
    other->tooltip = "other";
    f.hover({710, 510});
    f.now += 0.5;
    // Moving to another target restarts the delay, so half a second there, on top of half a second
    // on the first, is not enough.
    f.hover({10, 10});
    f.now += 0.5;
    f.hover({10, 10});
    EXPECT_TRUE(f.tooltip_glass().empty());
}
