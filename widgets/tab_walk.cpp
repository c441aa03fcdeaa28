#include "widgets/tab_walk.hpp"

#include "widgets/widget.hpp"

#include <algorithm>
#include <cstddef>

namespace veyra::ui::detail {

namespace {

// Hidden and disabled widgets are out of the order with their subtrees.
bool takes_part(const Widget& widget) {
    return widget.visible && widget.enabled;
}

bool opens(const Widget& widget) {
    return takes_part(widget) && widget.children_active() && !widget.children.empty();
}

std::size_t index_in(const std::vector<Widget*>& roots, const Widget& root) {
    return static_cast<std::size_t>(std::find(roots.begin(), roots.end(), &root) - roots.begin());
}

std::size_t index_in_parent(const Widget& widget) {
    const auto& siblings = widget.parent->children;
    const auto entry = std::find_if(siblings.begin(), siblings.end(),
                                    [&widget](const auto& child) { return child.get() == &widget; });
    return static_cast<std::size_t>(entry - siblings.begin());
}

Widget& last_shown_below(Widget& widget) {
    Widget* last = &widget;
    while (opens(*last))
        last = last->children.back().get();
    return *last;
}

// The widget after `widget` in the tree order that Tab follows, wrapping
// from the last root to the first; `crossed` tells of a step to another root.
Widget& following(Widget& widget, const std::vector<Widget*>& roots, bool& crossed) {
    if (opens(widget))
        return *widget.children.front();
    for (Widget* at = &widget;; at = at->parent) {
        crossed = !at->parent;
        if (crossed)
            return *roots[(index_in(roots, *at) + 1) % roots.size()];
        const std::size_t index = index_in_parent(*at);
        if (index + 1 < at->parent->children.size())
            return *at->parent->children[index + 1];
    }
}

Widget& preceding(Widget& widget, const std::vector<Widget*>& roots, bool& crossed) {
    crossed = !widget.parent;
    if (crossed) {
        const std::size_t index = index_in(roots, widget);
        return last_shown_below(*roots[(index + roots.size() - 1) % roots.size()]);
    }
    const std::size_t index = index_in_parent(widget);
    if (index == 0)
        return *widget.parent;
    return last_shown_below(*widget.parent->children[index - 1]);
}

} // namespace

Widget& tab_stop_beside(Widget& from, const std::vector<Widget*>& roots, bool backward) {
    // Each root is passed at most once on the way back to `from`; past that,
    // `from` was not in the order, and it stays the answer.
    std::size_t roots_passed = 0;
    Widget* at = &from;
    do {
        bool crossed = false;
        at = backward ? &preceding(*at, roots, crossed) : &following(*at, roots, crossed);
        if (crossed && ++roots_passed > roots.size())
            return from;
    } while (at != &from && !(takes_part(*at) && at->tab_stop()));
    return *at;
}

} // namespace veyra::ui::detail
