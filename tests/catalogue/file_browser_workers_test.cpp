// Listing workers end with their listings, also for browsers destroyed while
// their workers still run; each copy of this program checks its own process.
#include "process_usage.hpp"
#include "temp_tree.hpp"

#include "catalogue/file_browser.hpp"
#include "catalogue/worker_thread.hpp"
#include "widgets/scene.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstddef>
#include <fstream>
#include <memory>
#include <string>
#include <thread>
#include <vector>

using namespace veyra::ui;
using namespace veyra::ui::testing;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

namespace {

constexpr bool under_wine =
#ifdef _WIN32
    true;
#else
    false;
#endif

// The sanitizers of the native build keep freed memory in their quarantine.
constexpr bool memory_comes_back = under_wine;

fs::path folder_of_files(const TempTree& tree, const std::string& name, int files) {
    const fs::path folder = tree.dir(name);
    for (int i = 0; i < files; ++i)
        std::ofstream(folder / std::to_string(i));
    return folder;
}

// Waits for the threads of the orphaned workers to end; the count it last saw.
int threads_after_workers_end(int started_with, std::chrono::seconds within = 180s) {
    const auto deadline = std::chrono::steady_clock::now() + within;
    int count = thread_count();
    while (count > started_with && std::chrono::steady_clock::now() < deadline) {
        std::this_thread::sleep_for(50ms);
        count = thread_count();
    }
    return count;
}

} // namespace

// Threads that end at once are the ones whose end can meet their start.
TEST(FileBrowserWorkers, EveryStartedWorkerRuns) {
    static std::atomic<int> ran{0}; // outlives a worker that runs too late
    const int before = ran.load();
    for (int round = 1; round <= 2000; ++round) {
        detail::start_worker([] { ran.fetch_add(1); });
        const auto deadline = std::chrono::steady_clock::now() + 30s;
        while (ran.load() - before < round && std::chrono::steady_clock::now() < deadline)
            std::this_thread::yield();
        ASSERT_EQ(ran.load() - before, round) << "the worker of round " << round << " never ran";
    }
}

TEST(FileBrowserWorkers, EveryListingEndsWithItsResult) {
    // An empty folder: the quicker a worker ends, the likelier its end meets
    // the start that launched it.
    TempTree tree;
    const fs::path folder = tree.dir("empty");
    Scene scene;
    // A few browsers in flight at once, renewed as they finish.
    constexpr int listings = 1000;
    constexpr std::size_t in_flight = 4;
    int started = 0;
    int finished = 0;
    std::vector<std::unique_ptr<FileBrowser>> browsers(in_flight);
    while (finished < listings) {
        for (auto& browser : browsers) {
            if (browser && !wait_listing(*browser, scene)) {
                FAIL() << "listing " << finished << " never ended";
            }
            if (browser) {
                ASSERT_EQ(browser->current, folder);
                ASSERT_TRUE(browser->entries.empty()) << browser->message;
                browser.reset();
                ++finished;
            }
            if (started < listings) {
                browser = std::make_unique<FileBrowser>(false, folder);
                ++started;
            }
        }
    }
}

TEST(FileBrowserWorkers, BrowsersDestroyedMidListingLeaveNoThreadsOrMemory) {
    TempTree tree;
    const fs::path folder = folder_of_files(tree, "files", 64);
    const int threads_before = settled_thread_count();
    const std::size_t resident_before = resident_bytes();
    ASSERT_GT(threads_before, 0);
    for (int i = 0; i < 1000; ++i) {
        auto browser = std::make_unique<FileBrowser>(false, folder);
        ASSERT_TRUE(browser->loading);
    }
    // At most as many: a thread of the runtime's own may end meanwhile.
    EXPECT_LE(threads_after_workers_end(threads_before), threads_before);
    if (!memory_comes_back)
        return;
    // Each kept worker would hold its stack; the listings themselves are small.
    const std::size_t resident_after = resident_bytes();
    EXPECT_LT(resident_after, resident_before + (std::size_t{128} << 20))
        << "resident " << (resident_before >> 20) << " MB before, " << (resident_after >> 20)
        << " MB after";
}

// A folder of entries slow to list. Under Wine plain files are slow enough.
// Natively each entry is a link to a file behind 38 more links, each through
// a path of some 2000 "." steps, so that reading its type costs the system a
// long walk (and a listing of 4096 more than the thread start).
fs::path slow_folder(const TempTree& tree, const std::string& name, int entries) {
    if (under_wine)
        return folder_of_files(tree, name, entries);
    const fs::path folder = tree.dir(name);
    const fs::path links = tree.root / "links";
    if (!fs::exists(links)) {
        tree.file("target");
        tree.dir("links");
        std::string detour;
        while (detour.size() < 3980)
            detour += "./";
        fs::create_symlink(detour + "../target", links / "0");
        for (int i = 1; i < 38; ++i)
            fs::create_symlink(detour + std::to_string(i - 1), links / std::to_string(i));
    }
    for (int i = 0; i < entries; ++i)
        fs::create_symlink(links / "37", folder / std::to_string(i));
    return folder;
}

// Made once, since 4096 files take seconds to make under Wine.
class SlowFolder : public ::testing::Test {
protected:
    static inline TempTree* tree = nullptr;
    static inline fs::path files;  // 4096 entries
    static inline fs::path sample; // 64 of the same kind
    static inline fs::path empty;

    static void SetUpTestSuite() {
        tree = new TempTree;
        files = slow_folder(*tree, "files", 4096);
        sample = slow_folder(*tree, "sample", 64);
        empty = tree->dir("empty");
    }

    static void TearDownTestSuite() {
        // Without their chain the entries are dangling links, quick to read.
        remove_tree(tree->root / "links");
        delete tree;
        tree = nullptr;
    }
};

// How long a listing of the folder takes here and now.
std::chrono::steady_clock::duration listing_time(const fs::path& folder) {
    Scene scene;
    FileBrowser browser(false, folder);
    const auto start = std::chrono::steady_clock::now();
    EXPECT_TRUE(wait_listing(browser, scene));
    return std::chrono::steady_clock::now() - start;
}

TEST_F(SlowFolder, AbandonedListingsStopAtTheirNextEntry) {
    // Destroyed, or moved on to another folder: nobody reads these listings.
    // Read to their ends, they would read 200 x 4096 entries; stopped, at
    // most an entry each. Allowed: seconds and the reads of 6400 entries, a
    // time that grows with the load as the sample's listing does.
    constexpr int browsers = 200;
    const auto allowed =
        std::chrono::duration_cast<std::chrono::seconds>(3s + 100 * listing_time(sample));
    for (const bool destroyed : {true, false}) {
        SCOPED_TRACE(destroyed ? "destroyed" : "moved on");
        const int threads_before = settled_thread_count();
        std::vector<std::unique_ptr<FileBrowser>> moved_on;
        for (int i = 0; i < browsers; ++i) {
            auto browser = std::make_unique<FileBrowser>(false, files);
            ASSERT_TRUE(browser->loading);
            if (!destroyed) {
                browser->navigate(empty);
                moved_on.push_back(std::move(browser));
            }
        }
        // Back within that time of the last one; no tick has run, so the moved-on
        // browsers have not started their newer listings yet.
        EXPECT_LE(threads_after_workers_end(threads_before, allowed), threads_before);
        Scene scene;
        const auto listed_empty =
            std::count_if(moved_on.begin(), moved_on.end(), [&](auto& browser) {
                return wait_listing(*browser, scene) && browser->current == empty;
            });
        EXPECT_EQ(listed_empty, static_cast<std::ptrdiff_t>(moved_on.size()));
        moved_on.clear();
        // Workers that did read on end before the next count starts.
        threads_after_workers_end(threads_before);
    }
}
