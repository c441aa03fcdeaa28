#pragma once

#include <concepts>
#include <cstddef>
#include <initializer_list>
#include <utility>
#include <vector>

namespace veyra::ui {

// One change to a list: `removed` items from `first` on gave way to
// `inserted` new ones (an append removes none, a clear inserts none).
struct ListChange {
    std::size_t first = 0;
    std::size_t removed = 0;
    std::size_t inserted = 0;
};

// Hears every change to the ObservedList it holds, after the change is made.
class ListObserver {
public:
    virtual void list_changed(const ListChange& change) = 0;

protected:
    ~ListObserver() = default;
};

// Where an index into a list lands after a change: it follows its item, and
// is -1 once its item was removed or replaced. -1 stays -1.
inline int followed_index(int index, const ListChange& change) {
    if (index < 0)
        return -1;
    const auto at = static_cast<std::size_t>(index);
    if (at < change.first)
        return index;
    if (at < change.first + change.removed)
        return -1;
    return static_cast<int>(at - change.removed + change.inserted);
}

// A vector that tells its holder of every change, so that what the holder
// derives from it (row offsets, a filtered list, a selection) never shows a
// past state. Items are read in place but replaced only whole, through
// `replace`, so no change goes unheard.
template <class T> class ObservedList {
public:
    using value_type = T;
    using const_iterator = typename std::vector<T>::const_iterator;
    using iterator = const_iterator;
    using size_type = std::size_t;

    explicit ObservedList(ListObserver& holder, std::vector<T> items = {})
        : holder_(&holder), items_(std::move(items)) {}
    ObservedList(const ObservedList&) = delete;
    // Copies the items; each list keeps its own holder.
    ObservedList& operator=(const ObservedList& other) {
        return *this = other.items_;
    }

    ObservedList& operator=(std::vector<T> items) {
        if constexpr (std::equality_comparable<T>) {
            if (items == items_)
                return *this;
        }
        const std::size_t removed = items_.size();
        items_ = std::move(items);
        tell({0, removed, items_.size()});
        return *this;
    }
    ObservedList& operator=(std::initializer_list<T> items) {
        return *this = std::vector<T>(items);
    }

    operator const std::vector<T>&() const { return items_; }
    const_iterator begin() const { return items_.begin(); }
    const_iterator end() const { return items_.end(); }
    size_type size() const { return items_.size(); }
    bool empty() const { return items_.empty(); }
    const T& operator[](size_type index) const { return items_[index]; }
    const T& at(size_type index) const { return items_.at(index); }
    const T& front() const { return items_.front(); }
    const T& back() const { return items_.back(); }
    void reserve(size_type count) { items_.reserve(count); }

    void push_back(T item) {
        items_.push_back(std::move(item));
        tell({items_.size() - 1, 0, 1});
    }
    template <class... Args> void emplace_back(Args&&... args) {
        items_.emplace_back(std::forward<Args>(args)...);
        tell({items_.size() - 1, 0, 1});
    }
    const_iterator insert(const_iterator at, T item) {
        const auto first = static_cast<size_type>(at - items_.begin());
        items_.insert(at, std::move(item));
        tell({first, 0, 1});
        return items_.begin() + static_cast<std::ptrdiff_t>(first);
    }
    const_iterator erase(const_iterator at) { return erase(at, at + 1); }
    const_iterator erase(const_iterator from, const_iterator to) {
        const auto first = static_cast<size_type>(from - items_.begin());
        const auto removed = static_cast<size_type>(to - from);
        items_.erase(from, to);
        if (removed > 0)
            tell({first, removed, 0});
        return items_.begin() + static_cast<std::ptrdiff_t>(first);
    }
    void pop_back() { erase(items_.end() - 1); }
    void resize(size_type count) {
        const size_type before = items_.size();
        items_.resize(count);
        if (count < before)
            tell({count, before - count, 0});
        else if (count > before)
            tell({before, 0, count - before});
    }
    void clear() { erase(items_.begin(), items_.end()); }
    // Puts `item` in place of the item at `index`.
    void replace(size_type index, T item) {
        if constexpr (std::equality_comparable<T>) {
            if (items_[index] == item)
                return;
        }
        items_[index] = std::move(item);
        tell({index, 1, 1});
    }

    friend bool operator==(const ObservedList& list, const std::vector<T>& items)
        requires std::equality_comparable<T>
    {
        return list.items_ == items;
    }

private:
    ListObserver* holder_;
    std::vector<T> items_;

    void tell(const ListChange& change) { holder_->list_changed(change); }
};

} // namespace veyra::ui
