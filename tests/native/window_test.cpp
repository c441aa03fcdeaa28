/*
 * Tests the native Win32 Window in several areas: size limits and DPI scaling, off-screen
 * placement, the GL context it makes current and later restores, UTF-8 titles, and refusal of
 * calls from another thread. Above all it tests how poll gathers queued messages into per-frame
 * Input. Most tests either post messages and call poll, or send them so the window procedure
 * updates the current frame at once. The burst tables state which messages share a frame and which
 * wait for the next. The DrivenInput fixture instead prints XDOTOOL lines for an outside driver
 * that turns them into real input, and skips when no driver is present.
 */
#include "native/window.hpp"

#include "core/canvas.hpp"
#include "tests/native/message_pump.hpp"
#include "widgets/key_binding_field.hpp"
#include "widgets/panel.hpp"
#include "widgets/scene.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <GL/gl.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <ostream>
#include <stdexcept>
#include <string>
#include <thread>
#include <utility>
#include <vector>

namespace veyra::ui {
namespace {

using testing::handle;
using testing::point;
using testing::poll_until;
using testing::post_and_poll;

// Builds the title and size for a test window, 320 by 240 unless the test asks otherwise, with the
// remaining option false.
WindowOptions hidden(int width = 320, int height = 240) {
    return {"Prism window test", width, height, false};
}

// Runs action and returns the message of the std::exception it throws, or an empty string when it
// throws nothing. This lets a table of calls compare messages directly.
std::string message_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

TEST(WindowSize, RefusesSidesOutside64To16384) {
    const struct {
        int width, height;
    } refused[] = {{63, 64}, {64, 63}, {16385, 64}, {64, 16385}, {0, 480}, {-640, 480}};
    for (const auto& size : refused) {
        // The inner handler checks the message and rethrows, so EXPECT_THROW still sees
        // std::invalid_argument. An exception of another type escapes the handler and fails the
        // expectation.
        EXPECT_THROW(
            {
                try {
                    Window window(hidden(size.width, size.height));
                } catch (const std::invalid_argument& error) {
                    EXPECT_STREQ(error.what(), "Window size");
                    throw;
                }
            },
            std::invalid_argument)
            << size.width << " x " << size.height;
    }
}

TEST(WindowSize, AcceptsTheLimitsWithTheRequestedClientSize) {
    // Both ends of the range are accepted. The height always comes back exact, while a width of 64
    // may come back larger.
    const struct { int width, height; } accepted[] = {{64, 64}, {16384, 64}, {64, 16384}};
    for (const auto& size : accepted) {
        Window window(hidden(size.width, size.height));
        EXPECT_EQ(window.height(), size.height);
        // A captioned window is never narrower than its title-bar buttons.
        if (size.width == 64)
            EXPECT_GE(window.width(), 64);
        else
            EXPECT_EQ(window.width(), size.width);
    }
}

// A size at 96 DPI is scaled by the display's (1 in the test prefix) and
// shrunk, in proportion, to fit the work area with its frame.
TEST(WindowSize, AScaledSizeFitsTheWorkArea) {
    const struct { int width, height; } requested[] = {{640, 480}, {16000, 10000}};
    for (const auto& size : requested) {
        // Worked example with a 1920-pixel-wide work area: {16000, 10000} must come out at most
        // 1920 wide and at least 1920*8/10 = 1536. Its width over height must stay 1.6 within
        // 0.01. {640, 480} already fits, so fits_w is 640 and the lower bound is 512.
        Window window({"Prism scaled window", size.width, size.height, false, true});
        RECT work{};
        SystemParametersInfoW(SPI_GETWORKAREA, 0, &work, 0);
        const int fits_w = std::min(size.width, static_cast<int>(work.right - work.left));
        const int fits_h = std::min(size.height, static_cast<int>(work.bottom - work.top));
        EXPECT_LE(window.width(), fits_w);
        EXPECT_LE(window.height(), fits_h);
        EXPECT_GE(window.width(), fits_w * 8 / 10) << "as large as the work area lets it be";
        EXPECT_NEAR(static_cast<double>(window.width()) / window.height(),
                    static_cast<double>(size.width) / size.height, 0.01);
    }
}

TEST(HiddenWindow, LiesOffScreenUnactivatedWithItsClientSize) {
    Window window(hidden(640, 480));
    window.poll();
    RECT client{};
    GetClientRect(handle(window), &client);
    EXPECT_EQ(client.right, 640);
    EXPECT_EQ(client.bottom, 480);
    RECT outer{};
    GetWindowRect(handle(window), &outer);
    // The window is shown, yet its outer rectangle starts at -10000, -10000. It takes neither the
    // foreground nor activation, so running the tests does not steal focus.
    EXPECT_EQ(outer.left, -10000);
    EXPECT_EQ(outer.top, -10000);
    EXPECT_TRUE(IsWindowVisible(handle(window)));
    EXPECT_NE(GetForegroundWindow(), handle(window));
    EXPECT_NE(GetActiveWindow(), handle(window));
    EXPECT_FLOAT_EQ(window.dpi_scale(), 1.0f);
    wchar_t class_name[64]{};
    GetClassNameW(handle(window), class_name, 64);
    // The class name is checked verbatim.
    EXPECT_EQ(std::wstring(class_name), L"VeyraUI.Prism.0.1");
}

TEST(HiddenWindow, ADpiChangeRescalesThePointerAndTakesTheSuggestedRectangle) {
    Window window(hidden(320, 240));
    // 144 DPI over the 96 baseline gives a scale of 1.5. The suggested rectangle is 500 by 400 and
    // stays off-screen at -10000.
    RECT suggested{-10000, -10000, -10000 + 500, -10000 + 400};
    SendMessageW(handle(window), WM_DPICHANGED, MAKEWPARAM(144, 144),
                 reinterpret_cast<LPARAM>(&suggested));
    EXPECT_FLOAT_EQ(window.dpi_scale(), 1.5f);
    RECT outer{};
    GetWindowRect(handle(window), &outer);
    EXPECT_EQ(outer.right - outer.left, 500);
    EXPECT_EQ(outer.bottom - outer.top, 400);
    // Pointer coordinates arrive in physical pixels and come out divided by the scale: 30/1.5 = 20
    // and 45/1.5 = 30.
    const Input& input = post_and_poll(window, WM_MOUSEMOVE, 0, point(30, 45));
    EXPECT_FLOAT_EQ(input.pointer.x, 20);
    EXPECT_FLOAT_EQ(input.pointer.y, 30);
}

TEST(HiddenWindow, ItsContextIsCurrentAndItsBackBufferReadsBack) {
    Window window(hidden(640, 480));
    ASSERT_NE(wglGetCurrentContext(), nullptr);
    int major = 0;
    int minor = 0;
    glGetIntegerv(0x821B, &major); // GL_MAJOR_VERSION
    glGetIntegerv(0x821C, &minor); // GL_MINOR_VERSION
    // The version is folded into two digits: 4.6 gives 46 and passes, while 3.2 gives 32 and
    // fails.
    EXPECT_GE(major * 10 + minor, 33) << "a 3.3 context replaces the legacy one";

    glDrawBuffer(GL_BACK);
    glViewport(0, 0, 640, 480);
    glClearColor(1.0f, 0.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glEnable(GL_SCISSOR_TEST);
    glScissor(0, 0, 320, 480); // the left half turns green
    glClearColor(0.0f, 1.0f, 0.0f, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT);
    glDisable(GL_SCISSOR_TEST);

    // Rows come back bottom-up, but the expected colour depends only on x, so row order does not
    // matter. All 640*480 = 307200 pixels must match: green for x below 320, red from 320 on.
    std::vector<unsigned char> pixels(640 * 480 * 4);
    glReadBuffer(GL_BACK);
    glPixelStorei(GL_PACK_ALIGNMENT, 1);
    glReadPixels(0, 0, 640, 480, GL_RGBA, GL_UNSIGNED_BYTE, pixels.data());
    int matching = 0;
    for (int y = 0; y < 480; ++y)
        for (int x = 0; x < 640; ++x) {
            const unsigned char* p = &pixels[(y * 640 + x) * 4];
            const bool green = x < 320;
            matching += p[0] == (green ? 0 : 255) && p[1] == (green ? 255 : 0) && p[2] == 0;
        }
    EXPECT_EQ(matching, 640 * 480);
    window.swap();
}

TEST(WindowContext, DestructionRestoresTheContextCurrentBeforeCreation) {
    // Each Window makes its own context current when created and puts the previous one back when
    // destroyed. Nesting therefore unwinds from inner to outer to none.
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
    {
        Window outer(hidden());
        const HGLRC outer_context = wglGetCurrentContext();
        ASSERT_NE(outer_context, nullptr);
        {
            Window inner(hidden());
            EXPECT_NE(wglGetCurrentContext(), outer_context);
        }
        EXPECT_EQ(wglGetCurrentContext(), outer_context);
    }
    EXPECT_EQ(wglGetCurrentContext(), nullptr);
}

TEST(WindowTitle, SetsUtf8AndRefusesMalformedText) {
    Window window(hidden());
    // The UTF-8 title must reach the caption as UTF-16, including the surrogate pair for the
    // character outside the basic plane.
    window.title("Prism 中文 😀");
    wchar_t caption[64]{};
    GetWindowTextW(handle(window), caption, 64);
    EXPECT_EQ(std::wstring(caption), L"Prism \u4e2d\u6587 \U0001F600");
    // A stray 0xff byte and a lone lead byte are both refused with the same message, one through
    // title and the other in the constructor.
    EXPECT_EQ(message_of([&] { window.title("bad \xff"); }), "Invalid UTF-8");
    EXPECT_EQ(message_of([] {
                  Window window(WindowOptions{"\xc3", 320, 240, false});
              }),
              "Invalid UTF-8");
}

TEST(WindowThread, EveryMemberRefusesAnotherThread) {
    Window window(hidden());
    std::vector<std::string> messages;
    // Each of the eleven calls runs on the other thread and records what it threw. The main thread
    // reads messages only after join, so the two threads never use the vector at the same time.
    std::thread other([&] {
        const std::function<void()> calls[] = {[&] { window.poll(); },
                                               [&] { window.swap(); },
                                               [&] { window.close(); },
                                               [&] { (void)window.width(); },
                                               [&] { (void)window.height(); },
                                               [&] { (void)window.dpi_scale(); },
                                               [&] { (void)window.input(); },
                                               [&] { window.title("x"); },
                                               [&] { window.text_input(true); },
                                               [&] { window.clipboard_text("x"); },
                                               [&] { (void)window.native_handle(); }};
        for (const auto& call : calls)
            messages.push_back(message_of(call));
    });
    other.join();
    for (const auto& message : messages)
        EXPECT_EQ(message, "Window used from another thread");
    EXPECT_TRUE(window.poll()) << "the refused calls changed nothing";
}

TEST(Poll, PointerStartsOutsideAndOnlyPointerAndDownCarryOver) {
    Window window(hidden());
    window.poll();
    // Before any mouse message the pointer reads -1, -1. The Frame helpers below use the same
    // value as their default position.
    EXPECT_FLOAT_EQ(window.input().pointer.x, -1);
    EXPECT_FLOAT_EQ(window.input().pointer.y, -1);

    // Sent, not posted: a frame of one pump would spread them over frames.
    window.poll();
    SendMessageW(handle(window), WM_LBUTTONDOWN, MK_LBUTTON, point(30, 40));
    SendMessageW(handle(window), WM_RBUTTONDOWN, 0, point(30, 40));
    SendMessageW(handle(window), WM_KEYDOWN, VK_LEFT, 0);
    SendMessageW(handle(window), WM_MOUSEWHEEL, MAKEWPARAM(0, 120), point(30, 40));
    // The sent messages went straight to the window procedure, so input() already holds all four
    // without another poll.
    const Input& first = window.input();
    EXPECT_TRUE(first.pressed && first.down && first.arrow_left && first.secondary_pressed);
    EXPECT_EQ(first.key, VK_LEFT);
    EXPECT_FLOAT_EQ(first.wheel, 1);
    EXPECT_FLOAT_EQ(first.pointer.x, 30);
    EXPECT_FLOAT_EQ(first.pointer.y, 40);

    // The next poll keeps the held button and the pointer but clears every edge: press, key,
    // arrow, secondary press and wheel.
    window.poll();
    const Input& second = window.input();
    EXPECT_TRUE(second.down) << "down carries over";
    EXPECT_FLOAT_EQ(second.pointer.x, 30);
    EXPECT_FLOAT_EQ(second.pointer.y, 40);
    EXPECT_FALSE(second.pressed || second.arrow_left || second.secondary_pressed);
    EXPECT_EQ(second.key, 0);
    EXPECT_FLOAT_EQ(second.wheel, 0);

    // The release at a new point also moves the pointer, and clears down in the same frame that
    // reports released.
    const Input& up = post_and_poll(window, WM_LBUTTONUP, 0, point(35, 45));
    EXPECT_TRUE(up.released);
    EXPECT_FALSE(up.down);
    EXPECT_FLOAT_EQ(up.pointer.x, 35);
}

TEST(Poll, PressAndReleaseInOnePumpLeaveBothEdges) {
    Window window(hidden());
    // Posted together, a press and a release at the same point are taken in one poll. Both edges
    // are set and the button ends up.
    PostMessageW(handle(window), WM_LBUTTONDOWN, MK_LBUTTON, point(5, 6));
    PostMessageW(handle(window), WM_LBUTTONUP, 0, point(5, 6));
    window.poll();
    EXPECT_TRUE(window.input().pressed);
    EXPECT_TRUE(window.input().released);
    EXPECT_FALSE(window.input().down);
}

// What one message leaves in the frame that took it.
struct Frame {
    int key = 0;
    std::string text;
    bool pressed = false, released = false;
    float x = -1, y = -1;
    float wheel = 0;
    bool secondary = false; // the right button went down or up
    bool operator==(const Frame&) const = default;
};

// keyed, pointed, turned and right_clicked build expected frames. Any field they leave out keeps
// the default declared in Frame, so an unset position stays -1, -1.
Frame keyed(int key, std::string text = {}, float x = -1, float y = -1) {
    return {key, std::move(text), false, false, x, y};
}

Frame pointed(bool pressed, bool released, float x, float y, std::string text = {}) {
    return {0, std::move(text), pressed, released, x, y};
}

Frame turned(float wheel, float x = -1, float y = -1) {
    return {0, "", false, false, x, y, wheel};
}

Frame right_clicked(float x, float y) {
    return {0, "", false, false, x, y, 0, true};
}

// Folds secondary press and release into one flag, so right_clicked matches a frame with either
// edge.
Frame frame_of(const Input& in) {
    return {in.key,       in.text,      in.pressed, in.released,
            in.pointer.x, in.pointer.y, in.wheel,   in.secondary_pressed || in.secondary_released};
}

// Lets gtest print a Frame, and vectors of them, when EXPECT_EQ fails.
std::ostream& operator<<(std::ostream& out, const Frame& f) {
    return out << "{key " << f.key << " text '" << f.text << "' pressed " << f.pressed
               << " released " << f.released << " at " << f.x << ", " << f.y << " wheel " << f.wheel
               << " secondary " << f.secondary << "}";
}

struct Message {
    UINT message;
    WPARAM wparam;
    LPARAM lparam;
};

// One wheel notch is 120 in the high word of wParam. The cast to WORD keeps -120 as its 16-bit
// two's-complement pattern.
constexpr WPARAM notch_down = MAKEWPARAM(0, static_cast<WORD>(-120));
constexpr WPARAM notch_up = MAKEWPARAM(0, 120);

// Posts the burst, then polls until the queue is empty: the frames that took it.
std::vector<Frame> frames_of_burst(Window& window, const std::vector<Message>& burst,
                                   std::size_t expected_frames) {
    for (const Message& m : burst)
        PostMessageW(handle(window), m.message, m.wparam, m.lparam);
    std::vector<Frame> frames;
    // Polls once more than expected_frames. The extra frame must be idle, which shows the burst
    // did not spill past the frames listed.
    for (std::size_t i = 0; i <= expected_frames; ++i) {
        window.poll();
        frames.push_back(frame_of(window.input()));
    }
    return frames;
}

// Position is ignored, because a frame after the burst still carries the last pointer.
bool is_idle(const Frame& f) {
    return f.key == 0 && f.text.empty() && !f.pressed && !f.released && f.wheel == 0 &&
           !f.secondary;
}

TEST(Poll, ABurstSpreadsOverFramesWithoutLosingOrReordering) {
    // Each case names a rule and lists what each poll must show. Examples: three notch_down turns
    // at one place add up to -3 in one frame. Up, up, down, up gives 2, then -1, then 1, because a
    // change of direction starts a new frame. A click after a right click, a key after a click and
    // a press away from the last move each wait for the next poll. A click at the point where
    // moves ended joins their frame.
    const struct {
        const char* name;
        std::vector<Message> burst;
        std::vector<Frame> frames;
    } cases[] = {
        {"one key per frame",
         {{WM_KEYDOWN, VK_DOWN, 0}, {WM_KEYDOWN, VK_RETURN, 0}},
         {keyed(VK_DOWN), keyed(VK_RETURN)}},
        {"text typed before a key is routed before it",
         {{WM_CHAR, 'a', 0}, {WM_CHAR, 'b', 0}, {WM_KEYDOWN, VK_RETURN, 0}},
         {keyed(0, "ab"), keyed(VK_RETURN)}},
        {"a press lands where it happened",
         {{WM_LBUTTONDOWN, MK_LBUTTON, point(5, 6)},
          {WM_MOUSEMOVE, MK_LBUTTON, point(50, 60)},
          {WM_LBUTTONUP, 0, point(50, 60)}},
         {pointed(true, false, 5, 6), pointed(false, false, 50, 60), pointed(false, true, 50, 60)}},
        {"a release away from its press waits, though no move came between",
         {{WM_LBUTTONDOWN, MK_LBUTTON, point(5, 6)}, {WM_LBUTTONUP, 0, point(50, 60)}},
         {pointed(true, false, 5, 6), pointed(false, true, 50, 60)}},
        {"a click shares a frame, a second click waits",
         {{WM_LBUTTONDOWN, MK_LBUTTON, point(5, 6)},
          {WM_LBUTTONUP, 0, point(5, 6)},
          {WM_LBUTTONDOWN, MK_LBUTTON, point(5, 6)},
          {WM_LBUTTONUP, 0, point(5, 6)}},
         {pointed(true, true, 5, 6), pointed(true, true, 5, 6)}},
        {"a left click after a right click waits",
         {{WM_RBUTTONDOWN, MK_RBUTTON, point(5, 6)},
          {WM_RBUTTONUP, 0, point(5, 6)},
          {WM_LBUTTONDOWN, MK_LBUTTON, point(5, 6)},
          {WM_LBUTTONUP, 0, point(5, 6)}},
         {right_clicked(5, 6), pointed(true, true, 5, 6)}},
        {"a held modifier's repeats share its frame",
         {{WM_KEYDOWN, VK_CONTROL, 0}, {WM_KEYDOWN, VK_CONTROL, 0}, {WM_KEYDOWN, VK_CONTROL, 0}},
         {keyed(VK_CONTROL)}},
        {"modifiers share the frame of the key they modify",
         {{WM_KEYDOWN, VK_CONTROL, 0},
          {WM_KEYDOWN, VK_CONTROL, 0},
          {WM_KEYDOWN, VK_SHIFT, 0},
          {WM_KEYDOWN, VK_HOME, 0},
          {WM_KEYDOWN, VK_DOWN, 0}},
         {keyed(VK_HOME), keyed(VK_DOWN)}},
        {"a modifier after a key waits",
         {{WM_KEYDOWN, VK_HOME, 0}, {WM_KEYDOWN, VK_SHIFT, 0}},
         {keyed(VK_HOME), keyed(VK_SHIFT)}},
        {"moves, then a click where they ended, share a frame",
         {{WM_MOUSEMOVE, 0, point(1, 2)},
          {WM_MOUSEMOVE, 0, point(5, 6)},
          {WM_LBUTTONDOWN, MK_LBUTTON, point(5, 6)},
          {WM_LBUTTONUP, 0, point(5, 6)},
          {WM_MOUSEMOVE, 0, point(9, 9)}},
         {pointed(true, true, 5, 6), pointed(false, false, 9, 9)}},
        {"a press away from where moves ended waits",
         {{WM_MOUSEMOVE, 0, point(1, 2)}, {WM_LBUTTONDOWN, MK_LBUTTON, point(5, 6)}},
         {pointed(false, false, 1, 2), pointed(true, false, 5, 6)}},
        {"a release after the moves of a drag waits",
         {{WM_LBUTTONDOWN, MK_LBUTTON, point(5, 6)},
          {WM_MOUSEMOVE, MK_LBUTTON, point(20, 30)},
          {WM_MOUSEMOVE, MK_LBUTTON, point(50, 60)},
          {WM_LBUTTONUP, 0, point(50, 60)}},
         {pointed(true, false, 5, 6), pointed(false, false, 50, 60), pointed(false, true, 50, 60)}},
        {"a right press after the moves of a drag waits",
         {{WM_LBUTTONDOWN, MK_LBUTTON, point(5, 6)},
          {WM_MOUSEMOVE, MK_LBUTTON, point(50, 60)},
          {WM_RBUTTONDOWN, MK_RBUTTON | MK_LBUTTON, point(50, 60)}},
         {pointed(true, false, 5, 6), pointed(false, false, 50, 60), right_clicked(50, 60)}},
        {"turns one way add up over the place the moves came to",
         {{WM_MOUSEMOVE, 0, point(5, 6)},
          {WM_MOUSEWHEEL, notch_down, 0},
          {WM_MOUSEWHEEL, notch_down, 0},
          {WM_MOUSEWHEEL, notch_down, 0}},
         {turned(-3, 5, 6)}},
        {"a turn back waits: a view stopped at its end would lose it",
         {{WM_MOUSEWHEEL, notch_up, 0},
          {WM_MOUSEWHEEL, notch_up, 0},
          {WM_MOUSEWHEEL, notch_down, 0},
          {WM_MOUSEWHEEL, notch_up, 0}},
         {turned(2), turned(-1), turned(1)}},
        {"a turn at another place waits",
         {{WM_MOUSEMOVE, 0, point(5, 6)},
          {WM_MOUSEWHEEL, notch_down, 0},
          {WM_MOUSEMOVE, 0, point(50, 60)},
          {WM_MOUSEWHEEL, notch_down, 0}},
         {turned(-1, 5, 6), turned(-1, 50, 60)}},
        {"text typed after a key shares its frame",
         {{WM_KEYDOWN, VK_DOWN, 0}, {WM_CHAR, 'x', 0}},
         {keyed(VK_DOWN, "x")}},
        {"a click after typing waits for the typing's frame",
         {{WM_CHAR, 'a', 0}, {WM_LBUTTONDOWN, MK_LBUTTON, point(7, 8)}},
         {keyed(0, "a"), pointed(true, false, 7, 8)}},
        {"a click after a key waits for the key's frame",
         {{WM_KEYDOWN, VK_DOWN, 0}, {WM_LBUTTONDOWN, MK_LBUTTON, point(7, 8)}},
         {keyed(VK_DOWN), pointed(true, false, 7, 8)}},
        {"a key after a click waits for the click's frame",
         {{WM_LBUTTONDOWN, MK_LBUTTON, point(7, 8)},
          {WM_LBUTTONUP, 0, point(7, 8)},
          {WM_KEYDOWN, VK_BACK, 0}},
         {pointed(true, true, 7, 8), keyed(VK_BACK, "", 7, 8)}},
        {"text after a click waits for the click's frame",
         {{WM_LBUTTONDOWN, MK_LBUTTON, point(7, 8)},
          {WM_LBUTTONUP, 0, point(7, 8)},
          {WM_CHAR, 'z', 0}},
         {pointed(true, true, 7, 8), keyed(0, "z", 7, 8)}},
        {"moves, then a run of characters, each one frame",
         {{WM_MOUSEMOVE, 0, point(1, 2)},
          {WM_MOUSEMOVE, 0, point(3, 4)},
          {WM_CHAR, 'x', 0},
          {WM_CHAR, 'y', 0}},
         {pointed(false, false, 3, 4, "xy")}},
        {"a move after a key waits: the key met the pointer where it was",
         {{WM_MOUSEMOVE, MK_LBUTTON, point(10, 10)},
          {WM_KEYDOWN, VK_ESCAPE, 0},
          {WM_MOUSEMOVE, MK_LBUTTON, point(20, 20)}},
         {keyed(VK_ESCAPE, "", 10, 10), pointed(false, false, 20, 20)}},
        {"a press after a wheel turn waits for the scrolled frame",
         {{WM_MOUSEMOVE, 0, point(5, 6)},
          {WM_MOUSEWHEEL, notch_down, 0},
          {WM_LBUTTONDOWN, MK_LBUTTON, point(5, 6)},
          {WM_LBUTTONUP, 0, point(5, 6)}},
         {turned(-1, 5, 6), pointed(true, true, 5, 6)}},
        {"a wheel turn after a click waits",
         {{WM_LBUTTONDOWN, MK_LBUTTON, point(5, 6)},
          {WM_LBUTTONUP, 0, point(5, 6)},
          {WM_MOUSEWHEEL, notch_down, 0}},
         {pointed(true, true, 5, 6), turned(-1, 5, 6)}},
        {"a key after a wheel turn waits",
         {{WM_MOUSEWHEEL, notch_down, 0}, {WM_KEYDOWN, VK_DOWN, 0}},
         {turned(-1), keyed(VK_DOWN)}},
        {"a wheel turn after a key waits",
         {{WM_KEYDOWN, VK_DOWN, 0}, {WM_MOUSEWHEEL, notch_down, 0}},
         {keyed(VK_DOWN), turned(-1)}},
        {"a wheel turn after typing waits",
         {{WM_CHAR, 'a', 0}, {WM_MOUSEWHEEL, notch_down, 0}},
         {keyed(0, "a"), turned(-1)}},
        {"input-method text is typed in its place among keys",
         {{WM_IME_CHAR, 0x4E2D, 0}, {WM_KEYDOWN, VK_RETURN, 0}},
         {keyed(0, "\xe4\xb8\xad"), keyed(VK_RETURN)}},
        {"input-method text after a click waits for the click's frame",
         {{WM_LBUTTONDOWN, MK_LBUTTON, point(7, 8)},
          {WM_LBUTTONUP, 0, point(7, 8)},
          {WM_IME_CHAR, 0x4E2D, 0}},
         {pointed(true, true, 7, 8), keyed(0, "\xe4\xb8\xad", 7, 8)}},
    };
    // Each case gets a fresh window with text entry on and one poll, so no state from an earlier
    // case reaches its burst.
    for (const auto& c : cases) {
        Window window(hidden());
        window.text_input(true);
        window.poll();
        std::vector<Frame> frames = frames_of_burst(window, c.burst, c.frames.size());
        // With c.frames.size()+1 polls, the last frame must be idle. For example, the turn-back
        // case expects three frames and polls four.
        EXPECT_TRUE(is_idle(frames.back()))
            << c.name << ": the burst outlasted its frames, last " << frames.back();
        frames.pop_back();
        EXPECT_EQ(frames, c.frames) << c.name;
    }
}

// A click may move the focus into a text field or out of one, and the program
// turns text entry on or off after the click's frame: keys behind the click
// wait for the next frame, which meets text entry as the click left it.
TEST(Poll, KeysAfterAClickMeetTextEntryAsTheClickLeftIt) {
    const struct {
        const char* name;
        WPARAM key; // translated into its character, if any
        bool on_before, on_after_click;
        Frame after_click;
    } cases[] = {
        {"the click focuses a text field", 'A', false, true, {'A', "a", false, false, 5, 6}},
        {"the click focuses no text field", 'A', false, false, {'A', "", false, false, 5, 6}},
        {"the click leaves a text field", 'A', true, false, {'A', "", false, false, 5, 6}},
        {"the click stays in a text field", 'A', true, true, {'A', "a", false, false, 5, 6}},
        {"a key that types nothing", VK_BACK, true, false, {VK_BACK, "", false, false, 5, 6}},
    };
    // The key posted after the click waits for the second poll, and text_input switches to
    // on_after_click after the first. Whether 'A' also types "a" therefore depends only on
    // on_after_click. VK_BACK types nothing either way.
    for (const auto& c : cases) {
        Window window(hidden());
        window.text_input(c.on_before);
        window.poll();
        PostMessageW(handle(window), WM_LBUTTONDOWN, MK_LBUTTON, point(5, 6));
        PostMessageW(handle(window), WM_LBUTTONUP, 0, point(5, 6));
        PostMessageW(handle(window), WM_KEYDOWN, c.key, 0);
        std::vector<Frame> frames;
        for (int i = 0; i < 3; ++i) {
            window.poll();
            frames.push_back(frame_of(window.input()));
            window.text_input(c.on_after_click);
        }
        // The third frame is idle but keeps the pointer at 5, 6.
        EXPECT_EQ(frames, (std::vector<Frame>{pointed(true, true, 5, 6), c.after_click,
                                              pointed(false, false, 5, 6)}))
            << c.name;
    }
}

TEST(Poll, AChordKeepsItsModifiersAcrossTheBurst) {
    Window window(hidden());
    window.poll();
    // Ctrl reads as held while K goes down. The posted Ctrl release must stay queued past the
    // first poll, so the frame with K still shows ctrl.
    testing::hold_modifiers(true, false);
    PostMessageW(handle(window), WM_KEYDOWN, 'K', 0);
    PostMessageW(handle(window), WM_KEYUP, 'K', 0);
    PostMessageW(handle(window), WM_KEYUP, VK_CONTROL, 0);
    window.poll();
    EXPECT_EQ(window.input().key, 'K');
    EXPECT_TRUE(window.input().ctrl);
    MSG waiting{};
    EXPECT_TRUE(PeekMessageW(&waiting, handle(window), 0, 0, PM_NOREMOVE));
    EXPECT_EQ(waiting.message, static_cast<UINT>(WM_KEYUP));
    EXPECT_EQ(waiting.wParam, static_cast<WPARAM>(VK_CONTROL)) << "Ctrl's release waits";
    testing::hold_modifiers(false, false);
    // Once Ctrl reads as up, the next poll takes the waiting release and leaves no keyboard
    // messages queued.
    window.poll();
    EXPECT_EQ(window.input().key, 0);
    EXPECT_FALSE(PeekMessageW(&waiting, handle(window), WM_KEYFIRST, WM_KEYLAST, PM_NOREMOVE));
}

TEST(Poll, WheelSumsNotchesAndKeepsFractions) {
    Window window(hidden());
    const struct {
        std::vector<short> deltas;
        float wheel;
    } cases[] = {{{120, 120}, 2}, {{60}, 0.5f}, {{-120}, -1}, {{-60, -240}, -2.5f}};
    for (const auto& c : cases) {
        for (const short delta : c.deltas)
            PostMessageW(handle(window), WM_MOUSEWHEEL, MAKEWPARAM(0, delta), 0);
        window.poll();
        EXPECT_FLOAT_EQ(window.input().wheel, c.wheel);
    }
}

TEST(Poll, SignedClientCoordinatesAreKept) {
    Window window(hidden());
    // Client coordinates travel as signed 16-bit halves of lParam, so a point left of or above the
    // client area keeps its sign.
    const Input& input = post_and_poll(window, WM_MOUSEMOVE, 0, point(-5, -7));
    EXPECT_FLOAT_EQ(input.pointer.x, -5);
    EXPECT_FLOAT_EQ(input.pointer.y, -7);
}

// Sizes the client area as a user dragging the window's frame would.
void resize_client(Window& window, int width, int height) {
    // AdjustWindowRectEx grows the client rectangle by the frame of an overlapped window, so the
    // outer size handed to SetWindowPos gives that client size. Position, z-order and activation
    // stay as they are.
    RECT outer{0, 0, width, height};
    AdjustWindowRectEx(&outer, WS_OVERLAPPEDWINDOW, FALSE, 0);
    SetWindowPos(handle(window), nullptr, 0, 0, outer.right - outer.left, outer.bottom - outer.top,
                 SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
}

void expect_client_size(const Input& input, float width, float height, const char* when) {
    EXPECT_FLOAT_EQ(input.client_size.x, width) << when;
    EXPECT_FLOAT_EQ(input.client_size.y, height) << when;
}

TEST(Poll, APointerCarriesTheClientSizeItWasMadeIn) {
    Window window(hidden(400, 300));
    // Before the first poll client_size reads 0, 0; the poll fills it.
    expect_client_size(window.input(), 0, 0, "before the first poll");
    window.poll();
    expect_client_size(window.input(), 400, 300, "at the start");

    // The move takes the frame's pointer, so the press waits a frame, and the
    // window changes size before that frame.
    PostMessageW(handle(window), WM_MOUSEMOVE, 0, point(10, 10));
    PostMessageW(handle(window), WM_LBUTTONDOWN, MK_LBUTTON, point(300, 200));
    PostMessageW(handle(window), WM_LBUTTONUP, 0, point(300, 200));
    window.poll();
    ASSERT_FALSE(window.input().pressed);
    resize_client(window, 800, 600);
    ASSERT_EQ(window.width(), 800);
    window.poll();
    const Input& press = window.input();
    ASSERT_TRUE(press.pressed && press.released);
    EXPECT_FLOAT_EQ(press.pointer.x, 300);
    EXPECT_FLOAT_EQ(press.pointer.y, 200);
    // The press was posted while the client was 400 by 300. It keeps that size although the window
    // became 800 by 600 before the poll that reported it.
    expect_client_size(press, 400, 300, "a press made before the resize");

    window.poll();
    expect_client_size(window.input(), 800, 600, "a pointer left where it was");

    // Ticks apart: a press after the first resize, a second resize, the release.
    Sleep(20);
    PostMessageW(handle(window), WM_LBUTTONDOWN, MK_LBUTTON, point(30, 40));
    Sleep(20);
    resize_client(window, 500, 400);
    Sleep(20);
    PostMessageW(handle(window), WM_LBUTTONUP, 0, point(30, 40));
    // The press came between the two resizes and carries 800 by 600. The release came after the
    // second resize, so it is held for the next frame with 500 by 400.
    window.poll();
    ASSERT_TRUE(window.input().pressed);
    EXPECT_FALSE(window.input().released) << "a release in another size waits a frame";
    expect_client_size(window.input(), 800, 600, "a press made after the first resize");
    window.poll();
    EXPECT_TRUE(window.input().released);
    expect_client_size(window.input(), 500, 400, "its release, made after the second");
}

TEST(Keys, EachKeySetsItsFlagForOneFrame) {
    const struct {
        int key;
        bool Input::*flag;
    } keys[] = {{VK_BACK, &Input::backspace},  {VK_TAB, &Input::tab},
                {VK_RETURN, &Input::enter},    {VK_ESCAPE, &Input::escape},
                {VK_SPACE, &Input::space},     {VK_PRIOR, &Input::page_up},
                {VK_NEXT, &Input::page_down},  {VK_END, &Input::end},
                {VK_HOME, &Input::home},       {VK_LEFT, &Input::arrow_left},
                {VK_UP, &Input::arrow_up},     {VK_RIGHT, &Input::arrow_right},
                {VK_DOWN, &Input::arrow_down}, {VK_DELETE, &Input::delete_key}};
    Window window(hidden());
    // One window serves every key. The second poll after each key shows that the flag lasts one
    // frame.
    for (const auto& k : keys) {
        const Input& input = post_and_poll(window, WM_KEYDOWN, k.key);
        EXPECT_TRUE(input.*k.flag) << "key " << k.key;
        EXPECT_EQ(input.key, k.key);
        window.poll();
        EXPECT_FALSE(window.input().*k.flag) << "key " << k.key;
    }
}

// Ctrl+Alt is how Windows reports AltGr, which types on many layouts
// (AltGr+C is "ć" on a Polish one): no shortcut.
TEST(Keys, LetterShortcutsFollowCtrlShiftAndAlt) {
    const struct {
        int key;
        bool ctrl, shift, alt;
        bool Input::*flag;
        bool expected;
    } cases[] = {
        {'A', true, false, false, &Input::select_all, true},
        {'A', false, false, false, &Input::select_all, false},
        {'A', true, false, true, &Input::select_all, false},
        {'C', true, false, false, &Input::copy, true},
        {'C', false, false, false, &Input::copy, false},
        {'C', true, false, true, &Input::copy, false},
        {'X', true, false, false, &Input::cut, true},
        {'X', true, false, true, &Input::cut, false},
        {'Y', true, false, false, &Input::redo, true},
        {'Z', true, false, false, &Input::undo, true},
        {'Z', true, true, false, &Input::undo, false},
        {'Z', true, true, false, &Input::redo, true},
        {'Z', false, false, false, &Input::undo, false},
        {'Z', true, false, true, &Input::undo, false},
    };
    Window window(hidden());
    // The modifiers are set before each key and read by the window. Ctrl alone gives the shortcut,
    // Ctrl+Shift+Z is redo and not undo, and Ctrl with Alt gives no shortcut. Each case also
    // checks that the three modifier flags match what was held.
    for (const auto& c : cases) {
        testing::hold_modifiers(c.ctrl, c.shift, c.alt);
        const Input& input = post_and_poll(window, WM_KEYDOWN, c.key);
        EXPECT_EQ(input.*c.flag, c.expected)
            << char(c.key) << " ctrl " << c.ctrl << " shift " << c.shift << " alt " << c.alt;
        EXPECT_EQ(input.ctrl, c.ctrl);
        EXPECT_EQ(input.shift, c.shift);
        EXPECT_EQ(input.alt, c.alt);
    }
    // The held modifiers would otherwise reach later tests.
    testing::hold_modifiers(false, false);
}

// The edit keys are read once, here: Shift+Delete is the cut command and no
// Delete, Ctrl+Insert copies, and Ctrl is a chord only without Alt (AltGr).
TEST(Keys, EditKeysAndTheChordFollowCtrlShiftAndAlt) {
    const struct {
        int key;
        bool ctrl, shift, alt;
        bool delete_key, cut, copy, chord;
    } cases[] = {
        {VK_DELETE, false, true, false, false, true, false, false},
        {VK_DELETE, true, true, false, true, false, false, true},
        {VK_DELETE, true, false, false, true, false, false, true},
        {VK_DELETE, true, false, true, true, false, false, false},
        {VK_INSERT, true, false, false, false, false, true, true},
        {VK_INSERT, true, true, false, false, false, false, true},
        {VK_BACK, true, false, false, false, false, false, true},
        {VK_BACK, true, false, true, false, false, false, false},
    };
    Window window(hidden());
    // Shift+Delete without Ctrl is cut and not delete, and is no chord. With Ctrl it is delete and
    // a chord. Ctrl+Insert copies but Ctrl+Shift+Insert does not. Alt turns each Ctrl case into a
    // non-chord.
    for (const auto& c : cases) {
        testing::hold_modifiers(c.ctrl, c.shift, c.alt);
        const Input& input = post_and_poll(window, WM_KEYDOWN, c.key);
        const std::string trace = "key " + std::to_string(c.key) + " ctrl " +
                                  std::to_string(c.ctrl) + " shift " + std::to_string(c.shift) +
                                  " alt " + std::to_string(c.alt);
        EXPECT_EQ(input.delete_key, c.delete_key) << trace;
        EXPECT_EQ(input.cut, c.cut) << trace;
        EXPECT_EQ(input.copy, c.copy) << trace;
        EXPECT_EQ(input.chord, c.chord) << trace;
        EXPECT_EQ(input.key, c.key) << trace;
    }
    testing::hold_modifiers(false, false);
}

TEST(Keys, APlainLetterAfterItsShortcutInOneFrameClearsIt) {
    Window window(hidden());
    window.poll();
    testing::hold_modifiers(true, false);
    // Sent, so both keys update the same frame directly. The plain A that follows clears the
    // select_all and ctrl the first one set.
    SendMessageW(handle(window), WM_KEYDOWN, 'A', 0);
    EXPECT_TRUE(window.input().select_all);
    testing::hold_modifiers(false, false);
    SendMessageW(handle(window), WM_KEYDOWN, 'A', 0);
    EXPECT_FALSE(window.input().select_all);
    EXPECT_FALSE(window.input().ctrl);
}

TEST(TypedText, CollectsUtf8PairsSurrogatesAndDropsControls) {
    Window window(hidden());
    window.text_input(true);
    // After 'a' and one basic-plane character, 0xD83D and 0xDE00 form one pair. The second 0xDE00
    // has no high half and is dropped, as are the four control units, so only the pair and 'b' add
    // bytes.
    const wchar_t units[] = {L'a', 0x4E2D, 0xD83D, 0xDE00, 0xDE00, 0x08, 0x0D, 0x09, 0x7F, L'b'};
    for (const wchar_t unit : units)
        PostMessageW(handle(window), WM_CHAR, unit, 0);
    window.poll();
    EXPECT_EQ(window.input().text, "a\xe4\xb8\xad\xf0\x9f\x98\x80"
                                   "b");
    window.poll();
    EXPECT_EQ(window.input().text, "") << "text lasts one frame";
}

TEST(TypedText, AHighSurrogateWaitsAcrossFramesButNotAcrossOtherUnits) {
    Window window(hidden());
    window.text_input(true);
    // A high half alone types nothing and is held for the next frame. There its low half completes
    // the four-byte sequence.
    post_and_poll(window, WM_CHAR, 0xD83D);
    EXPECT_EQ(window.input().text, "");
    post_and_poll(window, WM_CHAR, 0xDE00);
    EXPECT_EQ(window.input().text, "\xf0\x9f\x98\x80");

    // An 'x' between the halves drops both, because a pair is joined only when its halves are
    // adjacent.
    PostMessageW(handle(window), WM_CHAR, 0xD83D, 0);
    PostMessageW(handle(window), WM_CHAR, L'x', 0);
    PostMessageW(handle(window), WM_CHAR, 0xDE00, 0);
    window.poll();
    EXPECT_EQ(window.input().text, "x") << "an interrupted pair is dropped";

    post_and_poll(window, WM_CHAR, 0xD83D);
    SendMessageW(handle(window), WM_KILLFOCUS, 0, 0);
    post_and_poll(window, WM_CHAR, 0xDE00);
    EXPECT_EQ(window.input().text, "") << "losing focus forgets the waiting half";
}

TEST(TypedText, IgnoredWhileOffOrWhileCtrlIsHeldWithoutAlt) {
    const struct {
        bool text_on, ctrl, alt;
        const char* typed;
    } cases[] = {
        {false, false, false, ""}, {true, true, false, ""}, // a Ctrl chord
        {true, false, false, "@"}, {true, true, true, "@"}, // AltGr, as Windows reports it
        {true, false, true, "@"},  {false, true, true, ""},
    };
    Window window(hidden());
    // Text passes only while text entry is on and Ctrl is not held without Alt. text_input and the
    // modifiers change per case on one window.
    for (const auto& c : cases) {
        window.text_input(c.text_on);
        testing::hold_modifiers(c.ctrl, false, c.alt);
        EXPECT_EQ(post_and_poll(window, WM_CHAR, L'@').text, c.typed)
            << "text " << c.text_on << " ctrl " << c.ctrl << " alt " << c.alt;
    }
    testing::hold_modifiers(false, false);
}

TEST(Focus, LosingFocusDuringADragReleasesAndReports) {
    Window window(hidden());
    post_and_poll(window, WM_LBUTTONDOWN, MK_LBUTTON, point(10, 10));
    ASSERT_TRUE(window.input().down);
    window.poll();
    // Sent after a poll so the release lands in a fresh frame. Losing focus mid-drag clears down
    // and reports released and focus_lost together.
    SendMessageW(handle(window), WM_KILLFOCUS, 0, 0);
    const Input& input = window.input();
    EXPECT_FALSE(input.down);
    EXPECT_TRUE(input.released);
    EXPECT_TRUE(input.focus_lost);
    window.poll();
    SendMessageW(handle(window), WM_KILLFOCUS, 0, 0);
    EXPECT_TRUE(window.input().released) << "set whether or not the button was down";
}

TEST(Focus, LosingCaptureReleasesOnlyAHeldButton) {
    Window window(hidden());
    window.poll();
    // Capture changing while no button is held must not report a release.
    SendMessageW(handle(window), WM_CAPTURECHANGED, 0, 0);
    EXPECT_FALSE(window.input().released);

    post_and_poll(window, WM_LBUTTONDOWN, MK_LBUTTON, point(10, 10));
    EXPECT_EQ(GetCapture(), handle(window));
    window.poll();
    // ReleaseCapture sends WM_CAPTURECHANGED, so the frame updates without a poll. The held button
    // is released, but focus is not reported lost.
    ReleaseCapture();
    EXPECT_TRUE(window.input().released);
    EXPECT_FALSE(window.input().down);
    EXPECT_FALSE(window.input().focus_lost);
}

TEST(Closing, CloseMessageKeepsTheWindowAndPollAnswersFalse) {
    Window window(hidden());
    EXPECT_TRUE(window.poll());
    // A close request makes poll answer false, then and afterwards. The window and its size
    // remain, and swap still works.
    PostMessageW(handle(window), WM_CLOSE, 0, 0);
    EXPECT_FALSE(window.poll());
    EXPECT_FALSE(window.poll());
    EXPECT_TRUE(IsWindow(handle(window)));
    EXPECT_EQ(window.width(), 320);
    window.swap();
}

TEST(Closing, QuitAndCloseBothEndTheLoop) {
    {
        Window window(hidden());
        // A quit message in the thread's queue ends the loop just as close() does, and the second
        // window shows close() leaves the window in place.
        PostQuitMessage(0);
        EXPECT_FALSE(window.poll());
    }
    Window window(hidden());
    window.close();
    EXPECT_FALSE(window.poll());
    EXPECT_TRUE(IsWindow(handle(window)));
}

// Real input from the X server, sent by tests/native/drive_input.py with
// xdotool: each "XDOTOOL" line asks the driver to run xdotool with those
// arguments, %W standing for this window. Keys go through XTEST to the window
// under the pointer, as a user's would, so that modifiers are really held.
class DrivenInput : public ::testing::Test {
protected:
    void SetUp() override {
        // Skips unless VEYRA_XDOTOOL is set, so the suite still runs without the driver.
        if (!std::getenv("VEYRA_XDOTOOL"))
            GTEST_SKIP() << "needs tests/native/drive_input.py";
    }
    static void xdotool(const char* arguments) {
        // Writes one request line for the driver and flushes at once, because the driver reads the
        // output while the test keeps running and polling.
        std::printf("XDOTOOL %s\n", arguments);
        std::fflush(stdout);
    }
    // Whether Alt+F4 makes poll answer false within a deadline.
    static bool closes_on_alt_f4(Window& window) {
        xdotool("key alt+F4");
        // Polls every 5 ms for up to 10 s. The result is true only if poll turned false within
        // that time.
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(10);
        while (window.poll()) {
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
            Sleep(5);
        }
        return true;
    }
};

TEST_F(DrivenInput, PointerWheelKeysTextPasteAndClose) {
    // The process id makes the title unique to this run, so the driver can find this window alone.
    const std::string title = "Prism input probe " + std::to_string(GetCurrentProcessId());
    Window window({title, 400, 300, true});
    // The WINDOW line tells the driver which window %W stands for; it must come before any XDOTOOL
    // line.
    std::printf("WINDOW %s\n", title.c_str());
    std::fflush(stdout);
    using Frame = const Input&;

    xdotool("mousemove --window %W 50 60");
    ASSERT_TRUE(
        poll_until(window, [](Frame in) { return in.pointer.x == 50 && in.pointer.y == 60; }));

    // A click's press and release may come in one frame or in two.
    bool pressed = false;
    xdotool("mousemove --window %W 120 90 click 1");
    ASSERT_TRUE(poll_until(window, [&](Frame in) {
        // pressed latches once a press at 120, 90 is seen, so a release in that frame or a later
        // one completes the wait.
        pressed = pressed || (in.pressed && in.pointer.x == 120 && in.pointer.y == 90);
        return pressed && in.released && !in.down;
    }));

    pressed = false;
    // The right button is latched the same way, since its press and release may also fall in
    // different frames.
    xdotool("click 3");
    ASSERT_TRUE(poll_until(window, [&](Frame in) {
        pressed = pressed || in.secondary_pressed;
        return pressed && in.secondary_released;
    }));

    float wheel = 0;
    xdotool("click 4");
    // Wheel deltas are summed across frames until one notch up has arrived; a notch down then
    // brings the sum back to 0.
    ASSERT_TRUE(poll_until(window, [&](Frame in) { return (wheel += in.wheel) >= 1; }));
    EXPECT_FLOAT_EQ(wheel, 1);
    xdotool("click 5");
    ASSERT_TRUE(poll_until(window, [&](Frame in) { return (wheel += in.wheel) <= 0; }));
    EXPECT_FLOAT_EQ(wheel, 0);

    std::string typed;
    xdotool("type --delay 40 xyz");
    ASSERT_TRUE(poll_until(window, [&](Frame in) {
        typed += in.text;
        // The loop ends on the Z key code, Windows' virtual key for the letter z, the last key
        // typed. Any text from x, y or z would already be in typed.
        return in.key == 'Z';
    }));
    EXPECT_EQ(typed, "") << "text entry is off";

    window.text_input(true);
    typed.clear();
    xdotool("type --delay 40 Hi_there");
    // Hi_there is eight characters, so the wait ends once all of it has arrived in however many
    // frames it took.
    ASSERT_TRUE(poll_until(window, [&](Frame in) { return (typed += in.text).size() >= 8; }));
    EXPECT_EQ(typed, "Hi_there");

    xdotool("key Left");
    ASSERT_TRUE(poll_until(window, [](Frame in) { return in.arrow_left && in.key == VK_LEFT; }));
    xdotool("key ctrl+a");
    ASSERT_TRUE(poll_until(window, [](Frame in) { return in.select_all; }));
    xdotool("key ctrl+shift+z");
    ASSERT_TRUE(poll_until(window, [](Frame in) { return in.redo && !in.undo; }));

    window.clipboard_text("剪贴板 paste ✓");
    xdotool("key ctrl+v");
    // The paste arrives in the V key's frame, but only while text entry is on.
    ASSERT_TRUE(poll_until(window, [](Frame in) { return in.key == 'V'; }));
    EXPECT_EQ(window.input().paste, "剪贴板 paste ✓");
    EXPECT_EQ(window.input().text, "") << "Ctrl+V types nothing";

    window.text_input(false);
    xdotool("key ctrl+v");
    ASSERT_TRUE(poll_until(window, [](Frame in) { return in.key == 'V'; }));
    EXPECT_EQ(window.input().paste, "") << "no paste while text entry is off";

    // Runs last because the window no longer polls true afterwards.
    EXPECT_TRUE(closes_on_alt_f4(window)) << "Alt+F4 asks the window to close";
    EXPECT_TRUE(IsWindow(handle(window))) << "closing does not destroy it";
}

// What the system does with the Alt chords: the window's messages are
// watched through a subclass, and the system menu is answered without
// opening it, so that the test is never left inside its menu loop.
class SystemCommands {
public:
    // Replaces the window procedure with watch and keeps the old one for every other message.
    // watched_ is a single static, so only one instance may exist at a time.
    explicit SystemCommands(HWND hwnd)
        : hwnd_(hwnd), original_(reinterpret_cast<WNDPROC>(SetWindowLongPtrW(
                           hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&watch)))) {
        watched_ = this;
    }
    // Puts the original procedure back. The window must still exist when this runs, which
    // declaring the SystemCommands after the Window ensures.
    ~SystemCommands() {
        SetWindowLongPtrW(hwnd_, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(original_));
        watched_ = nullptr;
    }
    SystemCommands(const SystemCommands&) = delete;
    SystemCommands& operator=(const SystemCommands&) = delete;

    int system_menu_requests = 0; // SC_KEYMENU with ' '
    int menu_mode_requests = 0;   // any other SC_KEYMENU: the menu mode taking the keys

private:
    static LRESULT CALLBACK watch(HWND hwnd, UINT message, WPARAM wparam, LPARAM lparam) {
        SystemCommands& self = *watched_;
        // The system uses the low four bits of a WM_SYSCOMMAND wParam, so they are masked off
        // before comparing. Returning 0 swallows the command, so no menu opens and no menu mode
        // starts.
        if (message == WM_SYSCOMMAND && (wparam & 0xFFF0) == SC_KEYMENU) {
            // lParam carries the key, so Alt+Space arrives as ' '.
            ++(lparam == ' ' ? self.system_menu_requests : self.menu_mode_requests);
            return 0;
        }
        return CallWindowProcW(self.original_, hwnd, message, wparam, lparam);
    }

    static inline SystemCommands* watched_ = nullptr;
    HWND hwnd_;
    WNDPROC original_;
};

// A KeyBindingField in a scene that the window's frames drive.
TEST_F(DrivenInput, AltChordsAndF10ReachAKeyBindingFieldAndTheSystemKeepsItsOwn) {
    const std::string title = "Prism key probe " + std::to_string(GetCurrentProcessId());
    Window window({title, 400, 300, true});
    SystemCommands system(handle(window));
    Scene scene;
    const auto field = scene.root().emplace<KeyBindingField>();
    field->bounds = {40, 40, 240, 36};
    Canvas canvas;
    double now = 1;
    // Each frame begins the canvas at the window size and runs the scene 0.02 s later than the
    // last. It then lets the scene's wish for text entry switch the window's.
    const auto run_frame = [&](const Input& input) {
        canvas.begin(400, 300, scene.theme);
        scene.frame(canvas, input, now += 0.02);
        window.text_input(scene.wants_text_input());
    };
    // Polls until condition holds, running a scene frame for every Input on the way so the field
    // sees each one.
    const auto frames_until = [&](const std::function<bool(const Input&)>& condition) {
        return poll_until(window, [&](const Input& in) {
            run_frame(in);
            return condition(in);
        });
    };
    std::printf("WINDOW %s\n", title.c_str());
    std::fflush(stdout);

    xdotool("mousemove --window %W 100 58 click 1");
    // The click focuses the field. Waiting for the button to be up keeps the release out of the
    // first chord's frames.
    ASSERT_TRUE(frames_until([&](const Input& in) { return field->focused() && !in.down; }));

    // In this table Alt is 4, Shift is 2 and Ctrl+Alt is 5, so Ctrl adds 1.
    const struct {
        const char* keys;
        const char* shown;
        int key_code, modifiers;
    } chords[] = {
        {"alt+x", "Alt+X", 'X', 4},
        {"F10", "F10", VK_F10, 0},
        {"ctrl+alt+x", "Ctrl+Alt+X", 'X', 5},
        {"alt", "Ctrl+Alt+X", 'X', 5}, // Alt alone records nothing
        {"j", "J", 'J', 0},
        {"shift+F10", "Shift+F10", VK_F10, 2},
    };
    for (const auto& chord : chords) {
        std::string command = std::string("key ") + chord.keys;
        xdotool(command.c_str());
        EXPECT_TRUE(frames_until([&](const Input&) { return field->text == chord.shown; }))
            << chord.keys << " gave " << field->text;
        // key_code and modifiers are checked even when the text wait failed, and each check names
        // the chord.
        EXPECT_EQ(field->key_code, chord.key_code) << chord.keys;
        EXPECT_EQ(field->modifiers, chord.modifiers) << chord.keys;
    }
    // Releasing Alt or F10 would enter the menu mode, taking the next keys.
    EXPECT_EQ(system.menu_mode_requests, 0) << "no key enters the menu mode";
    // Each chord is recorded by the field, so neither SC_KEYMENU kind has been counted yet.
    EXPECT_EQ(system.system_menu_requests, 0);

    xdotool("key alt+space");
    // Alt+Space is the one chord left to the system. watch counts it and swallows it, so the menu
    // never opens and the field keeps the last chord.
    EXPECT_TRUE(frames_until([&](const Input&) { return system.system_menu_requests == 1; }))
        << "Alt+Space opens the system menu";
    EXPECT_EQ(field->text, "Shift+F10") << "the system's chord is not recorded";

    EXPECT_TRUE(closes_on_alt_f4(window)) << "Alt+F4 still closes the window";
}

} // namespace
} // namespace veyra::ui
