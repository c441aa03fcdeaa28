#include "widgets/child_walk.hpp"

namespace veyra::ui::detail {

namespace {

// The innermost walk of this thread; each walk links to the one it runs in.
thread_local ChildWalk* innermost = nullptr;

} // namespace

ChildWalk::ChildWalk(const Widget& walked)
    : owner(walked), count(walked.children.size()), outer(innermost) {
    innermost = this;
}

ChildWalk::~ChildWalk() {
    innermost = outer;
}

void ChildWalk::before_removal(const Widget& owner) {
    for (ChildWalk* walk = innermost; walk; walk = walk->outer) {
        if (&walk->owner == &owner && !walk->kept)
            walk->keep_rest();
    }
}

// The child being visited is kept too: it may be the one that leaves.
void ChildWalk::keep_rest() {
    const auto& live = owner.children;
    rest_start = position;
    for (std::size_t i = position; i < count && i < live.size(); ++i)
        rest.push_back(live[i]);
    count = rest_start + rest.size();
    kept = true;
}

} // namespace veyra::ui::detail
