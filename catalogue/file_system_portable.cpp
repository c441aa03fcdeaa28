#include "catalogue/file_system.hpp"

namespace veyra::ui::detail {

namespace fs = std::filesystem;

fs::file_type followed_type(const fs::path& path) {
    std::error_code error;
    const fs::file_status status = fs::status(path, error);
    return error ? fs::file_type::none : status.type();
}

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
    if (error || state->item == fs::directory_iterator())
        return false;
    item.path = state->item->path();
    item.type = followed_type(item.path);
    return true;
}

} // namespace veyra::ui::detail
