#include "core/edit_keys.hpp"
#include "core/input_keys.hpp"
#include "core/text_estimate.hpp"
#include "core/text_view.hpp"
#include "core/ui.hpp"
#include "core/utf8.hpp"

#include <algorithm>
#include <array>
#include <charconv>
#include <cmath>
#include <cstdio>
#include <initializer_list>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace veyra::ui {

namespace {

constexpr int body_weight = 400;
constexpr int title_weight = 600;
constexpr std::size_t text_field_limit = 65536;
constexpr float combo_row = 34;
constexpr std::size_t combo_visible_rows = 8;

// Typed and pasted text lose their control bytes: the field is one line.
bool is_insertable(char byte) {
    const auto value = static_cast<unsigned char>(byte);
    return value >= 0x20 && value != 0x7F;
}

std::size_t insertable_size(std::string_view bytes) {
    return static_cast<std::size_t>(std::count_if(bytes.begin(), bytes.end(), is_insertable));
}

// Writes the insertable bytes of source at out, returning the end of what was written.
char* copy_insertable(std::string_view source, char* out) {
    return std::copy_if(source.begin(), source.end(), out, is_insertable);
}

// Whether text is exactly the insertable bytes of typed followed by those of pasted.
bool spells(std::string_view text, std::string_view typed, std::string_view pasted) {
    std::size_t at = 0;
    for (const std::string_view piece : {typed, pasted}) {
        for (const char byte : piece) {
            if (!is_insertable(byte))
                continue;
            if (at == text.size() || text[at] != byte)
                return false;
            ++at;
        }
    }
    return at == text.size();
}

// Typed and pasted text count only when well-formed: a program that builds its
// own Input may hand over any bytes, and the field's text must stay drawable.
std::string_view well_formed(const std::string& piece) {
    return detail::valid_utf8(piece) ? std::string_view(piece) : std::string_view();
}

// The caret and erase keys of the frame, in the order they apply.
constexpr KeyFlag caret_keys[] = {{key_left, &Input::arrow_left},
                                  {key_right, &Input::arrow_right},
                                  {key_home, &Input::home},
                                  {key_end, &Input::end}};

// The field as the edit keys see it: one line, all of it selected or none.
EditPlace place_of(const std::string& text, const Ui::State& state) {
    const std::uint64_t begin = state.all_selected ? 0 : state.caret;
    const std::uint64_t end = state.all_selected ? text.size() : state.caret;
    return {text, state.caret, begin, end, true, false};
}

// Moves the caret for the arrow, Home and End keys of this frame, as the
// retained field does; the field selects nothing but all, so Shift extends
// nothing.
void move_caret(const Input& input, const std::string& text, Ui::State& state) {
    for (const KeyFlag& key : caret_keys) {
        if (!(input.*key.flag))
            continue;
        state.caret =
            moved_caret(*find_edit_key(key.key, input.chord), place_of(text, state), false);
        state.all_selected = false;
    }
}

// How far Backspace or Delete reaches from the caret.
std::uint64_t erase_reach(int key, const Input& input, const std::string& text,
                          const Ui::State& state) {
    return step_target(find_edit_key(key, input.chord)->step, place_of(text, state));
}

bool erase_range(std::string& text, std::uint64_t from, std::uint64_t to) {
    if (from >= to)
        return false;
    text.erase(from, to - from);
    return true;
}

bool erase_all(std::string& text, Ui::State& state) {
    const bool had_text = !text.empty();
    text.clear();
    state.caret = 0;
    return had_text;
}

// Backspace and Delete, as the window read them: with Ctrl as a chord a word
// goes, as in the retained field; Delete alone, or together with Backspace at
// the start. Shift+Delete comes as the cut command, not as Delete, and a field
// without a clipboard of its own leaves it alone rather than erase what would
// be lost.
bool erase_keys(const Input& input, std::string& text, Ui::State& state) {
    bool changed = false;
    const bool backspace_erases = input.backspace && (state.all_selected || state.caret > 0);
    if (backspace_erases) {
        if (state.all_selected) {
            changed = erase_all(text, state);
        } else {
            const std::uint64_t start = erase_reach(key_backspace, input, text, state);
            changed = erase_range(text, start, state.caret);
            state.caret = start;
        }
    } else if (input.delete_key) {
        if (state.all_selected) {
            changed = erase_all(text, state);
        } else {
            const std::uint64_t end = erase_reach(key_delete, input, text, state);
            changed = erase_range(text, state.caret, end);
        }
    }
    if (input.backspace || input.delete_key)
        state.all_selected = false;
    return changed;
}

// Inserts this frame's typed and pasted text at the caret. The limit is checked
// against the text as it would be, so a refused insertion leaves the field intact.
bool insert_keys(const Input& input, std::string& text, Ui::State& state, bool limit_throws) {
    const std::string_view typed = well_formed(input.text);
    const std::string_view pasted = well_formed(input.paste);
    const std::size_t insertion = insertable_size(typed) + insertable_size(pasted);
    if (insertion == 0)
        return false;
    const std::size_t kept = state.all_selected ? 0 : text.size();
    if (kept + insertion > text_field_limit) {
        if (limit_throws)
            throw std::length_error("Text field 64 KiB limit");
        return false;
    }
    // Typing over the selection what it holds replaces it all the same (the
    // caret goes after it), but changes nothing.
    const bool retyped = state.all_selected && spells(text, typed, pasted);
    if (state.all_selected) {
        text.clear();
        state.caret = 0;
    }
    text.insert(state.caret, insertion, '\0');
    char* out = text.data() + state.caret;
    copy_insertable(pasted, copy_insertable(typed, out));
    state.caret += insertion;
    state.all_selected = false;
    return !retyped;
}

// The same mark as the view's: a text neither the program nor the keys changed.
constexpr std::uint64_t no_edit = TextView::unchanged;

// Applies this frame's keys and text; returns the lowest offset the edit
// touched, or no_edit when the text did not change.
std::uint64_t edit_text(const Input& input, std::string& text, Ui::State& state,
                        bool limit_throws) {
    if (input.select_all)
        state.all_selected = true;
    move_caret(input, text, state);
    const std::uint64_t before = state.all_selected ? 0 : state.caret;
    const bool erased = erase_keys(input, text, state);
    const std::uint64_t at = std::min(before, state.caret); // an erase may end before the caret
    const bool inserted = insert_keys(input, text, state, limit_throws);
    return erased || inserted ? at : no_edit;
}

struct TextPoint {
    std::uint64_t at;
    float x; // in the text
};

// Finds the part of the text in sight, between x = left and x = right in the
// text, from the last frame's view when it still starts close enough left of
// it, else from the caret.
void find_shown(const detail::LineMeasure& measure, TextView& view, TextPoint caret, float left,
                float right, float field_width) {
    const bool from_holds =
        (view.from == 0 || view.from_x <= left) && left - view.from_x <= field_width;
    if (from_holds && view.right == right)
        return;
    if (!from_holds) {
        TextPoint start = caret.x >= left ? caret : TextPoint{view.from, view.from_x};
        measure.back_to(start.at, start.x, left);
        measure.on_to(start.at, start.x, left);
        view.from = start.at;
        view.from_x = start.x;
    }
    TextPoint end{view.from, view.from_x};
    if (caret.at > end.at && caret.x <= right)
        end = caret;
    measure.on_to(end.at, end.x, right);
    view.to = measure.past(end.at);
    view.right = right;
}

// A scroll moved by this frame's wheel notches of `step` pixels each, kept in
// 0..max_scroll. A wheel value that is not a number leaves the scroll alone: a
// NaN scroll would place every row at NaN.
float scrolled(float scroll, float wheel, float step, float max_scroll) {
    const float moved = scroll - wheel * step;
    return std::clamp(std::isnan(moved) ? scroll : moved, 0.0f, max_scroll);
}

// The scroll that shows the row at top whole in a view of view_height, moved
// as little as it can be; a row taller than the view shows its top.
float revealing(float scroll, float top, float row_height, float view_height) {
    return std::max(std::min(std::max(scroll, top + row_height - view_height), top), 0.0f);
}

// The value shown by the number field and the material sliders.
// The row of a list whose focused row ID is stem followed by the row's
// number, or -1 when the focus is elsewhere or past the rows.
int focused_row(const std::string& focus, std::string_view stem, int count) {
    if (focus.size() <= stem.size() || !focus.starts_with(stem))
        return -1;
    const char* first = focus.data() + stem.size();
    const char* last = focus.data() + focus.size();
    int row = -1;
    const auto [end, error] = std::from_chars(first, last, row);
    if (error != std::errc{} || end != last || row < 0 || row >= count)
        return -1;
    return row;
}

std::string two_decimals(float value) {
    std::array<char, 32> digits{};
    std::snprintf(digits.data(), digits.size(), "%.2f", static_cast<double>(value));
    return digits.data();
}

struct MaterialRow {
    const char* label;
    float Theme::*member;
    float maximum;
};

constexpr std::array<MaterialRow, 8> material_rows{{
    {"Tint / 染色", &Theme::tint, 1},
    {"Blur / 模糊", &Theme::blur, 1},
    {"Sigma / 高斯半径", &Theme::sigma, 32},
    {"Refraction / 折射", &Theme::refraction, 30},
    {"Shine / 高光", &Theme::shine, 1.5f},
    {"Dispersion / 色散", &Theme::dispersion, 2},
    {"Opacity / 不透明度", &Theme::surface_opacity, 1},
    {"Corner / 平滑度", &Theme::corner_smoothing, 1},
}};

// The seven material values a preset sets; palette, sizes, switches and font stay.
struct Material {
    float blur, sigma, refraction, shine, dispersion, tint, surface_opacity;
};

constexpr Material liquid_material{0, 0, 30, 1, 1.2f, 0, 1};
constexpr Material normal_material{0, 0, 0, 0, 0, 1, 1};

Material frosted_material(bool dark) {
    return {0.98f, 18, 10, 0.82f, 0.85f, dark ? 0.2f : 0.26f, 1};
}

void apply(Theme& theme, const Material& material) {
    theme.blur = material.blur;
    theme.sigma = material.sigma;
    theme.refraction = material.refraction;
    theme.shine = material.shine;
    theme.dispersion = material.dispersion;
    theme.tint = material.tint;
    theme.surface_opacity = material.surface_opacity;
}

} // namespace

bool Ui::text_field(const std::string& id, Rect r, std::string& text,
                    const std::string& placeholder) {
    const Dimming dimming(*this);
    interaction(id, r);
    State& state = states[id];
    // A program may replace the text under the caret: keep it on a code-point start.
    state.caret = detail::boundary(text, state.caret);
    const bool focused = focus == id;
    if (!state.was_focused && focused)
        state.caret = text.size();
    state.was_focused = focused;
    // What the program changed since the last frame, then what the keys change.
    const std::uint64_t changed = state.view.changed_from(text, *canvas);
    const std::uint64_t edited =
        focused && live(id) ? edit_text(input, text, state, text_limit_throws) : no_edit;
    // The widths the view knows hold below both.
    draw_text_field(r, text, placeholder, state, focused, std::min(changed, edited));
    return edited != no_edit;
}

// Measures and draws only what is in sight: the view of the last frame says
// where the text in sight starts and how wide the text before it is, below
// `kept_below`, the offset up to which the text is as that view saw it.
void Ui::draw_text_field(Rect r, const std::string& text, const std::string& placeholder,
                         State& state, bool focused, std::uint64_t kept_below) {
    Canvas& c = *canvas;
    const Theme& theme = c.theme;
    face(r, pointer_over, false, false);
    c.push_clip({r.x + 8, r.y + 2, std::max(r.w - 16, 0.0f), std::max(r.h - 4, 0.0f)}, 4);
    const float size = theme.font_size;
    const detail::LineMeasure measure(c, text, size, text_prefix);
    TextView& view = state.view;
    const std::uint64_t caret = state.caret;
    float caret_x = 0;
    if (kept_below == no_edit) {
        if (caret == text.size())
            caret_x = view.text_width;
        else if (caret >= view.from)
            caret_x = view.from_x + measure.width(view.from, caret);
        else if (caret > 0)
            caret_x = view.from_x - measure.width(caret, view.from);
    } else {
        // Measured from the view's start when the change left it, else from
        // the text's: what lies before it, and what lies after.
        const bool from_kept = kept_below >= view.from && caret >= view.from &&
                               detail::boundary(text, view.from) == view.from;
        if (!from_kept) {
            view.from = 0;
            view.from_x = 0;
        }
        caret_x = view.from_x + measure.width(view.from, caret);
        view.text_width = caret_x + measure.width(caret, text.size());
        view.to = 0;
        view.right = -1; // the part in sight is found again
        view.remeasured(text, kept_below, c);
    }
    const float full_width = view.text_width;
    state.scroll = std::clamp(state.scroll, 0.0f, std::max(full_width - r.w + 22, 0.0f));
    if (focused) {
        if (caret_x - state.scroll > r.w - 22)
            state.scroll = std::min(caret_x, caret_x - r.w + 22);
        if (caret_x < state.scroll)
            state.scroll = caret_x;
    }
    const float y = (r.h - size) * 0.5f + r.y - 1;
    const float text_x = r.x + 9 - state.scroll; // where the text's start is drawn
    if (!text.empty())
        find_shown(measure, view, {caret, caret_x}, state.scroll - 1, state.scroll + r.w - 17,
                   r.w);
    if (focused && state.all_selected)
        c.fill({text_x - 1 + view.from_x, y - 1, full_width - view.from_x, size + 4},
               theme.selection, 2);
    if (text.empty()) {
        c.text(placeholder, {text_x, y}, size, theme.text_muted, body_weight);
    } else if (view.from == 0 && view.to == text.size()) {
        c.text(text, {text_x, y}, size, theme.text, body_weight);
    } else {
        text_prefix.assign(text, view.from, view.to - view.from);
        c.text(text_prefix, {text_x + view.from_x, y}, size, theme.text, body_weight);
    }
    if (focused) {
        const float x = text_x + caret_x;
        c.line({x, y}, {x, y + size}, theme.text, 1);
    }
    c.pop_clip();
}

bool Ui::number_field(const std::string& id, Rect r, float& value, float min, float max,
                      float step) {
    // A NaN width passes here on purpose: the canvas reports it as a bad rectangle.
    const bool valid_range = std::isfinite(min) && std::isfinite(max) && min <= max;
    const bool valid_step = std::isfinite(step) && step > 0;
    if (!valid_range || !std::isfinite(value) || !valid_step || r.w < 96)
        throw std::invalid_argument("Number field range/width");
    const Dimming dimming(*this);
    Canvas& c = frame_canvas();
    const float entry = value;
    value = std::clamp(value, min, max);
    c.fill(r, c.theme.track, c.theme.radius);
    const std::string minus = id + "/minus";
    const std::string plus = id + "/plus";
    if (button(minus, {r.x, r.y, 32, r.h}, "\u2212"))
        value = std::max(value - step, min);
    if (button(plus, {r.x + r.w - 32, r.y, 32, r.h}, "+"))
        value = std::min(value + step, max);
    if ((focus == minus || focus == plus) && live(minus))
        value = keyed_value(input, value, min, max, step);
    centered({r.x + 32, r.y, r.w - 64, r.h}, two_decimals(value), c.theme.text);
    return value != entry;
}

bool Ui::combo(const std::string& id, Rect r, const std::vector<std::string>& items,
               int& selected) {
    const Dimming dimming(*this);
    if (items.empty())
        return false;
    const int last = static_cast<int>(items.size()) - 1;
    selected = std::clamp(selected, 0, last);
    const bool was_open = popup == id;
    if (button(id, r, items[static_cast<std::size_t>(selected)])) {
        if (popup == id)
            popup.clear();
        else
            popup = id;
    }
    const bool keyed = focus == id && live(id);
    bool changed = false;
    // Closed, Down opens the list and Up picks the choice above; Space and
    // Enter reach the combo as a click.
    if (keyed && !was_open) {
        if (input.arrow_down)
            popup = id;
        else if (input.arrow_up && selected > 0) {
            --selected;
            changed = true;
        }
    }
    const float cy = r.y + r.h * 0.5f;
    const unsigned muted = canvas->theme.text_muted;
    canvas->line({r.x + r.w - 23, cy - 2}, {r.x + r.w - 18, cy + 3}, muted, 1.5f);
    canvas->line({r.x + r.w - 18, cy + 3}, {r.x + r.w - 13, cy - 2}, muted, 1.5f);
    if (popup != id || disabled)
        return changed;
    listed_popup = id;
    return combo_popup(id, r, items, selected, keyed && was_open, !was_open) || changed;
}

bool Ui::combo_popup(const std::string& id, Rect r, const std::vector<std::string>& items,
                     int& selected, bool keyed, bool opened) {
    const std::size_t n = items.size();
    const std::size_t visible = std::min(n, combo_visible_rows);
    const float height = static_cast<float>(visible) * combo_row + 8;
    float y = r.y + r.h + 4;
    if (y + height > canvas->height)
        y = r.y - height - 4;
    const Rect box{r.x, y, r.w, height};
    State& state = states[id];
    const float view = height - 8;
    // A list opens on its choice, whatever it was scrolled to when it closed.
    if (opened)
        state.scroll = revealing(state.scroll, static_cast<float>(selected) * combo_row,
                                 combo_row, view);
    std::string row_id = id + "/option/";
    const std::size_t stem = row_id.size();
    const auto name_row = [&](std::size_t i) -> const std::string& {
        row_id.resize(stem);
        row_id += std::to_string(i);
        return row_id;
    };
    // The keys move the choice from the combo, or from the row that holds the
    // focus, which then follows the choice.
    const int count = static_cast<int>(n);
    const int focused = live(id) ? focused_row(focus, std::string_view(row_id), count) : -1;
    bool changed = false;
    if (keyed || focused >= 0) {
        const int from = focused >= 0 ? focused : selected;
        const int moved = keyed_row(input, from, count, static_cast<int>(visible));
        if (moved != from) {
            changed = moved != selected;
            selected = moved;
            if (focused >= 0)
                focus = name_row(static_cast<std::size_t>(moved));
            // The row the keys reached is shown whole.
            state.scroll =
                revealing(state.scroll, static_cast<float>(moved) * combo_row, combo_row, view);
        }
    }
    if (box.contains(input.pointer)) {
        const float max_scroll = std::max(static_cast<float>(n) * combo_row - height + 8, 0.0f);
        state.scroll = scrolled(state.scroll, input.wheel, combo_row, max_scroll);
    }
    // Only the rows in sight are visited: those wholly inside take the
    // pointer, those cut by the rim are drawn only.
    const auto top_of = [&](std::size_t i) {
        return y + 4 + static_cast<float>(i) * combo_row - state.scroll;
    };
    const auto first =
        static_cast<std::size_t>(std::max(std::floor((state.scroll - 4) / combo_row), 0.0f));
    std::size_t end = first;
    while (end < n && top_of(end) < y + height)
        ++end;
    bool focus_in_sight = false;
    for (std::size_t i = first; i < end; ++i) {
        const float top = top_of(i);
        if (top < y || top + combo_row > y + height)
            continue;
        const Rect row{r.x + 4, top, r.w - 8, combo_row};
        const std::string& this_row = name_row(i);
        if (interaction(this_row, row)) {
            changed = selected != static_cast<int>(i);
            selected = static_cast<int>(i);
            popup.clear();
            // The row's ID is gone next frame: the combo keeps the focus, so
            // that Tab goes on from it.
            focus = id;
            focus_seen = true;
        }
        if (focus == this_row && focus_mark) {
            focus_in_sight = true;
            // Marked over the list, which is drawn at end.
            focus_mark->clip = {0, 0, canvas->width, canvas->height};
        }
    }
    // A focused row the wheel took out of sight gives the focus back to its combo.
    if (focused >= 0 && !focus_in_sight) {
        focus = id;
        focus_seen = true;
    }
    if (focus == id)
        focus_mark = FocusMark{{r, canvas->theme.radius}, canvas->clip_rect};
    combo_list.box = box;
    combo_list.scroll = state.scroll;
    combo_list.chosen = selected;
    combo_list.first = first;
    combo_list.rows.resize(end - first);
    for (std::size_t i = first; i < end; ++i)
        combo_list.rows[i - first].assign(items[i]);
    overlay = [this] { draw_combo_list(); };
    return changed;
}

void Ui::draw_combo_list() {
    Canvas& c = *canvas;
    const Theme& theme = c.theme;
    const Rect box = combo_list.box;
    c.fill(box, theme.surface, theme.radius);
    c.push_clip(box, theme.radius);
    for (std::size_t k = 0; k < combo_list.rows.size(); ++k) {
        const std::size_t i = combo_list.first + k;
        const Rect row{box.x + 4, box.y + 4 + static_cast<float>(i) * combo_row - combo_list.scroll,
                       box.w - 8, combo_row};
        // The choice is filled apart from the hover, so that both show at once.
        if (static_cast<int>(i) == combo_list.chosen)
            c.fill(row, theme.selection, 6);
        else if (row.contains(input.pointer))
            c.fill(row, theme.hover, 6);
        c.text(combo_list.rows[k], {row.x + 8, row.y + 8}, theme.font_size, theme.text,
               body_weight);
    }
    c.pop_clip();
}

bool Ui::list(const std::string& id, Rect r, const std::vector<std::string>& items, int& selected,
              float row_height) {
    if (!(std::isfinite(row_height) && row_height >= 16 && row_height <= 256))
        throw std::invalid_argument("row height");
    const Dimming dimming(*this);
    Canvas& c = frame_canvas();
    const Theme& theme = c.theme;
    State& state = states[id];
    const float max_scroll = std::max(static_cast<float>(items.size()) * row_height - r.h, 0.0f);
    state.scroll = scrolled(state.scroll, hovers(id, r) ? input.wheel : 0, row_height, max_scroll);
    const int entry = selected;
    std::string row_id = id + "/row/";
    const std::size_t stem = row_id.size();
    // Before the rows are drawn, so that the row the keys reach is in view and keeps the focus.
    const int count = static_cast<int>(items.size());
    const int keyed_from = live(id) ? focused_row(focus, row_id, count) : -1;
    if (keyed_from >= 0) {
        const int page = std::max(static_cast<int>(r.h / row_height), 1);
        const int to = keyed_row(input, keyed_from, count, page);
        if (to != keyed_from) {
            selected = to;
            focus = row_id + std::to_string(to);
            const float top = static_cast<float>(to) * row_height;
            state.scroll = std::min(revealing(state.scroll, top, row_height, r.h), max_scroll);
        }
    }
    // The focused row's mark reaches past the list's rim: it is clipped to the
    // list grown by its reach, within the clip the list is drawn in.
    const float reach = focus_mark_reach();
    const Rect mark_clip =
        Rect{r.x - reach, r.y - reach, r.w + 2 * reach, r.h + 2 * reach}.intersect(c.clip_rect);
    c.push_clip(r, theme.radius);
    // From the first row in sight: the rows above it are not visited.
    const auto first = static_cast<std::size_t>(std::floor(state.scroll / row_height));
    for (std::size_t i = first; i < items.size(); ++i) {
        const Rect row{r.x, r.y + static_cast<float>(i) * row_height - state.scroll, r.w,
                       row_height};
        if (row.y >= r.y + r.h)
            break; // rows only go further down from here
        if (row.y + row_height <= r.y)
            continue;
        row_id.resize(stem);
        row_id += std::to_string(i);
        if (interaction(row_id, row))
            selected = static_cast<int>(i);
        // A row cut by the rim is marked around its part in sight, so the ring is whole.
        if (focus == row_id && focus_mark)
            *focus_mark = FocusMark{{row.intersect(r), theme.radius}, mark_clip};
        if (static_cast<int>(i) == selected)
            c.fill(row, theme.selection, 6);
        else if (pointer_over)
            c.fill(row, theme.hover, 6);
        const float y = row.y + (row_height - theme.font_size) * 0.5f - 1;
        c.text(items[i], {r.x + 12, y}, theme.font_size, theme.text, body_weight);
    }
    c.pop_clip();
    return selected != entry;
}

bool Ui::material_settings(const std::string& id, Rect r, Theme& theme) {
    theme.validate();
    // A NaN size passes here on purpose: the canvas reports it as a bad rectangle.
    if (r.w < 280 || r.h < 570)
        throw std::invalid_argument("Material settings needs 280 x 570 logical pixels");
    const Dimming dimming(*this);
    Canvas& c = frame_canvas();
    c.glass(r, c.theme, c.theme.panel_radius);
    c.text("材质配置 / Material", {r.x + 20, r.y + 18}, 20, c.theme.text, title_weight);
    bool changed = false;
    for (std::size_t k = 0; k < material_rows.size(); ++k)
        changed |= material_slider(id, r, material_rows[k].label, theme.*material_rows[k].member,
                                   material_rows[k].maximum, r.y + 66 + 48 * static_cast<float>(k));
    changed |= material_presets(id, r, theme);
    changed |= toggle(id + "/bezier", {r.x + 20, r.y + 500, r.w - 40, 32}, "贝塞尔圆角",
                      theme.bezier_corners);
    return changed;
}

bool Ui::material_slider(const std::string& id, Rect r, const char* label, float& value,
                         float maximum, float y) {
    const Theme& look = canvas->theme;
    canvas->text(label, {r.x + 20, y}, 13, look.text_muted, body_weight);
    canvas->text(two_decimals(value), {r.x + r.w - 60, y}, 13, look.text, body_weight);
    return slider(id + "/" + label, {r.x + 20, y + 18, r.w - 40, 24}, value, 0, maximum);
}

bool Ui::material_presets(const std::string& id, Rect r, Theme& theme) {
    const float width = (r.w - 48) / 3;
    const float y = r.y + 456;
    const auto slot = [&](int k) {
        return Rect{r.x + 20 + static_cast<float>(k) * (width + 4), y, width, 34};
    };
    bool changed = false;
    if (button(id + "/default", slot(0), "Morden")) {
        apply(theme, frosted_material(theme.dark));
        changed = true;
    }
    if (button(id + "/liquid", slot(1), "Liquid")) {
        apply(theme, liquid_material);
        changed = true;
    }
    if (button(id + "/normal", slot(2), "Normal")) {
        apply(theme, normal_material);
        changed = true;
    }
    return changed;
}

} // namespace veyra::ui
