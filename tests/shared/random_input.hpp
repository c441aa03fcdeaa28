#pragma once

// Seeded random frames of window input: pointer gestures aimed at widgets,
// wheel values including NaN and infinities, keys and key flags with
// modifiers, editing shortcuts, typed and pasted text (valid or not, up to
// runs around the field limits), focus loss and uneven time steps.
#include "core/geometry.hpp"
#include "core/input.hpp"

#include <algorithm>
#include <array>
#include <cstdint>
#include <limits>
#include <random>
#include <string>
#include <vector>

namespace veyra::ui::testing {

class RandomInput {
public:
    explicit RandomInput(std::uint64_t seed) : random(seed) {}

    std::uint64_t below(std::uint64_t n) { return n == 0 ? 0 : random() % n; }
    bool chance(int percent) { return below(100) < static_cast<std::uint64_t>(percent); }
    float between(float low, float high) {
        return low + (high - low) * static_cast<float>(below(1u << 20)) / float(1u << 20);
    }

    // The next frame. `aims` are rectangles worth pointing at; `clipboard` is
    // what the scene last copied, pasted back now and then; long runs come
    // more often while `big_field` (a field with a large limit) has the focus.
    Input frame(const std::vector<Rect>& aims, const std::string& clipboard, bool big_field) {
        Input input;
        if (chance(2))
            return focus_loss();
        input.pointer = pointer = down && chance(70) ? nudge(3) : next_pointer(aims);
        buttons(input);
        input.secondary_pressed = chance(2);
        input.secondary_released = chance(2);
        if (chance(8))
            input.wheel = pick(wheels);
        if (chance(30))
            keys(input);
        if (chance(6))
            shortcut(input);
        if (chance(12))
            input.text = text();
        if (chance(4))
            input.paste = chance(50) ? clipboard : text();
        if (below(1000) < (big_field ? 150u : 15u)) {
            (chance(50) ? input.paste : input.text) = long_run();
            input.select_all = chance(50); // replaces the whole text before the run lands
        }
        return input;
    }

    // Zero often, a frame, the double-click range, the tooltip delay, long gaps.
    double step() {
        const auto r = below(100);
        if (r < 35)
            return 0;
        if (r < 75)
            return 0.016;
        if (r < 88)
            return between(0.05f, 0.45f);
        if (r < 95)
            return 0.7;
        if (r < 99)
            return 3;
        return 1e5;
    }

private:
    std::mt19937_64 random;
    Vec2 pointer{400, 300};
    Vec2 last_press{};
    bool down = false;

    static constexpr float nan = std::numeric_limits<float>::quiet_NaN();
    static constexpr float inf = std::numeric_limits<float>::infinity();
    static constexpr std::array<float, 13> wheels{1,   -1,   3,     -3,  0.5f, 120, -120,
                                                  1e9, -1e9, 3e38f, nan, inf,  -inf};
    static constexpr std::array<int, 32> key_codes{0,  8,  9,  13, 16,  17,  18,  27,  27,  32, 33,
                                                   34, 35, 36, 37, 38,  39,  40,  46,  65,  67, 75,
                                                   86, 88, 89, 90, 112, 116, 135, 188, 255, 1};
    // Typed pieces: plain, multi-byte, control characters and broken UTF-8.
    static constexpr std::array<const char*, 30> pieces{"a",
                                                        "Prism",
                                                        " ",
                                                        "hello world",
                                                        "中文",
                                                        "😀",
                                                        "é",
                                                        "\t",
                                                        "\n",
                                                        "\r\n",
                                                        "x\ry\tz",
                                                        "\x01\x1f",
                                                        "\x7f",
                                                        "-",
                                                        "+",
                                                        ".",
                                                        "1.5",
                                                        "42",
                                                        "9e9",
                                                        "\x80",
                                                        "\xC0\xAF",
                                                        "\xED\xA0\x80",
                                                        "\xF4\x90\x80\x80",
                                                        "\xF5",
                                                        "\xE4\xB8",
                                                        "a\xFF"
                                                        "b",
                                                        "\xF0\x9F\x98",
                                                        "ph",
                                                        "Al",
                                                        "fi"};

    template <class T, std::size_t N> T pick(const std::array<T, N>& table) {
        return table[below(N)];
    }

    Input focus_loss() {
        // The window reports a lost focus together with a release.
        Input input;
        input.pointer = pointer;
        input.focus_lost = true;
        input.released = true;
        down = false;
        return input;
    }

    Vec2 next_pointer(const std::vector<Rect>& aims) {
        const auto r = below(100);
        if (r < 40 && !aims.empty()) {
            const Rect& a = aims[below(aims.size())];
            // Often the top strip, where title bars, tab strips and headers lie.
            const float reach = chance(40) ? std::min(a.h, 44.0f) : a.h;
            return {a.x + between(0, a.w), a.y + between(0, reach)};
        }
        if (r < 75)
            return nudge(12);
        if (r < 95)
            return {between(-40, 840), between(-40, 640)};
        return {between(-1e6f, 1e6f), between(-1e6f, 1e6f)};
    }

    Vec2 nudge(float reach) {
        return {pointer.x + between(-reach, reach), pointer.y + between(-reach, reach)};
    }

    void buttons(Input& input) {
        if (!down && chance(15)) {
            if (chance(30))
                input.pointer = pointer = last_press; // a double click
            input.pressed = input.down = down = true;
            last_press = pointer;
        } else if (down && chance(35)) {
            input.released = true;
            down = false;
        }
        input.down = down;
    }

    void keys(Input& input) {
        input.ctrl = chance(20);
        input.shift = chance(20);
        input.alt = chance(5);
        input.chord = input.ctrl && !input.alt; // as the window reads them
        if (chance(60)) {
            input.key = pick(key_codes);
            if (input.key == 1)
                input.key = static_cast<int>(below(256));
            return;
        }
        bool* flags[] = {&input.backspace, &input.delete_key, &input.arrow_left, &input.arrow_right,
                         &input.home,      &input.end,        &input.enter,      &input.escape,
                         &input.tab,       &input.arrow_up,   &input.arrow_down, &input.page_up,
                         &input.page_down, &input.space};
        const auto count = 1 + below(3);
        for (std::uint64_t i = 0; i < count; ++i)
            *flags[below(std::size(flags))] = true;
    }

    void shortcut(Input& input) {
        bool* flags[] = {&input.copy, &input.cut, &input.undo, &input.redo, &input.select_all};
        *flags[below(std::size(flags))] = true;
    }

    std::string text() {
        std::string typed;
        const auto count = 1 + below(4);
        for (std::uint64_t i = 0; i < count; ++i) {
            if (chance(10)) {
                for (auto n = 1 + below(6); n > 0; --n)
                    typed += static_cast<char>(below(256));
            } else {
                typed += pick(pieces);
            }
        }
        return typed;
    }

    // A run close to a field limit (4096 or 65536 bytes), cut at a byte count
    // that may split a code point.
    std::string long_run() {
        const std::uint64_t limit = chance(50) ? 4096 : 65536;
        const std::uint64_t size = limit - 8 + below(17);
        std::string run;
        run.reserve(size + 8);
        while (run.size() < size)
            run += chance(70) ? "abc " : (chance(50) ? "中" : "\n");
        run.resize(size);
        return run;
    }
};

} // namespace veyra::ui::testing
