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
FileBrowser::Result read_directory(const std::filesystem::path& directory, bool directories_only);

// The worker's whole body: it owns its arguments and fills the promise with
// the listing or with the exception that stopped it; nothing escapes.
void run_listing(std::filesystem::path directory, bool directories_only,
                 std::shared_ptr<std::promise<FileBrowser::Result>> promise) noexcept;

} // namespace veyra::ui::detail
