/*
 * Tests FileBrowser, whose constructor and navigate start a listing on a worker thread;
 * wait_listing then ticks a shared scene until the listing lands, and each test checks entries,
 * list rows, the status label, message, current and path_field. BigFolder builds one folder of
 * 4096 files per suite for the tests of the entry limit, of tick timing and of abandoned listings,
 * and it restores any files a test removes. On Linux, pthread_create is replaced so that a test
 * can make thread starts fail. The last tests check the detail helpers that turn system and UTF-16
 * text into valid UTF-8.
 */
#include "scene_fixture.hpp"
#include "temp_tree.hpp"

#include "catalogue/combo_select.hpp"
#include "catalogue/file_browser.hpp"
#include "catalogue/system_text.hpp"
#include "core/utf8.hpp"
#include "widgets/button.hpp"
#include "core/key_codes.hpp"
#include "widgets/label.hpp"
#include "widgets/list_box.hpp"
#include "widgets/popup_menu.hpp"
#include "widgets/text_field.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <random>
#include <stdexcept>
#include <string>
#include <system_error>
#include <thread>
#include <vector>

#if defined(__linux__)
#include <cerrno>
#include <dlfcn.h>
#include <pthread.h>
#endif

using namespace veyra::ui;
using namespace veyra::ui::testing;
namespace fs = std::filesystem;
using namespace std::chrono_literals;

#if defined(__linux__)
namespace {
// Read by the pthread_create replacement on whatever thread starts a thread; the thread tests set
// it just around the one call that must fail and clear it straight after, so no other start is
// refused.
std::atomic<bool> refuse_threads{false};
}

// Lets a test make the next thread start fail, as it does when the system is
// out of threads; every other start goes to the real function.
extern "C" int pthread_create(pthread_t* thread, const pthread_attr_t* attributes,
                              void* (*start)(void*), void* argument) noexcept {
    // While the flag is set, no thread is made and EAGAIN comes back, the error for lacking
    // resources; std::thread reports it as the std::system_error that the thread tests expect.
    if (refuse_threads)
        return EAGAIN;
    using Create = int (*)(pthread_t*, const pthread_attr_t*, void* (*)(void*), void*);
    // RTLD_NEXT finds the next pthread_create in lookup order, the library's own; the
    // function-local static looks it up once, on the first call that is not refused.
    static const auto real = reinterpret_cast<Create>(dlsym(RTLD_NEXT, "pthread_create"));
    return real(thread, attributes, start, argument);
}
#endif

namespace {

// Gates the tests that need symbolic links or file names made of arbitrary bytes.
constexpr bool native_posix =
#ifdef _WIN32
    false;
#else
    true;
#endif

// Built on first use and kept for the whole run, so ticks outside a SceneFixture always have a
// scene to pass.
Scene& tick_scene() {
    static Scene scene;
    return scene;
}

// Forwards to the shared helper with the one tick scene; tests ASSERT on its result before reading
// anything the listing sets.
bool wait_listing(FileBrowser& browser) {
    return veyra::ui::testing::wait_listing(browser, tick_scene());
}

// Goes through detail::path_text so that names that are not UTF-8 compare as the mended text the
// browser shows.
std::vector<std::string> names(const FileBrowser& browser) {
    std::vector<std::string> found;
    for (const auto& entry : browser.entries)
        found.push_back(detail::path_text(entry.path.filename()));
    return found;
}

std::string status_of(const FileBrowser& browser) {
    return browser.status_label->text;
}

// The status shown when no message replaces it: the decimal count followed by a fixed notice, so
// count_status(3) starts with "3 ".
std::string count_status(int count) {
    return std::to_string(count) + " 项 · 只读浏览，不创建或删除文件";
}

// An array lets EXPECT_EQ compare all four fields at once and print them on failure.
std::array<float, 4> parts(Rect r) {
    return {r.x, r.y, r.w, r.h};
}

// A path field that refuses every text.
struct RefusingField : TextField {
    // Every value set on this field fails, so a listing that reaches the point of showing its path
    // in the field fails there.
    bool accepts(const std::string&) const override { return false; }
};

// Sends one key event, as the focused widget would get it, straight to the widget.
void press_key(Widget& widget, int key) {
    Event event = key_event(key);
    widget.event(event);
}

// A folder of 4096 files and three sub-folders, made before, among and after
// the files so that some come late in the system's order; shared by the tests
// that need a listing that takes a while.
class BigFolder : public ::testing::Test {
protected:
    // Built in SetUpTestSuite and deleted in TearDownTestSuite, so every test of the suite shares
    // one folder; it is null outside the suite.
    static inline TempTree* tree = nullptr;
    static inline fs::path big;
    // In the order they are expected to lead the listing, since directories come first and sort by
    // name.
    static inline const std::vector<std::string> folders = {"early", "late", "middle"};
    // The message expected when the folder holds more than 4096 entries: all 3 folders, then 4096
    // - 3 = 4093 files by name.
    static inline const std::string over_limit =
        "目录超过 4096 项，仅展示全部 3 个目录和按名称排序的前 4093 个文件";

    // "early" is made before any file, "middle" when i reaches 2048 and "late" after the last
    // file, so the folders are spread through the creation order; with 4096 files the folder holds
    // 4099 entries, 3 past the limit.
    static void SetUpTestSuite() {
        tree = new TempTree;
        big = tree->dir("big");
        tree->dir("big/early");
        for (int i = 0; i < 4096; ++i) {
            if (i == 2048)
                tree->dir("big/middle");
            // The temporary stream creates an empty file and closes it at once.
            std::ofstream(big / std::to_string(i));
        }
        tree->dir("big/late");
    }

    static void TearDownTestSuite() {
        // Destroying the TempTree removes the folder, as the path-length test checks of its own
        // trees.
        delete tree;
        tree = nullptr;
    }

    // The folders, then the first `count` files of the folder by name.
    static std::vector<std::string> first_by_name(std::size_t count) {
        // Only files are gathered and sorted by bytes, so "10" comes before "2"; the decimal names
        // hold no letters, so this order agrees with the browser's case-folded one.
        std::vector<std::string> files;
        for (const auto& entry : fs::directory_iterator(big)) {
            if (!entry.is_directory())
                files.push_back(entry.path().filename().string());
        }
        std::sort(files.begin(), files.end());
        // min keeps resize from growing the vector when more files are asked for than exist.
        files.resize(std::min(count, files.size()));
        // Folders first, as the browser lists directories ahead of files.
        std::vector<std::string> expected = folders;
        expected.insert(expected.end(), files.begin(), files.end());
        return expected;
    }
};

TEST_F(BigFolder, TheLimitLeavesOutFilesNeverFolders) {
    struct Case {
        const char* label;
        bool directories_only;
        std::size_t files_removed;
        std::size_t listed;
        std::string message; // empty: the count is shown
    };
    // Tracing the cases: 3 folders + 4096 files go past the limit, so 4093 files fill the rest
    // with the message; in folder mode only 3 entries count; removing 3 files leaves 3 + 4093 =
    // 4096 entries, exactly the limit, with no message.
    const Case cases[] = {
        {"files fill what the folders leave", false, 0, 4096, over_limit},
        // Files are not listed here, so they do not count towards the limit.
        {"folders only", true, 0, 3, ""},
        {"exactly at the limit", false, 3, 4096, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Removes the files named "0", "1" and "2"; they are made again at the end of the case so
        // the folder is whole for later cases and tests.
        for (std::size_t i = 0; i < c.files_removed; ++i)
            fs::remove(big / std::to_string(i));
        FileBrowser browser(c.directories_only, big);
        ASSERT_TRUE(wait_listing(browser));
        // For folders only, 3 - 3 asks first_by_name for no files, leaving just the folders.
        EXPECT_EQ(names(browser), first_by_name(c.listed - folders.size()));
        EXPECT_EQ(browser.list->items.size(), c.listed);
        EXPECT_EQ(browser.message, c.message);
        // With no message the status shows the count; with one, the message itself.
        EXPECT_EQ(status_of(browser),
                  c.message.empty() ? count_status(static_cast<int>(c.listed)) : c.message);
        for (std::size_t i = 0; i < c.files_removed; ++i)
            std::ofstream(big / std::to_string(i));
    }
}

// More folders than the limit: the first by name are listed, and no file.
// Links to one folder list as folders and are made and removed much faster.
TEST(FileBrowserListing, FoldersPastTheLimitAreCutByName) {
    if (!native_posix)
        GTEST_SKIP() << "symbolic links need privileges on Windows";
    TempTree tree;
    tree.file("file");
    // The target sorts first by name; the loop then adds 4096 links named d14096 down to d10001,
    // created against name order, giving 4097 folders and one file.
    const fs::path target = tree.dir("d10000");
    for (int i = 4096; i > 0; --i)
        fs::create_directory_symlink(target, tree.root / ("d" + std::to_string(10000 + i)));
    // In both modes the file and the folder past the limit, d14096, are left out, so the listing
    // runs d10000 to d14095 and the message names the folders cut.
    for (const bool directories_only : {true, false}) {
        SCOPED_TRACE(directories_only);
        FileBrowser browser(directories_only, tree.root);
        ASSERT_TRUE(wait_listing(browser));
        ASSERT_EQ(browser.entries.size(), 4096u);
        EXPECT_EQ(names(browser).front(), "d10000");
        EXPECT_EQ(names(browser).back(), "d14095");
        EXPECT_EQ(browser.message, "目录超过 4096 项，仅展示按名称排序的前 4096 个目录");
    }
}

TEST_F(BigFolder, TickReturnsWhileTheListingRuns) {
    // A tick that waited for the worker could only ever return with the
    // listing done; seeing it return with the listing still running proves it
    // did not wait. Of a few such ticks the fastest counts: a tick that
    // waited a while is never quick, one that the load held up may be slow.
    int returned_while_running = 0;
    // Starts at the largest duration so that the first tick seen loading sets it.
    auto fastest = std::chrono::steady_clock::duration::max();
    // Stops after three ticks seen loading, or after 20 browsers if the listing often ends before
    // the first tick returns.
    for (int attempt = 0; attempt < 20 && returned_while_running < 3; ++attempt) {
        FileBrowser browser(false, big);
        const auto before = std::chrono::steady_clock::now();
        browser.tick(tick_scene());
        const auto spent = std::chrono::steady_clock::now() - before;
        // A tick that returned with the listing already done proves nothing, so only ticks that
        // left it loading are timed.
        if (browser.loading) {
            ++returned_while_running;
            fastest = std::min(fastest, spent);
        }
        // Each browser's listing is finished before the next starts, so workers do not pile up and
        // slow the later ticks.
        ASSERT_TRUE(wait_listing(browser));
    }
    EXPECT_GT(returned_while_running, 0);
    EXPECT_LT(fastest, 50ms);
}

TEST_F(BigFolder, DestroyingABrowserMidListingIsSafe) {
    for (int i = 0; i < 8; ++i) {
        auto browser = std::make_unique<FileBrowser>(false, big);
        // The constructor already started the listing, so reset destroys the browser with its
        // worker running.
        EXPECT_TRUE(browser->loading);
        browser.reset();
    }
    // The orphaned workers finish on their own; a later browser is unaffected.
    FileBrowser after(false, big);
    ASSERT_TRUE(wait_listing(after));
    EXPECT_EQ(after.entries.size(), 4096u);
    // The pause leaves the abandoned workers time to run before TearDownTestSuite removes the
    // folder they read.
    std::this_thread::sleep_for(100ms);
}

TEST_F(BigFolder, ComingBackToTheFolderBeingListedListsItWhole) {
    // Moving on gives up the running listing, which may then stop early.
    TempTree other;
    FileBrowser browser(false, big);
    // Both requests are made before any tick, so the listing of the big folder is still running
    // when the browser moves on and back.
    browser.navigate(other.root);
    browser.navigate(big);
    ASSERT_TRUE(wait_listing(browser));
    EXPECT_EQ(browser.current, big);
    // The full count and over-limit status show that coming back did not take a listing cut short
    // by the abandonment.
    EXPECT_EQ(browser.entries.size(), 4096u);
    EXPECT_EQ(status_of(browser), over_limit);
}

// The files left out past the limit can still be chosen by typing their path:
// the typed file is selected and accepted as a listed one, and the field
// keeps its path.
TEST_F(BigFolder, ATypedFilePastTheLimitIsChosen) {
    // By byte order "999" comes after "4095" and after every other name starting with '9', so it
    // is the last of the 4096 files and lies beyond the 4093 that are listed.
    const fs::path beyond = big / "999"; // the last file by name: never listed
    std::vector<fs::path> picked;
    SceneFixture fixture;
    auto browser = std::make_shared<FileBrowser>(
        false, big, [&picked](fs::path chosen) { picked.push_back(chosen); });
    browser->open(fixture.scene);
    ASSERT_TRUE(wait_listing(*browser));
    const auto listed = names(*browser);
    // Checks the premise: the file really is absent from the listing.
    ASSERT_EQ(std::find(listed.begin(), listed.end(), "999"), listed.end());

    browser->path_field->value(detail::path_text(beyond));
    browser->path_field->submit(); // Enter
    ASSERT_TRUE(wait_listing(*browser));
    // After the typed path's folder is listed, the browser has selected the typed file, so the row
    // must exist.
    const int row = browser->list->selected();
    ASSERT_GE(row, 0);
    EXPECT_EQ(browser->entries.at(static_cast<std::size_t>(row)).path, beyond);
    // The row added for the typed file carries the same file prefix as listed rows.
    EXPECT_EQ(browser->list->items.at(static_cast<std::size_t>(row)), "[文件]  999");
    EXPECT_EQ(browser->path_field->text, detail::path_text(beyond));
    browser->accept_button->activate(); // 选择文件
    // Accepting passes the typed file exactly once, as it would a listed one.
    EXPECT_EQ(picked, std::vector<fs::path>{beyond});
}

TEST(FileBrowserListing, SortsDirectoriesFirstThenByFoldedName) {
    TempTree tree;
    for (const char* name : {"Banana", "apple.txt", "Cherry", "apple", "b"})
        tree.file(name);
    tree.file(fs::path(u8"中文"));
    tree.dir("zeta");
    tree.dir("Alpha");
    FileBrowser browser(false, tree.root);
    ASSERT_TRUE(wait_listing(browser));
    // Directories lead ("Alpha" before "zeta" despite case), then files with case folded: "apple"
    // before "apple.txt", "b" before "Banana" and "Cherry", and the non-ASCII name last.
    const std::vector<std::string> expected = {"Alpha", "zeta",   "apple",  "apple.txt",
                                               "b",     "Banana", "Cherry", "中文"};
    EXPECT_EQ(names(browser), expected);
    ASSERT_EQ(browser.list->items.size(), expected.size());
    EXPECT_EQ(browser.list->items[0], "[目录]  Alpha");
    EXPECT_EQ(browser.list->items[2], "[文件]  apple");
    EXPECT_TRUE(browser.entries[1].directory);
    EXPECT_FALSE(browser.entries[2].directory);
    EXPECT_EQ(browser.entries[0].path, tree.root / "Alpha");
    // A fresh listing selects nothing, and the path field shows the folder itself.
    EXPECT_EQ(browser.list->selected(), -1);
    EXPECT_EQ(status_of(browser), count_status(8));
    EXPECT_EQ(browser.path_field->text, detail::path_text(tree.root));
}

TEST(FileBrowserListing, LeavesOutBrokenLinksAndFollowsGoodOnes) {
    if (!native_posix)
        GTEST_SKIP() << "symbolic links need privileges on Windows";
    TempTree tree;
    tree.file("plain");
    tree.dir("real");
    fs::create_directory_symlink(tree.root / "real", tree.root / "linked");
    fs::create_symlink(tree.root / "nowhere", tree.root / "dangling");
    fs::create_symlink(tree.root / "loop-b", tree.root / "loop-a");
    fs::create_symlink(tree.root / "loop-a", tree.root / "loop-b");
    FileBrowser browser(false, tree.root);
    ASSERT_TRUE(wait_listing(browser));
    // The link to a folder is followed and listed as a folder, sorting before "real"; the dangling
    // link and the two links naming each other are left out without setting a message.
    EXPECT_EQ(names(browser), (std::vector<std::string>{"linked", "real", "plain"}));
    EXPECT_TRUE(browser.entries[0].directory);
    EXPECT_EQ(browser.message, "");
}

TEST(FileBrowserListing, NamesThatAreNotUtf8AreShownMended) {
    if (!native_posix)
        GTEST_SKIP() << "Windows names are UTF-16";
    TempTree tree;
    const fs::path odd_dir = tree.dir("\xFF-dir");
    tree.file("\xFF");
    SceneFixture fixture;
    auto browser = std::make_shared<FileBrowser>(false, tree.root);
    browser->open(fixture.scene);
    ASSERT_TRUE(wait_listing(*browser));
    // Each byte that is not UTF-8 shows as U+FFFD in the rows, while the entry keeps the raw name,
    // so choosing it still finds the real file.
    EXPECT_EQ(browser->list->items,
              (std::vector<std::string>{"[目录]  \uFFFD-dir", "[文件]  \uFFFD"}));
    EXPECT_EQ(browser->entries[1].path, tree.root / "\xFF");
    // Drawing a frame with the mended rows must not throw.
    EXPECT_NO_THROW(fixture.frame());

    // The path field takes the shown directory too.
    browser->navigate(odd_dir);
    ASSERT_TRUE(wait_listing(*browser));
    EXPECT_EQ(browser->current, odd_dir);
    EXPECT_EQ(browser->message, "");
    // The field shows the root's text, a '/' and the mended folder name.
    EXPECT_EQ(browser->path_field->text, detail::path_text(tree.root) + "/\uFFFD-dir");
    EXPECT_NO_THROW(fixture.frame());
}

TEST(FileBrowserListing, UnreadableDirectoryKeepsTheShownListing) {
    TempTree tree;
    tree.file("kept");
    FileBrowser browser(false, tree.root);
    ASSERT_TRUE(wait_listing(browser));
    // A folder that does not exist fails to list; the message is the fixed prefix followed by the
    // system's reason, turned into valid UTF-8.
    browser.navigate(tree.root / "missing");
    ASSERT_TRUE(wait_listing(browser));
    EXPECT_TRUE(browser.message.starts_with("目录无法读取：")) << browser.message;
    EXPECT_GT(browser.message.size(), std::string("目录无法读取：").size());
    EXPECT_TRUE(detail::valid_utf8(browser.message));
    EXPECT_EQ(status_of(browser), browser.message);
    // The failed listing changes nothing shown: current, entries and rows stay those of the folder
    // before.
    EXPECT_EQ(browser.current, tree.root);
    EXPECT_EQ(names(browser), std::vector<std::string>{"kept"});
    EXPECT_EQ(browser.list->items.size(), 1u);
}

TEST(FileBrowserListing, AFailureWhileApplyingKeepsEntriesAndRowsInStep) {
    TempTree tree;
    tree.file("kept");
    const fs::path other = tree.dir("other");
    tree.file("other/a");
    tree.file("other/b");
    FileBrowser browser(false, tree.root);
    ASSERT_TRUE(wait_listing(browser));
    // Swapping in the refusing field makes the next listing fail while it is applied, after its
    // entries are read.
    browser.path_field = std::make_shared<RefusingField>();
    browser.navigate(other);
    ASSERT_TRUE(wait_listing(browser));
    EXPECT_EQ(browser.message, "Invalid field value");
    EXPECT_EQ(status_of(browser), "Invalid field value");
    EXPECT_EQ(browser.current, tree.root);
    // Entries and rows are both still the old folder's ("other" as a directory before "kept"), so
    // a failure part-way through applying leaves neither half-changed.
    EXPECT_EQ(names(browser), (std::vector<std::string>{"other", "kept"}));
    EXPECT_EQ(browser.list->items, (std::vector<std::string>{"[目录]  other", "[文件]  kept"}));
}

// Makes `folder` the working folder until the end of the scope.
class WorkingFolder {
public:
    // Saves the working folder before changing it; the destructor puts it back, and copies are
    // deleted so it is put back once.
    explicit WorkingFolder(const fs::path& folder) : before(fs::current_path()) {
        fs::current_path(folder);
    }
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;
    ~WorkingFolder() { fs::current_path(before); }

private:
    fs::path before;
};

// Builds a name of native units, wchar_t on Windows and char elsewhere, from one unit value.
fs::path::string_type repeated(std::size_t count, fs::path::value_type unit) {
    return fs::path::string_type(count, unit);
}

TEST(FileBrowserNavigation, FoldersAtAnyPathLengthListTheirOwnEntries) {
    struct Case {
        const char* label;
        fs::path::string_type name; // of each folder in the chain
        std::size_t length;         // the least length of the chain's path
        bool field_cut;             // the shown path passes the path field's limit
    };
    const Case cases[] = {
        {"past 260 units", repeated(60, 'd'), 300, false},
        {"past 1000 units", repeated(60, 'd'), 1100, false},
#ifndef _WIN32
        // Bytes that are not UTF-8 are shown three bytes each. Windows names
        // are UTF-16, and Wine keeps each folder under a host path of at least
        // its shown bytes, which the host stops at 4096.
        {"names not UTF-8, shown past the field's limit", repeated(200, '\xFF'), 1500, true},
#endif
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.label);
        // Kept outside the block to check, after the TempTree is destroyed, that the deep chain
        // was removed.
        fs::path root;
        {
            TempTree tree;
            root = tree.root;
            // A listing that lost its path would show the working folder.
            const fs::path working = tree.dir("working");
            tree.file("working/decoy-1");
            tree.file("working/decoy-2");
            // Declared after the tree, so it is destroyed first and the working folder is restored
            // before the tree is removed.
            const WorkingFolder in_working(working);

            fs::path chain;
            // Each pass appends a separator and one name, so the chain stops at most one name and
            // separator past the wanted length.
            while ((tree.root / chain).native().size() < c.length)
                chain /= c.name;
            const fs::path deep = tree.dir(chain / "sub");
            // tree.dir must return the full path, not one cut at some length.
            ASSERT_EQ(deep, tree.root / chain / "sub");
            const fs::path folder = deep.parent_path();
            tree.file(chain / "one");
            tree.file(chain / "two");
            tree.file(chain / "sub" / "inner");
            // The sub-folder leads, then the files by name.
            const std::vector<std::string> folder_names = {"sub", "one", "two"};

            fs::path picked;
            SceneFixture fixture;
            // Started from a file, the browser opens the file's folder.
            auto browser = std::make_shared<FileBrowser>(
                false, folder / "one", [&picked](fs::path chosen) { picked = chosen; });
            browser->open(fixture.scene);
            ASSERT_TRUE(wait_listing(*browser));
            EXPECT_EQ(browser->current, folder);
            ASSERT_EQ(names(*browser), folder_names);
            EXPECT_EQ(status_of(*browser), count_status(3));
            EXPECT_EQ(browser->entries[0].path, deep);
            // The field shows the path's start, as much as it holds, in whole code points.
            const std::string shown = detail::path_text(folder);
            const std::string& field = browser->path_field->text;
            // Checks each case's premise: only the third has a shown path longer than the field's
            // max_length.
            ASSERT_EQ(shown.size() > browser->path_field->max_length, c.field_cut);
            if (c.field_cut) {
                // A cut field is within 4 bytes of the limit, since a UTF-8 code point takes at
                // most 4, and stays valid UTF-8, so the cut fell between code points and kept the
                // start.
                EXPECT_GT(field.size() + 4, browser->path_field->max_length);
                EXPECT_TRUE(detail::valid_utf8(field));
                EXPECT_EQ(shown.substr(0, field.size()), field);
            } else {
                EXPECT_EQ(field, shown);
            }

            // Row 0 is the folder "sub"; Enter on the list enters it.
            browser->select(0);
            press_key(*browser->list, key_enter);
            ASSERT_TRUE(wait_listing(*browser));
            EXPECT_EQ(browser->current, deep);
            EXPECT_EQ(names(*browser), std::vector<std::string>{"inner"});

            browser->up_button->activate();
            ASSERT_TRUE(wait_listing(*browser));
            EXPECT_EQ(browser->current, folder);
            EXPECT_EQ(names(*browser), folder_names);
            // The second step up reaches the chain's parent, which holds only one folder named
            // like the rest of the chain.
            browser->up_button->activate();
            ASSERT_TRUE(wait_listing(*browser));
            EXPECT_EQ(browser->current, folder.parent_path());
            EXPECT_EQ(names(*browser), std::vector<std::string>{detail::path_text(c.name)});

            browser->navigate(folder);
            ASSERT_TRUE(wait_listing(*browser));
            // Row 1 is the file "one"; accepting passes its full deep path.
            browser->select(1);
            browser->accept();
            EXPECT_EQ(picked, folder / "one");
        }
        // Leaving the block destroyed the TempTree, which must have removed even a path longer
        // than the usual limits.
        EXPECT_FALSE(fs::exists(root)) << "the chain was left behind";
    }
}

TEST(FileBrowserNavigation, OnlyTheLastRequestMadeDuringAListingIsListed) {
    TempTree tree;
    const fs::path first = tree.dir("first");
    const fs::path last = tree.dir("last");
    tree.file("last/inside");
    FileBrowser browser(false, tree.root);
    browser.navigate(first);
    browser.navigate(last);
    // requested changes at once to the newest path, before any listing lands.
    EXPECT_EQ(browser.requested, last);
    std::vector<fs::path> shown;
    const auto deadline = std::chrono::steady_clock::now() + 30s;
    // current is recorded after every tick, so a moment when the first folder was shown would be
    // caught; 30 seconds bound the wait.
    while (browser.loading && std::chrono::steady_clock::now() < deadline) {
        browser.tick(tick_scene());
        shown.push_back(browser.current);
        std::this_thread::sleep_for(1ms);
    }
    ASSERT_FALSE(browser.loading);
    EXPECT_EQ(browser.current, last);
    EXPECT_EQ(names(browser), std::vector<std::string>{"inside"});
    for (const auto& seen : shown)
        EXPECT_NE(seen, first);
}

TEST(FileBrowserNavigation, TrailingSeparatorDoesNotStopUp) {
    TempTree tree;
    tree.dir("child");
    // The empty last element gives the path a trailing separator; current must come out without
    // it, or stepping up would reach the same folder.
    FileBrowser browser(true, tree.root / "child" / "");
    ASSERT_TRUE(wait_listing(browser));
    EXPECT_EQ(browser.current, tree.root / "child");
    browser.up_button->activate();
    ASSERT_TRUE(wait_listing(browser));
    EXPECT_EQ(browser.current, tree.root);
    // Stepping up lists the parent, which in folder mode holds only "child".
    EXPECT_EQ(names(browser), std::vector<std::string>{"child"});
}

TEST(FileBrowserNavigation, UpFromARootStaysThere) {
    TempTree tree;
    // The root of the temporary folder's path, such as "/" on POSIX; it has no parent to go up to.
    const fs::path root = tree.root.root_path();
    FileBrowser browser(true, root);
    ASSERT_TRUE(wait_listing(browser));
    browser.up_button->activate();
    ASSERT_TRUE(wait_listing(browser));
    EXPECT_EQ(browser.current, root);
}

TEST(FileBrowserNavigation, StartPathChoosesTheFirstDirectory) {
    TempTree tree;
    const fs::path file = tree.file("note.txt");
    const fs::path working = fs::current_path();
    struct Case {
        fs::path start;
        fs::path shown;
    };
    // A file opens its folder, a folder opens itself, and an empty path opens the working folder.
    const Case cases[] = {
        {file, tree.root},
        {tree.root, tree.root},
        {{}, working},
    };
    for (const Case& c : cases) {
        FileBrowser browser(false, c.start);
        ASSERT_TRUE(wait_listing(browser)) << c.start;
        EXPECT_EQ(browser.current, c.shown) << c.start;
    }
    // A bare file name is looked up in the working directory.
    fs::current_path(tree.root);
    FileBrowser relative(false, "note.txt");
    // The working folder is restored right after construction, before the listing is waited for;
    // the listing still finds tree.root, so the bare name was resolved when the browser was built.
    fs::current_path(working);
    ASSERT_TRUE(wait_listing(relative));
    EXPECT_EQ(relative.current, tree.root);
    EXPECT_EQ(relative.message, "");
}

TEST(FileBrowserNavigation, SubmittedPathTextIsNavigatedTo) {
    TempTree tree;
    // A non-ASCII folder name checks that submitted UTF-8 text becomes the right native path.
    const fs::path target = tree.dir(fs::path(u8"资料"));
    FileBrowser browser(false, tree.root);
    ASSERT_TRUE(wait_listing(browser));
    browser.path_field->value(detail::path_text(target));
    browser.path_field->submit();
    ASSERT_TRUE(wait_listing(browser));
    EXPECT_EQ(browser.current, target);
}

// A typed file opens its folder; in file mode it is selected there and typing
// it again accepts it, while a directory chooser only opens the folder.
TEST(FileBrowserNavigation, TypedFilePathOpensItsFolder) {
    TempTree tree;
    const fs::path folder = tree.dir("folder");
    tree.file(fs::path("folder") / "a.txt");
    const fs::path file = tree.file(fs::path("folder") / "pick.txt");
    // File mode runs first; the folder chooser only opens the folder, leaves nothing selected and
    // shows the folder's path, then skips the file checks.
    for (const bool directories_only : {false, true}) {
        SCOPED_TRACE(directories_only ? "directories" : "files");
        std::vector<fs::path> picked;
        SceneFixture fixture;
        auto browser = std::make_shared<FileBrowser>(
            directories_only, tree.root, [&picked](fs::path chosen) { picked.push_back(chosen); });
        browser->open(fixture.scene);
        ASSERT_TRUE(wait_listing(*browser));
        browser->path_field->value(detail::path_text(file));
        browser->path_field->submit();
        ASSERT_TRUE(wait_listing(*browser));
        EXPECT_EQ(browser->current, folder);
        EXPECT_EQ(browser->message, "");
        if (directories_only) {
            EXPECT_EQ(browser->list->selected(), -1);
            EXPECT_EQ(browser->path_field->text, detail::path_text(folder));
            continue;
        }
        ASSERT_EQ(names(*browser), (std::vector<std::string>{"a.txt", "pick.txt"}));
        // Row 1 is "pick.txt", after "a.txt"; the field keeps the typed file, and submitting it
        // again accepts it.
        EXPECT_EQ(browser->list->selected(), 1);
        EXPECT_EQ(browser->path_field->text, detail::path_text(file));
        browser->path_field->submit(); // Enter again
        EXPECT_EQ(picked, std::vector<fs::path>{file});
    }
}

// The working folder holds folders of the same names as the shown one.
TEST(FileBrowserNavigation, TypedRelativePathsStartAtTheShownFolder) {
    TempTree tree;
    const fs::path shown = tree.dir("shown");
    const fs::path working = tree.dir("elsewhere/working");
    // Both folders hold "same/deeper", so a relative path resolved against the working folder
    // would list a different folder from the one expected.
    for (const fs::path& folder : {shown, working})
        tree.dir(folder / "same" / "deeper");
    const WorkingFolder in_working(working);
    const std::string separator(1, static_cast<char>(fs::path::preferred_separator));
    struct Case {
        std::string typed;
        fs::path listed;
    };
    // Relative texts, "." and ".." all start at the shown folder, while an absolute path goes
    // where it names.
    const Case cases[] = {
        {"same", shown / "same"},
        {"same" + separator + "deeper", shown / "same" / "deeper"},
        {"..", tree.root},
        {".", shown},
        {detail::path_text(working / "same"), working / "same"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        FileBrowser browser(false, shown);
        ASSERT_TRUE(wait_listing(browser));
        browser.path_field->value(c.typed);
        browser.path_field->submit();
        ASSERT_TRUE(wait_listing(browser));
        EXPECT_EQ(browser.current, c.listed);
        EXPECT_EQ(browser.message, "");
    }
}

// A path typed while a listing runs (right after the picker opened the
// browser, say) is the user's: the listing that lands leaves it, and the
// listing of a folder asked for after the typing shows its path again.
TEST(FileBrowserNavigation, TextTypedWhileListingIsKeptWhenTheListingLands) {
    TempTree tree;
    const fs::path target = tree.dir("target");
    FileBrowser browser(false, tree.root);
    Event typed{EventType::text};
    typed.text = "C:\\typed";
    // The text event reaches the field before the first listing lands.
    browser.path_field->event(typed);
    ASSERT_TRUE(wait_listing(browser));
    EXPECT_EQ(browser.current, tree.root);
    // The listing that lands sets current but leaves the typed text.
    EXPECT_EQ(browser.path_field->text, "C:\\typed");

    browser.navigate(target);
    ASSERT_TRUE(wait_listing(browser));
    // A navigation asked for after the typing shows its own path again.
    EXPECT_EQ(browser.path_field->text, detail::path_text(target));
}

TEST(FileBrowserNavigation, ActivatingRowsEntersDirectoriesAndAcceptsFiles) {
    TempTree tree;
    tree.dir("inner");
    const fs::path file = tree.file("pick.txt");
    std::vector<fs::path> picked;
    SceneFixture fixture;
    auto browser = std::make_shared<FileBrowser>(
        false, tree.root, [&picked](fs::path chosen) { picked.push_back(chosen); });
    browser->open(fixture.scene);
    ASSERT_TRUE(wait_listing(*browser));

    // Row 0 is the folder "inner": Enter enters it and picks nothing.
    browser->select(0);
    press_key(*browser->list, key_enter);
    ASSERT_TRUE(wait_listing(*browser));
    EXPECT_EQ(browser->current, tree.root / "inner");
    EXPECT_TRUE(picked.empty());

    browser->navigate(tree.root);
    ASSERT_TRUE(wait_listing(*browser));
    // Row 1 is the file: Enter accepts it at once and closes the browser, so the scene has no
    // overlays left.
    browser->select(1);
    press_key(*browser->list, key_enter);
    EXPECT_EQ(picked, std::vector<fs::path>{file});
    EXPECT_TRUE(fixture.scene.overlays.empty());
}

TEST(FileBrowserNavigation, ChoosingTheShownDriveGoesToItsRoot) {
    TempTree tree;
    const fs::path inner = tree.dir("inner");
    SceneFixture fixture;
    auto browser = std::make_shared<FileBrowser>(true, inner);
    browser->open(fixture.scene);
    // The frame lets the browser update its drive list before it is read.
    fixture.frame();
    ASSERT_TRUE(wait_listing(*browser));
    // The drive list follows the shown directory.
    EXPECT_EQ(detail::path_from_utf8(browser->drives->value()), inner.root_path());

    press_key(*browser->drives, key_enter);
    // Enter on the drive list opens its menu as a second overlay above the browser.
    ASSERT_EQ(fixture.scene.overlays.size(), 2u);
    auto* menu = dynamic_cast<PopupMenu*>(fixture.scene.overlays.back().widget.get());
    ASSERT_NE(menu, nullptr);
    // Choosing the already selected drive still navigates, to that drive's root.
    menu->choose(browser->drives->selected());
    ASSERT_TRUE(wait_listing(*browser));
    EXPECT_EQ(browser->current, inner.root_path());
}

TEST(FileBrowserAccept, AcceptsOnlyAValidChoice) {
    TempTree tree;
    tree.dir("sub");
    tree.file("data.bin");
    struct Case {
        bool directories_only;
        int row;             // -1 for none
        fs::path picked;     // empty: nothing accepted
        fs::path shown;      // the directory shown afterwards
        std::string message; // empty: none
    };
    // Traced: a file chooser with no row shows the message and picks nothing; row 1 picks the
    // file; row 0, a folder, is entered instead; a folder chooser with no row picks the shown
    // folder, and with row 0 picks "sub" while still showing the root.
    const Case cases[] = {
        {false, -1, {}, tree.root, "请选择有效的文件"},
        {false, 1, tree.root / "data.bin", tree.root, ""},
        {false, 0, {}, tree.root / "sub", ""}, // a directory row is entered
        {true, -1, tree.root, tree.root, ""},
        {true, 0, tree.root / "sub", tree.root, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(::testing::Message() << c.directories_only << " row " << c.row);
        SceneFixture fixture;
        std::vector<fs::path> picked;
        auto browser =
            std::make_shared<FileBrowser>(c.directories_only, tree.root,
                                          [&picked](fs::path chosen) { picked.push_back(chosen); });
        browser->open(fixture.scene);
        ASSERT_TRUE(wait_listing(*browser));
        browser->select(c.row);
        browser->accept();
        ASSERT_TRUE(wait_listing(*browser));
        EXPECT_EQ(picked.empty() ? fs::path{} : picked.front(), c.picked);
        // Accepting calls back at most once.
        EXPECT_LE(picked.size(), 1u);
        // Only a choice closes the browser, so overlays are empty exactly when something was
        // picked.
        EXPECT_EQ(fixture.scene.overlays.empty(), !c.picked.empty());
        EXPECT_EQ(browser->current, c.shown);
        EXPECT_EQ(browser->message, c.message);
        if (!c.message.empty()) {
            EXPECT_EQ(status_of(*browser), c.message);
        }
    }
}

TEST(FileBrowserAccept, IgnoredWhileLoading) {
    TempTree tree;
    int calls = 0;
    FileBrowser browser(true, tree.root, [&calls](fs::path) { ++calls; });
    // Before the listing lands, accept does nothing.
    browser.accept();
    EXPECT_EQ(calls, 0);
    ASSERT_TRUE(wait_listing(browser));
    // Once listed, a folder chooser with no row accepts the shown folder, so the callback runs
    // once.
    browser.accept();
    EXPECT_EQ(calls, 1);
}

TEST(FileBrowserAccept, AcceptButtonClosesABrowserOnlyTheSceneOwns) {
    TempTree tree;
    fs::path picked;
    SceneFixture fixture;
    {
        auto browser = std::make_shared<FileBrowser>(
            true, tree.root, [&picked](fs::path chosen) { picked = chosen; });
        browser->open(fixture.scene);
        fixture.frame();
        ASSERT_TRUE(wait_listing(*browser));
    }
    fixture.frame();
    auto* browser = dynamic_cast<FileBrowser*>(fixture.scene.overlays.back().widget.get());
    ASSERT_NE(browser, nullptr);
    const Rect button = browser->accept_button->absolute_rect;
    // A click 10 points inside the accept button's on-screen rectangle accepts the shown folder
    // and removes the browser from the scene.
    fixture.click({button.x + 10, button.y + 10});
    EXPECT_EQ(picked, tree.root);
    EXPECT_TRUE(fixture.scene.overlays.empty());
}

TEST(FileBrowserLayout, PlacesTheChildrenFromTheSize) {
    TempTree tree;
    FileBrowser browser(true, tree.root);
    ASSERT_TRUE(wait_listing(browser));
    EXPECT_EQ(browser.bounds.w, 720);
    EXPECT_EQ(browser.bounds.h, 500);
    EXPECT_EQ(browser.id, "file-browser");
    EXPECT_EQ(browser.text, "选择目录");
    EXPECT_EQ(browser.accept_button->text, "选择目录");
    EXPECT_TRUE(browser.modal);
    Scene& scene = tick_scene();
    browser.layout(scene);
    // Widths follow the size: the list spans 720 - 2 × 16 = 688, cancel ends 16 from the right at
    // 608 + 96 = 704, and accept sits 10 to its left at 608 - 10 - 116 = 482.
    EXPECT_EQ(parts(browser.list->bounds), (std::array<float, 4>{16, 146, 688, 290}));
    EXPECT_EQ(parts(browser.accept_button->bounds), (std::array<float, 4>{482, 454, 116, 32}));
    EXPECT_EQ(parts(browser.cancel_button->bounds), (std::array<float, 4>{608, 454, 96, 32}));
    browser.bounds.w = 100;
    browser.bounds.h = 100;
    browser.layout(scene);
    // At 100 × 100 the field's width would be negative, so it is clamped to 0; the list keeps 100
    // - 32 = 68 wide and its height drops to 0.
    EXPECT_EQ(parts(browser.path_field->bounds), (std::array<float, 4>{16, 58, 0, 36}));
    EXPECT_EQ(parts(browser.list->bounds), (std::array<float, 4>{16, 146, 68, 0}));
}

#if defined(__linux__)
TEST(FileBrowserThreads, AFailedStartLeavesNoListingPending) {
    TempTree tree;
    const fs::path other = tree.dir("other");
    refuse_threads = true;
    // A refused thread start makes the constructor throw std::system_error.
    EXPECT_THROW(FileBrowser(false, tree.root), std::system_error);
    refuse_threads = false;

    FileBrowser browser(false, tree.root);
    ASSERT_TRUE(wait_listing(browser));
    refuse_threads = true;
    // A refused restart in navigate throws but leaves the browser idle, with no pending result, so
    // a later navigate works.
    EXPECT_THROW(browser.navigate(other), std::system_error);
    refuse_threads = false;
    EXPECT_FALSE(browser.loading);
    EXPECT_FALSE(browser.pending.valid());
    browser.navigate(other);
    ASSERT_TRUE(wait_listing(browser));
    EXPECT_EQ(browser.current, other);

    // Inside tick, the failed restart of a newer request becomes the status.
    browser.navigate(tree.root);
    browser.navigate(other);
    // Waits for the first worker; the tick that collects it sees the newer request and tries to
    // restart, and that refused start becomes the message instead of an exception.
    browser.pending.wait();
    refuse_threads = true;
    browser.tick(tick_scene());
    refuse_threads = false;
    EXPECT_FALSE(browser.loading);
    EXPECT_FALSE(browser.message.empty());
    EXPECT_TRUE(detail::valid_utf8(browser.message));
    EXPECT_EQ(status_of(browser), browser.message);
    browser.navigate(tree.root);
    EXPECT_TRUE(wait_listing(browser));
}
#endif

TEST(SystemText, RepairedUtf8KeepsCodePointsAndReplacesBrokenBytes) {
    struct Case {
        std::string in;
        std::string out;
    };
    // Each byte of a broken sequence gets its own U+FFFD, as the counts show: two for the cut,
    // overlong pair, three for the surrogate, while whole code points pass through.
    const Case cases[] = {
        {"plain 中😀", "plain 中😀"},
        {"\xFF", "\uFFFD"},
        {"a\xE4\xB8", "a\uFFFD\uFFFD"},         // cut short
        {"\xC0\xAF", "\uFFFD\uFFFD"},           // overlong
        {"\xED\xA0\x80", "\uFFFD\uFFFD\uFFFD"}, // a surrogate
        {"\xC3\xA9\x80z", "\xC3\xA9\uFFFD"
                          "z"}, // a stray continuation after a good one
    };
    for (const Case& c : cases)
        EXPECT_EQ(detail::repaired_utf8(c.in), c.out);
}

TEST(SystemText, Utf16ConversionReplacesUnpairedSurrogates) {
    struct Case {
        std::u16string in;
        std::string out;
    };
    // Each unpaired surrogate, high or low, becomes one U+FFFD; a low then a high do not form a
    // pair, so they give two.
    const Case cases[] = {
        {u"a中", "a中"},
        {u"😀", "😀"},
        {std::u16string{u'x', char16_t(0xD800)}, "x\uFFFD"},
        {std::u16string{char16_t(0xDC00), u'y'}, "\uFFFDy"},
        {std::u16string{char16_t(0xDC00), char16_t(0xD800)}, "\uFFFD\uFFFD"},
    };
    for (const Case& c : cases)
        EXPECT_EQ(detail::utf8_from_utf16(c.in), c.out);
}

TEST(SystemText, SystemMessagesAndExceptionTextsBecomeUtf8) {
    // ASCII system text is unchanged; other bytes yield valid UTF-8, as does an exception's what()
    // text through utf8_message.
    EXPECT_EQ(detail::utf8_from_system("No such file"), "No such file");
    EXPECT_TRUE(detail::valid_utf8(detail::utf8_from_system("caf\xE9 \xFF")));
    EXPECT_EQ(detail::utf8_message(std::runtime_error("目录")), "目录");
    EXPECT_TRUE(detail::valid_utf8(detail::utf8_message(std::runtime_error("\xE9\xFF"))));
}

} // namespace
