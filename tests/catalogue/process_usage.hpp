#pragma once

// What the process holds right now: its threads and its resident memory.

#include <cstddef>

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

} // namespace veyra::ui::testing
