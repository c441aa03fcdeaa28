#include "core/ui.hpp"

#include "core/input_keys.hpp"

#include <algorithm>
#include <cmath>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string_view>
#include <utility>

namespace veyra::ui {

namespace {

constexpr int body_weight = 400;
constexpr int title_weight = 600;
constexpr float title_size = 20;
// The share of its alpha that a shape or glyph drawn while disabled keeps.
constexpr float disabled_alpha = 0.45f;
// A checkbox's box stays a rounded square under any theme radius: rounded
// as far as a button, its 20 pixels would read as a radio's ring.
constexpr float checkbox_side = 20;
constexpr float checkbox_corner = 4;

// Shapes and glyphs carry their colour in the command; glass fades through face.
bool carries_ink(const Command& command) {
    const auto kind = static_cast<CommandKind>(static_cast<int>(command.kind));
    return kind == CommandKind::rect || kind == CommandKind::glyph || kind == CommandKind::ring ||
           kind == CommandKind::line;
}

bool is_finite(Rect r) {
    return std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h);
}

// Vertical position that centres one line of text of this size in r.
float text_top(Rect r, float size) {
    return (r.h - size) * 0.5f + r.y - 1;
}

std::size_t index_of(const std::vector<std::string>& ids, const std::string& id) {
    return static_cast<std::size_t>(std::find(ids.begin(), ids.end(), id) - ids.begin());
}

// Linear probing from the hash; the table has a power-of-two size and a free slot.
void occupy_slot(std::vector<std::uint32_t>& slots, std::size_t hash, std::size_t index) {
    const std::size_t mask = slots.size() - 1;
    std::size_t slot = hash & mask;
    while (slots[slot] != 0)
        slot = (slot + 1) & mask;
    slots[slot] = static_cast<std::uint32_t>(index + 1);
}

// A slider's arithmetic, in float; a span past the float range (bounds near
// the float limits) is taken in double, where it stays finite.
struct SliderScale {
    float min;
    float max;

    float span() const { return max - min; }
    double wide_span() const { return static_cast<double>(max) - min; }
    bool wide() const { return !std::isfinite(span()); }

    // The value at fraction t of the track; rounding may land past a bound.
    float at(float t) const {
        const float value = wide() ? static_cast<float>(wide_span() * t + min) : span() * t + min;
        return std::clamp(value, min, max);
    }

    float fraction(float value) const {
        if (wide())
            return static_cast<float>((static_cast<double>(value) - min) / wide_span());
        return (value - min) / span();
    }
};

// Whether id names one of the combo's list rows.
bool is_option_of(const std::string& combo, const std::string& id) {
    constexpr std::string_view rows = "/option/";
    return id.size() > combo.size() + rows.size() && id.starts_with(combo) &&
           std::string_view(id).substr(combo.size(), rows.size()) == rows;
}

// Takes the rows of the combo's list out of a Tab order.
void drop_rows(std::vector<std::string>& order, const std::string& combo) {
    std::erase_if(order, [&combo](const std::string& id) { return is_option_of(combo, id); });
}

} // namespace

// While disabled, every shape and glyph a control records keeps only part of
// its alpha, so that a locked panel can be told from an unlocked one.
void Ui::dim_from(std::size_t first) {
    std::vector<Command>& commands = canvas->commands;
    for (std::size_t i = first; i < commands.size(); ++i)
        if (carries_ink(commands[i]))
            commands[i].color[3] *= disabled_alpha;
}

void Ui::begin(Canvas& target, const Input& frame_input) {
    if (canvas)
        throw std::logic_error("Ui::end() missing");
    canvas = &target;
    input = frame_input;
    disabled = false;
    focus_seen = false;
    press_claimed = false;
    focus_mark.reset();
    listed_popup.clear();
    focus_order.clear();
    frame_ids.clear();
    frame_id_hashes.clear();
    std::fill(frame_id_slots.begin(), frame_id_slots.end(), 0u);
    overlay = nullptr;
    // Escape goes back one level: an open list closes and its combo keeps
    // the focus; with no list open the focus is cleared.
    if (input.escape && !popup.empty()) {
        drop_rows(previous_focus_order, popup);
        focus = popup;
        popup.clear();
    } else if (input.escape) {
        focus.clear();
    }
    if (input.tab)
        move_focus_by_tab();
}

// Tab walks the previous frame's order, since this frame's is not known yet;
// while a combo list is open, only the combo and its rows, the one live part.
void Ui::move_focus_by_tab() {
    std::vector<std::string> popup_order;
    if (!popup.empty())
        std::copy_if(previous_focus_order.begin(), previous_focus_order.end(),
                     std::back_inserter(popup_order),
                     [this](const std::string& id) { return live(id); });
    const std::vector<std::string>& order = popup.empty() ? previous_focus_order : popup_order;
    const std::size_t n = order.size();
    if (n == 0)
        return;
    const std::size_t i = index_of(order, focus);
    std::size_t target;
    if (i == n)
        target = input.shift ? n - 1 : 0;
    else
        target = input.shift ? (i + n - 1) % n : (i + 1) % n;
    focus = order[target];
}

void Ui::end() {
    if (!canvas)
        throw std::logic_error("Ui::begin() missing");
    // A row of the open list is marked over the list, every other control under it.
    if (listed_popup.empty() || !is_option_of(listed_popup, focus))
        paint_focus_mark();
    if (overlay)
        overlay();
    paint_focus_mark();
    if (input.released)
        active.clear();
    if (input.pressed && !press_claimed) {
        focus.clear();
        popup.clear();
    } else if (!focus.empty() && !focus_seen) {
        focus.clear();
    }
    // A list whose combo was not drawn would keep every control inert unseen.
    if (popup != listed_popup)
        popup.clear();
    // The rows of a list that closed this frame are no Tab stops of the next.
    if (!listed_popup.empty() && popup.empty())
        drop_rows(focus_order, listed_popup);
    previous_focus_order.swap(focus_order); // begin clears the other; no copy per frame
    canvas = nullptr;
    overlay = nullptr;
}

bool Ui::hit(Rect r) const {
    if (disabled || !canvas)
        return false;
    return r.intersect(canvas->clip_rect).contains(input.pointer);
}

Canvas& Ui::frame_canvas() const {
    if (!canvas)
        throw std::logic_error("Controls require Ui::begin()");
    return *canvas;
}

void Ui::register_id(const std::string& id) {
    frame_canvas();
    if (id.empty())
        throw std::invalid_argument("Empty widget ID");
    // frame_ids is public: a program that edited it gets its edit checked too.
    if (frame_id_hashes.size() != frame_ids.size())
        reindex_frame_ids();
    const std::size_t hash = std::hash<std::string>{}(id);
    if (registered_this_frame(id, hash))
        throw std::logic_error("Duplicate widget ID: " + id);
    frame_ids.push_back(id);
    frame_id_hashes.push_back(hash);
    index_frame_id(frame_ids.size() - 1);
    if (disabled)
        return;
    focus_order.push_back(id);
    if (id == focus)
        focus_seen = true;
}

bool Ui::registered_this_frame(const std::string& id, std::size_t hash) const {
    if (frame_id_slots.empty())
        return false;
    const std::size_t mask = frame_id_slots.size() - 1;
    for (std::size_t slot = hash & mask;; slot = (slot + 1) & mask) {
        const std::uint32_t entry = frame_id_slots[slot];
        if (entry == 0)
            return false;
        if (frame_id_hashes[entry - 1] == hash && frame_ids[entry - 1] == id)
            return true;
    }
}

// Adds frame_ids[index], the newest entry, to the set; the table stays at
// most half full so that probes stay short.
void Ui::index_frame_id(std::size_t index) {
    if (2 * (index + 1) > frame_id_slots.size()) {
        frame_id_slots.assign(std::max<std::size_t>(64, 2 * frame_id_slots.size()), 0u);
        for (std::size_t i = 0; i < index; ++i)
            occupy_slot(frame_id_slots, frame_id_hashes[i], i);
    }
    occupy_slot(frame_id_slots, frame_id_hashes[index], index);
}

void Ui::reindex_frame_ids() {
    frame_id_hashes.clear();
    for (const std::string& id : frame_ids)
        frame_id_hashes.push_back(std::hash<std::string>{}(id));
    std::fill(frame_id_slots.begin(), frame_id_slots.end(), 0u);
    for (std::size_t i = 0; i < frame_ids.size(); ++i)
        index_frame_id(i);
}

void Ui::paint_focus_mark() {
    if (!focus_mark)
        return;
    const Rect drawn_in = canvas->clip_rect;
    canvas->clip_rect = focus_mark->clip;
    veyra::ui::paint_focus_mark(*canvas, canvas->theme, focus_mark->shape);
    canvas->clip_rect = drawn_in;
    focus_mark.reset();
}

bool Ui::interaction(const std::string& id, Rect r) {
    pointer_over = false;
    register_id(id);
    if (!live(id))
        return false;
    pointer_over = hit(r);
    if (pointer_over && input.pressed && !press_claimed) {
        active = id;
        focus = id;
        focus_seen = true;
        press_claimed = true;
    }
    if (focus == id)
        focus_mark = FocusMark{{r, canvas->theme.radius}, canvas->clip_rect};
    if (pointer_over && input.released && active == id)
        return true;
    return focus == id && (input.enter || input.space);
}

bool Ui::in_open_list(const std::string& id) const {
    return id == popup || is_option_of(popup, id);
}

void Ui::face(Rect r, bool hovered, bool held, bool selected) {
    rounded_face(r, hovered, held, selected, frame_canvas().theme.radius);
}

void Ui::rounded_face(Rect r, bool hovered, bool held, bool selected, float radius) {
    Canvas& c = frame_canvas();
    Theme look = c.theme;
    if (disabled)
        look.surface_opacity = 0.35f;
    if (selected)
        look.tint = std::clamp(look.tint + 0.18f, 0.0f, 1.0f);
    if (hovered)
        look.tint = std::clamp(look.tint + (held ? 0.06f : 0.025f), 0.0f, 1.0f);
    c.glass(r, look, radius);
    if (selected)
        c.fill(r, c.theme.selection, radius);
}

void Ui::centered(Rect r, const std::string& text, unsigned color) {
    Canvas& c = frame_canvas();
    const float size = c.theme.font_size;
    const float width = c.text_width(text, size, body_weight);
    if (!c.renderer)
        return;
    const float x = r.x + std::max((r.w - width) * 0.5f, 8.0f);
    c.text(text, {x, text_top(r, size)}, size, color, body_weight);
}

void Ui::label_at(float x, Rect r, const std::string& text) {
    Canvas& c = frame_canvas();
    const float size = c.theme.font_size;
    c.text(text, {x, text_top(r, size)}, size, c.theme.text, body_weight);
}

void Ui::label(Rect r, const std::string& text, float size) {
    const Dimming dimming(*this);
    Canvas& c = frame_canvas();
    if (!is_finite(r) || r.w < 0 || r.h < 0)
        throw std::invalid_argument("Invalid rectangle");
    if (!(size > 0))
        size = c.theme.font_size;
    c.text(text, {r.x, r.y}, size, c.theme.text, body_weight);
}

void Ui::panel(Rect r, const std::string& title, bool glass) {
    const Dimming dimming(*this);
    Canvas& c = frame_canvas();
    if (glass)
        c.glass(r, c.theme, c.theme.panel_radius);
    else
        c.fill(r, c.theme.surface, c.theme.panel_radius);
    if (!title.empty())
        c.text(title, {r.x + 20, r.y + 18}, title_size, c.theme.text, title_weight);
}

bool Ui::button(const std::string& id, Rect r, const std::string& text) {
    const Dimming dimming(*this);
    const bool clicked = interaction(id, r);
    face(r, pointer_over, active == id && input.down, false);
    centered(r, text, canvas->theme.text);
    return clicked;
}

bool Ui::checkbox(const std::string& id, Rect r, const std::string& text, bool& value) {
    const Dimming dimming(*this);
    const bool clicked = interaction(id, r);
    if (clicked)
        value = !value;
    const Rect box{r.x, r.y + (r.h - checkbox_side) * 0.5f, checkbox_side, checkbox_side};
    const float corner = std::min(canvas->theme.radius, checkbox_corner);
    rounded_face(box, pointer_over, active == id, value, corner);
    const unsigned ink = canvas->theme.text;
    if (value) {
        canvas->line({box.x + 5, box.y + 10}, {box.x + 9, box.y + 14}, ink, 2);
        canvas->line({box.x + 9, box.y + 14}, {box.x + 16, box.y + 6}, ink, 2);
    } else {
        // Glass on a glass panel barely shows: the empty box keeps an edge, as
        // the radio keeps its ring.
        canvas->stroke(box, ink, 1.5f, corner);
    }
    label_at(r.x + 30, r, text);
    return clicked;
}

bool Ui::toggle(const std::string& id, Rect r, const std::string& text, bool& value) {
    const Dimming dimming(*this);
    const bool clicked = interaction(id, r);
    if (clicked)
        value = !value;
    const Theme& theme = canvas->theme;
    const Rect track{r.x + r.w - 44, r.y + (r.h - 24) * 0.5f, 44, 24};
    canvas->fill(track, value ? theme.accent : theme.track, 12);
    const Rect knob{track.x + (value ? 23.0f : 3.0f), track.y + 3, 18, 18};
    canvas->fill(knob, value ? theme.on_accent : theme.text, 9);
    label_at(r.x, r, text);
    return clicked;
}

bool Ui::radio(const std::string& id, Rect r, const std::string& text, int value, int& selected) {
    const Dimming dimming(*this);
    const bool changed = interaction(id, r) && selected != value;
    if (changed)
        selected = value;
    const Theme& theme = canvas->theme;
    const Rect ring{r.x, r.y + (r.h - 20) * 0.5f, 20, 20};
    canvas->ring(ring, theme.text, 1.5f, 1, 0);
    if (selected == value)
        canvas->fill({ring.x + 5, ring.y + 5, 10, 10}, theme.accent, 5);
    label_at(r.x + 30, r, text);
    return changed;
}

bool Ui::slider(const std::string& id, Rect r, float& value, float min, float max) {
    // A NaN width passes here on purpose: the canvas reports it as a bad rectangle.
    const bool valid_range = std::isfinite(min) && std::isfinite(max) && min < max;
    if (!valid_range || !std::isfinite(value) || r.w < 16)
        throw std::invalid_argument("Slider range/width");
    const Dimming dimming(*this);
    const float entry = value;
    interaction(id, r);
    value = std::clamp(value, min, max);
    const SliderScale scale{min, max};
    if (live(id)) {
        if (active == id)
            drag_slider(id, r, value, min, max);
        if (focus == id)
            key_slider(value, min, max);
    }
    const Theme& theme = canvas->theme;
    const float track_y = r.y + r.h * 0.5f;
    const float fill_width = scale.fraction(value) * (r.w - 14);
    canvas->fill({r.x + 7, track_y - 2, r.w - 14, 4}, theme.track, 2);
    canvas->fill({r.x + 7, track_y - 2, fill_width, 4}, theme.accent, 2);
    canvas->fill({r.x + fill_width, track_y - 7, 14, 14}, theme.text, 7);
    return value != entry;
}

// While captured the value follows the pointer. A press on the knob keeps the
// value, which then moves only as far as the pointer does; a press on the
// track first brings the knob's centre under the pointer.
void Ui::drag_slider(const std::string& id, Rect r, float& value, float min, float max) {
    if (!(input.down || input.released))
        return;
    const SliderScale scale{min, max};
    const float track = r.w - 14;
    State& state = states[id];
    if (input.pressed) {
        const float knob_x = r.x + scale.fraction(value) * track;
        const bool on_knob = input.pointer.x >= knob_x && input.pointer.x < knob_x + 14;
        if (!on_knob)
            value = scale.at(std::clamp((input.pointer.x - r.x - 7) / track, 0.0f, 1.0f));
        state.grab_x = input.pointer.x;
        state.grab_value = value;
        return;
    }
    if (input.pointer.x == state.grab_x) {
        value = state.grab_value;
        return;
    }
    const float moved = (input.pointer.x - state.grab_x) / track;
    value = scale.at(std::clamp(scale.fraction(state.grab_value) + moved, 0.0f, 1.0f));
}

// Arrows move by a hundredth of the range, the page keys by a tenth, Home and
// End to the ends; every key of the frame applies. The range is taken in
// doubles, as a float range may be wider than the largest float.
void Ui::key_slider(float& value, float min, float max) const {
    value = keyed_value(input, value, min, max, (static_cast<double>(max) - min) / 100);
}

bool Ui::tabs(const std::string& id, Rect r, const std::vector<std::string>& labels,
              int& selected) {
    const Dimming dimming(*this);
    if (labels.empty())
        return false;
    const int entry = selected;
    const float w = r.w / static_cast<float>(labels.size());
    const auto tab_rect = [&](std::size_t i) {
        return Rect{r.x + static_cast<float>(i) * w + 3, r.y + 3, w - 6, r.h - 6};
    };
    std::string tab_id = id + "/";
    const std::size_t stem = tab_id.size();
    for (std::size_t i = 0; i < labels.size(); ++i) {
        tab_id.resize(stem);
        tab_id += std::to_string(i);
        if (interaction(tab_id, tab_rect(i)))
            selected = static_cast<int>(i);
    }
    const Theme& theme = canvas->theme;
    canvas->fill(r, theme.track, theme.radius);
    for (std::size_t i = 0; i < labels.size(); ++i) {
        const Rect tab = tab_rect(i);
        const bool is_selected = static_cast<int>(i) == selected;
        if (is_selected) {
            tab_id.resize(stem);
            tab_id += std::to_string(i);
            face(tab, hovers(tab_id, tab), false, true);
        }
        centered(tab, labels[i], is_selected ? theme.text : theme.text_muted);
    }
    return selected != entry;
}

void Ui::progress(Rect r, float value) {
    const Dimming dimming(*this);
    Canvas& c = frame_canvas();
    if (!(std::isfinite(value) && value >= 0 && value <= 1))
        throw std::invalid_argument("progress");
    c.fill(r, c.theme.track, r.h * 0.5f);
    c.fill({r.x, r.y, r.w * value, r.h}, c.theme.accent, r.h * 0.5f);
}

void Ui::separator(Rect r) {
    const Dimming dimming(*this);
    Canvas& c = frame_canvas();
    c.line({r.x, r.y}, {r.x + r.w, r.y + r.h}, c.theme.separator, 1);
}

void Ui::badge(Rect r, const std::string& text) {
    const Dimming dimming(*this);
    Canvas& c = frame_canvas();
    c.fill(r, c.theme.track, c.theme.radius);
    centered(r, text, c.theme.text);
}

void Ui::tooltip(Rect r, const std::string& text) {
    Canvas& c = frame_canvas();
    // An open combo list is the frame's overlay, and every control outside it
    // is inert: a tooltip then would only hide the list.
    if (!popup.empty() || !hit(r))
        return;
    const float width = c.text_width(text, c.theme.font_size, body_weight) + 24;
    const float x = std::max(std::min(input.pointer.x + 12, std::max(c.width - width, 0.0f)), 0.0f);
    const float y = std::min(input.pointer.y + 22, c.height - 34);
    const Rect bubble{x, y, width, 32};
    overlay = [this, bubble, text] {
        canvas->fill(bubble, canvas->theme.surface, 8);
        centered(bubble, text, canvas->theme.text);
    };
}

} // namespace veyra::ui
