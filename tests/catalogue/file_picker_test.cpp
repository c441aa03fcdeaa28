/*
 * Tests for FilePicker and DirectoryPicker: the caption that path() sets and the reports it fires,
 * which events open a FileBrowser overlay, and how accepting or abandoning that browser feeds back
 * into the picker. Small helpers find the topmost overlay as a browser, deliver an event and say
 * whether it was handled, and record on_pick and on_change calls. Tests that open a browser keep
 * one order: add the picker to a SceneFixture, draw a frame, hand it a trigger, wait for the
 * listing, then select or accept. When the picked path is gone, the browser starts in the nearest
 * folder above it that exists.
 */
#include "scene_fixture.hpp"
#include "temp_tree.hpp"

#include "catalogue/file_browser.hpp"
#include "catalogue/file_picker.hpp"
#include "catalogue/system_text.hpp"
#include "widgets/button.hpp"
#include "widgets/label.hpp"
#include "core/key_codes.hpp"
#include "core/utf8.hpp"
#include "widgets/text_field.hpp"

#include <gtest/gtest.h>

#include <chrono>
#include <filesystem>
#include <fstream>
#include <memory>
#include <random>
#include <string>
#include <thread>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

// Yields null both when no overlay is open and when the topmost overlay is not a FileBrowser,
// since dynamic_pointer_cast gives null on a type mismatch.
std::shared_ptr<FileBrowser> open_browser(const Scene& scene) {
    if (scene.overlays.empty())
        return nullptr;
    return std::dynamic_pointer_cast<FileBrowser>(scene.overlays.back().widget);
}

// The event is a copy, so the caller's stays untouched; the result is whether the widget marked
// this copy handled.
bool hand(Widget& widget, Event event) {
    widget.event(event);
    return event.handled;
}

// The lambdas capture this, so a Reports must outlive every call into the picker it watches.
struct Reports {
    std::vector<fs::path> picks;
    int changes = 0;

    void watch(FilePicker& picker) {
        picker.on_pick = [this](fs::path p) { picks.push_back(p); };
        picker.on_change = [this](Widget&) { ++changes; };
    }
};

TEST(FilePicker, DefaultsOfBothPickers) {
    FilePicker file;
    EXPECT_EQ(file.text, "选择文件…");
    EXPECT_EQ(file.bounds.w, 260);
    // The height follows a default Button's rather than a fixed number.
    EXPECT_EQ(file.bounds.h, Button().bounds.h);
    EXPECT_FALSE(file.directories_only);
    EXPECT_EQ(file.kind(), ControlKind::FilePicker);
    EXPECT_STREQ(file.class_name(), "FilePicker");

    DirectoryPicker directory;
    EXPECT_EQ(directory.text, "选择目录…");
    EXPECT_TRUE(directory.directories_only);
    EXPECT_EQ(directory.kind(), ControlKind::DirectoryPicker);
    EXPECT_STREQ(directory.class_name(), "DirectoryPicker");
}

TEST(FilePicker, PathShowsTheNameAndReportsEveryCall) {
    TempTree tree("veyra-picker-");
    const fs::path root = tree.root.root_path();
    struct Case {
        fs::path path;
        std::string text;
    };
    // A root has an empty file name, and so does a path ending in a separator, so both show their
    // whole text; the empty path brings the prompt back.
    const Case cases[] = {
        {tree.root / "notes.txt", "notes.txt"},
        {tree.root / fs::path(u8"报告.md"), "报告.md"},
        {root, root.string()},
        {tree.root / "", (tree.root / "").string()},
        {{}, "选择文件…"},
    };
    FilePicker picker;
    Reports reports;
    reports.watch(picker);
    for (const Case& c : cases) {
        picker.path(c.path);
        EXPECT_EQ(picker.picked, c.path);
        EXPECT_EQ(picker.text, c.text) << c.path;
    }
    // Every call reports, the clearing one included: five calls give five changes and five picks,
    // the last an empty path.
    EXPECT_EQ(reports.changes, 5);
    ASSERT_EQ(reports.picks.size(), 5u);
    EXPECT_EQ(reports.picks.back(), fs::path{});

    DirectoryPicker directory;
    directory.path(tree.root);
    directory.path({});
    EXPECT_EQ(directory.text, "选择目录…");
}

TEST(FilePicker, NamesThatAreNotUtf8AreShownMended) {
#ifdef _WIN32
    GTEST_SKIP() << "Windows names are UTF-16";
#endif
    FilePicker picker;
    // The trailing byte is not valid UTF-8 and is shown as U+FFFD in the caption.
    picker.path("/tmp/a\xFF");
    EXPECT_EQ(picker.text, "a\uFFFD");
}

TEST(FilePicker, OpensABrowserOnItsTriggersOnly) {
    TempTree tree("veyra-picker-");
    const fs::path file = tree.file("start.txt");
    struct Case {
        Event event;
        bool opens;
    };
    // With bounds x 10 and width 260, a release at x 30 lies inside and one at x 400 beyond the
    // right edge; a press alone never opens.
    const Case cases[] = {
        {key_event(key_enter), true},
        {key_event(key_space), true},
        {pointer_event(EventType::release, {30, 20}), true},
        {pointer_event(EventType::release, {400, 20}), false},
        {pointer_event(EventType::press, {30, 20}), false},
        {key_event(key_down), false},
    };
    for (const Case& c : cases) {
        // Type times 100 plus key code tells the cases apart in a failure trace.
        SCOPED_TRACE(static_cast<int>(c.event.type) * 100 + c.event.key);
        SceneFixture fixture;
        auto picker = fixture.add<DirectoryPicker>();
        picker->bounds = {10, 10, 260, 36};
        picker->picked = file;
        picker->enabled = false; // the picker does not look at it
        fixture.frame();
        EXPECT_EQ(hand(*picker, c.event), c.opens);
        const auto browser = open_browser(fixture.scene);
        ASSERT_EQ(browser != nullptr, c.opens);
        if (!browser)
            continue;
        EXPECT_TRUE(browser->directories_only);
        EXPECT_EQ(fixture.scene.focused, browser->path_field);
        // The picked path is a file, so the browser lists the folder holding it.
        ASSERT_TRUE(wait_listing(*browser, fixture.scene));
        EXPECT_EQ(browser->current, tree.root);
    }
}

TEST(FilePicker, WithoutASceneTheTriggerIsOnlyHandled) {
    FilePicker picker;
    // With no scene to show an overlay in, the trigger is still reported handled.
    EXPECT_TRUE(hand(picker, key_event(key_enter)));
}

TEST(FilePicker, NotSharedOwnedFailsBeforeOpening) {
    SceneFixture fixture;
    FilePicker picker;
    picker.scene = &fixture.scene;
    Event enter = key_event(key_enter);
    // This picker is not owned by a shared_ptr, so opening throws std::bad_weak_ptr, and the scene
    // gets no overlay.
    EXPECT_THROW(picker.event(enter), std::bad_weak_ptr);
    EXPECT_TRUE(fixture.scene.overlays.empty());
}

TEST(FilePicker, AcceptedFileIsShown) {
    TempTree tree("veyra-picker-");
    const fs::path file = tree.file("chosen.txt");
    SceneFixture fixture;
    auto picker = fixture.add<FilePicker>();
    // Starting in the folder makes chosen.txt its only entry, index 0 below.
    picker->path(tree.root);
    Reports reports;
    reports.watch(*picker);
    fixture.frame();
    hand(*picker, key_event(key_enter));
    const auto browser = open_browser(fixture.scene);
    ASSERT_NE(browser, nullptr);
    ASSERT_TRUE(wait_listing(*browser, fixture.scene));
    browser->select(0);
    browser->accept();
    EXPECT_EQ(picker->picked, file);
    EXPECT_EQ(picker->text, "chosen.txt");
    EXPECT_EQ(reports.picks, std::vector<fs::path>{file});
    EXPECT_TRUE(fixture.scene.overlays.empty());
}

TEST(FilePicker, BrowserOutlivingItsPickerLeavesItAlone) {
    TempTree tree("veyra-picker-");
    tree.file("late.txt");
    SceneFixture fixture;
    auto picker = fixture.add<FilePicker>();
    picker->path(tree.root);
    int picks = 0;
    picker->on_pick = [&picks](fs::path) { ++picks; };
    fixture.frame();
    hand(*picker, key_event(key_space));
    const auto browser = open_browser(fixture.scene);
    ASSERT_NE(browser, nullptr);
    // With the picker out of the scene and the test's pointer dropped, accepting must neither
    // report a pick nor leave the overlay open.
    fixture.scene.root().remove(picker);
    picker.reset();
    ASSERT_TRUE(wait_listing(*browser, fixture.scene));
    browser->select(0);
    browser->accept();
    EXPECT_EQ(picks, 0);
    EXPECT_TRUE(fixture.scene.overlays.empty());
}

// A last choice deleted on disk since: the browser opens at the nearest folder
// above it that is still there, says which path was missing, and accepts and
// goes up from there.
TEST(FilePicker, ALastChoiceDeletedOpensTheNearestFolderAboveIt) {
    TempTree tree("veyra-picker-");
    const fs::path kept = tree.dir("kept");
    struct Case {
        const char* name;
        bool directories;
        fs::path picked;
        fs::path opens;
    };
    const Case cases[] = {
        {"a deleted folder", true, kept / "gone", kept},
        {"a folder deleted with its parent", true, kept / "gone" / "deeper", kept},
        {"a deleted file", false, tree.root / "gone" / "note.txt", tree.root},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture fixture;
        auto picker = c.directories ? fixture.add<DirectoryPicker>() : fixture.add<FilePicker>();
        picker->path(c.picked);
        fixture.frame();
        hand(*picker, key_event(key_enter));
        const auto browser = open_browser(fixture.scene);
        ASSERT_NE(browser, nullptr);
        ASSERT_TRUE(wait_listing(*browser, fixture.scene));
        EXPECT_EQ(browser->current, c.opens);
        // The status line names the missing path in the same text form the browser uses.
        const std::string missing = detail::path_text(c.picked);
        EXPECT_NE(browser->status_label->text.find(missing), std::string::npos)
            << browser->status_label->text;
        // A directory browser accepts the folder it opened in; a file browser can only go up, to
        // that folder's parent.
        if (c.directories) {
            browser->accept();
            EXPECT_EQ(picker->picked, c.opens);
        } else {
            browser->up_button->activate();
            ASSERT_TRUE(wait_listing(*browser, fixture.scene));
            EXPECT_EQ(browser->current, c.opens.parent_path());
        }
    }
}

// A relative start that is gone opens the working folder it was relative to.
TEST(FilePicker, AMissingRelativeStartOpensTheWorkingFolder) {
    TempTree tree("veyra-picker-");
    const fs::path working = fs::current_path();
    // The working folder is changed only while the browser is built and restored before the wait,
    // so the relative start is resolved at construction.
    fs::current_path(tree.root);
    Scene scene;
    FileBrowser browser(true, fs::path("gone") / "deeper");
    fs::current_path(working);
    ASSERT_TRUE(wait_listing(browser, scene));
    EXPECT_EQ(browser.current, tree.root);
    EXPECT_NE(browser.message.find("gone"), std::string::npos) << browser.message;
    // Going on from there shows the plain count again.
    browser.navigate(tree.root);
    ASSERT_TRUE(wait_listing(browser, scene));
    EXPECT_EQ(browser.message, "");
}

// A chosen name too long for the picker keeps the picker's inner margin and
// its extension, cut in the middle between code points; the picker still
// holds the whole path.
TEST(FilePicker, ALongChosenNameShowsItsExtensionInsideTheMargin) {
    std::string chinese;
    // Each phrase is 6 characters of 3 bytes, 18 bytes: six repeats give 108, seven give 126, the
    // first size past 120.
    while (chinese.size() < 120)
        chinese += "很长的文件名";
    struct Case {
        const char* name;
        std::string file;
    };
    const Case cases[] = {
        {"Chinese", chinese + ".txt"},
        {"ASCII", std::string(183, 'n') + ".txt"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        SceneFixture fixture;
        TextRecorder recorder;
        fixture.canvas.renderer = &recorder;
        auto picker = fixture.add<FilePicker>();
        picker->bounds = {20, 20, 260, 36};
        // Built from UTF-8 so the same name comes out on every platform.
        const fs::path chosen = fs::path("folder") / detail::path_from_utf8(c.file);
        picker->path(chosen);
        fixture.frame();
        // The caption is the only text the picker draws.
        ASSERT_EQ(recorder.lines.size(), 1u);
        const auto& caption = recorder.lines[0];
        const float width = recorder.measure(caption.text, caption.size, caption.weight);
        // The drawn caption must stay within the bounds less the margin on each side: left at
        // least 20 plus the margin, right at most 280 less it.
        EXPECT_GE(caption.position.x, 20 + Widget::caption_margin);
        EXPECT_LE(caption.position.x + width, 20 + 260 - Widget::caption_margin);
        EXPECT_TRUE(caption.text.ends_with(".txt")) << caption.text;
        EXPECT_NE(caption.text.find("…"), std::string::npos);
        // Valid UTF-8 shows the cut fell between code points, not inside one.
        EXPECT_TRUE(detail::valid_utf8(caption.text));
        // Only the drawing is shortened; text and picked keep the whole name.
        EXPECT_EQ(picker->text, c.file);
        EXPECT_EQ(picker->picked, chosen);
    }
}

} // namespace
