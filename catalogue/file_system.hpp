#pragma once

#include <filesystem>
#include <memory>
#include <system_error>

namespace veyra::ui::detail {

// The file-system calls of the browser. Paths go in and come out in their
// ordinary form; on Windows each call uses the system's long-path form inside,
// so a folder is reached at any length the system allows.

// The type of what `path` names, links followed; none when it cannot be read.
std::filesystem::file_type followed_type(const std::filesystem::path& path);

// Reads the entries of one directory, in the system's order.
class DirectoryReader {
public:
    struct Item {
        std::filesystem::path path; // the directory's path followed by the entry's name
        std::filesystem::file_type type = std::filesystem::file_type::none; // as followed_type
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
