#pragma once

#include "widgets/widget.hpp"

#include <cstddef>
#include <memory>
#include <vector>

namespace veyra::ui::detail {

// Visits a widget's children as they were when the walk began, in order, so
// that handlers run during the walk may add and remove children while every
// child of the walk stays alive, as with a Snapshot. A frame walks the whole
// tree several times and rarely changes it, so the walk reads the live list
// and copies the children it has yet to visit only when Widget is about to
// remove one of them.
class ChildWalk {
public:
    explicit ChildWalk(const Widget& owner);
    ~ChildWalk();
    ChildWalk(const ChildWalk&) = delete;
    ChildWalk& operator=(const ChildWalk&) = delete;

    std::size_t size() const { return count; }
    // Indexes rise from 0 by one; the child stays alive until the next call or
    // the end of the walk. Null only where the list was edited directly.
    Widget* operator[](std::size_t index) {
        position = index;
        return kept ? kept_child(index) : live_child(index);
    }

    // Called by Widget before a child leaves its list.
    static void before_removal(const Widget& owner);

private:
    // Appended children are past `count`; a list shrunk behind Widget's back
    // ends the walk early rather than read past its end.
    Widget* live_child(std::size_t index) const {
        return index < owner.children.size() ? owner.children[index].get() : nullptr;
    }
    Widget* kept_child(std::size_t index) const { return rest[index - rest_start].get(); }
    void keep_rest();

    const Widget& owner;
    std::size_t count;
    std::size_t position = 0;
    bool kept = false;
    // Children from `position` on, copied when the live list was about to change.
    std::vector<std::shared_ptr<Widget>> rest;
    std::size_t rest_start = 0;
    ChildWalk* outer;
};

} // namespace veyra::ui::detail
