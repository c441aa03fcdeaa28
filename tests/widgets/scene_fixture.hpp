#pragma once

#include "core/canvas.hpp"
#include "core/input.hpp"
#include "widgets/panel.hpp"
#include "widgets/scene.hpp"
#include "widgets/widget.hpp"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace veyra::ui::testing {

// A widget that records every event it receives and handles the types it is
// told to handle.
class Probe : public Widget {
public:
    std::vector<Event> events;
    std::vector<EventType> handles;
    bool takes_text = false;
    std::function<void(Event&)> on_event;

    explicit Probe(Rect area = {0, 0, 100, 40}, bool can_focus = true) {
        bounds = area;
        focusable = can_focus;
    }

    void event(Event& event) override {
        events.push_back(event);
        if (on_event)
            on_event(event);
        if (std::find(handles.begin(), handles.end(), event.type) != handles.end())
            event.handled = true;
    }

    bool text_input() const override { return takes_text; }

    int count(EventType type) const {
        return static_cast<int>(std::count_if(events.begin(), events.end(),
                                              [type](const Event& e) { return e.type == type; }));
    }

    const Event* last(EventType type) const {
        for (auto e = events.rbegin(); e != events.rend(); ++e) {
            if (e->type == type)
                return &*e;
        }
        return nullptr;
    }
};

// A scene on an 800 x 600 canvas driven by scripted input frames. The time
// advances only when a test says so.
class SceneFixture {
public:
    Scene scene;
    Canvas canvas;
    double now = 1.0;
    float width = 800;
    float height = 600;

    void frame(const Input& input = {}) {
        canvas.begin(width, height, scene.theme);
        scene.frame(canvas, input, now);
    }

    static Input at(Vec2 point) {
        Input input;
        input.pointer = point;
        return input;
    }

    void hover(Vec2 point) { frame(at(point)); }

    void press(Vec2 point) {
        Input input = at(point);
        input.down = true;
        input.pressed = true;
        frame(input);
    }

    void drag(Vec2 point) {
        Input input = at(point);
        input.down = true;
        frame(input);
    }

    void release(Vec2 point) {
        Input input = at(point);
        input.released = true;
        frame(input);
    }

    void click(Vec2 point) {
        press(point);
        release(point);
    }

    // A key press as the window reports it.
    void key(int code, bool ctrl = false, bool shift = false) {
        Input input;
        record_key(input, code, {ctrl, shift, false});
        frame(input);
    }

    void tab(bool shift = false) {
        Input input;
        input.tab = true;
        input.shift = shift;
        frame(input);
    }

    template <class T = Probe, class... Args> std::shared_ptr<T> add(Args&&... args) {
        return scene.root().emplace<T>(std::forward<Args>(args)...);
    }
};

// A key event as a program hands it to a widget without a scene.
inline Event key_event(int code, bool ctrl = false, bool shift = false) {
    Event event{EventType::key};
    event.key = code;
    record_key(event.input, code, {ctrl, shift, false});
    return event;
}

inline Event pointer_event(EventType type, Vec2 pos) {
    Event event{type};
    event.pos = pos;
    return event;
}

inline Event wheel_event(Vec2 pos, float notches) {
    Event event = pointer_event(EventType::wheel, pos);
    event.wheel = notches;
    return event;
}

// Collects the draw commands of one kind.
inline std::vector<Command> commands_of(const Canvas& canvas, CommandKind kind) {
    std::vector<Command> found;
    for (const auto& command : canvas.commands) {
        if (static_cast<int>(command.kind) == static_cast<int>(kind))
            found.push_back(command);
    }
    return found;
}

// Stands in for the renderer so that tests can see the text a widget draws.
class TextRecorder : public TextRenderer {
public:
    struct Line {
        std::string text;
        Vec2 position;
        float size;
        unsigned color;
        int weight;
    };
    std::vector<Line> lines;
    float advance = 10; // width of every byte

    void draw_text(Canvas&, const std::string& text, Vec2 position, float size, unsigned color,
                   int weight) override {
        lines.push_back({text, position, size, color, weight});
    }

    float measure(const std::string& text, float, int) const override {
        return advance * static_cast<float>(text.size());
    }

    const Line* find(const std::string& text) const {
        for (const auto& line : lines) {
            if (line.text == text)
                return &line;
        }
        return nullptr;
    }
};

} // namespace veyra::ui::testing
