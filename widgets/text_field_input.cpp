// TextField events: pointer selection, wheel scrolling, typing and the keys.
#include "core/key_codes.hpp"
#include "widgets/text_field.hpp"

#include "core/edit_keys.hpp"
#include "core/utf8.hpp"
#include "widgets/scene.hpp"
#include "widgets/text_lines.hpp"

#include <algorithm>

namespace veyra::ui {

namespace {

// The scene sends typed and pasted text as separate events.
bool pasted(const Event& event) {
    const Input& input = event.input;
    return !input.paste.empty() && event.text == input.paste && event.text != input.text;
}

} // namespace

void TextField::event(Event& event) {
    if (!enabled)
        return;
    check_caches();
    // Checked once for the whole event: until a callback runs, only the
    // field's own edits change the text.
    struct Checked {
        const TextField& field;
        ~Checked() { field.text_checked = false; }
    } const checked{*this};
    text_checked = true;
    // A program may have set the offsets anywhere; edit only from code-point starts.
    caret = boundary(caret);
    anchor = boundary(anchor);
    switch (event.type) {
    case EventType::press:
        end_typing_run();
        press(event);
        break;
    case EventType::move:
        if (!selecting)
            return;
        drag(event.pos);
        break;
    case EventType::release:
        selecting = false;
        break;
    case EventType::blur:
        selecting = false;
        end_typing_run();
        return;
    case EventType::focus:
        end_typing_run();
        return;
    case EventType::wheel:
        if (!multi_line)
            return;
        scroll_lines(event.wheel);
        break;
    case EventType::text:
        edit(event.text, pasted(event) ? EditKind::other : EditKind::typed);
        break;
    case EventType::key:
        if (!key(event))
            return;
        end_typing_run(); // a key that edits or moves ends what was typed
        break;
    }
    event.handled = true;
}

void TextField::press(const Event& event) {
    const std::uint64_t offset = position(event.pos);
    if (event.clicks >= 2) {
        // The word and the spaces after it. No drag starts: the scene sends a
        // move in the frame of the press, which would shrink the word again.
        anchor = word(offset, -1);
        caret = word(offset, +1);
        ensure_caret();
        return;
    }
    caret = boundary(offset);
    if (!event.input.shift)
        anchor = caret;
    ensure_caret();
    selecting = true;
    drag_point = event.pos;
}

void TextField::drag(Vec2 point) {
    // A pointer held still inside the field keeps what it selected: the view
    // may have scrolled under it to bring a part-drawn line in, and the line
    // now under it is not the one the user chose. Outside, the drag scrolls on.
    const bool still = point.x == drag_point.x && point.y == drag_point.y;
    if (still && absolute_rect.contains(point))
        return;
    drag_point = point;
    caret = boundary(position(point));
    ensure_caret();
}

bool TextField::key(const Event& event) {
    if (shortcut(event))
        return true;
    // Ctrl as the window read it: AltGr (Ctrl+Alt) moves and erases as the
    // bare key does.
    const bool shift = event.input.shift;
    if (const EditKey* edit = find_edit_key(event.key, event.input.chord)) {
        const Span span = selection();
        const EditPlace place{text, caret, span.begin, span.end, !password};
        if (edit->erases)
            erase(step_target(edit->step, place));
        else
            move(moved_caret(*edit, place, shift), shift);
        return true;
    }
    switch (event.key) {
    case key_enter:
        if (multi_line)
            replace_selection("\n");
        else
            submit_now();
        return true;
    case key_up:
    case key_down:
        if (!multi_line)
            return false;
        vertical(event.key == key_up ? -1 : +1, shift);
        return true;
    case key_page_up:
    case key_page_down:
        if (!multi_line)
            return false;
        vertical(event.key == key_page_up ? -visible_lines() : visible_lines(), shift);
        return true;
    default:
        return false;
    }
}

// The edit commands come as the window read them from the keys, whichever
// of a command's keys was pressed (Ctrl+X or Shift+Delete alike).
bool TextField::shortcut(const Event& event) {
    const Input& input = event.input;
    if (input.select_all) {
        anchor = 0;
        caret = text.size();
        ensure_caret();
    } else if (input.copy) {
        copy_selection();
    } else if (input.cut) {
        cut_selection();
    } else if (input.undo) {
        undo();
    } else if (input.redo) {
        redo();
    } else {
        return false;
    }
    return true;
}

void TextField::erase(std::uint64_t other_end) {
    if (caret != anchor) {
        edit({}, EditKind::erased);
        return;
    }
    const std::uint64_t at = caret;
    anchor = other_end;
    edit({}, EditKind::erased);
    // A refused erase (read-only, disabled, or not accepted) leaves no
    // selection behind.
    if (caret != anchor)
        anchor = at;
}

void TextField::vertical(long long lines, bool extend) {
    const std::uint64_t at = caret;
    const float x =
        goal_x && goal_caret == at ? *goal_x : advance(detail::line_start(text, at), at);
    const auto line = static_cast<long long>(line_of(at));
    const long long target_line = std::max<long long>(line + lines, 0);
    // Below the last line lies the end of the text; the first line stays the first.
    const auto start = start_of_line(static_cast<std::uint64_t>(target_line));
    const std::uint64_t target = start ? offset_on_line(*start, x) : text.size();
    if (lines < -1 || lines > 1)
        scroll_by(target_line - line);
    move(target, extend);
    goal_x = x;
    goal_caret = caret;
}

void TextField::copy_selection() const {
    const Span span = selection();
    // Nothing selected, nothing copied: the clipboard keeps what it holds.
    if (password || span.begin == span.end || !scene || !scene->clipboard)
        return;
    text_checked = false; // the program may change the text from here
    scene->clipboard(selected_text());
}

void TextField::cut_selection() {
    const Span span = selection();
    if (password || read_only || span.begin == span.end)
        return;
    copy_selection();
    replace_selection({});
}

} // namespace veyra::ui
