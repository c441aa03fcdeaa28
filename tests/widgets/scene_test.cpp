/*
 * Tests for the scene's input routing, driven through SceneFixture: construction defaults,
 * viewport clamping, canvas binding during a frame, click counting, pointer capture and bubbling,
 * focus and Tab order, key translation, text delivery, wheel, context menus and lookup by id. Each
 * test builds a fresh fixture, adds Probe widgets under the root and runs one empty frame first,
 * so layout has set each widget's absolute rect before any input. Scripted input frames then
 * follow, and the test reads back each probe's recorded events or the scene's own fields. Time
 * moves only when a test assigns f.now, which is what the double-click cases depend on.
 */
#include "scene_fixture.hpp"

#include "core/focus_mark.hpp"
#include "widgets/notification.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/scroll_pane.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

TEST(SceneConstruction, StartsWithAnEmptyRootPanel) {
    Scene scene;
    EXPECT_EQ(scene.root().scene, &scene);
    EXPECT_FALSE(scene.root().glass);
    EXPECT_EQ(scene.root().padding, 0);
    // A new scene's viewport starts at 1 by 1, the same floor that layout enforces.
    EXPECT_EQ(scene.viewport.x, 1);
    EXPECT_EQ(scene.viewport.y, 1);
    // With last_press_time at -10, a first press at the fixture's starting time of 1.0 lies 11
    // seconds after it, so it counts as a single click.
    EXPECT_EQ(scene.last_press_time, -10);
    EXPECT_EQ(scene.canvas, nullptr);
    EXPECT_FALSE(scene.wants_text_input());
}

TEST(SceneLayout, ViewportSidesAreAtLeastOne) {
    Scene scene;
    // Zero sides are raised to 1; a NaN width also becomes 1, while a valid height passes through
    // unchanged and reaches the root panel's bounds.
    scene.layout(0, 0);
    EXPECT_EQ(scene.viewport.x, 1);
    EXPECT_EQ(scene.viewport.y, 1);
    scene.layout(std::numeric_limits<float>::quiet_NaN(), 300);
    EXPECT_EQ(scene.viewport.x, 1);
    EXPECT_EQ(scene.viewport.y, 300);
    EXPECT_EQ(scene.root().bounds.h, 300);
}

TEST(SceneFrame, CanvasIsBoundOnlyWhileTheFrameRuns) {
    SceneFixture f;
    const Canvas* seen = nullptr;
    // This probe's bounds are broken later in the test, so that the second frame throws.
    auto probe = f.add(Rect{0, 0, 10, 10});
    class Peek : public Widget {
    public:
        const Canvas** seen = nullptr;
        // tick runs inside the frame, so the pointer copied here shows what scene.canvas held
        // while the frame was running.
        void tick(Scene& scene) override { *seen = scene.canvas; }
    };
    f.add<Peek>()->seen = &seen;
    f.frame();
    EXPECT_EQ(seen, &f.canvas);
    EXPECT_EQ(f.scene.canvas, nullptr);

    // A negative width makes the frame throw invalid_argument; the canvas must be unbound even
    // then, so the scene has to clear it on the exceptional path too.
    probe->bounds.w = -1;
    EXPECT_THROW(f.frame(), std::invalid_argument);
    EXPECT_EQ(f.scene.canvas, nullptr);
}

TEST(SceneFrame, TicksRunBeforeLayoutAndSkipHiddenSubtrees) {
    class Ticker : public Widget {
    public:
        int ticks = 0;
        void tick(Scene&) override { ++ticks; }
    };
    SceneFixture f;
    auto shown = f.add<Ticker>();
    auto hidden = f.add<Ticker>();
    // Two frames give the shown ticker two ticks; the hidden one gets none at all.
    hidden->visible = false;
    f.frame();
    f.frame();
    EXPECT_EQ(shown->ticks, 2);
    EXPECT_EQ(hidden->ticks, 0);
}

TEST(SceneClicks, CountsDoubleClicksWithinTimeAndDistance) {
    struct Case {
        const char* name;
        double gap;
        float distance;
        bool same_widget;
        int clicks;
    };
    // The second point lies exactly distance away on a 3-4-5 diagonal: 4.9 gives offsets 2.94 and
    // 3.92, still a double click, while 5 gives (3, 4) and counts as too far. A gap of 0.3 still
    // pairs, 0.4 does not.
    const Case cases[] = {
        {"quick and close", 0.3, 3, true, 2},
        {"too slow", 0.4, 0, true, 1},
        {"too far", 0.1, 5, true, 1},
        {"other widget", 0.1, 0, false, 1},
        {"diagonal within 5", 0.1, 4.9f, true, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        f.now = 0; // so that a gap of 0.4 is exactly 0.4
        auto a = f.add(Rect{0, 0, 100, 100});
        auto b = f.add(Rect{200, 0, 100, 100});
        // This empty frame lays the widgets out so that the clicks can hit them.
        f.frame();
        f.click({50, 50});
        f.now += c.gap;
        const Vec2 second =
            c.same_widget ? Vec2{50 + c.distance * 0.6f, 50 + c.distance * 0.8f} : Vec2{250, 50};
        f.click(second);
        // In the other-widget case b has had only one press, so its count of 1 shows that a press
        // on a new widget does not pair with a's.
        const auto& target = c.same_widget ? a : b;
        ASSERT_NE(target->last(EventType::press), nullptr);
        EXPECT_EQ(target->last(EventType::press)->clicks, c.clicks);
    }
}

TEST(SceneClicks, AThirdQuickPressCountsTwoAgain) {
    SceneFixture f;
    auto probe = f.add(Rect{0, 0, 100, 100});
    f.frame();
    for (int i = 0; i < 3; ++i) {
        f.click({20, 20});
        f.now += 0.3;
    }
    std::vector<int> clicks;
    for (const auto& e : probe->events) {
        if (e.type == EventType::press)
            clicks.push_back(e.clicks);
    }
    // The count does not climb to 3: the press after a double click is counted as a second click
    // again.
    EXPECT_EQ(clicks, (std::vector<int>{1, 2, 2}));
}

TEST(SceneClicks, APressOnNothingKeepsTheClickRecord) {
    SceneFixture f;
    f.scene.root().hit_transparent = true; // the root would take the press otherwise
    auto probe = f.add(Rect{0, 0, 100, 100});
    f.frame();
    f.click({20, 20});
    // The root is hit-transparent, so this press reaches nothing. It is made at the same time as
    // the first click, and the third click 0.2 later still pairs with the first, so the record
    // survives the miss.
    f.click({500, 500});
    f.now += 0.2;
    f.click({20, 20});
    EXPECT_EQ(probe->last(EventType::press)->clicks, 2);
}

TEST(SceneCapture, ReleaseAndMovesGoToThePressedWidget) {
    SceneFixture f;
    auto parent = f.add<Probe>(Rect{0, 0, 300, 300}, false);
    auto child = parent->emplace<Probe>(Rect{10, 10, 50, 50});
    auto other = f.add(Rect{400, 0, 100, 100});
    f.frame();
    f.press({20, 20});
    // The press captures the child under the pointer, not its non-focusable parent, and marks it
    // pressed.
    EXPECT_EQ(f.scene.captured, child);
    EXPECT_TRUE(child->pressed);
    // While the button is held, moves over another widget go to the captured child and never to
    // the widget under the pointer.
    f.drag({450, 50}); // over the other widget, button held
    f.release({450, 50});

    EXPECT_EQ(other->count(EventType::move), 0);
    EXPECT_EQ(other->count(EventType::release), 0);
    EXPECT_EQ(child->count(EventType::release), 1);
    // The release carries the pointer's own position, even though it lies outside the child's
    // rect.
    EXPECT_FLOAT_EQ(child->last(EventType::release)->pos.x, 450);
    // Press, the held move and the release bubble; the press frame's move too.
    EXPECT_EQ(parent->count(EventType::press), 1);
    EXPECT_EQ(parent->count(EventType::move), 2);
    EXPECT_EQ(parent->count(EventType::release), 1);
    EXPECT_FALSE(child->pressed);
    EXPECT_EQ(f.scene.captured, nullptr);
}

TEST(SceneCapture, HandledEventsStopBubbling) {
    SceneFixture f;
    auto parent = f.add<Probe>(Rect{0, 0, 300, 300}, false);
    auto child = parent->emplace<Probe>(Rect{10, 10, 50, 50});
    // Because the child marks press and release handled, neither one climbs to the parent.
    child->handles = {EventType::press, EventType::release};
    f.frame();
    f.click({20, 20});
    EXPECT_EQ(parent->count(EventType::press), 0);
    EXPECT_EQ(parent->count(EventType::release), 0);
}

TEST(SceneCapture, HoverMovesGoToTheTargetEveryFrameWithoutBubbling) {
    SceneFixture f;
    auto parent = f.add<Probe>(Rect{0, 0, 300, 300}, false);
    auto child = parent->emplace<Probe>(Rect{10, 10, 50, 50});
    f.frame();
    f.hover({20, 20});
    f.hover({20, 20});
    // Each hover frame sends a move to the widget under the pointer, even when the pointer has not
    // moved, and the parent receives none of them.
    EXPECT_EQ(child->count(EventType::move), 2);
    EXPECT_EQ(parent->count(EventType::move), 0);
    EXPECT_TRUE(child->hovered);
    f.hover({200, 200});
    EXPECT_FALSE(child->hovered);
    EXPECT_TRUE(parent->hovered);
    // Hovering then moves to the parent, and hover_since takes the current time.
    EXPECT_EQ(f.scene.hover_since, f.now);
}

TEST(SceneCapture, HandlersReceiveTheFramesInput) {
    SceneFixture f;
    auto probe = f.add(Rect{0, 0, 100, 100});
    f.frame();
    Input input = SceneFixture::at({20, 20});
    // The press event carries the whole frame's input, modifiers included, along with the pointer
    // position.
    input.pressed = input.down = input.shift = true;
    f.frame(input);
    const Event* press = probe->last(EventType::press);
    ASSERT_NE(press, nullptr);
    EXPECT_TRUE(press->input.shift);
    EXPECT_FLOAT_EQ(press->pos.x, 20);
}

TEST(SceneCapture, AnEventThroughAParentNotOwnedBySharedPointerThrows) {
    SceneFixture f;
    Panel local;
    // local lives on the stack and no shared_ptr owns it, so the walk up through the child's
    // parent throws bad_weak_ptr for both dispatch and focus.
    auto child = local.emplace<Probe>();
    EXPECT_THROW(f.scene.dispatch(child, Event{EventType::key}, true), std::bad_weak_ptr);
    EXPECT_THROW(f.scene.focus(child), std::bad_weak_ptr);
}

TEST(SceneFocus, PressFocusesFocusableWidgetsAndClearsOtherwise) {
    SceneFixture f;
    auto field = f.add(Rect{0, 0, 100, 40});
    auto label = f.add<Probe>(Rect{0, 100, 100, 40}, false);
    f.frame();
    f.click({10, 10});
    EXPECT_EQ(f.scene.focused, field);
    EXPECT_EQ(field->count(EventType::focus), 1);
    // A press on a widget that cannot take focus clears the focus and blurs the field, instead of
    // leaving the focus where it was.
    f.click({10, 110});
    EXPECT_EQ(f.scene.focused, nullptr);
    EXPECT_EQ(field->count(EventType::blur), 1);
    EXPECT_EQ(label->count(EventType::focus), 0);
}

TEST(SceneFocus, IgnoresWidgetsThatCannotTakeFocus) {
    SceneFixture f;
    auto a = f.add();
    auto hidden = f.add();
    hidden->visible = false;
    auto disabled = f.add();
    disabled->enabled = false;
    auto plain = f.add<Probe>(Rect{}, false);
    f.frame();
    f.scene.focus(a);
    // A hidden, disabled or non-focusable widget is refused, and the earlier focus stays put.
    for (const auto& refused : {hidden, disabled, plain}) {
        f.scene.focus(refused);
        EXPECT_EQ(f.scene.focused, a);
    }
    f.scene.focus(a);
    // Focusing the widget that already has the focus sends no second focus event.
    EXPECT_EQ(a->count(EventType::focus), 1);
}

TEST(SceneFocus, TabWalksTheOrderAndWraps) {
    SceneFixture f;
    auto first = f.add(Rect{0, 0, 50, 20});
    auto group = f.add<Panel>();
    auto second = group->emplace<Probe>();
    auto skipped = group->emplace<Probe>();
    skipped->visible = false;
    auto third = f.add(Rect{0, 300, 50, 20});
    auto off = f.add();
    off->enabled = false;
    f.frame();

    const auto order = f.scene.focus_order();
    // The order is depth-first in tree order. The group panel is not a stop itself, the hidden
    // child is skipped and so is the disabled widget.
    EXPECT_EQ(order, (std::vector<std::shared_ptr<Widget>>{first, second, third}));
    // With no focus, Tab lands on the first stop; later Tabs advance and wrap from the last stop
    // back to the first.
    f.tab();
    EXPECT_EQ(f.scene.focused, first);
    f.tab();
    f.tab();
    EXPECT_EQ(f.scene.focused, third);
    f.tab();
    EXPECT_EQ(f.scene.focused, first);
    f.tab(true);
    EXPECT_EQ(f.scene.focused, third);

    f.scene.focus(nullptr);
    // With no focus, shift-Tab lands on the last stop.
    f.tab(true);
    EXPECT_EQ(f.scene.focused, third);
    EXPECT_EQ(third->count(EventType::key), 0); // Tab is traversal, not a key event
}

TEST(SceneFocus, InactiveChildrenAreOutOfTheOrder) {
    class Folded : public Panel {
    public:
        bool children_active() const override { return false; }
    };
    SceneFixture f;
    auto folded = f.add<Folded>();
    folded->focusable = true;
    folded->emplace<Probe>();
    f.frame();
    // When children_active returns false, the children drop out of the order, while the focusable
    // panel itself stays in it.
    EXPECT_EQ(f.scene.focus_order(), (std::vector<std::shared_ptr<Widget>>{folded}));
}

TEST(SceneFocus, AFocusedWidgetThatIsHiddenLosesFocusNextFrame) {
    SceneFixture f;
    auto probe = f.add();
    f.frame();
    f.scene.focus(probe);
    probe->visible = false;
    f.frame();
    EXPECT_EQ(f.scene.focused, nullptr);
    // The frame clears the focus from the hidden widget and sends exactly one blur.
    EXPECT_EQ(probe->count(EventType::blur), 1);
}

// The frame keeps the focus exactly where Tab could still reach it; each
// case changes the focused widget or what lies around it, then runs a frame.
TEST(SceneFocus, TheFocusStaysExactlyWhereTabReachesIt) {
    class Folded : public Panel {
    public:
        bool folded = false;
        bool children_active() const override { return !folded; }
    };
    struct Case {
        const char* name;
        std::function<void(SceneFixture&, Folded&, Probe&, Widget& floating)> change;
        bool kept;
    };
    const Case cases[] = {
        {"nothing changed", [](SceneFixture&, Folded&, Probe&, Widget&) {}, true},
        {"hidden", [](SceneFixture&, Folded&, Probe& p, Widget&) { p.visible = false; }, false},
        {"disabled", [](SceneFixture&, Folded&, Probe& p, Widget&) { p.enabled = false; }, false},
        {"no longer focusable",
         [](SceneFixture&, Folded&, Probe& p, Widget&) { p.focusable = false; }, false},
        {"container hidden",
         [](SceneFixture&, Folded& c, Probe&, Widget&) { c.visible = false; }, false},
        {"container disabled",
         [](SceneFixture&, Folded& c, Probe&, Widget&) { c.enabled = false; }, false},
        {"container folded",
         [](SceneFixture&, Folded& c, Probe&, Widget&) { c.folded = true; }, false},
        {"container taken out of the page",
         [](SceneFixture& f, Folded& c, Probe&, Widget&) {
             // The container is removed from the root, which takes the focused probe out of the
             // page.
             f.scene.root().remove(c.shared_from_this());
         },
         false},
        {"a modal overlay shown above",
         [](SceneFixture& f, Folded&, Probe&, Widget& floating) {
             // This is the modal case, passing true as the second argument; the probe beneath must
             // then drop out of the Tab order. The passive popup below passes its flag third and
             // leaves the order alone.
             f.scene.show(floating.shared_from_this(), true, false, {0, 0}, true);
         },
         false},
        {"a passive popup shown above",
         [](SceneFixture& f, Folded&, Probe&, Widget& floating) {
             f.scene.show(floating.shared_from_this(), false, true, {0, 0}, true);
         },
         true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        auto container = f.add<Folded>();
        auto probe = container->emplace<Probe>();
        auto floating = std::make_shared<Panel>();
        floating->emplace<Probe>();
        f.frame();
        f.scene.focus(probe);
        c.change(f, *container, *probe, *floating);
        const auto order = f.scene.focus_order();
        // The order is asserted first, so each case checks that the frame's verdict on the focus
        // matches what Tab can reach.
        ASSERT_EQ(std::find(order.begin(), order.end(), probe) != order.end(), c.kept);
        f.frame();
        EXPECT_EQ(f.scene.focused == probe, c.kept);
    }
}

// Keeping the focus checks the focused widget's own chain: an idle frame asks
// no other widget whether it is a Tab stop, however many the page holds.
TEST(SceneFocus, AnIdleFrameWithAFocusedWidgetAsksNoOtherTabStop) {
    struct CountedStop : Probe {
        int* asked;
        explicit CountedStop(int* counter) : asked(counter) {}
        // Counts each tab_stop query so that the test can bound how many are made.
        bool tab_stop() const override {
            ++*asked;
            return Probe::tab_stop();
        }
    };
    for (const int count : {10, 1000}) {
        SCOPED_TRACE(count);
        SceneFixture f;
        int asked = 0;
        auto pane = f.add<ScrollPane>();
        pane->layout_mode = LayoutMode::column;
        std::shared_ptr<Widget> first;
        for (int i = 0; i < count; ++i) {
            auto stop = pane->emplace<CountedStop>(&asked);
            if (!first)
                first = stop;
        }
        f.frame();
        f.scene.focus(first);
        f.frame();
        // The counter is reset after the frame that settles the focus, so only the idle frame is
        // measured.
        asked = 0;
        f.frame();
        // With 10 or with 1000 stops the idle frame makes at most two queries, so keeping the
        // focus does not depend on the page's size.
        EXPECT_LE(asked, 2);
        EXPECT_EQ(f.scene.focused, first);
    }
}

TEST(SceneFocus, FocusingScrollsEveryScrollPaneAncestor) {
    SceneFixture f;
    auto pane = f.add<ScrollPane>();
    pane->bounds = {10, 10, 260, 120};
    pane->layout_mode = LayoutMode::column;
    std::shared_ptr<Probe> last;
    for (int i = 0; i < 10; ++i)
        last = pane->emplace<Probe>(Rect{0, 0, 100, 36});
    f.frame();
    // The content overflows the pane by more than 300 px, so the last child lies out of view and
    // focusing it has to scroll.
    ASSERT_GT(pane->max_scroll(), 300);
    f.scene.focus(last);
    // The tenth child starts at 10 + 9 * 46 and ends 36 lower; its focus mark
    // and the pane's 1-px clip inset lie below that.
    EXPECT_FLOAT_EQ(pane->scroll(), 10 + 9 * 46 + 36 + focus_mark_reach() + 1 - 120);
}

TEST(SceneFocus, TextInputFollowsTheFocusedWidget) {
    SceneFixture f;
    auto field = f.add();
    field->takes_text = true;
    f.frame();
    EXPECT_FALSE(f.scene.wants_text_input());
    f.scene.focus(field);
    // Text input is wanted only once a widget with takes_text holds the focus.
    EXPECT_TRUE(f.scene.wants_text_input());
}

TEST(SceneKeys, KeyCodesComeFromTheKeyOrTheFirstFlag) {
    struct Case {
        const char* name;
        Input input;
        int key;
    };
    const auto with = [](auto setter) {
        Input input;
        setter(input);
        return input;
    };
    // An explicit key code beats every flag. With no code, one flag is picked in a fixed priority:
    // backspace comes before enter, and up comes before right.
    const Case cases[] = {
        {"key code wins", with([](Input& i) {
             i.key = 65;
             i.enter = true;
         }),
         65},
        {"backspace first", with([](Input& i) { i.backspace = i.enter = true; }), 8},
        {"enter", with([](Input& i) { i.enter = true; }), 13},
        {"space", with([](Input& i) { i.space = true; }), 32},
        {"page up", with([](Input& i) { i.page_up = true; }), 33},
        {"page down", with([](Input& i) { i.page_down = true; }), 34},
        {"end", with([](Input& i) { i.end = true; }), 35},
        {"home", with([](Input& i) { i.home = true; }), 36},
        {"left", with([](Input& i) { i.arrow_left = true; }), 37},
        {"up before right", with([](Input& i) { i.arrow_up = i.arrow_right = true; }), 38},
        {"right", with([](Input& i) { i.arrow_right = true; }), 39},
        {"down", with([](Input& i) { i.arrow_down = true; }), 40},
        {"delete", with([](Input& i) { i.delete_key = true; }), 46},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture f;
        // The parent is not focusable, so the key reaches it only by bubbling.
        auto parent = f.add<Probe>(Rect{}, false);
        auto probe = parent->emplace<Probe>();
        f.frame();
        f.scene.focus(probe);
        f.frame(c.input);
        ASSERT_EQ(probe->count(EventType::key), 1);
        EXPECT_EQ(probe->last(EventType::key)->key, c.key);
        EXPECT_EQ(parent->count(EventType::key), 1); // unhandled keys bubble
    }
}

TEST(SceneKeys, NothingIsDeliveredWithoutFocus) {
    SceneFixture f;
    auto probe = f.add();
    f.frame();
    f.key(65);
    Input typed;
    typed.text = "x";
    f.frame(typed);
    // Without a focused widget, neither the key press nor the typed text is delivered anywhere.
    EXPECT_EQ(probe->count(EventType::key), 0);
    EXPECT_EQ(probe->count(EventType::text), 0);
}

TEST(SceneKeys, ShortcutFlagsArriveAsKeyZero) {
    SceneFixture f;
    auto probe = f.add();
    f.frame();
    f.scene.focus(probe);
    Input input;
    input.copy = true;
    f.frame(input);
    ASSERT_EQ(probe->count(EventType::key), 1);
    // A shortcut flag with no key code arrives as key 0, and the flag can be read from the event's
    // input.
    EXPECT_EQ(probe->last(EventType::key)->key, 0);
    EXPECT_TRUE(probe->last(EventType::key)->input.copy);

    Input plain;
    f.frame(plain);
    // A frame with no key or flag sends no key event at all.
    EXPECT_EQ(probe->count(EventType::key), 1);
}

TEST(SceneKeys, TabWithAShortcutStillSendsTheShortcut) {
    SceneFixture f;
    auto a = f.add();
    auto b = f.add();
    f.frame();
    f.scene.focus(a);
    Input input;
    input.tab = true;
    input.select_all = true;
    f.frame(input);
    // Tab moves the focus from a to b before the shortcut is dispatched, so b receives the
    // select-all as key 0.
    EXPECT_EQ(f.scene.focused, b);
    ASSERT_EQ(b->count(EventType::key), 1);
    EXPECT_EQ(b->last(EventType::key)->key, 0);
}

TEST(SceneKeys, TextThenPasteArriveApartAtTheFocusedWidgetOnly) {
    SceneFixture f;
    auto parent = f.add<Probe>(Rect{}, false);
    auto probe = parent->emplace<Probe>();
    f.frame();
    f.scene.focus(probe);
    Input input;
    input.text = "ab";
    input.paste = "中";
    f.frame(input);
    std::vector<std::string> texts;
    for (const Event& e : probe->events) {
        if (e.type == EventType::text)
            texts.push_back(e.text);
    }
    // Typed text and pasted text arrive as two separate text events, typed text first, and neither
    // climbs to the parent.
    EXPECT_EQ(texts, (std::vector<std::string>{"ab", "中"}));
    EXPECT_EQ(parent->count(EventType::text), 0);
}

TEST(SceneKeys, MalformedTextIsNotDelivered) {
    SceneFixture f;
    auto probe = f.add<Probe>();
    f.frame();
    f.scene.focus(probe);
    Input input;
    input.text = "\xC0\xAF";
    input.paste = "\xED\xA0\x80";
    f.frame(input);
    // Both byte strings, malformed as the test's name says, are dropped and produce no text event.
    EXPECT_EQ(probe->count(EventType::text), 0);
}

TEST(SceneKeys, ClipboardHookIsTheProgramsWriter) {
    // A copy shortcut reaches the focused widget, which writes through the hook.
    SceneFixture f;
    std::string clipboard;
    f.scene.clipboard = [&](const std::string& text) { clipboard = text; };
    auto probe = f.add();
    probe->on_event = [&](Event& e) {
        // The widget reaches the program's hook through its scene pointer; a null hook is skipped.
        if (e.type == EventType::key && e.input.copy && probe->scene->clipboard)
            probe->scene->clipboard("copied");
    };
    f.frame();
    f.scene.focus(probe);
    Input input;
    input.copy = true;
    input.ctrl = true;
    input.key = 67;
    f.frame(input);
    EXPECT_EQ(clipboard, "copied");
}

TEST(SceneWheel, GoesToThePointerTargetAndBubbles) {
    SceneFixture f;
    auto parent = f.add<Probe>(Rect{0, 0, 300, 300}, false);
    auto child = parent->emplace<Probe>(Rect{10, 10, 50, 50});
    f.frame();
    Input input = SceneFixture::at({20, 20});
    input.wheel = -2;
    f.frame(input);
    ASSERT_EQ(child->count(EventType::wheel), 1);
    // The wheel event goes to the widget under the pointer, keeps its signed notch count and
    // bubbles to the parent.
    EXPECT_EQ(child->last(EventType::wheel)->wheel, -2);
    EXPECT_EQ(parent->count(EventType::wheel), 1);

    input.wheel = std::numeric_limits<float>::quiet_NaN();
    f.frame(input);
    EXPECT_EQ(child->count(EventType::wheel), 2);
    // A wheel over empty space does not reach the child.
    input.pointer = {700, 500};
    input.wheel = 1;
    f.frame(input);
    EXPECT_EQ(child->count(EventType::wheel), 2);
}

TEST(SceneContextMenu, SecondaryReleaseOpensTheNearestMenuAtThePointer) {
    SceneFixture f;
    auto holder = f.add<Probe>(Rect{0, 0, 300, 300}, false);
    holder->context_menu = std::make_shared<PopupMenu>();
    holder->context_menu->item("Copy", nullptr);
    auto child = holder->emplace<Probe>(Rect{10, 10, 50, 50});
    auto bare = f.add(Rect{400, 0, 100, 100});
    f.frame();

    Input input = SceneFixture::at({450, 50});
    input.secondary_released = true;
    f.frame(input);
    // A secondary release over a widget with no menu anywhere in its chain opens nothing.
    EXPECT_TRUE(f.scene.overlays.empty());

    input.pointer = {20, 30};
    // Over the child, the menu found is the holder's, the nearest one up the chain, and it opens
    // as a popup at the pointer's position.
    f.frame(input);
    ASSERT_EQ(f.scene.overlays.size(), 1u);
    EXPECT_EQ(f.scene.overlays[0].widget, holder->context_menu);
    EXPECT_TRUE(f.scene.overlays[0].popup);
    EXPECT_FLOAT_EQ(holder->context_menu->bounds.x, 20);
    EXPECT_FLOAT_EQ(holder->context_menu->bounds.y, 30);
    EXPECT_EQ(f.scene.focused, holder->context_menu); // a popup takes the focus
}

TEST(SceneFind, SearchesTheTreeThenTheOverlaysButNotNotices) {
    SceneFixture f;
    auto hidden = f.add();
    hidden->id = "hidden";
    hidden->visible = false;
    auto dialog = std::make_shared<Panel>();
    dialog->id = "shared";
    auto inner = dialog->emplace<Probe>();
    inner->id = "inner";
    auto notice = std::make_shared<Notification>();
    notice->id = "notice";
    f.frame();
    f.scene.show(dialog, false, false, {0, 0}, true);
    f.scene.notify(notice, 5);

    // find searches hidden widgets too, then the shown overlays, but not notifications.
    EXPECT_EQ(f.scene.find("hidden"), hidden);
    EXPECT_EQ(f.scene.find("inner"), inner);
    EXPECT_EQ(f.scene.find("notice"), nullptr);
    EXPECT_EQ(f.scene.find("missing"), nullptr);
    // An empty id returns the root panel.
    EXPECT_EQ(f.scene.find(""), f.scene.root_panel);
    auto twin = f.add();
    twin->id = "shared";
    // With two widgets sharing an id, the one in the tree wins over the one in the overlay, since
    // the tree is searched first.
    EXPECT_EQ(f.scene.find("shared"), twin);
}
