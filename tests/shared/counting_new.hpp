#pragma once

// The blocks and bytes a test program asks of operator new while `counting`
// is set. Include it in one source of the program: it replaces the global
// operators. The plain and nothrow forms are replaced with their deletes, so
// that every block goes back the way it came. GCC, seeing the replaced pair
// inlined, takes malloc and free for a mismatch.
#include <cstddef>
#include <cstdlib>
#include <new>

namespace veyra::ui::testing {
inline bool counting = false;
inline std::size_t counted_blocks = 0;
inline std::size_t counted_bytes = 0;
} // namespace veyra::ui::testing

#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif

void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    if (veyra::ui::testing::counting) {
        ++veyra::ui::testing::counted_blocks;
        veyra::ui::testing::counted_bytes += size;
    }
    return std::malloc(size == 0 ? 1 : size);
}

void* operator new(std::size_t size) {
    if (void* block = operator new(size, std::nothrow))
        return block;
    throw std::bad_alloc();
}

void operator delete(void* block) noexcept {
    std::free(block);
}

void operator delete(void* block, std::size_t) noexcept {
    std::free(block);
}

void operator delete(void* block, const std::nothrow_t&) noexcept {
    std::free(block);
}

#if defined(__GNUC__)
#pragma GCC diagnostic pop
#endif
