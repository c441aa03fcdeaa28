// Seeded random input over an immediate page that calls every Ui control.
//
// Each session runs a page (ImmediatePage below) on an 800 x 600 canvas for a
// number of frames of random window input (tests/shared/random_input.hpp).
// Between frames the program now and then replaces the text of one field
// (shorter, longer, multi-byte, past the limit) and moves its caret anywhere,
// puts values out of their ranges and swaps the theme the material panel
// edits. After every frame it checks that:
// - no exception left the frame, except std::length_error "Text field 64 KiB
//   limit" when the focused field's insertion really passed 65536 bytes (the
//   frame is then closed with Ui::end, as a program that goes on would);
// - every text stays UTF-8 with its caret on a code-point start within it, and
//   an edit never takes a text past 64 KiB;
// - slider and number values are finite and within their ranges, the combo
//   selections within their items, the list selection a row or none;
// - the edited theme validates (the next frame starts the canvas with it);
// - every recorded command holds finite values, shaped clips balance and
//   drawn text is UTF-8 at finite positions;
// - Ui::end closed what it closes: no frame or overlay left, no capture after
//   a release, no focus or popup after an unclaimed press, focus only on a
//   control that registered as focusable, never on a disabled one; disabled
//   controls keep their values, and an open combo list leaves the controls
//   called before it inert.
// The sanitizers of the linux preset watch everything else.
//
// The CI run is short. For a longer one:
//   VEYRA_FUZZ_FRAMES=200000 VEYRA_FUZZ_SEED=1234 ./core_ui_random_input_test
// The knobs are those of tests/shared/fuzz_plan.hpp.
// A failure names the seed, the text path and the frame.
#include "tests/shared/checking_text.hpp"
#include "tests/shared/fuzz_plan.hpp"
#include "tests/shared/random_input.hpp"

#include "core/canvas.hpp"
#include "core/theme.hpp"
#include "core/ui.hpp"
#include "core/utf8.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <exception>
#include <limits>
#include <set>
#include <stdexcept>
#include <sstream>
#include <string>
#include <string_view>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

constexpr std::size_t field_limit = 65536;

struct FieldControl {
    const char* id;
    Rect r;
    const char* initial;
};

constexpr std::array<FieldControl, 5> field_controls{{
    {"field/plain", {20, 326, 220, 32}, "Prism"},
    {"field/multibyte", {250, 326, 220, 32}, "文本 😀 é"},
    {"field/replaced", {20, 362, 220, 32}, "replace me"},
    {"field/narrow", {250, 362, 20, 32}, "ab"},
    {"field/big", {280, 362, 190, 32}, ""},
}};

// The field whose text the program replaces, and the one long pasted runs
// aim at most.
constexpr std::size_t replaced_index = 2;
constexpr std::size_t big_index = 4;

struct SliderControl {
    const char* id;
    Rect r;
    float min, max;
};

constexpr float huge = 3e38f;

constexpr std::array<SliderControl, 6> slider_controls{{
    {"slider/unit", {20, 230, 220, 24}, 0, 1},
    {"slider/wide", {250, 230, 220, 24}, -1e9f, 1e9f},
    {"slider/huge", {20, 258, 220, 24}, -huge, huge},
    {"slider/offset", {250, 258, 220, 24}, 0.7f, 1.9f},
    {"slider/tiny", {20, 286, 16, 24}, 1e-7f, 2e-7f},
    {"slider/negative", {50, 286, 190, 24}, -5, -4.99f},
}};

struct NumberControl {
    const char* id;
    Rect r;
    float min, max, step;
};

constexpr std::array<NumberControl, 3> number_controls{{
    {"number/ranged", {20, 398, 140, 32}, 0, 10, 0.25f},
    {"number/wide", {170, 398, 140, 32}, -1e9f, 1e9f, 1e-3f},
    {"number/fixed", {320, 398, 150, 32}, 3, 3, 1},
}};

std::vector<std::string> numbered(const char* stem, int count) {
    std::vector<std::string> items;
    for (int i = 0; i < count; ++i)
        items.push_back(stem + std::to_string(i));
    return items;
}

// What the program keeps between frames, and the page of controls it calls.
class ImmediatePage {
public:
    std::array<std::string, field_controls.size()> texts;
    std::array<float, slider_controls.size()> sliders{0.5f, 0, 0, 1, 1.5e-7f, -4.995f};
    std::array<float, number_controls.size()> numbers{5, 0, 3};
    bool checked = false;
    bool toggled = true;
    int radio = 1;
    int tab = 0;
    const std::vector<std::string> few{"One", "二", "😀 three"};
    const std::vector<std::string> many = numbered("条目 ", 40);
    const std::vector<std::string> rows = numbered("Row ", 300);
    const std::vector<std::string> none;
    int few_selected = 0;
    int many_selected = 0;
    int row_selected = -1;
    int empty_selected = -1;
    Theme theme;

    // Disabled controls and their values, which nothing may change.
    bool disabled_check = true;
    std::string disabled_text = "disabled 禁用";
    float disabled_slider = 0.25f;

    // Buttons called before any combo: inert while a combo list is open.
    bool early_click = false;
    // Fields whose text_field ran this frame, and what each reported; whether
    // the frame called every control (the 64 KiB limit cuts it short).
    std::size_t fields_reached = 0;
    bool completed = false;
    std::array<bool, field_controls.size()> field_changed{};
    // Every control that ever reported a click or change.
    std::set<std::string, std::less<>> reacted;
    float width = 800;
    float height = 600;

    ImmediatePage() {
        for (std::size_t i = 0; i < field_controls.size(); ++i)
            texts[i] = field_controls[i].initial;
    }

    static constexpr Rect few_combo{20, 434, 220, 32};
    static constexpr Rect many_combo{250, 560, 220, 32};

    // Rectangles worth pointing at; the combos twice, since a choice takes a
    // click that opens the list and one inside it before any other press.
    std::vector<Rect> aims() const {
        std::vector<Rect> found{{20, 80, 100, 32},   {130, 80, 100, 32},  {20, 120, 140, 28},
                                {170, 120, 140, 28}, {20, 155, 300, 28},  {20, 190, 450, 34},
                                few_combo,           many_combo,          few_combo,
                                many_combo,          {20, 470, 220, 120}, {360, 470, 110, 70},
                                {500, 10, 290, 580}};
        for (const auto& control : field_controls)
            found.push_back(control.r);
        for (const auto& control : slider_controls)
            found.push_back(control.r);
        for (const auto& control : number_controls)
            found.push_back(control.r);
        return found;
    }

    void draw(Ui& ui) {
        early_click = false;
        fields_reached = 0;
        completed = false;
        ui.panel({0, 0, 490, 600}, "Prism 面板", true);
        ui.label({20, 50, 200, 20}, "标签 Label", 0);
        ui.label({220, 50, 190, 20}, "NaN size", std::numeric_limits<float>::quiet_NaN());
        ui.badge({420, 50, 50, 24}, "12");
        early_click |= note("button", ui.button("button", {20, 80, 100, 32}, "Button"));
        ui.tooltip({20, 80, 100, 32}, "Prism 提示");
        early_click |= note("primary", ui.button("primary", {130, 80, 100, 32}, "中文按钮"));
        note("check", ui.checkbox("check", {20, 120, 140, 28}, "Check", checked));
        note("toggle", ui.toggle("toggle", {170, 120, 140, 28}, "Toggle", toggled));
        for (int i = 0; i < 3; ++i)
            note("radio", ui.radio("radio/" + std::to_string(i), {20 + 100.0f * i, 155, 95, 28},
                                   "Radio", i, radio));
        note("tabs", ui.tabs("tabs", {20, 190, 450, 34}, few, tab));
        for (std::size_t i = 0; i < slider_controls.size(); ++i) {
            const SliderControl& s = slider_controls[i];
            note(s.id, ui.slider(s.id, s.r, sliders[i], s.min, s.max));
        }
        ui.progress({250, 290, 220, 10}, sliders[0]);
        ui.separator({20, 318, 450, 0});
        for (std::size_t i = 0; i < field_controls.size(); ++i) {
            const FieldControl& f = field_controls[i];
            field_changed[i] = note(f.id, ui.text_field(f.id, f.r, texts[i], "Placeholder 占位"));
            fields_reached = i + 1;
        }
        for (std::size_t i = 0; i < number_controls.size(); ++i) {
            const NumberControl& n = number_controls[i];
            note(n.id, ui.number_field(n.id, n.r, numbers[i], n.min, n.max, n.step));
        }
        note("combo/few", ui.combo("combo/few", few_combo, few, few_selected));
        note("combo/many", ui.combo("combo/many", many_combo, many, many_selected));
        note("combo/none", ui.combo("combo/none", {250, 434, 100, 32}, none, few_selected));
        note("list/rows", ui.list("list/rows", {20, 470, 220, 120}, rows, row_selected, 24));
        note("list/empty", ui.list("list/empty", {250, 470, 100, 80}, none, empty_selected, 16));
        draw_disabled(ui);
        note("material", ui.material_settings("material", {500, 10, 290, 580}, theme));
        completed = true;
    }

    // Where the open combo list lies: below its combo, or above near the
    // bottom of the canvas.
    std::vector<Rect> open_list(const std::string& popup) const {
        const bool is_few = popup == "combo/few";
        const Rect combo = is_few ? few_combo : many_combo;
        const std::size_t shown = std::min<std::size_t>((is_few ? few : many).size(), 8);
        const float h = static_cast<float>(shown) * 34 + 8;
        const float below = combo.y + combo.h + 4;
        return {{combo.x, below + h > height ? combo.y - h - 4 : below, combo.w, h}};
    }

    // A program call between frames, chosen by `random`.
    void program_call(RandomInput& random, Ui& ui) {
        switch (random.below(6)) {
        case 0:
            replace_text(random);
            break;
        case 1: {
            // Anywhere, inside a code point or past the end included.
            auto& caret = ui.states[field_controls[replaced_index].id].caret;
            const std::uint64_t size = texts[replaced_index].size();
            caret = random.chance(10) ? std::numeric_limits<std::uint64_t>::max()
                                      : random.below(size + 8);
            break;
        }
        case 2: {
            const auto i = random.below(slider_controls.size());
            const float far = random.chance(50) ? huge : 1e6f;
            sliders[i] = random.chance(50) ? far : -far;
            numbers[random.below(numbers.size())] = random.chance(50) ? 1e12f : -1e12f;
            break;
        }
        case 3: {
            const int picks[] = {-5, -1, 0, 2, 3, 39, 40, 1000};
            few_selected = picks[random.below(std::size(picks))];
            many_selected = picks[random.below(std::size(picks))];
            break;
        }
        case 4: {
            const Theme presets[] = {Theme{}, Theme::liquid(), Theme::normal(), Theme::light()};
            theme = presets[random.below(std::size(presets))];
            break;
        }
        default: {
            // The window resized, down to a single pixel, and mostly back.
            const Vec2 sizes[] = {{800, 600}, {800, 600}, {800, 600},  {800, 600},
                                  {320, 240}, {1, 1},     {1600, 1200}};
            const Vec2 size = sizes[random.below(std::size(sizes))];
            width = size.x;
            height = size.y;
            break;
        }
        }
    }

private:
    bool note(std::string_view id, bool reacted_now) {
        if (reacted_now && !reacted.contains(id))
            reacted.emplace(id);
        return reacted_now;
    }

    void draw_disabled(Ui& ui) {
        ui.disabled = true;
        ui.button("disabled/button", {360, 470, 110, 32}, "Off");
        ui.checkbox("disabled/check", {360, 506, 110, 28}, "Off", disabled_check);
        ui.text_field("disabled/field", {360, 540, 110, 24}, disabled_text, "");
        ui.slider("disabled/slider", {360, 566, 110, 24}, disabled_slider, 0, 1);
        ui.disabled = false;
    }

    void replace_text(RandomInput& random) {
        std::string& text = texts[replaced_index];
        switch (random.below(7)) {
        case 0:
            text.clear();
            break;
        case 1:
            text = "a";
            break;
        case 2:
            text = "中文混合 text 😀 é";
            break;
        case 3:
            text.resize(detail::boundary(text, text.size() / 2)); // cut at a code-point start
            break;
        case 4:
            text += " 更长 longer 😀";
            if (text.size() > 2 * field_limit)
                text.clear();
            break;
        case 5:
            text.assign(field_limit, 'x');
            break;
        default:
            // Past the limit, which holds for insertion only.
            text.assign(field_limit + 4, 'y');
            break;
        }
    }
};

bool within(float value, float low, float high) {
    return std::isfinite(value) && value >= low && value <= high;
}

// Bytes the field inserts of a typed or pasted piece: none of a malformed one,
// and no control bytes.
std::size_t insertable(const std::string& piece) {
    if (!detail::valid_utf8(piece))
        return 0;
    return static_cast<std::size_t>(std::count_if(piece.begin(), piece.end(), [](char byte) {
        const auto value = static_cast<unsigned char>(byte);
        return value >= 0x20 && value != 0x7F;
    }));
}

std::string command_fault(const Canvas& canvas) {
    std::size_t pushes = 0, pops = 0;
    for (const Command& command : canvas.commands) {
        const float* slots = &command.kind;
        if (!std::all_of(slots, slots + 64, [](float slot) { return std::isfinite(slot); }))
            return "a command of kind " + std::to_string(command.kind) +
                   " holds a non-finite value";
        pushes += command.kind == static_cast<float>(CommandKind::push_clip);
        pops += command.kind == static_cast<float>(CommandKind::pop_clip);
    }
    if (!canvas.clip_stack.empty() || pushes != pops)
        return "shaped clips unbalanced: " + std::to_string(pushes) + " pushes, " +
               std::to_string(pops) + " pops";
    return {};
}

class Session {
public:
    Session(std::uint64_t seed, bool with_renderer) : seed(seed), random(seed) {
        if (with_renderer)
            canvas.renderer = &text;
    }

    // Runs until the first fault; returns it with the frame, empty when none.
    std::string run(std::uint64_t frames) {
        const std::vector<Rect> everywhere = page.aims();
        return first_fault(seed, frames, frame_index, [&] {
            // Mostly the open combo list while there is one.
            const bool at_list = !ui.popup.empty() && random.chance(80);
            return one_frame(at_list ? page.open_list(ui.popup) : everywhere);
        });
    }

    const std::set<std::string, std::less<>>& reacted() const { return page.reacted; }
    int refused_insertions = 0;

private:
    std::uint64_t seed;
    RandomInput random;
    Canvas canvas;
    CheckingText text;
    Ui ui;
    ImmediatePage page;
    std::uint64_t frame_index = 0;

    std::string one_frame(const std::vector<Rect>& aims) {
        if (random.chance(3))
            page.program_call(random, ui);
        const Input input =
            random.frame(aims, page.texts[0], ui.focus == field_controls[big_index].id);
        std::array<std::size_t, field_controls.size()> sizes_before{};
        for (std::size_t i = 0; i < sizes_before.size(); ++i)
            sizes_before[i] = page.texts[i].size();
        const bool popup_open = !ui.popup.empty() && !input.escape;

        try {
            canvas.begin(page.width, page.height, page.theme);
        } catch (const std::exception& error) {
            return std::string("the edited theme is refused: ") + error.what();
        }
        ui.begin(canvas, input);
        try {
            page.draw(ui);
        } catch (const std::length_error& error) {
            if (auto fault = limit_fault(error, input); !fault.empty())
                return fault;
            ++refused_insertions;
        } catch (const std::exception& error) {
            return std::string("exception \"") + error.what() + "\"";
        }
        try {
            ui.end();
        } catch (const std::exception& error) {
            return std::string("Ui::end threw \"") + error.what() + "\"";
        }
        if (!text.fault.empty())
            return text.fault;
        if (auto fault = command_fault(canvas); !fault.empty())
            return fault;
        if (auto fault = field_fault(sizes_before); !fault.empty())
            return fault;
        if (auto fault = value_fault(); !fault.empty())
            return fault;
        if (popup_open && page.early_click)
            return "a button clicked while a combo list was open";
        return end_fault(input);
    }

    // A refused insertion is the focused field's, and really passes the limit.
    std::string limit_fault(const std::length_error& error, const Input& input) {
        if (std::string(error.what()) != "Text field 64 KiB limit")
            return std::string("std::length_error \"") + error.what() + "\"";
        const auto field = std::find_if(field_controls.begin(), field_controls.end(),
                                        [&](const FieldControl& f) { return ui.focus == f.id; });
        if (field == field_controls.end())
            return "64 KiB limit thrown without a focused field";
        const std::string& held =
            page.texts[static_cast<std::size_t>(field - field_controls.begin())];
        const std::size_t kept = ui.states[field->id].all_selected ? 0 : held.size();
        const std::size_t insertion = insertable(input.text) + insertable(input.paste);
        if (kept + insertion <= field_limit)
            return "64 KiB limit thrown for " + std::to_string(kept) + " + " +
                   std::to_string(insertion) + " bytes in " + field->id;
        return {};
    }

    std::string field_fault(const std::array<std::size_t, field_controls.size()>& sizes_before) {
        for (std::size_t i = 0; i < page.fields_reached; ++i) {
            const std::string& held = page.texts[i];
            const std::string id = field_controls[i].id;
            if (!detail::valid_utf8(held))
                return id + ": text is not UTF-8";
            if (held.size() > std::max(field_limit, sizes_before[i]))
                return id + ": an edit took the text to " + std::to_string(held.size()) + " bytes";
            if (!page.field_changed[i] && held.size() != sizes_before[i])
                return id + ": the text changed size but the field reported no change";
            const std::uint64_t caret = ui.states[id].caret;
            if (caret > held.size() || detail::boundary(held, caret) != caret)
                return id + ": caret " + std::to_string(caret) + " off a code-point start";
        }
        if (page.disabled_text != "disabled 禁用")
            return "the disabled field was edited";
        return {};
    }

    // The sliders come before the fields; the controls after them hold what
    // the program put there until a frame reaches them.
    std::string value_fault() {
        for (std::size_t i = 0; i < slider_controls.size(); ++i) {
            const SliderControl& s = slider_controls[i];
            if (!within(page.sliders[i], s.min, s.max))
                return std::string(s.id) + ": value " + std::to_string(page.sliders[i]) +
                       " out of its range";
        }
        if (!page.completed)
            return {};
        for (std::size_t i = 0; i < number_controls.size(); ++i) {
            const NumberControl& n = number_controls[i];
            if (!within(page.numbers[i], n.min, n.max))
                return std::string(n.id) + ": value " + std::to_string(page.numbers[i]) +
                       " out of its range";
        }
        if (page.few_selected < 0 || page.few_selected >= static_cast<int>(page.few.size()) ||
            page.many_selected < 0 || page.many_selected >= static_cast<int>(page.many.size()))
            return "a combo selection out of its items";
        if (page.row_selected < -1 || page.row_selected >= static_cast<int>(page.rows.size()) ||
            page.empty_selected != -1)
            return "a list selection out of its rows";
        if (page.tab < 0 || page.tab >= static_cast<int>(page.few.size()))
            return "the tab selection out of its tabs";
        if (!page.disabled_check || page.disabled_slider != 0.25f)
            return "a disabled control changed its value";
        try {
            page.theme.validate();
        } catch (const std::invalid_argument& error) {
            return std::string("the edited theme fails validation: ") + error.what();
        }
        return {};
    }

    std::string end_fault(const Input& input) const {
        if (ui.canvas || ui.overlay)
            return "Ui::end left the frame or its overlay";
        if (input.released && !ui.active.empty())
            return "capture kept over a release by " + ui.active;
        if (input.pressed && !ui.press_claimed && (!ui.focus.empty() || !ui.popup.empty()))
            return "an unclaimed press kept focus or popup";
        if (!ui.focus.empty()) {
            const auto& order = ui.previous_focus_order;
            if (std::find(order.begin(), order.end(), ui.focus) == order.end())
                return "focus on " + ui.focus + ", which was not focusable this frame";
            if (ui.focus.starts_with("disabled/"))
                return "focus on the disabled control " + ui.focus;
        }
        if (!ui.popup.empty() && ui.popup != "combo/few" && ui.popup != "combo/many")
            return "popup open for " + ui.popup;
        return {};
    }
};

// Every control of the page that can report a click or change.
constexpr const char* reacting_controls =
    "button primary check toggle radio tabs slider/unit slider/wide slider/huge slider/offset "
    "slider/tiny slider/negative field/plain field/multibyte field/replaced field/narrow "
    "field/big number/ranged number/wide number/fixed combo/few combo/many list/rows material";

} // namespace

TEST(UiRandomInput, EveryControlSurvivesSeededInput) {
    const auto plan = FuzzPlan::from_environment(3000, {20240611, 7, 99991, 31337});
    std::set<std::string, std::less<>> reacted;
    int refused = 0;
    const std::string fault = first_session_fault(
        plan, "ui random input", [&](std::uint64_t seed, bool with_renderer) {
            Session session(seed, with_renderer);
            std::string session_fault = session.run(plan.frames);
            refused += session.refused_insertions;
            reacted.insert(session.reacted().begin(), session.reacted().end());
            return session_fault;
        });
    ASSERT_TRUE(fault.empty()) << fault;
    std::printf("ui random input: %d insertions refused at the 64 KiB limit\n", refused);
    if (plan.chosen_seed)
        return; // a single chosen session need not reach every control
    std::istringstream ids(reacting_controls);
    for (std::string id; ids >> id;)
        EXPECT_TRUE(reacted.count(id)) << id << " never reported a click or change";
}
