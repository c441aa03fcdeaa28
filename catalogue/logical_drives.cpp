/*
 * On Windows the drive roots come from the bitmask of GetLogicalDrives; elsewhere the only root is
 * "/".
 */
#include "catalogue/logical_drives.hpp"

#ifdef _WIN32
#define WIN32_LEAN_AND_MEAN
#ifndef NOMINMAX
#define NOMINMAX
#endif
#include <windows.h>
#endif

namespace veyra::ui::detail {

#ifdef _WIN32

std::vector<std::string> logical_drives() {
    const DWORD mask = GetLogicalDrives();
    std::vector<std::string> roots;
    for (int i = 0; i < 26; ++i) {
        // Bit i stands for letter 'A' + i: mask 0b1100 gives "C:\" and "D:\".
        if (mask & (DWORD{1} << i))
            roots.push_back(std::string(1, static_cast<char>('A' + i)) + ":\\");
    }
    return roots;
}

#else

std::vector<std::string> logical_drives() {
    return {"/"};
}

#endif

} // namespace veyra::ui::detail
