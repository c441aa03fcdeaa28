// Paginator: page count and selection, pointer and keys, painting.
#include "scene_fixture.hpp"

#include "catalogue/paginator.hpp"
#include "core/key_codes.hpp"

#include <gtest/gtest.h>

#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// Wraps a paginator with a count of its on_change calls, so each case can check how often a change
// was reported.
struct Counted {
    Paginator pager;
    int changes = 0;

    // select runs before on_change is set, so the starting page is never counted. absolute_rect is
    // set by hand so pointer events hit-test without a frame, placing the pager at x 100..460, y
    // 50..86.
    Counted(int pages, int page) : pager(pages) {
        pager.select(page);
        pager.on_change = [this](Widget&) { ++changes; };
        pager.absolute_rect = {100, 50, 360, 36};
    }
};

} // namespace

TEST(Paginator, DefaultConstruction) {
    Paginator pager;
    EXPECT_EQ(pager.kind(), ControlKind::Paginator);
    EXPECT_STREQ(pager.class_name(), "Paginator");
    EXPECT_EQ(pager.pages(), 8);
    EXPECT_EQ(pager.selected(), 0);
    EXPECT_TRUE(pager.focusable);
    EXPECT_EQ(pager.text, "");
    EXPECT_FLOAT_EQ(pager.bounds.w, 360);
    EXPECT_FLOAT_EQ(pager.bounds.h, 36);
}

// Both the constructor and the pages setter raise a zero or negative count to one page.
TEST(Paginator, PageCountIsAtLeastOne) {
    for (int pages : {0, -5}) {
        Paginator pager(pages);
        EXPECT_EQ(pager.pages(), 1);
        pager.pages(pages);
        EXPECT_EQ(pager.pages(), 1);
    }
}

// Each case starts from pages and page, runs one action, then checks the selected index and the
// change count. For example, ten pages at index 4 cut to three pulls the page to the last index,
// 2, and reports one change, while select(-1) from 0 stays at 0 and reports none.
TEST(Paginator, SettersClampAndNotifyOnlyOnChange) {
    struct Case {
        const char* name;
        int pages;
        int page;
        void (*action)(Paginator&);
        int expected;
        int changes;
    };
    const Case cases[] = {
        {"fewer pages pull the page in", 10, 4, [](Paginator& p) { p.pages(3); }, 2, 1},
        {"more pages keep the page", 10, 4, [](Paginator& p) { p.pages(20); }, 4, 0},
        {"below the first page", 10, 0, [](Paginator& p) { p.select(-1); }, 0, 0},
        {"past the last page", 3, 0, [](Paginator& p) { p.select(100); }, 2, 1},
        {"same page", 3, 1, [](Paginator& p) { p.select(1); }, 1, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Counted counted(c.pages, c.page);
        c.action(counted.pager);
        EXPECT_EQ(counted.pager.selected(), c.expected);
        EXPECT_EQ(counted.changes, c.changes);
    }
}

TEST(Paginator, ClicksOnTheArrowZonesTurnPages) {
    struct Case {
        const char* name;
        float x;
        float y;
        int page;
        int expected;
        bool handled;
    };
    // The paginator spans x 100..460, y 50..86; each arrow zone is 40 wide.
    const Case cases[] = {
        {"previous", 139, 60, 2, 1, true},
        {"previous at the first page", 101, 60, 0, 0, true},
        {"middle text", 280, 60, 2, 2, true},
        {"just outside the previous zone", 140, 60, 2, 2, true},
        {"next", 421, 60, 2, 3, true},
        {"next at the last page", 459, 60, 4, 4, true},
        {"outside", 480, 60, 2, 2, false},
        {"below", 280, 100, 2, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Five pages, so index 4 is the last. x 139 is the last pixel inside the previous zone
        // 100..140, while x 140 already falls in the middle.
        Counted counted(5, c.page);
        Event press = pointer_event(EventType::press, {c.x, c.y});
        counted.pager.event(press);
        Event release = pointer_event(EventType::release, {c.x, c.y});
        counted.pager.event(release);
        EXPECT_EQ(counted.pager.selected(), c.expected);
        // A release anywhere inside the bounds, the middle text included, is handled; one outside
        // or below them is left alone.
        EXPECT_EQ(release.handled, c.handled);
        // The change count is one exactly when the page moved, so a click on an arrow that is
        // already at its end reports nothing.
        EXPECT_EQ(counted.changes, c.expected != c.page ? 1 : 0);
    }
}

// An arrow takes its press, so that no dragging ancestor takes it away.
TEST(Paginator, OnlyAnArrowsPressIsHandled) {
    // Only presses are sent here, never a release, so the final check shows that a press on an
    // arrow does not turn the page by itself.
    Counted counted(5, 2);
    const struct {
        EventType type;
        float x;
        bool handled;
    } cases[] = {{EventType::press, 110, true},
                 {EventType::press, 280, false},
                 {EventType::move, 110, false},
                 {EventType::wheel, 110, false}};
    for (const auto& c : cases) {
        Event event = pointer_event(c.type, {c.x, 60});
        counted.pager.event(event);
        EXPECT_EQ(event.handled, c.handled) << static_cast<int>(c.type) << " at " << c.x;
    }
    EXPECT_EQ(counted.pager.selected(), 2);
}

TEST(Paginator, KeysMoveThePage) {
    struct Case {
        int key;
        int page;
        int expected;
        bool handled;
    };
    // Left and Right stop at the ends without wrapping yet still count as handled; Up and Enter
    // are left for others.
    const Case cases[] = {
        {key_right, 0, 1, true}, {key_right, 4, 4, true},  {key_left, 3, 2, true},
        {key_left, 0, 0, true},  {key_home, 3, 0, true},   {key_end, 1, 4, true},
        {key_up, 2, 2, false},   {key_enter, 2, 2, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.key);
        Counted counted(5, c.page);
        Event key = key_event(c.key);
        counted.pager.event(key);
        EXPECT_EQ(counted.pager.selected(), c.expected);
        EXPECT_EQ(key.handled, c.handled);
        EXPECT_EQ(counted.changes, c.expected != c.page ? 1 : 0);
    }
}

TEST(Paginator, PaintsArrowsAndThePageText) {
    struct Case {
        int pages;
        int page;
        const char* shown;
    };
    // Zero pages shows as "1 / 1" because the count is raised to one. Index 9 of 12 shows as "10 /
    // 12", so the shown page is one-based.
    const Case cases[] = {{0, 0, "1 / 1"}, {12, 9, "10 / 12"}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.shown);
        SceneFixture f;
        TextRecorder recorder;
        f.canvas.renderer = &recorder;
        auto pager = f.add<Paginator>(c.pages);
        pager->bounds = {20, 30, 360, 36};
        pager->select(c.page);
        f.frame();
        const auto* middle = recorder.find(c.shown);
        const auto* previous = recorder.find("\u2039");
        const auto* next = recorder.find("\u203A");
        ASSERT_NE(middle, nullptr);
        ASSERT_NE(previous, nullptr);
        ASSERT_NE(next, nullptr);
        // The page text follows the theme's font size and text colour, while the arrows use a
        // fixed size of 22.
        EXPECT_FLOAT_EQ(middle->size, f.scene.theme.font_size);
        EXPECT_EQ(middle->color, f.scene.theme.text);
        EXPECT_FLOAT_EQ(previous->size, 22);
        EXPECT_FLOAT_EQ(next->size, 22);
        // Each glyph is centred in its 36-px cell at either end.
        const float glyph = recorder.measure("\u2039", 22, 400);
        // The arrows sit in 36-px cells at each end, narrower than the 40-px click zones. With the
        // pager at x 20, the next cell starts at 20 + 360 - 36 = 344.
        EXPECT_FLOAT_EQ(previous->position.x, 20 + (36 - glyph) / 2);
        EXPECT_FLOAT_EQ(next->position.x, 20 + 360 - 36 + (36 - glyph) / 2);
        const float text = recorder.measure(c.shown, 0, 400);
        // The page text is centred across the whole 360-px width, not between the arrow cells.
        EXPECT_FLOAT_EQ(middle->position.x, 20 + (360 - text) / 2);
    }
}
