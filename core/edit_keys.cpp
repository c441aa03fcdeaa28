/*
 * A fixed table pairs each key and Ctrl state with a TextStep. find_edit_key looks a key up,
 * step_target turns a step into a byte offset from the caret, and moved_caret adds the rule that
 * collapses a selection.
 */
#include "core/edit_keys.hpp"

#include "core/key_codes.hpp"
#include "core/utf8.hpp"
#include "core/words.hpp"

#include <array>

namespace veyra::ui {

namespace {

// Each key appears once per Ctrl state, so a lookup finds at most one row; the erase rows reuse
// the move steps.
constexpr std::array<EditKey, 12> edit_keys{{
    {key_left, false, false, TextStep::previous_code_point},
    {key_left, true, false, TextStep::word_start},
    {key_right, false, false, TextStep::next_code_point},
    {key_right, true, false, TextStep::next_word},
    {key_home, false, false, TextStep::line_start},
    {key_home, true, false, TextStep::text_start},
    {key_end, false, false, TextStep::line_end},
    {key_end, true, false, TextStep::text_end},
    {key_backspace, false, true, TextStep::previous_code_point},
    {key_backspace, true, true, TextStep::word_start},
    {key_delete, false, true, TextStep::next_code_point},
    {key_delete, true, true, TextStep::next_word},
}};

// Searches back from the byte before the caret, so a caret just after a line feed stays put: in
// "ab\ncd", 3 gives 3. Returning at 0 first keeps at - 1 from wrapping.
std::uint64_t start_of_line(const std::string& text, std::uint64_t at) {
    if (at == 0)
        return 0;
    const auto feed = text.rfind('\n', at - 1);
    return feed == std::string::npos ? 0 : feed + 1;
}

// Searches from the caret itself, so a caret on a line feed stays there. In "ab\ncd", 1 gives 2,
// and with no line feed the result is the text's size.
std::uint64_t end_of_line(const std::string& text, std::uint64_t at) {
    const auto feed = text.find('\n', at);
    return feed == std::string::npos ? text.size() : feed;
}

} // namespace

const EditKey* find_edit_key(int key, bool chord) {
    for (const EditKey& entry : edit_keys)
        if (entry.key == key && entry.chord == chord)
            return &entry;
    return nullptr;
}

std::uint64_t step_target(TextStep step, const EditPlace& place) {
    const std::string& text = place.text;
    // The caret goes through detail::boundary before any step is taken.
    const std::uint64_t at = detail::boundary(text, place.caret);
    switch (step) {
    case TextStep::previous_code_point:
        return detail::prev(text, at);
    case TextStep::next_code_point:
        return detail::next(text, at);
    case TextStep::word_start:
        return place.word_breaks ? detail::word_start(text, at) : 0;
    case TextStep::next_word:
        return place.word_breaks ? detail::next_word(text, at) : text.size();
    case TextStep::line_start:
        return place.lines ? start_of_line(text, at) : 0;
    case TextStep::line_end:
        return place.lines ? end_of_line(text, at) : text.size();
    case TextStep::text_start:
        return 0;
    case TextStep::text_end:
        return text.size();
    }
    // Reached only for a value outside the named steps.
    return at;
}

// With selection 2..5 and the caret at 5, Left without Shift gives 2. Home, End and every move
// with Shift step from the caret instead.
std::uint64_t moved_caret(const EditKey& key, const EditPlace& place, bool extend) {
    const bool over_selection = !extend && place.begin != place.end;
    if (over_selection && (key.key == key_left || key.key == key_right))
        return key.key == key_left ? place.begin : place.end;
    return step_target(key.step, place);
}

} // namespace veyra::ui
