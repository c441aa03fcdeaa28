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

const Input& ctrl_v(Window& window, int times = 1) {
    testing::hold_modifiers(true, false);
    for (int i = 0; i < times; ++i)
        PostMessageW(handle(window), WM_KEYDOWN, 'V', 0);
    window.poll();
    testing::hold_modifiers(false, false);
    return window.input();
}

std::wstring clipboard_units(HWND owner) {
    std::wstring units;
    if (!OpenClipboard(owner))
        return L"<not opened>";
    if (const HANDLE data = GetClipboardData(CF_UNICODETEXT)) {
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
    const std::string text = "Prism 剪贴板 😀\nline two";
    window.clipboard_text(text);
    EXPECT_EQ(clipboard_units(handle(window)), L"Prism \u526a\u8d34\u677f \U0001F600\nline two")
        << "other programs read it as Unicode text";

    EXPECT_EQ(ctrl_v(window).paste, "") << "text entry starts off";
    window.text_input(true);
    EXPECT_EQ(ctrl_v(window).paste, text);
    window.poll();
    EXPECT_EQ(window.input().paste, "") << "a paste lasts one frame";
    EXPECT_EQ(ctrl_v(window, 2).paste, text) << "a burst of pastes comes one per frame";
    EXPECT_EQ(ctrl_v(window, 0).paste, text) << "and none is lost";
    window.text_input(false);
    EXPECT_EQ(ctrl_v(window).paste, "");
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
                window.clipboard_text("broken \xe4\xb8");
            } catch (const std::invalid_argument& error) {
                EXPECT_STREQ(error.what(), "Invalid UTF-8");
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
    std::thread holder([&] {
        opened.set_value(OpenClipboard(nullptr) != 0);
        done.get_future().wait();
        CloseClipboard();
    });
    ASSERT_TRUE(opened.get_future().get());
    EXPECT_NO_THROW(window.clipboard_text("after"));
    done.set_value();
    holder.join();
    EXPECT_EQ(clipboard_units(handle(window)), L"before");
}

} // namespace
} // namespace veyra::ui
