// The file browser's listing of a folder of a million entries, beside the
// time the file system takes to hand out their names. The folder (a few
// sub-folders spread among the files) is made once under the temporary
// folder, which takes a while, and removed at the end.
#include "catalogue/directory_listing.hpp"

#include <benchmark/benchmark.h>

#include <chrono>
#include <cstddef>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>
#include <system_error>

using namespace veyra::ui;
namespace fs = std::filesystem;

namespace {

constexpr int entries = 1'000'000;
constexpr int folder_every = 100'000;

class MillionEntries {
public:
    fs::path root;

    MillionEntries() {
        const auto stamp = std::chrono::steady_clock::now().time_since_epoch().count();
        root = fs::temp_directory_path() / ("veyra-listing-bench-" + std::to_string(stamp));
        fs::create_directory(root);
        for (int i = 0; i < entries; ++i) {
            const fs::path item = root / ("entry-" + std::to_string(i));
            if (i % folder_every == folder_every / 2)
                fs::create_directory(item);
            else
                std::ofstream{item};
        }
    }
    MillionEntries(const MillionEntries&) = delete;
    MillionEntries& operator=(const MillionEntries&) = delete;
    ~MillionEntries() {
        std::error_code ignored;
        fs::remove_all(root, ignored);
    }
};

const fs::path& folder() {
    static const MillionEntries made;
    return made.root;
}

// The baseline: every name read once, nothing else.
void BM_ReadNames(benchmark::State& state) {
    const fs::path& root = folder();
    for (auto _ : state) {
        std::size_t bytes = 0;
        for (const fs::directory_entry& entry : fs::directory_iterator(root))
            bytes += entry.path().native().size();
        benchmark::DoNotOptimize(bytes);
    }
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_ReadNames)->Unit(benchmark::kMillisecond)->Iterations(5);

void BM_ListFolder(benchmark::State& state) {
    const fs::path& root = folder();
    const bool directories_only = state.range(0) != 0;
    const auto wanted = std::make_shared<bool>();
    for (auto _ : state) {
        const FileBrowser::Result result = detail::read_directory(root, directories_only, wanted);
        benchmark::DoNotOptimize(result.entries.data());
    }
    state.SetItemsProcessed(state.iterations() * entries);
}
BENCHMARK(BM_ListFolder)
    ->ArgName("directories_only")
    ->Arg(0)
    ->Arg(1)
    ->Unit(benchmark::kMillisecond)
    ->Iterations(5);

} // namespace
