// Counts what a test program asks of operator new while `counting` is set:
// include it in one source file of the program only, as it replaces the
// global operator new. The plain and nothrow forms are replaced with their
// deletes, so that every block goes back the way it came.
#pragma once

#include <cstddef>
#include <cstdlib>
#include <new>

namespace veyra::ui::testing::allocations {
inline bool counting = false;
inline std::size_t blocks = 0;
inline std::size_t bytes = 0;
} // namespace veyra::ui::testing::allocations

// GCC, seeing the replaced pair inlined, takes malloc and free for a mismatch.
#if defined(__GNUC__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wmismatched-new-delete"
#endif
void* operator new(std::size_t size, const std::nothrow_t&) noexcept {
    namespace counted = veyra::ui::testing::allocations;
    if (counted::counting) {
        ++counted::blocks;
        counted::bytes += size;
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
