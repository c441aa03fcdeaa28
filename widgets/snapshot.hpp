#pragma once

#include <cstddef>
#include <memory>
#include <vector>

namespace veyra::ui {
class Widget;
}

namespace veyra::ui::detail {

// A copy of a list of widgets, so that handlers run during a walk may change
// the live list while every widget of the copy stays alive. The copies share
// one stack per thread that keeps its storage, so walking the tree in every
// frame allocates nothing once the stack has grown. Snapshots end in the
// reverse order of their creation, as scopes do.
class Snapshot {
public:
    Snapshot();
    ~Snapshot();
    Snapshot(const Snapshot&) = delete;
    Snapshot& operator=(const Snapshot&) = delete;

    void add(const std::shared_ptr<Widget>& widget);
    void add_all(const std::vector<std::shared_ptr<Widget>>& widgets);
    std::size_t size() const { return end - begin; }
    // A copy, since a nested snapshot may move the stack's storage.
    std::shared_ptr<Widget> operator[](std::size_t index) const;

private:
    std::vector<std::shared_ptr<Widget>>& stack;
    std::size_t begin;
    std::size_t end;
};

} // namespace veyra::ui::detail
