#pragma once

#include "catalogue/file_browser.hpp"

#include <cstddef>
#include <filesystem>
#include <future>
#include <memory>
#include <vector>

namespace veyra::ui::detail {

// Entries iterated per listing, counting those that are left out.
inline constexpr std::size_t listing_limit = 4096;

// Directories first, then by name with ASCII case folded; not stable.
void sort_entries(std::vector<FileBrowser::Entry>& entries);

// Lists one directory; file-system problems become the result's message.
// Once `wanted` has expired nobody will read the result: the listing stops at
// its next entry, and what it gathered is not sorted.
FileBrowser::Result read_directory(const std::filesystem::path& directory, bool directories_only,
                                   const std::weak_ptr<void>& wanted);

// The worker's whole body: it owns its arguments and fills the promise with
// the listing or with the exception that stopped it; nothing escapes.
void run_listing(std::filesystem::path directory, bool directories_only,
                 std::shared_ptr<std::promise<FileBrowser::Result>> promise,
                 std::weak_ptr<void> wanted) noexcept;

} // namespace veyra::ui::detail
