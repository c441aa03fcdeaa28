#include "catalogue/directory_listing.hpp"

#include "catalogue/file_system.hpp"
#include "catalogue/system_text.hpp"

#include <algorithm>
#include <string>
#include <system_error>
#include <utility>

namespace veyra::ui::detail {

namespace {

namespace fs = std::filesystem;

// The name's UTF-8 bytes with ASCII letters lowered; other bytes unchanged.
std::string sort_key(const FileBrowser::Entry& entry) {
    std::string key = path_text(entry.path.filename());
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
    return key;
}

struct Keyed {
    FileBrowser::Entry entry;
    std::string key;
};

bool listed_before(const Keyed& a, const Keyed& b) {
    if (a.entry.directory != b.entry.directory)
        return a.entry.directory;
    // Compared as unsigned bytes, so a proper prefix comes first.
    return std::lexicographical_compare(
        a.key.begin(), a.key.end(), b.key.begin(), b.key.end(), [](char x, char y) {
            return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
        });
}

// Adds the entry unless its type (links followed) is unknown or filtered out.
void gather(DirectoryReader::Item& item, bool directories_only,
            std::vector<FileBrowser::Entry>& entries) {
    if (item.type == fs::file_type::none || item.type == fs::file_type::not_found)
        return;
    const bool directory = item.type == fs::file_type::directory;
    if (directory || !directories_only)
        entries.push_back({std::move(item.path), directory});
}

} // namespace

void sort_entries(std::vector<FileBrowser::Entry>& entries) {
    std::vector<Keyed> keyed;
    keyed.reserve(entries.size());
    for (auto& entry : entries) {
        std::string key = sort_key(entry);
        keyed.push_back({std::move(entry), std::move(key)});
    }
    std::sort(keyed.begin(), keyed.end(), listed_before);
    for (std::size_t i = 0; i < keyed.size(); ++i)
        entries[i] = std::move(keyed[i].entry);
}

FileBrowser::Result read_directory(const fs::path& directory, bool directories_only,
                                   const std::weak_ptr<void>& wanted) {
    FileBrowser::Result result;
    result.path = directory;
    if (wanted.expired())
        return result;
    std::error_code error;
    DirectoryReader reader(directory, error);
    if (error) {
        result.message = "目录无法读取：" + utf8_from_system(error.message());
        return result;
    }
    std::size_t iterated = 0;
    DirectoryReader::Item item;
    while (reader.next(item, error)) {
        if (wanted.expired())
            return result;
        if (iterated++ == listing_limit) {
            result.message = "目录超过 4096 项，仅展示前 4096 项";
            break;
        }
        gather(item, directories_only, result.entries);
    }
    if (error)
        result.message = "部分条目无法读取";
    sort_entries(result.entries);
    return result;
}

void run_listing(fs::path directory, bool directories_only,
                 std::shared_ptr<std::promise<FileBrowser::Result>> promise,
                 std::weak_ptr<void> wanted) noexcept {
    try {
        promise->set_value(read_directory(directory, directories_only, wanted));
    } catch (...) {
        try {
            promise->set_exception(std::current_exception());
        } catch (...) {
            // Nothing is left to report to; the thread must not end by an exception.
        }
    }
}

} // namespace veyra::ui::detail
