#pragma once

#include "catalogue/file_browser.hpp"

#include <cstddef>
#include <filesystem>
#include <future>
#include <memory>

namespace veyra::ui::detail {

// Entries listed at most. Folders come first in the list, so they are the
// last to be left out; files are not counted when only folders are listed.
inline constexpr std::size_t listing_limit = 4096;

// Lists one directory: the first `listing_limit` entries in list order
// (directories first, then by name with ASCII case folded; not stable), with
// a note of what is shown when others were left out. The whole directory is
// read, since a folder may come last in the system's order. File-system
// problems become the result's message. Once `wanted` has expired nobody will
// read the result: the listing stops at its next entry and returns no entries.
FileBrowser::Result read_directory(const std::filesystem::path& directory, bool directories_only,
                                   const std::weak_ptr<void>& wanted);

// The worker's whole body: it owns its arguments and fills the promise with
// the listing or with the exception that stopped it; nothing escapes.
void run_listing(std::filesystem::path directory, bool directories_only,
                 std::shared_ptr<std::promise<FileBrowser::Result>> promise,
                 std::weak_ptr<void> wanted) noexcept;

} // namespace veyra::ui::detail
