/*
 * Portable file-system calls built on std::filesystem. followed_type reads status, which follows
 * links, and turns any error into none. DirectoryReader wraps a directory_iterator. The
 * constructor already points at the first entry, so next must not advance on its first call; the
 * `started` flag tracks this. A failed open leaves the end iterator, so the first next returns
 * false.
 */
#include "catalogue/file_system.hpp"

#include "catalogue/system_text.hpp"
#include "core/utf8.hpp"

namespace veyra::ui::detail {

namespace fs = std::filesystem;

fs::file_type followed_type(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return error ? fs::file_type::none : status.type();
}

void name_text(const fs::path::string_type& name, std::string& text) {
    // A valid name is copied into the reused storage; only a broken one builds a repaired string.
    if (valid_utf8(name))
        text.assign(name);
    else
        text = repaired_utf8(name);
}

namespace {

// Read from what the listing already holds: only a link, or a name whose
// type the listing did not give, costs a call.
fs::file_type listed_type(const fs::directory_entry& entry) {
    std::error_code error;
    if (entry.is_directory(error))
        return fs::file_type::directory;
    // Anything that is not a directory, and reads without error, counts as regular.
    return error ? fs::file_type::none : fs::file_type::regular;
}

} // namespace

struct DirectoryReader::State {
    fs::directory_iterator item;
    bool started = false;
};

DirectoryReader::DirectoryReader(const fs::path& directory, std::error_code& error)
    : state(std::make_unique<State>()) {
    state->item = fs::directory_iterator(directory, error);
}

DirectoryReader::~DirectoryReader() = default;

bool DirectoryReader::next(Item& item, std::error_code& error) {
    error.clear();
    if (state->started)
        state->item.increment(error);
    state->started = true;
    // Ends on an increment error or at the end; a clean end leaves `error` cleared.
    if (error || state->item == fs::directory_iterator())
        return false;
    const fs::path::string_type& path = state->item->path().native();
    // The name is what follows the last separator: "/data/a.txt" gives "a.txt". With no separator,
    // npos + 1 wraps to 0 and the whole path is kept.
    item.name.assign(path, path.find_last_of(fs::path::preferred_separator) + 1);
    item.type = listed_type(*state->item);
    return true;
}

} // namespace veyra::ui::detail
