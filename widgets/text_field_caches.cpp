// TextField's caches against its text: `text` is public, so what was made
// for one text is checked against the text before it is used.
#include "widgets/text_field.hpp"

namespace veyra::ui {

// A compare of the bytes costs far less than measuring them again, and it
// sees a change made in place as well as a text of another size.
void TextField::check_caches() const {
    if (text_checked || text == cached_text)
        return;
    cache_afresh();
}

void TextField::cache_afresh() const {
    drop_caches();
    cached_text = text;
}

void TextField::drop_caches() const {
    reset_line_marks();
    view_marks.reset();
    typing_run = false;
}

void TextField::shift_caches(Span replaced, const std::string& inserted) {
    shift_line_marks(replaced, inserted);
    shift_view_marks(replaced, inserted);
}

void TextField::submit_now() {
    text_checked = false; // a field's submit may run the program's callbacks
    submit();
}

} // namespace veyra::ui
