// A scene for input_burst.py: a burst of clicks, drags, wheel runs and chords
// queued while the program does not poll must give what slow input gives, in
// few frames. The program prints "WINDOW <title>" once its window is up, then
// one line per outcome: "CLICK <name>", "DRAG <dx> <dy>" (the release's offset
// from the press), "KEY <modifiers><code>" for every key but the modifiers
// themselves, and at a click on "end" the wheel probes' positions ("WHEEL
// <name> <notches>") and "DRAINED <frames> frames <ms> ms" since the last GO.
// On standard input, "HOLD" stops it polling (it answers "HELD") until "GO".
#include "core/canvas.hpp"
#include "native/renderer.hpp"
#include "native/window.hpp"
#include "tests/native/report_probes.hpp"
#include "widgets/panel.hpp"
#include "widgets/scene.hpp"
#include "widgets/widget.hpp"

#include <windows.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <exception>
#include <functional>
#include <iostream>
#include <memory>
#include <mutex>
#include <string>
#include <thread>

using namespace veyra::ui;
using veyra::ui::testing::DragProbe;
using veyra::ui::testing::report;

namespace {

constexpr auto frame_time = std::chrono::milliseconds(100);

// Acts on a release after a press on it, as a button does.
class ClickProbe : public Widget {
public:
    explicit ClickProbe(std::string name) : name_(std::move(name)) {}
    std::function<void()> on_click;
    void event(Event& event) override {
        if (event.type == EventType::release && absolute_rect.contains(event.pos)) {
            report("CLICK " + name_);
            if (on_click)
                on_click();
        }
        event.handled = event.type == EventType::press || event.type == EventType::release;
    }
    void paint(PaintContext& context) override { surface(context, pressed, -1); }

private:
    std::string name_;
};

// A position that stops at 0: turns up past the top are lost there, so a run
// up and then down gives more than the two added together.
class WheelProbe : public Widget {
public:
    float notches = 0;
    void event(Event& event) override {
        if (event.type == EventType::wheel) {
            notches = std::max(0.0f, notches - event.wheel);
            event.handled = true;
        }
    }
    void paint(PaintContext& context) override { surface(context, false, -1); }
};

class KeyProbe : public Widget {
public:
    KeyProbe() { focusable = true; }
    void event(Event& event) override {
        const bool modifier =
            event.key == VK_SHIFT || event.key == VK_CONTROL || event.key == VK_MENU;
        if (event.type == EventType::key && event.key != 0 && !modifier) {
            report(std::string("KEY ") + (event.input.ctrl ? "ctrl+" : "") +
                   (event.input.shift ? "shift+" : "") + std::to_string(event.key));
            event.handled = true;
        }
        event.handled = event.handled || event.type == EventType::press;
    }
    void paint(PaintContext& context) override { surface(context, false, -1); }
};

template <typename Probe>
std::shared_ptr<Probe> place(Scene& scene, std::shared_ptr<Probe> probe, Rect bounds) {
    probe->bounds = bounds;
    scene.root().add(probe);
    return probe;
}

// The HOLD and GO lines of standard input.
class Gate {
public:
    void listen() {
        std::thread([this] {
            std::string line;
            while (std::getline(std::cin, line)) {
                if (!line.empty() && line.back() == '\r')
                    line.pop_back();
                const std::lock_guard lock(mutex_);
                held_ = line == "HOLD" || (held_ && line != "GO");
                changed_.notify_all();
            }
        }).detach();
    }
    // Waits while held; true when it waited.
    bool pass() {
        std::unique_lock lock(mutex_);
        if (!held_)
            return false;
        report("HELD");
        changed_.wait(lock, [this] { return !held_; });
        return true;
    }

private:
    std::mutex mutex_;
    std::condition_variable changed_;
    bool held_ = false;
};

} // namespace

int main() {
    try {
        const std::string title = "Prism input burst " + std::to_string(GetCurrentProcessId());
        Window window({title, 640, 440, true});
        Renderer renderer;
        Canvas canvas;
        Scene scene;
        place(scene, std::make_shared<ClickProbe>("a"), {20, 20, 120, 60});
        place(scene, std::make_shared<ClickProbe>("b"), {160, 20, 120, 60});
        place(scene, std::make_shared<DragProbe>(), {300, 20, 320, 200});
        const auto up_first = place(scene, std::make_shared<WheelProbe>(), {20, 100, 120, 120});
        const auto down_only = place(scene, std::make_shared<WheelProbe>(), {160, 100, 120, 120});
        place(scene, std::make_shared<KeyProbe>(), {20, 240, 260, 60});
        auto end = place(scene, std::make_shared<ClickProbe>("end"), {300, 240, 320, 60});

        Gate gate;
        gate.listen();
        int frames = 0;
        auto since = std::chrono::steady_clock::now();
        end->on_click = [&] {
            report("WHEEL up-first " + std::to_string(std::lround(up_first->notches)));
            report("WHEEL down-only " + std::to_string(std::lround(down_only->notches)));
            const auto ms = std::chrono::duration_cast<std::chrono::milliseconds>(
                std::chrono::steady_clock::now() - since);
            report("DRAINED " + std::to_string(frames) + " frames " + std::to_string(ms.count()) +
                   " ms");
        };
        report("WINDOW " + title);
        while (window.poll()) {
            ++frames;
            const int width = window.width();
            const int height = window.height();
            const float scale = window.dpi_scale();
            renderer.begin(canvas, width, height, static_cast<float>(width) / scale,
                           static_cast<float>(height) / scale, scene.theme);
            scene.frame(canvas, window.input(), 0);
            renderer.render(canvas, width, height, window.input().pointer);
            window.swap();
            std::this_thread::sleep_for(frame_time);
            if (gate.pass()) {
                frames = 0;
                since = std::chrono::steady_clock::now();
            }
        }
        return 0;
    } catch (const std::exception& error) {
        std::fprintf(stderr, "%s\n", error.what());
        return 1;
    }
}
