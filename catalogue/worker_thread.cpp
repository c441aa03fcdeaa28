/*
 * Starts a thread that nobody joins: through the C runtime on Windows, with its handle closed at
 * once, and through std::thread detached elsewhere.
 */
#include "catalogue/worker_thread.hpp"

#include <cstdint>
#include <memory>
#include <system_error>
#include <utility>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <cerrno>
#include <process.h>
#else
#include <thread>
#endif

namespace veyra::ui::detail {

#ifdef _WIN32

namespace {

unsigned __stdcall run_work(void* argument) {
    // Takes ownership of the heap function passed in, so it is freed when the work returns.
    const std::unique_ptr<std::function<void()>> work(static_cast<std::function<void()>*>(argument));
    (*work)();
    return 0;
}

} // namespace

void start_worker(std::function<void()> work) {
    auto owned = std::make_unique<std::function<void()>>(std::move(work));
    const std::uintptr_t handle = _beginthreadex(nullptr, 0, run_work, owned.get(), 0, nullptr);
    if (handle == 0)
        throw std::system_error(errno, std::generic_category());
    // Released only after a successful start; on failure, owned still frees the function.
    owned.release(); // the thread owns it now
    // Closing the handle leaves the thread running; nothing else waits on it.
    CloseHandle(reinterpret_cast<HANDLE>(handle));
}

#else

void start_worker(std::function<void()> work) {
    std::thread(std::move(work)).detach();
}

#endif

} // namespace veyra::ui::detail
