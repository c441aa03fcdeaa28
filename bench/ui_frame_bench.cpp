// One immediate-mode frame of a settings-like page of about 200 controls, driven
// by a short script of pointer moves, a click, typing and wheel input.
#include "core/canvas.hpp"
#include "core/input.hpp"
#include "core/theme.hpp"
#include "core/ui.hpp"

#include <benchmark/benchmark.h>

#include <array>
#include <string>
#include <vector>

using namespace veyra::ui;

namespace {

// Six columns of 32 rows make 192 controls. The last two cells hold the combo and the list, so the
// other 190 cycle through button, checkbox, slider and text field.
constexpr int columns = 6;
constexpr int rows = 32;
constexpr float cell_w = 200;
constexpr float cell_h = 24;

struct Page {
    std::vector<std::string> ids;
    std::vector<bool> checks;
    std::vector<float> values;
    std::vector<std::string> texts;
    std::vector<std::string> combo_items{"Small", "Medium", "Large", "Huge"};
    std::vector<std::string> list_items;
    int combo_choice = 0;
    int list_choice = 0;

    // One id, check, value and text per cell, all the same length, so draw() can index them by
    // cell number. The list gets 40 entries, more than its area can show at once.
    Page() {
        for (int i = 0; i < columns * rows; ++i)
            ids.push_back("control " + std::to_string(i));
        checks.assign(ids.size(), false);
        values.assign(ids.size(), 0.5f);
        texts.assign(ids.size(), "Editable text");
        for (int i = 0; i < 40; ++i)
            list_items.push_back("Entry " + std::to_string(i));
    }

    // Cells are 210 pixels apart across and 24 down, and each is drawn 4 pixels short of its row.
    // Example: cell 15 is column 3, row 2, giving x = 10 + 3 * 210 = 640 and y = 10 + 2 * 24 = 58.
    Rect cell(int i) const {
        return {10 + static_cast<float>(i % columns) * (cell_w + 10),
                10 + static_cast<float>(i / columns) * cell_h, cell_w, cell_h - 4};
    }

    // Columns cycle through the kinds of control; the last cells hold a combo and a list.
    void draw(Ui& ui) {
        const int count = static_cast<int>(ids.size());
        for (int i = 0; i < count - 2; ++i) {
            const std::size_t k = static_cast<std::size_t>(i);
            switch (i % 4) {
            case 0:
                ui.button(ids[k], cell(i), "Apply");
                break;
            case 1: {
                // checkbox() takes a bool it can change, and an element of std::vector<bool> is a
                // proxy that cannot bind to one. So the value is copied out and written back.
                bool value = checks[k];
                ui.checkbox(ids[k], cell(i), "Option", value);
                checks[k] = value;
                break;
            }
            case 2:
                ui.slider(ids[k], cell(i), values[k], 0, 1);
                break;
            default:
                ui.text_field(ids[k], cell(i), texts[k], "Name");
            }
        }
        ui.combo(ids[static_cast<std::size_t>(count - 2)], cell(count - 2), combo_items,
                 combo_choice);
        // The last cell (191) sits at y = 754. Moving it up 100 and making it 120 tall gives the
        // list the span 654..774: five 24-pixel rows that still fit inside the 800-pixel canvas.
        Rect list_area = cell(count - 1);
        list_area.y -= 100;
        list_area.h = 120;
        ui.list(ids[static_cast<std::size_t>(count - 1)], list_area, list_items, list_choice, 24);
    }
};

// A repeating script: hover, press and release on a button, focus a text field,
// type into it, and scroll the list.
std::vector<Input> script(const Page& page) {
    std::vector<Input> frames;
    const auto centre = [&](int i) {
        const Rect r = page.cell(i);
        return Vec2{r.x + r.w * 0.5f, r.y + r.h * 0.5f};
    };
    Input hover;
    // Cell 12 has 12 % 4 == 0, so it is a button. Cell 15 below has 15 % 4 == 3, so it is a text
    // field.
    hover.pointer = centre(12);
    frames.push_back(hover);
    // Copying the hover frame keeps the pointer in place, so the press and release land on the
    // same button.
    Input press = hover;
    press.down = press.pressed = true;
    frames.push_back(press);
    Input release = hover;
    release.released = true;
    frames.push_back(release);
    Input focus_field;
    focus_field.pointer = centre(15);
    focus_field.down = focus_field.pressed = true;
    frames.push_back(focus_field);
    // The same frame is reused with its press flags cleared, making the release that completes the
    // click on the field.
    focus_field.down = focus_field.pressed = false;
    focus_field.released = true;
    frames.push_back(focus_field);
    Input typing;
    typing.pointer = centre(15);
    typing.text = "a";
    frames.push_back(typing);
    // The erase frame clears the copied text, so it removes the typed "a" instead of typing it
    // again, and the field's text does not grow across loops.
    Input erase = typing;
    erase.text.clear();
    erase.backspace = true;
    frames.push_back(erase);
    Input wheel;
    const Rect last = page.cell(static_cast<int>(page.ids.size()) - 1);
    // The point (last.x + 20, 754) falls inside the list area set up in draw(). Scrolling -1 and
    // then +1 returns the list to where it started each time round.
    wheel.pointer = {last.x + 20, last.y};
    wheel.wheel = -1;
    frames.push_back(wheel);
    wheel.wheel = 1;
    frames.push_back(wheel);
    return frames;
}

void BM_ImmediateFrame(benchmark::State& state) {
    Page page;
    const std::vector<Input> frames = script(page);
    Canvas canvas;
    Ui ui;
    const Theme theme;
    // The script has nine frames, and the index wraps with the modulo, so each frame is replayed
    // in order for as long as the benchmark runs.
    std::size_t next = 0;
    for (auto _ : state) {
        canvas.begin(1280, 800, theme);
        ui.begin(canvas, frames[next]);
        page.draw(ui);
        ui.end();
        // Keeps the built command buffer observable, so the frame's drawing work is not optimised
        // away.
        benchmark::DoNotOptimize(canvas.commands.data());
        next = (next + 1) % frames.size();
    }
    // Both counters are read after the loop, so they describe the last frame run, not an average.
    state.counters["commands"] = static_cast<double>(canvas.commands.size());
    state.counters["controls"] = static_cast<double>(page.ids.size());
}

BENCHMARK(BM_ImmediateFrame);

} // namespace
