#pragma once

#include "catalogue/file_browser.hpp"
#include "catalogue/file_system.hpp"
#include "widgets/scene.hpp"

#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <string>
#include <system_error>
#include <thread>
#include <utility>
#include <vector>

namespace veyra::ui::testing {

// Removes `path` and all it holds; a link is removed, not descended into (the
// Windows runtime cannot tell links, and the Windows tests make none). The
// Windows runtime's remove_all cannot list folders past 260 units; the
// browser's reader can.
inline void remove_tree(const std::filesystem::path& path) {
    namespace fs = std::filesystem;
    std::error_code ignored;
    std::vector<std::pair<fs::path, bool>> inside; // path, and whether to descend
    {
        detail::DirectoryReader reader(path, ignored);
        detail::DirectoryReader::Item item;
        while (reader.next(item, ignored)) {
            fs::path inner = path / item.name;
            const bool descend = item.type == fs::file_type::directory &&
                                 !fs::is_symlink(fs::symlink_status(inner, ignored));
            inside.emplace_back(std::move(inner), descend);
        }
    }
    for (const auto& [item, descend] : inside) {
        if (descend)
            remove_tree(item);
        else
            fs::remove(item, ignored);
    }
    fs::remove(path, ignored);
}

// A uniquely named folder under the system temporary folder, removed at the end.
class TempTree {
public:
    std::filesystem::path root;

    explicit TempTree(const std::string& prefix = "veyra-browser-") {
        namespace fs = std::filesystem;
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        const auto salt = std::random_device{}();
        const fs::path made = fs::temp_directory_path() /
                              (prefix + std::to_string(stamp) + "-" + std::to_string(salt));
        fs::create_directory(made);
        root = fs::absolute(made).lexically_normal();
    }
    TempTree(const TempTree&) = delete;
    TempTree& operator=(const TempTree&) = delete;
    ~TempTree() { remove_tree(root); }

    std::filesystem::path dir(const std::filesystem::path& name) const {
        std::filesystem::create_directories(root / name);
        return root / name;
    }

    std::filesystem::path file(const std::filesystem::path& name) const {
        std::ofstream(root / name) << "x";
        return root / name;
    }
};

// Polls like a frame loop would; false when the listing did not end in time.
inline bool wait_listing(FileBrowser& browser, Scene& scene) {
    using namespace std::chrono_literals;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    while (browser.loading && std::chrono::steady_clock::now() < deadline) {
        browser.tick(scene);
        if (browser.loading)
            std::this_thread::sleep_for(1ms);
    }
    return !browser.loading;
}

} // namespace veyra::ui::testing
