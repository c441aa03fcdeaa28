// TextField construction, value, selection, the editing primitive and history.
#include "widgets/text_field.hpp"

#include "core/utf8.hpp"

#include <algorithm>
#include <stdexcept>

namespace veyra::ui {

namespace {

std::string checked_utf8(std::string text) {
    if (!detail::valid_utf8(text))
        throw std::invalid_argument("Invalid UTF-8");
    return text;
}

// Drops carriage returns and the other control bytes; a multi-line field keeps
// tab and line feed. Only ASCII bytes go, so UTF-8 stays UTF-8.
void filter_controls(std::string& s, bool multi_line) {
    const auto dropped = [multi_line](char c) {
        const auto byte = static_cast<unsigned char>(c);
        if (byte >= 32)
            return false;
        return !(multi_line && (byte == '\t' || byte == '\n'));
    };
    s.erase(std::remove_if(s.begin(), s.end(), dropped), s.end());
}

} // namespace

TextField::TextField(std::string text) : Widget(checked_utf8(std::move(text))) {
    focusable = true;
    caret = anchor = this->text.size();
}

ControlKind TextField::kind() const {
    return ControlKind::TextField;
}

const char* TextField::class_name() const {
    return "TextField";
}

bool TextField::text_input() const {
    return !read_only;
}

void TextField::end_drag() {
    selecting = false;
}

void TextField::value(std::string v) {
    if (!detail::valid_utf8(v) || v.size() > max_length || !accepts(v))
        throw std::invalid_argument("Invalid field value");
    show(std::move(v));
}

void TextField::show(std::string v) {
    if (!detail::valid_utf8(v))
        throw std::invalid_argument("Invalid field value");
    if (v == text)
        return;
    text = std::move(v);
    cache_afresh();
    caret = anchor = text.size();
    undo_stack.clear();
    redo_stack.clear();
    ensure_caret();
    report_change();
}

bool TextField::accepts(const std::string&) const {
    return true;
}

float TextField::inset_left() const {
    return 10;
}

float TextField::inset_right() const {
    return 10;
}

void TextField::submit() {
    if (!on_submit)
        return;
    // The callback may replace itself or edit the field while it runs.
    const auto callback = on_submit;
    const std::string submitted = text;
    callback(submitted);
}

void TextField::select(std::uint64_t new_anchor, std::uint64_t new_caret) {
    check_caches();
    end_typing_run();
    anchor = boundary(new_anchor);
    caret = boundary(new_caret);
    ensure_caret();
}

std::string TextField::selected_text() const {
    if (password)
        return {};
    const Span span = selection();
    return text.substr(span.begin, span.end - span.begin);
}

void TextField::replace_selection(std::string s) {
    edit(std::move(s), EditKind::other);
}

void TextField::edit(std::string s, EditKind kind) {
    if (read_only || !enabled || !detail::valid_utf8(s))
        return;
    check_caches();
    filter_controls(s, multi_line);
    // Caret and anchor are public: cut only at code-point starts inside the text.
    const Span span = selection();
    const std::uint64_t removed = span.end - span.begin;
    const std::uint64_t kept = text.size() - removed;
    if (s.size() > max_length || kept > max_length - s.size())
        return;
    if (!accepts_replaced(span, s))
        return;
    const std::uint64_t after = span.begin + s.size();
    if (removed == s.size() && text.compare(span.begin, removed, s) == 0) {
        // Typing or pasting what was selected changes no text, but the
        // selection is replaced all the same: the next character goes after it.
        if (caret != after || anchor != after) {
            caret = anchor = after;
            ensure_caret();
        }
        end_typing_run();
        return;
    }
    shift_caches(span, s);
    const bool runs_on = kind == EditKind::typed && typing_run && caret == run_caret &&
                         anchor == run_caret && !undo_stack.empty();
    if (runs_on) {
        text.replace(span.begin, removed, s); // the run's step holds the text before it
    } else {
        Edit before{std::move(text), caret, anchor}; // the old text moves, not copied
        // Undone, an erase gives its text back with the caret after it, so
        // that the next key does not replace it.
        if (kind == EditKind::erased)
            before.caret = before.anchor = span.end;
        remember(undo_stack, std::move(before));
        text = cached_text;
    }
    redo_stack.clear();
    caret = anchor = after;
    typing_run = kind == EditKind::typed;
    run_caret = after;
    ensure_caret();
    report_change();
}

// The candidate is made in cached_text, which holds the text: asking about
// an edit of a long text copies none of it. Refused, it is put back.
bool TextField::accepts_replaced(Span span, const std::string& s) {
    const std::uint64_t removed = span.end - span.begin;
    cached_text.replace(span.begin, removed, s);
    bool accepted = false;
    try {
        accepted = accepts(cached_text);
    } catch (...) {
        cache_afresh();
        throw;
    }
    if (!accepted)
        cached_text.replace(span.begin, s.size(), text, span.begin, removed);
    return accepted;
}

void TextField::report_change() {
    text_checked = false; // the program may change the text from here
    changed();
}

void TextField::end_typing_run() {
    typing_run = false;
}

void TextField::undo() {
    history(false);
}

void TextField::redo() {
    history(true);
}

void TextField::history(bool redo) {
    if (read_only || !enabled)
        return;
    auto& source = redo ? redo_stack : undo_stack;
    auto& target = redo ? undo_stack : redo_stack;
    // A snapshot taken before the limit was lowered must not bring back a
    // longer text.
    if (source.empty() || source.back().text.size() > max_length)
        return;
    Edit restored = std::move(source.back());
    source.pop_back();
    end_typing_run();
    remember(target, {std::move(text), caret, anchor});
    text = std::move(restored.text);
    cache_afresh();
    caret = restored.caret;
    anchor = restored.anchor;
    ensure_caret();
    report_change();
}

void TextField::remember(History& stack, Edit edit) {
    stack.push_back(std::move(edit)); // drops the oldest past the limit
}

void TextField::move(std::uint64_t pos, bool extend) {
    check_caches();
    end_typing_run();
    caret = boundary(pos);
    if (!extend)
        anchor = caret;
    ensure_caret();
}

std::uint64_t TextField::boundary(std::uint64_t pos) const {
    return detail::boundary(text, pos);
}

std::string TextField::display(const std::string& s) const {
    if (!password)
        return s;
    std::string bullets;
    append_bullets(bullets, s);
    return bullets;
}

void TextField::append_bullets(std::string& out, const std::string& s) {
    for (std::uint64_t i = 0; i < s.size(); i = detail::next(s, i))
        out += "•";
}

TextField::Span TextField::selection() const {
    const std::uint64_t a = boundary(anchor);
    const std::uint64_t c = boundary(caret);
    return {std::min(a, c), std::max(a, c)};
}

} // namespace veyra::ui
