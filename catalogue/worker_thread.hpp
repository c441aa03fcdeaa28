#pragma once

#include <functional>

namespace veyra::ui::detail {

// Runs `work` on a new thread that nobody waits for: the thread ends when
// `work` returns, and `work` must not throw. On Windows the thread is started
// with its handle closed at once, never as a pthread detached afterwards: the
// threads runtime loses or breaks a thread whose detach meets its own end.
// Throws std::system_error when no thread can be started.
void start_worker(std::function<void()> work);

} // namespace veyra::ui::detail
