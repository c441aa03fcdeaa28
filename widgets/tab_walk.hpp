#pragma once

#include <vector>

namespace veyra::ui {
class Widget;
}

namespace veyra::ui::detail {

// The Tab stop after (or, going back, before) `from` in the Tab order of the
// trees under `roots`, found by walking the tree from `from` rather than
// listing every stop: a Tab among thousands of rows costs the rows it passes.
// `from` should be in that order; it is the answer when it is the only stop,
// or when it is not in the order after all.
Widget& tab_stop_beside(Widget& from, const std::vector<Widget*>& roots, bool backward);

} // namespace veyra::ui::detail
