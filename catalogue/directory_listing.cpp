#include "catalogue/directory_listing.hpp"

#include "catalogue/file_system.hpp"
#include "catalogue/system_text.hpp"

#include <algorithm>
#include <string>
#include <string_view>
#include <system_error>
#include <utility>

namespace veyra::ui::detail {

namespace {

namespace fs = std::filesystem;

// The name's UTF-8 bytes with ASCII letters lowered; other bytes unchanged.
void fill_sort_key(const fs::path::string_type& name, std::string& key) {
    name_text(name, key);
    for (char& c : key) {
        if (c >= 'A' && c <= 'Z')
            c = static_cast<char>(c - 'A' + 'a');
    }
}

struct Keyed {
    FileBrowser::Entry entry;
    std::string key;
};

// Compared as unsigned bytes, so a proper prefix comes first.
bool key_before(std::string_view a, std::string_view b) {
    return std::lexicographical_compare(a.begin(), a.end(), b.begin(), b.end(), [](char x, char y) {
        return static_cast<unsigned char>(x) < static_cast<unsigned char>(y);
    });
}

bool listed_before(const Keyed& a, const Keyed& b) {
    if (a.entry.directory != b.entry.directory)
        return a.entry.directory;
    return key_before(a.key, b.key);
}

// The entries that come first in list order, out of any number offered,
// without holding the others: a heap whose top is the last entry kept. An
// entry that is not kept costs no allocation.
class FirstEntries {
public:
    std::size_t directories_seen = 0;
    std::size_t files_seen = 0;

    explicit FirstEntries(const fs::path& directory) : directory(directory) {
        kept.reserve(listing_limit);
    }

    void offer(const DirectoryReader::Item& item) {
        const bool is_directory = item.type == fs::file_type::directory;
        ++(is_directory ? directories_seen : files_seen);
        const bool full = kept.size() == listing_limit;
        // Files never push out folders.
        if (full && kept.front().entry.directory && !is_directory)
            return;
        fill_sort_key(item.name, key);
        if (full) {
            const Keyed& last = kept.front();
            if (last.entry.directory == is_directory && !key_before(key, last.key))
                return;
            std::pop_heap(kept.begin(), kept.end(), listed_before);
            kept.pop_back();
        }
        kept.push_back({{directory / item.name, is_directory}, key});
        std::push_heap(kept.begin(), kept.end(), listed_before);
    }

    // The kept entries in list order; the selection is empty afterwards.
    std::vector<FileBrowser::Entry> take_sorted() {
        std::sort_heap(kept.begin(), kept.end(), listed_before);
        std::vector<FileBrowser::Entry> entries;
        entries.reserve(kept.size());
        for (auto& keyed : kept)
            entries.push_back(std::move(keyed.entry));
        kept.clear();
        return entries;
    }

private:
    const fs::path& directory;
    std::vector<Keyed> kept;
    std::string key; // of the entry offered last
};

// Offers the entry unless its type (links followed) is unknown or filtered out.
void gather(const DirectoryReader::Item& item, bool directories_only, FirstEntries& first) {
    if (item.type == fs::file_type::none || item.type == fs::file_type::not_found)
        return;
    if (item.type == fs::file_type::directory || !directories_only)
        first.offer(item);
}

std::string shown_part(std::size_t shown, std::size_t seen, const char* what) {
    if (shown == seen)
        return "全部 " + std::to_string(shown) + " 个" + what;
    return "按名称排序的前 " + std::to_string(shown) + " 个" + what;
}

// Says what a listing cut at the limit shows, e.g. "目录超过 4096 项，仅展示
// 全部 3 个目录和按名称排序的前 4093 个文件"; empty when nothing was left out.
std::string limit_note(const FirstEntries& first, const std::vector<FileBrowser::Entry>& shown) {
    if (first.directories_seen + first.files_seen == shown.size())
        return {};
    const auto directories = static_cast<std::size_t>(std::count_if(
        shown.begin(), shown.end(), [](const FileBrowser::Entry& e) { return e.directory; }));
    const std::size_t files = shown.size() - directories;
    std::string note = "目录超过 " + std::to_string(listing_limit) + " 项，仅展示";
    if (first.directories_seen > 0)
        note += shown_part(directories, first.directories_seen, "目录");
    if (files > 0) {
        if (first.directories_seen > 0)
            note += "和";
        note += shown_part(files, first.files_seen, "文件");
    }
    return note;
}

} // namespace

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
    FirstEntries first(directory);
    DirectoryReader::Item item;
    while (reader.next(item, error)) {
        if (wanted.expired())
            return result;
        gather(item, directories_only, first);
    }
    result.entries = first.take_sorted();
    const std::string note = limit_note(first, result.entries);
    if (error)
        result.message = note.empty() ? "部分条目无法读取" : "部分条目无法读取；" + note;
    else
        result.message = note;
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
