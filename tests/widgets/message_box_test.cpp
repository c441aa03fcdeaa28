/*
 * Tests MessageBox, a modal dialog holding a message label and OK and Cancel buttons that reports
 * one accept-or-cancel answer through its callback. BoxFixture opens a box in an 800 x 600 scene
 * and records each answer together with the number of overlays the scene held at that moment. That
 * count shows whether the box had already closed when it answered. The answer tests use direct key
 * events, clicks and keys through the scene, and Tab. The layout and paint tests read bounds and
 * recorded text after a frame.
 */
#include "scene_fixture.hpp"

#include "widgets/button.hpp"
#include "widgets/label.hpp"
#include "widgets/message_box.hpp"

#include <gtest/gtest.h>

#include <functional>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// A box opened centred in an 800 x 600 scene: it spans (170, 205) to (630, 395).
class BoxFixture : public SceneFixture {
public:
    std::vector<bool> answers;
    // Zero here means the box had already left the scene's overlays when its callback ran.
    std::vector<std::size_t> overlays_at_answer;
    std::shared_ptr<MessageBox> box =
        std::make_shared<MessageBox>("Confirm", "message", [this](bool accepted) {
            answers.push_back(accepted);
            overlays_at_answer.push_back(scene.overlays.size());
        });

    // A 460 x 190 box centred in 800 x 600 starts at ((800 - 460) / 2, (600 - 190) / 2) = (170,
    // 205). The frame after open lays the box out, so later clicks can find its buttons.
    BoxFixture() {
        frame();
        box->open(scene);
        frame();
    }
};

} // namespace

TEST(MessageBoxConstruction, DefaultsAndChildren) {
    MessageBox box;
    EXPECT_EQ(static_cast<int>(box.kind()), 28);
    EXPECT_STREQ(box.class_name(), "MessageBox");
    EXPECT_EQ(box.text, "消息");
    EXPECT_EQ(box.message, "操作已完成");
    EXPECT_FALSE(box.answer);
    EXPECT_TRUE(box.modal && box.focusable);
    EXPECT_FLOAT_EQ(box.bounds.w, 460);
    EXPECT_FLOAT_EQ(box.bounds.h, 190);
    // The children come in the order label, OK, Cancel, the same order in which Tab moves from OK
    // to Cancel.
    ASSERT_EQ(box.children.size(), 3u);
    EXPECT_EQ(box.children[0], box.message_label);
    EXPECT_EQ(box.children[1], box.ok_button);
    EXPECT_EQ(box.children[2], box.cancel_button);
    EXPECT_EQ(box.message_label->text, "操作已完成");
    EXPECT_EQ(box.ok_button->text, "确定");
    EXPECT_TRUE(box.ok_button->primary);
    EXPECT_EQ(box.cancel_button->text, "取消");
    EXPECT_FALSE(box.cancel_button->primary);
}

TEST(MessageBoxAnswers, EnterAndEscapeAnswerOnceAfterClosing) {
    // Code 13 accepts and 27 cancels. Each key gets a fresh fixture, so every run expects exactly
    // one answer.
    for (const auto& [key, expected] : {std::pair{13, true}, std::pair{27, false}}) {
        BoxFixture f;
        Event e = key_event(key);
        f.box->event(e);
        EXPECT_TRUE(e.handled);
        EXPECT_EQ(f.answers, std::vector<bool>{expected});
        EXPECT_EQ(f.overlays_at_answer, std::vector<std::size_t>{0});
        EXPECT_TRUE(f.scene.overlays.empty());
    }
}

// Every way the user closes the box gives one answer, after it closed: the
// close glyph answers as Cancel does.
TEST(MessageBoxAnswers, EveryWayOfClosingAnswersOnceThroughTheScene) {
    struct Case {
        const char* name;
        std::function<void(BoxFixture&)> act;
        bool expected;
    };
    // OK sits at x = width - 210, so 460 - 210 = 250, plus the box's 170, gives 420. Cancel is 100
    // further right, and both are at 205 + 136 = 341. Adding 45 and 18 aims each click at a
    // button's middle.
    const Case cases[] = {
        {"OK", [](BoxFixture& f) { f.click({420 + 45, 341 + 18}); }, true},
        {"Cancel", [](BoxFixture& f) { f.click({520 + 45, 341 + 18}); }, false},
        {"close glyph", [](BoxFixture& f) { f.click({630 - 25, 205 + 22}); }, false},
        {"Escape from the focused OK", [](BoxFixture& f) { f.key(27); }, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        BoxFixture f;
        c.act(f);
        // One more frame runs after the action, and there must still be exactly one answer.
        f.frame();
        EXPECT_EQ(f.answers, std::vector<bool>{c.expected});
        EXPECT_EQ(f.overlays_at_answer, std::vector<std::size_t>{0});
        EXPECT_TRUE(f.scene.overlays.empty());
    }
}

// Enter presses the focused button: OK, where opening puts the focus, or
// Cancel once Tab has moved there.
TEST(MessageBoxAnswers, EnterAnswersForTheFocusedButton) {
    for (const auto& [tabs, expected] : {std::pair{0, true}, std::pair{1, false}}) {
        SCOPED_TRACE(tabs);
        BoxFixture f;
        // Opening the box puts the focus on OK, and one Tab moves it to Cancel.
        EXPECT_EQ(f.scene.focused, f.box->ok_button);
        for (int i = 0; i < tabs; ++i)
            f.tab();
        f.key(13);
        EXPECT_EQ(f.answers, std::vector<bool>{expected});
    }
}

TEST(MessageBoxAnswers, ABoxWithoutACallbackJustCloses) {
    // Without a callback, every way of closing must still remove the overlay and throw nothing. A
    // box never opened in a scene must also survive Enter and a direct activate of OK.
    const auto ways = {"ok", "cancel", "enter", "escape"};
    for (const std::string way : ways) {
        SCOPED_TRACE(way);
        SceneFixture f;
        f.frame();
        auto box = std::make_shared<MessageBox>();
        box->open(f.scene);
        f.frame();
        if (way == "ok")
            EXPECT_NO_THROW(f.click({465, 359}));
        else if (way == "cancel")
            EXPECT_NO_THROW(f.click({565, 359}));
        else
            EXPECT_NO_THROW(f.key(way == "enter" ? 13 : 27));
        EXPECT_TRUE(f.scene.overlays.empty());
    }
    MessageBox unattached;
    Event enter = key_event(13);
    EXPECT_NO_THROW(unattached.event(enter));
    EXPECT_NO_THROW(unattached.ok_button->activate());
}

TEST(MessageBoxLayout, FollowsTheMessageAndTheSize) {
    BoxFixture f;
    f.box->message = "changed";
    f.box->bounds.w = 500;
    f.frame();
    EXPECT_EQ(f.box->message_label->text, "changed");
    // The label spans the width minus 16 on each side: 500 - 32 = 468. OK moves to 500 - 210 =
    // 290, and Cancel to 100 past that.
    EXPECT_FLOAT_EQ(f.box->message_label->bounds.w, 468);
    EXPECT_FLOAT_EQ(f.box->ok_button->bounds.x, 290);
    EXPECT_FLOAT_EQ(f.box->cancel_button->bounds.x, 390);
    EXPECT_FLOAT_EQ(f.box->ok_button->bounds.y, 136);
}

// A long message wraps inside the box, which grows about its centre to hold
// it with the buttons below; a one-line message keeps the least box.
TEST(MessageBoxLayout, ALongMessageWrapsAndTheBoxGrows) {
    std::string message = "报告-2026-final-version.txt";
    // Repeating the sentence takes the message past 200 characters, so it has to wrap.
    while (message.size() < 200)
        message += " will be deleted for good. This cannot be undone.";
    struct Case {
        std::string message;
        float height;
    };
    // A height of 0 means the test only expects the box to grow taller than 190.
    for (const Case& c : {Case{message, 0}, Case{"确定删除？", 190}}) {
        SCOPED_TRACE(c.message);
        SceneFixture f;
        TextRecorder recorder;
        f.canvas.renderer = &recorder;
        f.frame();
        auto box = std::make_shared<MessageBox>("删除", c.message);
        box->open(f.scene);
        // Text drawn before this frame is dropped, so only the opened box's lines are checked.
        recorder.lines.clear();
        f.frame();
        const Rect r = box->absolute_rect;
        if (c.height > 0) {
            EXPECT_FLOAT_EQ(r.h, c.height);
        } else {
            EXPECT_GT(r.h, 190);
        }
        // Growing keeps the box centred vertically: y = (scene height - h) / 2.
        EXPECT_FLOAT_EQ(r.y, (f.height - r.h) / 2);
        std::string joined;
        float last_bottom = 0;
        const Rect text_area = box->message_label->absolute_rect;
        // Only lines inside the label belong to the message. Joined with single spaces, they must
        // give back the whole message, so the wrap drops nothing, and every line has to fit
        // between the box's edges.
        for (const auto& line : recorder.lines) {
            if (!text_area.contains(line.position))
                continue;
            joined += (joined.empty() ? "" : " ") + line.text;
            EXPECT_GE(line.position.x, r.x);
            EXPECT_LE(line.position.x + recorder.measure(line.text, line.size, 400), r.x + r.w);
            last_bottom = std::max(last_bottom, line.position.y + line.size);
        }
        EXPECT_EQ(joined, c.message);
        EXPECT_LE(last_bottom, box->ok_button->absolute_rect.y);
        EXPECT_LE(box->ok_button->absolute_rect.y + box->ok_button->absolute_rect.h, r.y + r.h);
        if (c.height > 0) {
            ASSERT_NE(recorder.find(c.message), nullptr);
            EXPECT_FLOAT_EQ(recorder.find(c.message)->position.y, r.y + 85); // as a Label drew it
        }
    }
}

TEST(MessageBoxEvents, OtherEventsAreTheDialogs) {
    BoxFixture f;
    // y 220 is 15 below the box top at 205, which puts it on the title bar, so the press starts a
    // drag. Space is left unhandled and gives no answer.
    f.press({300, 220}); // the title bar
    EXPECT_TRUE(f.box->title_dragging);
    f.release({300, 220});
    Event space = key_event(32);
    f.box->event(space);
    EXPECT_FALSE(space.handled);
    EXPECT_TRUE(f.answers.empty());
}

TEST(MessageBoxPaint, TheMessageSharesTheTitlesLeftEdge) {
    BoxFixture f;
    TextRecorder recorder;
    f.canvas.renderer = &recorder;
    f.frame();
    const auto* title = recorder.find("Confirm");
    const auto* message = recorder.find("message");
    ASSERT_NE(title, nullptr);
    ASSERT_NE(message, nullptr);
    EXPECT_FLOAT_EQ(message->position.x, title->position.x);
    // The title is inset 16 from the box's left edge at 170, and the message must start at that
    // same x.
    EXPECT_FLOAT_EQ(title->position.x, 170 + 16);
}
