// Shared by the Ui tests: frames driven by scripted Input, a text renderer that
// records what would be drawn, and small readers for recorded commands.
#pragma once

#include "core/canvas.hpp"
#include "core/input.hpp"
#include "core/theme.hpp"
#include "core/ui.hpp"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <initializer_list>
#include <string>
#include <vector>

namespace veyra::ui::testing {

// Measures like the canvas estimate, so layouts match the window-less programs,
// and keeps every text call instead of appending glyphs.
class RecordingText : public TextRenderer {
public:
    struct Call {
        std::string text;
        Vec2 position;
        float size;
        unsigned color;
        int weight;
    };

    std::vector<Call> calls;

    void draw_text(Canvas&, const std::string& text, Vec2 position, float size, unsigned color,
                   int weight) override {
        calls.push_back({text, position, size, color, weight});
    }

    float measure(const std::string& text, float size, int) const override {
        float code_points = 0;
        for (char byte : text)
            if ((static_cast<unsigned char>(byte) & 0xC0) != 0x80)
                ++code_points;
        return size * code_points * 0.6f;
    }

    const Call* find(const std::string& text) const {
        for (const Call& call : calls)
            if (call.text == text)
                return &call;
        return nullptr;
    }
};

inline Input pressed_at(Vec2 p) {
    Input input;
    input.pointer = p;
    input.down = true;
    input.pressed = true;
    return input;
}

inline Input released_at(Vec2 p) {
    Input input;
    input.pointer = p;
    input.released = true;
    return input;
}

// An input with the given key flags set, e.g. keys({&Input::tab, &Input::shift}).
inline Input keys(std::initializer_list<bool Input::*> flags) {
    Input input;
    for (bool Input::*flag : flags)
        input.*flag = true;
    return input;
}

inline Input typed(std::string text) {
    Input input;
    input.text = std::move(text);
    return input;
}

inline Input pasted(std::string text) {
    Input input;
    input.paste = std::move(text);
    return input;
}

// ARGB of a recorded command's colour.
inline unsigned argb(const Command& command) {
    const auto byte = [](float channel) {
        return static_cast<unsigned>(std::lround(channel * 255.0f));
    };
    return byte(command.color[3]) << 24 | byte(command.color[0]) << 16 |
           byte(command.color[1]) << 8 | byte(command.color[2]);
}

inline Rect rect_of(const Command& command) {
    return {command.rect[0], command.rect[1], command.rect[2], command.rect[3]};
}

inline bool is(const Command& command, CommandKind kind) {
    return command.kind == static_cast<float>(kind);
}

// A Ui on a 640 x 480 canvas; each frame starts the canvas afresh, as a program does.
class UiTest : public ::testing::Test {
protected:
    Canvas canvas;
    Ui ui;
    Theme theme;
    RecordingText text_renderer;
    float canvas_width = 640;
    float canvas_height = 480;

    void frame(const Input& input, const std::function<void()>& body) {
        text_renderer.calls.clear();
        canvas.begin(canvas_width, canvas_height, theme);
        ui.begin(canvas, input);
        body();
        ui.end();
    }

    void frame(const std::function<void()>& body) { frame(Input{}, body); }

    // A press frame and a release frame at the same point.
    void click(Vec2 p, const std::function<void()>& body) {
        frame(pressed_at(p), body);
        frame(released_at(p), body);
    }

    // Records text through the recording renderer from the next frame on.
    void record_text() { canvas.renderer = &text_renderer; }

    std::vector<Command> commands_of(CommandKind kind) const {
        std::vector<Command> found;
        for (const Command& command : canvas.commands)
            if (is(command, kind))
                found.push_back(command);
        return found;
    }

    bool registered(const std::string& id) const {
        for (const std::string& seen : ui.frame_ids)
            if (seen == id)
                return true;
        return false;
    }
};

// Runs call and returns the message of the exception of type E it throws ("" if none).
template <class E, class F> std::string message_of(F&& call) {
    try {
        call();
    } catch (const E& error) {
        return error.what();
    }
    return "";
}

} // namespace veyra::ui::testing
