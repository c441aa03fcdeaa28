/*
 * Tests the Window clipboard against the real Win32 clipboard. Text written through clipboard_text
 * is read back raw as CF_UNICODETEXT, and pastes come back in Input::paste after key messages are
 * posted and the window polled. Key chords are simulated by holding modifiers around the posted
 * WM_KEYDOWN messages. The tests also cover CRLF line ends, the edit-key aliases, empty or
 * non-text clipboards, malformed UTF-8 and a clipboard held open by another thread.
 */
#include "native/window.hpp"

#include "tests/native/message_pump.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <future>
#include <stdexcept>
#include <string>
#include <thread>

namespace veyra::ui {
namespace {

using testing::handle;

// Posts `times` V key-downs and polls once, so all of them are handled in a single frame.
// Modifiers are released only after poll so that Ctrl is still held when the messages are handled.
// With times 0 it just runs one more frame.
const Input& ctrl_v(Window& window, int times = 1) {
    testing::hold_modifiers(true, false);
    for (int i = 0; i < times; ++i)
        PostMessageW(handle(window), WM_KEYDOWN, 'V', 0);
    window.poll();
    testing::hold_modifiers(false, false);
    return window.input();
}

// Reads the clipboard directly rather than through Window, so a test sees what another program
// would read. Returns a marker when the clipboard can't be opened and an empty string when it
// holds no Unicode text.
std::wstring clipboard_units(HWND owner) {
    std::wstring units;
    if (!OpenClipboard(owner))
        return L"<not opened>";
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
        // The text is copied before unlocking, and the clipboard is closed on every path after a
        // successful open.
        units = static_cast<const wchar_t*>(GlobalLock(data));
        GlobalUnlock(data);
    }
    CloseClipboard();
    return units;
}

class ClipboardTest : public ::testing::Test {
protected:
    Window window{{"Prism clipboard test", 320, 240, false}};
};

TEST_F(ClipboardTest, WrittenTextComesBackThroughCtrlVOnlyWhileTextEntryIsOn) {
    // Mixes two-, three- and four-byte UTF-8. The emoji becomes a UTF-16 surrogate pair, and \n is
    // stored as \r\n.
    const std::string text = "Prism 剪贴板 😀\nline two";
    window.clipboard_text(text);
    EXPECT_EQ(clipboard_units(handle(window)), L"Prism \u526a\u8d34\u677f \U0001F600\r\nline two")
        << "other programs read it as Unicode text";

    // The CRLF written to the clipboard comes back unchanged, so the pasted text differs from
    // `text` by its \r.
    const std::string pasted = "Prism 剪贴板 😀\r\nline two"; // as another program's text
    EXPECT_EQ(ctrl_v(window).paste, "") << "text entry starts off";
    window.text_input(true);
    EXPECT_EQ(ctrl_v(window).paste, pasted);
    window.poll();
    EXPECT_EQ(window.input().paste, "") << "a paste lasts one frame";
    // Two presses in one poll: this frame shows one paste, and the next frame, with no press,
    // shows the other.
    EXPECT_EQ(ctrl_v(window, 2).paste, pasted) << "a burst of pastes comes one per frame";
    EXPECT_EQ(ctrl_v(window, 0).paste, pasted) << "and none is lost";
    window.text_input(false);
    EXPECT_EQ(ctrl_v(window).paste, "");
}

TEST_F(ClipboardTest, LinesEndInCrLfOnTheClipboard) {
    const struct {
        std::string text;
        std::wstring units;
    } cases[] = {
        {"a\nb", L"a\r\nb"},         {"a\r\nb", L"a\r\nb"}, {"\n\n", L"\r\n\r\n"},
        {"a\r\n\nb", L"a\r\n\r\nb"}, {"end\n", L"end\r\n"}, {"a\rb", L"a\rb"},
    };
    // A lone \n gains a \r, an existing \r\n is not doubled, and a lone \r stays as it is.
    for (const auto& c : cases) {
        window.clipboard_text(c.text);
        EXPECT_EQ(clipboard_units(handle(window)), c.units) << c.text;
    }
}

// As in every Windows edit control: Shift+Delete, Ctrl+Insert and Shift+Insert
// are Ctrl+X, Ctrl+C and Ctrl+V, and Shift+Delete does not also delete.
TEST_F(ClipboardTest, TheEditKeysCutCopyAndPasteAsTheCtrlChordsDo) {
    const struct {
        const char* name;
        int key;
        bool ctrl, shift, text_on;
        bool cut, copy, delete_key;
        const char* paste;
    } cases[] = {
        {"Shift+Delete", VK_DELETE, false, true, true, true, false, false, ""},
        {"Delete", VK_DELETE, false, false, true, false, false, true, ""},
        {"Ctrl+Delete", VK_DELETE, true, false, true, false, false, true, ""},
        {"Ctrl+Insert", VK_INSERT, true, false, true, false, true, false, ""},
        {"Shift+Insert", VK_INSERT, false, true, true, false, false, false, "edit keys"},
        {"Shift+Insert, text entry off", VK_INSERT, false, true, false, false, false, false, ""},
        {"Insert", VK_INSERT, false, false, true, false, false, false, ""},
    };
    window.clipboard_text("edit keys");
    // Text entry and modifiers are set afresh for each case, and each case is checked after its
    // own poll.
    for (const auto& c : cases) {
        window.text_input(c.text_on);
        testing::hold_modifiers(c.ctrl, c.shift);
        PostMessageW(handle(window), WM_KEYDOWN, c.key, 0);
        window.poll();
        testing::hold_modifiers(false, false);
        const Input& input = window.input();
        EXPECT_EQ(input.key, c.key) << c.name;
        EXPECT_EQ(input.cut, c.cut) << c.name;
        EXPECT_EQ(input.copy, c.copy) << c.name;
        EXPECT_EQ(input.delete_key, c.delete_key) << c.name;
        EXPECT_EQ(input.paste, c.paste) << c.name;
    }
}

TEST_F(ClipboardTest, PlainVDoesNotPaste) {
    window.clipboard_text("abc");
    window.text_input(true);
    PostMessageW(handle(window), WM_KEYDOWN, 'V', 0);
    window.poll();
    EXPECT_EQ(window.input().paste, "");
    EXPECT_EQ(window.input().key, 'V');
}

TEST_F(ClipboardTest, EmptyAndNonTextClipboardsPasteNothing) {
    window.text_input(true);
    window.clipboard_text("");
    EXPECT_EQ(clipboard_units(handle(window)), L"");
    EXPECT_EQ(ctrl_v(window).paste, "");

    // Empties the clipboard without going through Window, so it holds no format at all.
    ASSERT_TRUE(OpenClipboard(handle(window)));
    EmptyClipboard();
    CloseClipboard();
    EXPECT_EQ(ctrl_v(window).paste, "");
}

TEST_F(ClipboardTest, MalformedTextIsRefusedAndTheClipboardKept) {
    window.clipboard_text("kept");
    EXPECT_THROW(
        {
            try {
                // Ends in a cut-short multibyte sequence, so the call throws and "kept" must
                // survive.
                window.clipboard_text("broken \xe4\xb8");
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Invalid UTF-8");
                // Rethrows so that EXPECT_THROW still sees the exception once its message has been
                // checked.
                throw;
            }
        },
        std::invalid_argument);
    EXPECT_EQ(clipboard_units(handle(window)), L"kept");
}

TEST_F(ClipboardTest, AClipboardHeldOpenElsewhereIsNotAnError) {
    window.clipboard_text("before");
    window.text_input(true);
    std::promise<bool> opened;
    std::promise<void> done;
    // The thread opens the clipboard with no owner and keeps it open until `done` is set. `opened`
    // makes sure it is open before the write is tried.
    std::thread holder([&] {
        opened.set_value(OpenClipboard(nullptr) != 0);
        done.get_future().wait();
        CloseClipboard();
    });
    ASSERT_TRUE(opened.get_future().get());
    EXPECT_NO_THROW(window.clipboard_text("after"));
    done.set_value();
    holder.join();
    // The write made while the clipboard was held left the earlier text in place.
    EXPECT_EQ(clipboard_units(handle(window)), L"before");
}

} // namespace
} // namespace veyra::ui
