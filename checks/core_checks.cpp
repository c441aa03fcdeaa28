// Checks the drawing core and the immediate-mode controls without a window,
// an OpenGL context or a renderer: one fixed sequence that stops at the first
// failure.
#include "checks/click_input.hpp"
#include "checks/counted_checks.hpp"
#include "core/canvas.hpp"
#include "core/color.hpp"
#include "core/geometry.hpp"
#include "core/input.hpp"
#include "core/theme.hpp"
#include "core/ui.hpp"

#include <cmath>
#include <cstdio>
#include <exception>
#include <initializer_list>
#include <limits>
#include <stdexcept>
#include <string>
#include <vector>

using namespace veyra::ui;
using checks::assertions;
using checks::check;
using checks::check_throws;

namespace {

// One canvas, Ui and theme driven frame by frame with scripted input.
struct Harness {
    Canvas canvas;
    Ui ui;
    Theme theme;

    // Each frame uses a fixed 640 by 480 viewport; the body issues the controls between the Ui's
    // begin and end.
    template <typename Body> void frame(Input input, Body&& body) {
        canvas.begin(640, 480, theme);
        ui.begin(canvas, input);
        body(ui);
        ui.end();
    }

    // Two frames at the same point, press then release, so controls that act on release see a full
    // click.
    template <typename Body> void click(Vec2 p, Body&& body) {
        Input press;
        press.pointer = p;
        press.down = true;
        press.pressed = true;
        frame(press, body);
        Input release;
        release.pointer = p;
        release.released = true;
        frame(release, body);
    }
};

// A default input with the given flags set.
Input keys(std::initializer_list<bool Input::*> flags) {
    // Each pointer-to-member names one bool of Input; for example, keys({&Input::tab,
    // &Input::shift}) gives Shift+Tab.
    Input input;
    for (bool Input::*flag : flags)
        input.*flag = true;
    return input;
}

Input typed(const std::string& text) {
    Input input;
    input.text = text;
    return input;
}

Input pasted(const std::string& text) {
    Input input;
    input.paste = text;
    return input;
}

void check_geometry_and_theme() {
    const Rect square{0, 0, 10, 10};
    // Half-open edges: x and y in [0, 10), so 9 is inside and 10 is outside.
    check(square.contains({9, 9}), "rect hit");
    check(!square.contains({9, 10}), "half-open hit");
    // [0, 10) meets [5, 17) in [5, 10), which is 5 wide.
    check(square.intersect({5, 5, 12, 12}).w == 5, "intersection");
    // Halfway between 0x00 and 0xff is 127.5, so the expected channel 0x80 means the mix rounds
    // up.
    check(mix(0xff000000, 0xffffffff, 0.5f) == 0xff808080, "color mix");

    Theme liquid = Theme::liquid();
    check(liquid.tint == 0 && liquid.blur == 0 && liquid.sigma == 0 && liquid.refraction == 30,
          "liquid preset");
    liquid.validate();
    Theme::light().validate();
    Theme::normal().validate();

    // A NaN field must fail validation even in an otherwise valid preset.
    liquid.tint = std::numeric_limits<float>::quiet_NaN();
    check_throws([&] { liquid.validate(); }, "NaN theme");
    Theme wide_blur;
    wide_blur.sigma = 33;
    check_throws([&] { wide_blur.validate(); }, "sigma bound");
}

void check_canvas(Canvas& canvas) {
    canvas.begin(640, 480, Theme{});
    canvas.glass({10, 20, 200, 100}, Theme::liquid(), 24);
    // The first command is the glass one, since begin started an empty list.
    const Command& glass = canvas.commands.front();
    check(glass.kind == 0 && glass.material[0] == 0 && glass.material[1] == 30 &&
              glass.material[3] == 0,
          "glass command material");
    check(glass.corner_handles[0] > 0.55f && glass.corner_handles[0] <= 1,
          "normalized bezier handles");

    canvas.fill({0, 0, 40, 40}, 0xffffffff, 20);
    // Radius 20 on a 40 px square makes a circle, which is expected without cubic corners.
    check(canvas.commands.back().bezier == 0, "circles not cubic");

    canvas.push_clip({20, 30, 40, 50}, 6);
    // The clip 20..60 lies inside the 640 px viewport, so it stays 40 wide.
    check(canvas.clip_rect.w == 40, "clip intersection");
    canvas.pop_clip();
    check(canvas.clip_rect.w == 640, "clip restored");
    // The viewport clip is not on the stack: popping with nothing pushed throws.
    check_throws([&] { canvas.pop_clip(); }, "clip underflow");

    // 32 nested clips are accepted; the 33rd must throw.
    for (int depth = 0; depth < 32; ++depth)
        canvas.push_clip({0, 0, 50, 50}, 0);
    check_throws([&] { canvas.push_clip({0, 0, 50, 50}, 0); }, "clip depth bound");
}

// One harness for all of these, so focus and capture carry from check to check.
void check_controls() {
    Harness harness;
    bool clicked = false;
    bool checked = false;
    float slider_value = 0;
    // One character each of 1, 3 and 4 UTF-8 bytes, so backspace must remove whole code points.
    std::string text = "A中😀";

    const auto button = [&](Ui& ui) { clicked |= ui.button("button", {10, 10, 100, 40}, "Click"); };
    harness.click({20, 20}, button);
    check(clicked, "button click");
    clicked = false;
    // Pressed inside, then released far outside: the button must not fire.
    harness.frame(checks::pressed_at({20, 20}), button);
    harness.frame(checks::released_at({200, 200}), button);
    check(!clicked, "release outside cancels");

    harness.click({30, 25}, [&](Ui& ui) {
        ui.checkbox("check", {10, 10, 140, 32}, "Checkbox", checked);
    });
    check(checked, "checkbox changes");
    harness.click({30, 25}, [&](Ui& ui) {
        // Set inside the body, so the toggle in the same frame ignores the click and checked stays
        // true.
        ui.disabled = true;
        ui.toggle("disabled", {10, 10, 140, 32}, "Disabled", checked);
    });
    check(checked, "disabled ignores input");

    const auto slider = [&](Ui& ui) { ui.slider("slider", {10, 10, 100, 30}, slider_value, 0, 1); };
    // x 60 is the middle of the 10..110 rect, so the value should be about 0.5.
    harness.frame(checks::pressed_at({60, 25}), slider);
    check(std::fabs(slider_value - 0.5f) < 0.01f, "slider press");
    Input drag;
    // Held and dragged far right without a new press: the slider keeps the capture and clamps to
    // 1.
    drag.pointer = {600, 25};
    drag.down = true;
    harness.frame(drag, slider);
    check(slider_value == 1, "slider captured/clamped");
    // Released first, so the arrow key acts on the focused slider rather than on a drag.
    harness.frame(checks::released_at({600, 25}), slider);
    harness.frame(keys({&Input::arrow_left}), slider);
    check(slider_value < 1, "keyboard slider");

    const auto field = [&](Ui& ui) { ui.text_field("text", {10, 10, 200, 40}, text, ""); };
    // The click focuses the field and places the caret at the end of the text.
    harness.click({20, 20}, field);
    harness.frame(keys({&Input::backspace}), field);
    check(text == "A中", "UTF8 emoji backspace");
    harness.frame(keys({&Input::backspace}), field);
    check(text == "A", "UTF8 CJK backspace");
    harness.frame(typed("远灯塔"), field);
    check(text == "A远灯塔", "UTF8 insertion");
    harness.frame(keys({&Input::select_all}), field);
    // Pasting over the selection replaces all of it, and the CR and LF are dropped.
    harness.frame(pasted("Veyra\r\nUI"), field);
    check(text == "VeyraUI", "clipboard selection/single-line filter");
    // Home moves to the start, and Delete removes the character after the caret.
    harness.frame(keys({&Input::home, &Input::delete_key}), field);
    check(text == "eyraUI", "Home/Delete");

    const std::vector<std::string> letters{"A", "B", "C"};
    const std::vector<std::string> numbers{"One", "Two", "Three"};
    int selected = 0;
    // Three tabs across 300 px are 100 wide each, so x 166 falls in the second.
    harness.click({166, 25}, [&](Ui& ui) {
        ui.tabs("tabs", {10, 10, 300, 40}, letters, selected);
    });
    check(selected == 1, "tab selection");
    selected = 0;
    // y 62 is 52 px into the list, which is inside the second 34 px row.
    harness.click({20, 62}, [&](Ui& ui) {
        ui.list("list", {10, 10, 200, 120}, numbers, selected, 34);
    });
    check(selected == 1, "list selection");
    selected = 0;
    const auto combo = [&](Ui& ui) { ui.combo("combo", {10, 10, 200, 36}, numbers, selected); };
    // The first click opens the overlay; the second picks the entry under y 101.
    harness.click({20, 20}, combo);
    harness.click({20, 101}, combo);
    check(selected == 1, "combo overlay selection");
}

void check_focus() {
    Harness harness;
    const auto pair = [](Ui& ui) {
        ui.button("first", {10, 10, 100, 40}, "A");
        ui.button("second", {120, 10, 100, 40}, "B");
    };
    // An input-free frame registers the controls before Tab has anything to move between.
    harness.frame(Input{}, pair);
    harness.frame(keys({&Input::tab}), pair);
    check(harness.ui.focus == "first", "tab starts focus");
    harness.frame(keys({&Input::tab}), pair);
    check(harness.ui.focus == "second", "tab cycles");
    harness.frame(keys({&Input::tab, &Input::shift}), pair);
    check(harness.ui.focus == "first", "shift tab reverses");
    // A frame that issues no controls must leave no focus on a control that is gone.
    harness.frame(Input{}, [](Ui&) {});
    check(harness.ui.focus.empty(), "hidden control loses focus");
}

void check_settings() {
    Harness harness;
    harness.theme = Theme::liquid();
    // Taller viewport so the 600 px settings panel fits.
    harness.canvas.begin(640, 800, Theme{});
    harness.ui.begin(harness.canvas, Input{});
    harness.ui.material_settings("settings", {0, 0, 400, 600}, harness.theme);
    harness.ui.end();
    const Theme& edited = harness.theme;
    // The settings panel must not overwrite the preset's zero tint, blur and sigma.
    check(edited.tint == 0 && edited.blur == 0 && edited.sigma == 0, "settings preserves zeros");
}

void check_guards() {
    {
        // Left with its frame open on purpose: the Ui must still tear down cleanly.
        Canvas canvas;
        Ui ui;
        canvas.begin(640, 480, Theme{});
        ui.begin(canvas, Input{});
        ui.button("same", {0, 0, 40, 40}, "A");
        // The same ID twice in one frame must throw.
        check_throws([&] { ui.button("same", {40, 0, 40, 40}, "B"); }, "duplicate ID rejected");
    }
    check_throws([] { Canvas().begin(0, 480, Theme{}); }, "zero viewport");
    Canvas canvas;
    canvas.begin(640, 480, Theme{});
    // A negative width must throw rather than draw.
    check_throws([&] { canvas.fill({0, 0, -2, 10}, 0xffffffff, 0); }, "negative rectangle");
}

} // namespace

int main() {
    // Each check throws on its first failure, so the run stops there and reports that message.
    try {
        check_geometry_and_theme();
        Canvas canvas;
        check_canvas(canvas);
        check_controls();
        check_focus();
        check_settings();
        check_guards();
    } catch (const std::exception& error) {
        std::fprintf(stderr, "FAIL: %s\n", error.what());
        return 1;
    }
    // The assertion count covers every check and check_throws that ran.
    std::printf("PASS: %d core assertions (no GPU required)\n", assertions);
    return 0;
}
