/*
 * Holds the backend's last error message in one static buffer. Each set_error writes from the
 * start of the buffer and replaces the previous message. vb_error returns that text until the next
 * set or clear.
 */
#include "native/gpu/error.hpp"

#include "native/gpu/backend.hpp"

#include <cstddef>
#include <cstring>

namespace {

constexpr std::size_t error_capacity = 2048;
char last_error[error_capacity] = "";

// Copies text after the first `used` characters, keeping the buffer terminated.
std::size_t append(std::size_t used, const char* text) {
    // Caps the copy at the room left; a 3000-character message keeps 2047 characters plus the
    // terminator.
    const std::size_t length = strnlen(text, error_capacity - 1 - used);
    std::memcpy(last_error + used, text, length);
    last_error[used + length] = '\0';
    return used + length;
}

} // namespace

namespace veyra::ui::detail {

void set_error(const char* message) {
    append(0, message);
}

void set_error(const char* prefix, const char* detail) {
    // The detail goes right after the prefix and shares the same 2047-character limit.
    append(append(0, prefix), detail);
}

} // namespace veyra::ui::detail

const char* vb_error() {
    return last_error;
}

void vb_clear_error() {
    last_error[0] = '\0';
}
