#pragma once

#include <cstdint>
#include <string>

// The caret and erase keys of a text field: one table for both kinds of field,
// so that the immediate-mode field and the retained one move and erase alike.
namespace veyra::ui {

// Where a key takes the caret, or how far an erase reaches from it.
enum class TextStep {
    previous_code_point,
    next_code_point,
    word_start,
    next_word,
    line_start,
    line_end,
    text_start,
    text_end,
};

struct EditKey {
    int key;    // Windows virtual-key code
    bool chord; // with Ctrl as a chord (AltGr is no chord)
    bool erases;
    TextStep step;
};

// The key as the table has it; null for a key that is no caret or erase key.
const EditKey* find_edit_key(int key, bool chord);

// A text being edited, the caret and the selection around it.
struct EditPlace {
    const std::string& text;
    std::uint64_t caret;
    std::uint64_t begin; // the selection, lowest first; empty at the caret
    std::uint64_t end;
    bool word_breaks = true; // false for a password: word steps go to the ends
    bool lines = true;       // false for one line: Home and End go to the ends
};

// Where the step from the caret lands.
std::uint64_t step_target(TextStep step, const EditPlace& place);

// Where a move key takes the caret. Left and Right without Shift over a
// selection go to its start or its end; every other move steps from the caret.
std::uint64_t moved_caret(const EditKey& key, const EditPlace& place, bool extend);

} // namespace veyra::ui
