#pragma once

#include "core/text_measure_stamp.hpp"
#include "widgets/bounded_history.hpp"
#include "widgets/widget.hpp"

#include <array>
#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

namespace veyra::ui {

// The editable UTF-8 text control. The edited text is the widget's `text`;
// `caret` and `anchor` are byte offsets on code-point starts, and the
// selection lies between them.
class TextField : public Widget {
public:
    // A snapshot for undo and redo.
    struct Edit {
        std::string text;
        std::uint64_t caret = 0;
        std::uint64_t anchor = 0;
    };

    static constexpr std::size_t history_limit = 100;

    bool read_only = false; // no edits, no caret, no text input; copy still works
    std::string placeholder;
    std::uint64_t max_length = 4096; // bytes
    std::function<void(const std::string&)> on_submit;
    bool multi_line = false;
    bool password = false;  // shows one bullet per code point; never copied
    bool selecting = false; // a pointer drag-selection is under way
    std::uint64_t caret = 0;
    std::uint64_t anchor = 0;
    float scroll_x = 0;
    int first_line = 0; // first visible line of a multi-line field
    using History = BoundedHistory<Edit, history_limit>;
    History undo_stack;
    History redo_stack;

    // Throws std::invalid_argument "Invalid UTF-8" for a text that is not UTF-8.
    explicit TextField(std::string text = {});

    ControlKind kind() const override;
    const char* class_name() const override;
    void event(Event& event) override;
    void paint(PaintContext& context) override;
    bool text_input() const override;
    void end_drag() override;
    void layout(Scene& scene) override;
    void measure_changed() override;

    // Replaces the whole text and empties the histories; throws
    // std::invalid_argument "Invalid field value" for a text the field refuses.
    virtual void value(std::string v);
    // The field's own rule for an edited text, on top of UTF-8 and the limit.
    virtual bool accepts(const std::string& candidate) const;
    virtual float inset_left() const;
    virtual float inset_right() const;
    virtual void submit();

    void select(std::uint64_t new_anchor, std::uint64_t new_caret);
    std::string selected_text() const;
    // The one editing primitive: typed, pasted and deleted text all pass here.
    void replace_selection(std::string s);
    void undo();
    void redo();
    void move(std::uint64_t pos, bool extend);
    std::uint64_t boundary(std::uint64_t pos) const;
    // The start of the word at or before pos (direction < 0) or of the next word.
    std::uint64_t word(std::uint64_t pos, int direction) const;
    std::string display(const std::string& s) const;
    float measure(const std::string& s) const;
    // The text offset nearest a canvas point.
    std::uint64_t position(Vec2 point) const;
    // Snaps caret and anchor and scrolls the caret into view.
    void ensure_caret();
    void paint_text(PaintContext& context);
    void history(bool redo);

protected:
    // Shows a text that fits centred between the insets, with its caret where
    // it is drawn; a longer text starts at the left inset and scrolls.
    bool centre_text = false;

    // value() for a text of the field's own making: it must be UTF-8, but the
    // length limit and accepts() bound what the user enters only.
    void show(std::string v);

private:
    struct Span {
        std::uint64_t begin;
        std::uint64_t end;
    };

    // One bullet for each code point of s.
    static void append_bullets(std::string& out, const std::string& s);
    // The selection with both ends snapped, lowest first.
    Span selection() const;
    float visible_width() const;
    // Where the text's first line starts, the scroll and centring applied.
    float text_left() const;
    int visible_lines() const;
    // `top` when the field still shows a full page from it, else the last top
    // line that does: lines are counted only where the view runs out.
    long long top_line_within(long long top) const;
    // Keeps the scroll within the caret's line and the lines, so that text
    // that fits shows from its start.
    void clamp_scroll();
    // Scrolls the caret's line and column into view.
    void scroll_to_caret();
    // Moves first_line by `delta` lines within the text.
    void scroll_by(long long delta);
    std::uint64_t line_at(float y) const;
    // The offset nearest local x on the line starting at `start`.
    std::uint64_t offset_on_line(std::uint64_t start, float local_x) const;
    // Width of a run of text without tabs or line feeds.
    float line_width(std::uint64_t begin, std::uint64_t end) const;
    // Distance from the line start `begin` to `pos` as drawn: a tab reaches
    // the next tab stop. Measured from the view mark when it lies on the line
    // at or before pos.
    float advance(std::uint64_t begin, std::uint64_t pos) const;
    // The same from a known point (at, x) of the line.
    float advance_from(std::uint64_t at, float x, std::uint64_t pos) const;
    float tab_stop_after(float x) const;
    // The next tab in [at, end), or end: where a run drawn in one piece stops.
    std::uint64_t run_end(std::uint64_t at, std::uint64_t end) const;

    void press(const Event& event);
    // Extends the drag-selection to the offset under the pointer.
    void drag(Vec2 point);
    void scroll_lines(float wheel);
    bool key(const Event& event);
    bool shortcut(const Event& event);
    void erase(std::uint64_t other_end);
    // Moves the caret by `lines` lines towards the goal x; a page move
    // scrolls the view along.
    void vertical(long long lines, bool extend);
    void copy_selection() const;
    void cut_selection();
    void remember(History& stack, Edit edit);

    // What an edit was, for its undo step: typed text joins the typing run
    // before it; undoing an erase leaves the caret after what it restores.
    enum class EditKind { typed, erased, other };
    void edit(std::string s, EditKind kind);
    // Typing after something other than typing starts a new undo step.
    void end_typing_run();

    // A point of a line: a code-point start and its distance from the line start.
    struct LinePoint {
        std::uint64_t at;
        float x;
    };
    // Where to measure the line starting at `begin` from, for an offset at or
    // after `pos`: the line's view mark when it lies there, else the line start.
    LinePoint measured_from(std::uint64_t begin, std::uint64_t pos) const;
    // Moves `point` along the line towards `end`, as far as it goes without
    // passing x = limit, measuring chunks rather than code points: it stops
    // within a few code points of the limit, or at end.
    void seek(LinePoint& point, std::uint64_t end, float limit) const;
    // The code-point start `bytes` on from `at`, at most `end`.
    std::uint64_t ahead(std::uint64_t at, std::uint64_t bytes, std::uint64_t end) const;
    // Distance from the line start `begin` to `pos`, or a value past limit
    // when pos lies past it, measuring only up to there.
    float reach(std::uint64_t begin, std::uint64_t pos, float limit) const;
    // Where a line drawn from `from` may stop: past x = limit, or the end.
    std::uint64_t drawn_end(LinePoint from, std::uint64_t end, float limit) const;
    // The start of the line that pos lies on, found from a view mark when pos
    // lies after it on its line.
    std::uint64_t line_begin(std::uint64_t pos) const;

    void paint_lines(PaintContext& context, Rect area);
    void paint_line(PaintContext& context, Span line, float x0, float y);
    void paint_runs(PaintContext& context, Span line, float x0, float y);

    // The caches below were made for cached_text. `text` is public: a program
    // may have changed it since, in place and at the same size, so each call
    // from outside checks it first. The field's own edits keep them in step.
    void check_caches() const;
    mutable bool text_checked = false; // and not changed but by the field since
    // changed() and the other calls out, after which the text is checked again.
    void report_change();
    void submit_now();
    void drop_caches() const;
    // For a text that the caches were not made for.
    void cache_afresh() const;
    // accepts() for the text with `span` replaced by s.
    bool accepts_replaced(Span span, const std::string& s);
    // After an edit of the text that the caches were made for.
    void shift_caches(Span replaced, const std::string& inserted);
    mutable std::string cached_text;

    // A line start whose line number is known, so that line numbers near the
    // places read are counted from there rather than from the start of a long text.
    struct LineMark {
        std::uint64_t offset = 0;
        std::uint64_t line = 0;
    };

    bool line_mark_holds(const LineMark& mark) const;
    void reset_line_marks() const;
    void shift_line_marks(Span replaced, const std::string& inserted);
    // The mark whose offset or line (`key`) lies nearest `value`.
    std::size_t nearest_line_mark(std::uint64_t LineMark::*key, std::uint64_t value) const;
    void keep_line_mark(std::size_t from, LineMark found) const;
    std::uint64_t line_of(std::uint64_t pos) const;
    // Start of line `line`; none when the text has fewer lines.
    std::optional<std::uint64_t> start_of_line(std::uint64_t line) const;

    // A cache: reading the lines moves one of them.
    mutable std::array<LineMark, 2> line_marks{};
    mutable std::size_t recent_line_mark = 0; // the mark read last

    // Points at or left of the view's left edge on one long line in sight,
    // so that the line is measured and drawn from there rather than from its
    // start. One for each long line painted, all made with one measure.
    struct ViewMark {
        std::uint64_t line = 0;
        // Up to a view left of the edge: kept while the view moves a little
        // either way (an erase at a line's end scrolls it back).
        LinePoint point{0, 0};
        // Found from point, just left of the edge: where the line is drawn from.
        LinePoint edge{0, 0};
        bool painted = false; // in the last paint; the others go after it

        // The nearer of the two points that lie at or before pos.
        LinePoint before(std::uint64_t pos) const;
    };
    // Keeps `point` while it lies on `line` at most `keep` left of `left`, else
    // moves it on from there, or from `fallback` when it lies right of `left`,
    // to `slack` left of it.
    void follow_view(LinePoint& point, LinePoint fallback, Span line, float keep,
                     float slack) const;
    // What the widths depend on besides the text.
    struct MeasureStamp {
        TextMeasureStamp measure; // holds for no canvas when there was none
        bool password = false;
    };
    MeasureStamp measure_stamp() const;
    bool measures_as(const MeasureStamp& stamp) const;
    // The mark of the line starting at `line_begin`; null when it has none or
    // the marks were made with another measure.
    const ViewMark* view_mark_of(std::uint64_t line_begin) const;
    // Puts the mark of `line` at or just left of the view's left edge.
    void place_view_mark(Span line) const;
    void shift_view_marks(Span replaced, const std::string& inserted);
    // Made with the first long line painted: a field of short lines (each
    // cell of a table) carries only the pointer.
    struct ViewMarks {
        MeasureStamp measure;
        std::vector<ViewMark> marks;
    };
    mutable std::unique_ptr<ViewMarks> view_marks;
    // The marks, when they were made with the measure in use.
    const std::vector<ViewMark>* current_view_marks() const;
    // A line this short is drawn whole, from its start: finding where it
    // leaves the view would cost more than drawing the glyphs past it.
    static constexpr std::uint64_t short_line = 256;
    // Where Up, Down and the page keys aim: the x that the last horizontal
    // move, click or edit left, for as long as the caret stays at goal_caret.
    std::optional<float> goal_x;
    std::uint64_t goal_caret = 0;
    Vec2 clamped_size{};    // bounds size at the last clamp_scroll
    // The newest undo step is a run of typing that ended with the caret at
    // run_caret: typing on from there extends it rather than adding a step.
    mutable bool typing_run = false; // ends too when the program changes the text
    std::uint64_t run_caret = 0;
    Vec2 drag_point{};      // where the drag-selection last took the pointer
};

} // namespace veyra::ui
