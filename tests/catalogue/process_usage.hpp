#pragma once

// What the process holds: its threads and its resident memory, now or once
// the threads that earlier work started have ended.

#include <chrono>
#include <cstddef>
#include <thread>

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>

#include <psapi.h>
#include <tlhelp32.h>
#else
#include <fstream>
#include <string>
#endif

namespace veyra::ui::testing {

#ifdef _WIN32

inline int thread_count() {
    const HANDLE snapshot = CreateToolhelp32Snapshot(TH32CS_SNAPTHREAD, 0);
    if (snapshot == INVALID_HANDLE_VALUE)
        return -1;
    const DWORD self = GetCurrentProcessId();
    int count = 0;
    THREADENTRY32 entry{};
    entry.dwSize = sizeof entry;
    for (BOOL more = Thread32First(snapshot, &entry); more; more = Thread32Next(snapshot, &entry)) {
        if (entry.th32OwnerProcessID == self)
            ++count;
    }
    CloseHandle(snapshot);
    return count;
}

inline std::size_t resident_bytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    if (!GetProcessMemoryInfo(GetCurrentProcess(), &counters, sizeof counters))
        return 0;
    return counters.WorkingSetSize;
}

#else

// A field of /proc/self/status, such as "Threads:" or "VmRSS:" (in kB).
inline long status_field(const std::string& name) {
    std::ifstream status("/proc/self/status");
    std::string key;
    long value = -1;
    while (status >> key) {
        if (key == name && status >> value)
            return value;
        status.ignore(1 << 16, '\n');
    }
    return -1;
}

inline int thread_count() {
    return static_cast<int>(status_field("Threads:"));
}

inline std::size_t resident_bytes() {
    return static_cast<std::size_t>(status_field("VmRSS:")) * 1024;
}

#endif

// The count before any test ran: taken while the program starts.
inline const int threads_at_start = thread_count();

// The thread count once the workers of earlier tests have ended. A detached
// worker may still be on its way out after its work is done; counted in a
// baseline, its end would read as a thread gone, or hide one left behind.
// Settled is back at the count the program started with, or, where the
// runtime has since started a thread of its own (Wine keeps thread-pool
// workers for a while), a count that held still over twenty samples a
// twentieth of a second apart.
inline int settled_thread_count(std::chrono::seconds within = std::chrono::seconds(120)) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + within;
    int count = thread_count();
    int still_for = 0; // samples in a row that saw the same count
    while (count > threads_at_start && still_for < 20 &&
           std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
        const int now = thread_count();
        still_for = now == count ? still_for + 1 : 0;
        count = now;
    }
    return count;
}

} // namespace veyra::ui::testing
