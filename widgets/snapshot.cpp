/*
 * Snapshot claims a range [begin, end) at the top of a thread-local stack of shared_ptrs. It
 * appends widgets there, and on destruction it erases from begin onward, releasing the widgets
 * while the vector keeps its capacity.
 */
#include "widgets/snapshot.hpp"

#include "widgets/widget.hpp"

namespace veyra::ui::detail {

namespace {

std::vector<std::shared_ptr<Widget>>& thread_stack() {
    thread_local std::vector<std::shared_ptr<Widget>> stack;
    return stack;
}

} // namespace

// begin and end both start at the current top, so size() is zero until something is added.
Snapshot::Snapshot() : stack(thread_stack()), begin(stack.size()), end(begin) {}

Snapshot::~Snapshot() {
    stack.erase(stack.begin() + static_cast<std::ptrdiff_t>(begin), stack.end());
}

void Snapshot::add(const std::shared_ptr<Widget>& widget) {
    stack.push_back(widget);
    ++end;
}

void Snapshot::add_all(const std::vector<std::shared_ptr<Widget>>& widgets) {
    stack.insert(stack.end(), widgets.begin(), widgets.end());
    end += widgets.size();
}

std::shared_ptr<Widget> Snapshot::operator[](std::size_t index) const {
    return stack[begin + index];
}

} // namespace veyra::ui::detail
