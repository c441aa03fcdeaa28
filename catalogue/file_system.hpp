#pragma once

#include <filesystem>
#include <memory>
#include <string>
#include <system_error>

namespace veyra::ui::detail {

// The file-system calls of the browser. Paths go in and come out in their
// ordinary form; on Windows each call uses the system's long-path form inside,
// so a folder is reached at any length the system allows.

// The type of what `path` names, links followed; none when it cannot be read.
std::filesystem::file_type followed_type(const std::filesystem::path& path);

// The entry name as UTF-8, broken units mended as path_text mends them;
// `text`'s storage is reused, so a listing need not allocate per entry.
void name_text(const std::filesystem::path::string_type& name, std::string& text);

// Reads the entries of one directory, in the system's order.
class DirectoryReader {
public:
    // Kept from entry to entry, so that reading one allocates nothing once
    // the names have stopped growing; an entry's path is the directory's
    // followed by `name`.
    struct Item {
        std::filesystem::path::string_type name;
        // Links followed: directory, regular for anything else that is
        // there, none when it cannot be read.
        std::filesystem::file_type type = std::filesystem::file_type::none;
    };

    // Sets `error` when the directory cannot be opened; the reader is then empty.
    DirectoryReader(const std::filesystem::path& directory, std::error_code& error);
    DirectoryReader(const DirectoryReader&) = delete;
    DirectoryReader& operator=(const DirectoryReader&) = delete;
    ~DirectoryReader();

    // The next entry; false after the last one, with `error` set when the
    // next entry could not be read.
    bool next(Item& item, std::error_code& error);

private:
    struct State;
    std::unique_ptr<State> state;
};

} // namespace veyra::ui::detail
