#pragma once

#include "core/canvas.hpp"
#include "core/input.hpp"
#include "core/text_view.hpp"

#include <cstdint>
#include <functional>
#include <string>
#include <unordered_map>
#include <vector>

namespace veyra::ui {

// Immediate-mode controls: each frame the program calls begin, the controls it
// wants (each draws at once and answers at once), then end.
class Ui {
public:
    // Per-control state kept across frames, zeroed on first use.
    struct State {
        std::uint64_t caret = 0;
        float scroll = 0;
        bool all_selected = false;
        TextView view; // a text field's, kept from frame to frame
    };

    Canvas* canvas = nullptr;
    Input input;
    std::string active;
    std::string focus;
    std::string popup;
    std::unordered_map<std::string, State> states;
    std::vector<std::string> previous_focus_order;
    std::vector<std::string> focus_order;
    std::vector<std::string> frame_ids;
    bool disabled = false;
    bool focus_seen = false;
    bool press_claimed = false;
    std::function<void()> overlay;
    // False: typed or pasted text that would take a text field past its 64 KiB
    // limit is dropped and the field left as it was, instead of throwing, for
    // programs in which no paste may end the frame.
    bool text_limit_throws = true;

    void begin(Canvas& canvas, const Input& input);
    void end();
    bool hit(Rect r) const;

    void label(Rect r, const std::string& text, float size);
    void panel(Rect r, const std::string& title, bool glass);
    bool button(const std::string& id, Rect r, const std::string& label);
    bool checkbox(const std::string& id, Rect r, const std::string& label, bool& value);
    bool toggle(const std::string& id, Rect r, const std::string& label, bool& value);
    bool radio(const std::string& id, Rect r, const std::string& label, int value, int& selected);
    bool slider(const std::string& id, Rect r, float& value, float min, float max);
    bool tabs(const std::string& id, Rect r, const std::vector<std::string>& labels, int& selected);
    void progress(Rect r, float value);
    void separator(Rect r);
    void badge(Rect r, const std::string& text);
    void tooltip(Rect r, const std::string& text);

    bool text_field(const std::string& id, Rect r, std::string& text,
                    const std::string& placeholder);
    bool number_field(const std::string& id, Rect r, float& value, float min, float max,
                      float step);
    bool combo(const std::string& id, Rect r, const std::vector<std::string>& items, int& selected);
    bool list(const std::string& id, Rect r, const std::vector<std::string>& items, int& selected,
              float row_height);
    bool material_settings(const std::string& id, Rect r, Theme& theme);

private:
    void register_id(const std::string& id);
    bool interaction(const std::string& id, Rect r);
    void face(Rect r, bool hovered, bool held, bool selected);
    void centered(Rect r, const std::string& text, unsigned color);

    Canvas& frame_canvas() const;
    bool registered_this_frame(const std::string& id, std::size_t hash) const;
    void move_focus_by_tab();
    bool belongs_to_popup(const std::string& id) const;
    void label_at(float x, Rect r, const std::string& text);
    void draw_text_field(Rect r, const std::string& text, const std::string& placeholder,
                         State& state, bool focused, std::uint64_t kept_below);
    bool combo_popup(const std::string& id, Rect r, const std::vector<std::string>& items,
                     int& selected);
    void draw_combo_list(const std::vector<std::string>& items, Rect box, float scroll, int chosen);
    bool material_slider(const std::string& id, Rect r, const char* label, float& value,
                         float maximum, float y);
    bool material_presets(const std::string& id, Rect r, Theme& theme);

    void index_frame_id(std::size_t index);
    void reindex_frame_ids();

    // Hashes of frame_ids, index for index, so the duplicate check rarely compares strings.
    std::vector<std::size_t> frame_id_hashes;
    // Open-addressed hash set over frame_ids: 1 + an index, 0 for a free slot.
    // Keeps the duplicate check constant time on average, however many controls.
    std::vector<std::uint32_t> frame_id_slots;
    // Reused for measuring the text before the caret without allocating each frame.
    std::string text_prefix;
};

} // namespace veyra::ui
