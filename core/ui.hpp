#pragma once

#include "core/canvas.hpp"
#include "core/focus_mark.hpp"
#include "core/input.hpp"
#include "core/text_view.hpp"

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <unordered_map>
#include <vector>

namespace veyra::ui {

// Immediate-mode controls: each frame the program calls begin, the controls it
// wants (each draws at once and answers at once), then end.
//
// Every control that reacts takes a non-empty ID, unique within the frame. It
// is a Tab stop; Space and Enter act on the focused one as a click does (a
// click: press and release both on the control). While a combo's list is open
// only that combo and its rows take the pointer, the keys and the wheel.
// Failures throw std::invalid_argument with the messages given below; a
// control outside begin ... end throws std::logic_error.
class Ui {
public:
    // Per-control state kept across frames, zeroed on first use.
    struct State {
        std::uint64_t caret = 0;
        float scroll = 0;
        bool all_selected = false;
        // Whether the control held the focus when it last ran: a text field
        // that gains it, by a click or by Tab, puts the caret at the end.
        bool was_focused = false;
        // A slider's press: the pointer's x and the value then, so that the
        // value moves only as far as the pointer does from where it pressed.
        float grab_x = 0;
        float grab_value = 0;
        TextView view; // a text field's, kept from frame to frame
    };

    Canvas* canvas = nullptr;
    Input input;
    std::string active;
    // The control holding the keyboard focus, empty when none. A windowed
    // program turns the window's text input on while it is not empty, or no
    // typing arrives: window.text_input(!ui.focus.empty()).
    std::string focus;
    std::string popup;
    std::unordered_map<std::string, State> states;
    std::vector<std::string> previous_focus_order;
    std::vector<std::string> focus_order;
    std::vector<std::string> frame_ids;
    // While true, the controls called are drawn dimmed, do not react and are
    // no Tab stops; begin resets it.
    bool disabled = false;
    bool focus_seen = false;
    bool press_claimed = false;
    std::function<void()> overlay;
    // False: typed or pasted text that would take a text field past its 64 KiB
    // limit is dropped and the field left as it was, instead of throwing, for
    // programs in which no paste may end the frame.
    bool text_limit_throws = true;

    // begin throws "Ui::end() missing" while a frame runs; the canvas must
    // already be started for the frame. Escape clears the focus and closes
    // the open list; Tab and Shift+Tab move the focus.
    void begin(Canvas& canvas, const Input& input);
    // Draws the frame's overlay (an open combo list or a tooltip); a press no
    // control took clears the focus and closes the list. "Ui::begin() missing"
    // outside a frame.
    void end();
    // Whether the pointer is inside r and the current clip; false while disabled.
    bool hit(Rect r) const;

    // Text at (r.x, r.y); size 0 or less takes the theme's font size.
    // "Invalid rectangle" for a negative or non-finite r, "text size" outside 1 to 256.
    void label(Rect r, const std::string& text, float size);
    // Glass (or a surface fill) with the title, if any, at its top left.
    void panel(Rect r, const std::string& title, bool glass);
    // True in the frame it is clicked (or takes Space or Enter while focused).
    bool button(const std::string& id, Rect r, const std::string& label);
    // A box at r's left and the label beside it; the whole row takes the click.
    // True in the frame value is flipped.
    bool checkbox(const std::string& id, Rect r, const std::string& label, bool& value);
    // The label at r's left, the switch at its right (44 x 24 pixels).
    // True in the frame value is flipped.
    bool toggle(const std::string& id, Rect r, const std::string& label, bool& value);
    // Sets selected to value when clicked; true only when that changed it.
    bool radio(const std::string& id, Rect r, const std::string& label, int value, int& selected);
    // r.w at least 16, min < max and value finite, else "Slider range/width".
    // The value follows the pointer while pressed (a press on the knob holds
    // it where it was taken); focused, the arrows move it by a hundredth of
    // the range, PageUp and PageDown by a tenth, Home and End to the ends.
    // True when value differs from what it was on entry, clamping included.
    bool slider(const std::string& id, Rect r, float& value, float min, float max);
    // One tab per label, r.w shared alike; true when a click changed selected.
    // No labels: nothing drawn, false.
    bool tabs(const std::string& id, Rect r, const std::vector<std::string>& labels, int& selected);
    // value within 0 to 1, else "progress".
    void progress(Rect r, float value);
    void separator(Rect r);
    void badge(Rect r, const std::string& text);
    // A bubble by the pointer while it is over r, drawn at end; the last one
    // of a frame shows.
    void tooltip(Rect r, const std::string& text);

    // One line of UTF-8 text: a click focuses it with the caret at the end;
    // typing, paste, Backspace, Delete, the arrows, Home, End and Ctrl+A edit
    // it; with Ctrl, Left, Right, Backspace and Delete go by words, as in the
    // retained field. The program may change text between frames in any way,
    // in place too. At most 65536 bytes: past that, "Text field 64 KiB limit"
    // (std::length_error), or nothing inserted while text_limit_throws is
    // false. True when text changed.
    bool text_field(const std::string& id, Rect r, std::string& text,
                    const std::string& placeholder);
    // A stepper: − and + buttons (IDs id + "/minus" and id + "/plus", 32 pixels
    // wide) around the value shown with two decimals; the value itself cannot
    // be typed. Focused on either button, the arrows move it by step, PageUp
    // and PageDown by a tenth of the range, Home and End to the ends. r.w at least 96, min <= max, step > 0 and value finite, else
    // "Number field range/width". True when value differs from what it was on
    // entry, clamping included.
    bool number_field(const std::string& id, Rect r, float& value, float min, float max,
                      float step);
    // A button showing items[selected] that opens a list of up to eight
    // 34-pixel rows below it (above near the canvas's bottom), drawn at end.
    // Focused: Space, Enter or Down open it, Up picks the choice above; open,
    // Up, Down, PageUp, PageDown, Home and End move the choice, on the combo
    // or on a row of the list, whose focus follows the choice. Choosing a row
    // closes the list and leaves the combo focused. No items: nothing drawn,
    // false. True when selected changed, by a row or by a key.
    bool combo(const std::string& id, Rect r, const std::vector<std::string>& items, int& selected);
    // Rows of row_height scrolled by the wheel; row_height 16 to 256, else
    // "row height". On a focused row, Up, Down, PageUp, PageDown, Home and
    // End move the selection and the focus, scrolling the row into view.
    // True when a click, such a key, or Space or Enter on a focused row
    // changed selected.
    bool list(const std::string& id, Rect r, const std::vector<std::string>& items, int& selected,
              float row_height);
    // Sliders, three presets and the cubic-corner switch editing theme's
    // material. r at least 280 x 570, else "Material settings needs 280 x 570
    // logical pixels" (an invalid theme is reported first). True when a slider
    // moved, a preset was clicked or the switch flipped.
    bool material_settings(const std::string& id, Rect r, Theme& theme);

private:
    void register_id(const std::string& id);
    bool interaction(const std::string& id, Rect r);
    void face(Rect r, bool hovered, bool held, bool selected);
    void rounded_face(Rect r, bool hovered, bool held, bool selected, float radius);
    void centered(Rect r, const std::string& text, unsigned color);

    Canvas& frame_canvas() const;
    bool registered_this_frame(const std::string& id, std::size_t hash) const;
    void move_focus_by_tab();
    void label_at(float x, Rect r, const std::string& text);
    void draw_text_field(Rect r, const std::string& text, const std::string& placeholder,
                         State& state, bool focused, std::uint64_t kept_below);
    bool combo_popup(const std::string& id, Rect r, const std::vector<std::string>& items,
                     int& selected, bool keyed, bool opened);
    void draw_combo_list();
    bool material_slider(const std::string& id, Rect r, const char* label, float& value,
                         float maximum, float y);
    bool material_presets(const std::string& id, Rect r, Theme& theme);

    // Opened by every control on entry: while the Ui is disabled, the
    // outermost one dims what the control drew, so a composite control is
    // dimmed once.
    class Dimming {
    public:
        // Only a disabled control keeps count: disabled cannot change while
        // a control runs.
        explicit Dimming(Ui& owner) : ui(owner), counted(owner.disabled && owner.canvas) {
            if (!counted)
                return;
            first = ui.canvas->commands.size();
            ++ui.control_depth;
        }
        ~Dimming() {
            if (counted && --ui.control_depth == 0)
                ui.dim_from(first);
        }
        Dimming(const Dimming&) = delete;
        Dimming& operator=(const Dimming&) = delete;

    private:
        Ui& ui;
        bool counted;
        std::size_t first = 0;
    };
    void dim_from(std::size_t first);

    // The focused control's face and the clip it ran in: the frame marks it
    // at end, over the controls and under the overlay, so every control
    // shows its focus and none can forget to.
    struct FocusMark {
        FocusShape shape;
        Rect clip;
    };
    std::optional<FocusMark> focus_mark;
    void paint_focus_mark();

    // Whether the control takes input: not while disabled, nor while a combo
    // list is open and the control is not that combo or one of its rows.
    bool live(const std::string& id) const {
        return !disabled && (popup.empty() || in_open_list(id));
    }
    bool in_open_list(const std::string& id) const;
    bool hovers(const std::string& id, Rect r) const { return live(id) && hit(r); }
    void drag_slider(const std::string& id, Rect r, float& value, float min, float max);
    void key_slider(float& value, float min, float max) const;

    void index_frame_id(std::size_t index);
    void reindex_frame_ids();

    // Hashes of frame_ids, index for index, so the duplicate check rarely compares strings.
    std::vector<std::size_t> frame_id_hashes;
    // Open-addressed hash set over frame_ids: 1 + an index, 0 for a free slot.
    // Keeps the duplicate check constant time on average, however many controls.
    std::vector<std::uint32_t> frame_id_slots;
    // Reused for measuring the text before the caret without allocating each frame.
    std::string text_prefix;
    // Whether the pointer is over the control the last interaction call
    // registered, that control being live: its face shows the hover without
    // testing the pointer again.
    bool pointer_over = false;
    // How deep the running control calls go: a composite control dims once.
    int control_depth = 0;
    // The combo whose list was drawn this frame, empty when none: an open
    // list whose combo was not drawn closes at end.
    std::string listed_popup;
    // What the open list draws at end: its rows in sight, copied into strings
    // kept from frame to frame, since the items may be gone by then.
    struct ComboList {
        Rect box;
        float scroll = 0;
        int chosen = 0;
        std::size_t first = 0; // the item of rows[0]
        std::vector<std::string> rows;
    };
    ComboList combo_list;
};

} // namespace veyra::ui
