#pragma once

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <memory>
#include <utility>

namespace veyra::ui {

// A stack that keeps its newest `limit` entries: a push onto a full stack drops
// the oldest entry in constant time. An empty stack allocates nothing and the
// whole stack is two words, so a field that is never edited (each cell of a
// table) costs next to nothing for its history.
template <class Entry, std::size_t limit> class BoundedHistory {
    static_assert(limit > 0 && limit <= UINT8_MAX);

public:
    bool empty() const { return count == 0; }
    std::size_t size() const { return count; }
    Entry& back() { return slots[slot(count - 1)]; }

    void push_back(Entry entry) {
        if (count == capacity && capacity < limit)
            grow();
        if (count < capacity) {
            slots[slot(count)] = std::move(entry);
            ++count;
        } else {
            slots[first] = std::move(entry); // full: the newest takes the oldest's slot
            first = static_cast<std::uint8_t>((first + 1) % capacity);
        }
    }

    void pop_back() {
        slots[slot(count - 1)] = Entry{};
        --count;
    }

    void clear() {
        slots.reset();
        capacity = first = count = 0;
    }

private:
    std::unique_ptr<Entry[]> slots; // a ring of `capacity` entries
    std::uint8_t capacity = 0;
    std::uint8_t first = 0; // the slot of the oldest entry
    std::uint8_t count = 0;

    std::size_t slot(std::size_t index) const { return (first + index) % capacity; }

    void grow() {
        const std::size_t larger = std::min<std::size_t>(limit, std::max(2 * capacity, 4));
        auto moved = std::make_unique<Entry[]>(larger);
        for (std::size_t i = 0; i < count; ++i) // it wraps only once it is full: in order
            moved[i] = std::move(slots[i]);
        slots = std::move(moved);
        capacity = static_cast<std::uint8_t>(larger);
        first = 0;
    }
};

} // namespace veyra::ui
