/*
 * Tests save_png on real files: it refuses pixel buffers whose size disagrees with their
 * dimensions, it reports unwritable destinations with the path, a cause and an HRESULT while
 * leaving the folder untouched, it handles Unicode paths and COM apartments on any thread, and
 * concurrent writers of one name leave one whole image. Two further tests run only when Python
 * scripts set an environment variable naming a folder. Helpers build deterministic or random
 * pixels and snapshot a folder's names and bytes, and message_of turns a thrown exception into its
 * text so each expectation compares strings.
 */
#include "native/png.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <map>
#include <random>
#include <stdexcept>
#include <string>
#include <thread>

namespace veyra::ui {
namespace {

// An empty result means the action returned normally; exceptions not derived from std::exception
// are not caught.
std::string message_of(const std::function<void()>& action) {
    try {
        action();
    } catch (const std::exception& error) {
        return error.what();
    }
    return "";
}

// Every byte differs from its neighbours, and colour survives under zero alpha.
Pixels pattern(int width, int height) {
    Pixels pixels{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            std::uint8_t* p = &pixels.rgba[(std::size_t(y) * width + x) * 4];
            p[0] = static_cast<std::uint8_t>(x * 7 + y);
            p[1] = static_cast<std::uint8_t>(y * 11 + 3);
            p[2] = static_cast<std::uint8_t>(x * y + 5);
            // Every third diagonal gets alpha 0 while its colour bytes stay non-zero. For x = 1, y
            // = 2: red 9, green 25, blue 7, and (1 + 2) % 3 == 0 gives alpha 0.
            p[3] = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : x * 13 + y * 5);
        }
    return pixels;
}

// Random bytes that no compression can shrink.
Pixels noise(int width, int height) {
    Pixels pixels{width, height, std::vector<std::uint8_t>(std::size_t(width) * height * 4)};
    // Fixed seed 7, so every run writes the same noise.
    std::mt19937 random(7);
    for (std::uint8_t& byte : pixels.rgba)
        byte = static_cast<std::uint8_t>(random());
    return pixels;
}

std::filesystem::path scratch(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

std::string header_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    // The header is the first eight bytes; if the file is shorter, the rest stays zero and cannot
    // match a PNG signature.
    std::string header(8, '\0');
    in.read(header.data(), 8);
    return header;
}

std::string bytes_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// Everything in a folder by name, with the bytes of each file.
std::map<std::string, std::string> contents_of(const std::filesystem::path& folder) {
    std::map<std::string, std::string> entries;
    for (const auto& entry : std::filesystem::directory_iterator(folder))
        entries[entry.path().filename().string()] =
            entry.is_directory() ? "(folder)" : bytes_of(entry.path());
    return entries;
}

std::string names_and_sizes(const std::map<std::string, std::string>& files) {
    std::string listing;
    for (const auto& [name, bytes] : files)
        listing += " " + name + " (" + std::to_string(bytes.size()) + " bytes)";
    return listing;
}

TEST(SavePng, RefusesImagesWhoseSizeAndBytesDisagree) {
    const struct {
        int width, height;
        std::size_t bytes;
    } refused[] = {{2, 2, 15}, {2, 2, 17}, {0, 2, 0}, {2, 0, 0}, {-1, -1, 4}, {2, 2, 0}};
    for (const auto& r : refused) {
        const Pixels pixels{r.width, r.height, std::vector<std::uint8_t>(r.bytes)};
        EXPECT_EQ(message_of([&] { save_png(scratch("refused.png").string(), pixels); }),
                  "PNG dimensions")
            << r.width << " x " << r.height << " with " << r.bytes;
    }
    // The check happens before any file is created.
    EXPECT_FALSE(std::filesystem::exists(scratch("refused.png")));
}

TEST(SavePng, ReportsTheFileAndWhatStoodInTheWay) {
    // Destinations that cannot be written fail where the file is opened, and
    // leave the folder as it was.
    const auto folder = scratch("Prism png output");
    std::filesystem::remove_all(folder);
    // A folder named taken.png stands where the file would go.
    std::filesystem::create_directories(folder / "taken.png");
    std::ofstream(folder / "kept.png") << "kept";
    std::ofstream(folder / "plain") << "a file, not a folder";
    // kept.png loses its write permission to play a read-only destination; it gets it back before
    // the folder is removed.
    std::filesystem::permissions(folder / "kept.png", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::remove);
    // Snapshot of every name and byte, compared after all the failed saves.
    const auto before = contents_of(folder);
    const struct {
        std::filesystem::path destination;
        std::string cause;
        const char* code;
    } unwritable[] = {
        {folder / "no such folder" / "x.png", "a folder of the path is missing", "-2147024893"},
        {folder / "taken.png", "a folder has that name", "-2147024891"},
        {folder / "kept.png", "the file is read-only", "-2147024891"},
        {folder / "plain" / "x.png", "a part of the path is a file: " + (folder / "plain").string(),
         "-2147024893"},
        {folder / "plain" / "deeper" / "x.png",
         "a part of the path is a file: " + (folder / "plain").string(), "-2147024893"},
    };
    for (const auto& u : unwritable)
        EXPECT_EQ(message_of([&] { save_png(u.destination.string(), pattern(2, 2)); }),
                  "PNG output: " + u.destination.string() + ": " + u.cause + " (HRESULT=" + u.code +
                      ")");
    EXPECT_TRUE(contents_of(folder) == before) << names_and_sizes(contents_of(folder));
    std::filesystem::permissions(folder / "kept.png", std::filesystem::perms::owner_write,
                                 std::filesystem::perm_options::add);
    std::filesystem::remove_all(folder);
    // A path that is not valid UTF-8 is refused with its own message, not a file error.
    EXPECT_EQ(message_of([] { save_png("bad\xff.png", pattern(2, 2)); }), "Invalid UTF-8");
}

TEST(SavePng, WritesAPngToAUnicodePath) {
    const auto file = scratch("Prism 截图.png");
    // The path is passed as UTF-8 bytes taken from u8string.
    save_png(reinterpret_cast<const char*>(file.u8string().c_str()), pattern(9, 4));
    EXPECT_EQ(header_of(file), "\x89PNG\r\n\x1a\n");
    std::filesystem::remove(file);
}

TEST(SavePng, WorksOnAnyThreadAndLeavesCom) {
    const auto file = scratch("Prism thread.png");
    const std::string path = file.string();
    HRESULT after_plain = E_FAIL;
    std::thread([&] {
        save_png(path, pattern(3, 3));
        // S_OK here shows save_png left no apartment open on the thread; an apartment still open
        // would make this call return S_FALSE. The CoUninitialize balances this call.
        after_plain = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        CoUninitialize();
    }).join();
    EXPECT_EQ(after_plain, S_OK) << "the apartment it opened was closed again";

    std::string refused = "not run";
    HRESULT after_multithreaded = E_FAIL;
    std::thread([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        refused = message_of([&] { save_png(path, pattern(3, 3)); });
        // S_FALSE shows the thread's own multithreaded apartment is still open after the save; the
        // two CoUninitialize calls balance both initialisations.
        after_multithreaded = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        CoUninitialize();
        CoUninitialize();
    }).join();
    EXPECT_EQ(refused, "") << "a thread in the multithreaded apartment may save too";
    EXPECT_EQ(after_multithreaded, S_FALSE) << "the caller's apartment stays";
    EXPECT_EQ(header_of(file), "\x89PNG\r\n\x1a\n");
    std::filesystem::remove(file);
}

// Each writer has a file of its own until its replace, so writers of one name
// never meet on the way. A replace can still find the destination busy with
// another's and fail cleanly.
TEST(SavePng, WritersOfOneNameEachLeaveAWholeImage) {
    const auto folder = scratch("Prism png writers");
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    const std::string shared = (folder / "shared.png").string();
    constexpr int writers = 4;
    std::vector<std::string> wholes;
    for (int i = 0; i < writers; ++i) {
        // Saved one at a time, each width 120 + i gives a distinct reference file to compare the
        // racing results against.
        save_png(shared, pattern(120 + i, 90));
        wholes.push_back(bytes_of(shared));
    }

    std::vector<std::string> messages(writers);
    for (int round = 0; round < 5; ++round) {
        std::vector<std::thread> threads;
        for (int i = 0; i < writers; ++i)
            threads.emplace_back([&, i] {
                // Each thread writes only its own slot, so the messages need no lock.
                messages[i] = message_of([&] { save_png(shared, pattern(120 + i, 90)); });
            });
        for (std::thread& thread : threads)
            thread.join();
        for (const std::string& message : messages)
            EXPECT_TRUE(message.empty() || (message.starts_with("PNG replace: " + shared + ": ") &&
                                            message.find(" (Win32=") != std::string::npos))
                << message;
        // The final file equals one writer's whole image, never a mix of two.
        EXPECT_NE(std::find(wholes.begin(), wholes.end(), bytes_of(shared)), wholes.end());
        const auto left = contents_of(folder);
        // Only shared.png is left: no writer's own file remains behind, whether it won or failed.
        EXPECT_EQ(left.size(), 1u) << names_and_sizes(left);
    }
    std::filesystem::remove_all(folder);
}

// tests/native/png_roundtrip.py decodes this file on its own and compares it
// with the raw bytes written beside it.
TEST(PngRoundTrip, WritesAnImageAndItsRawBytes) {
    const char* folder = std::getenv("VEYRA_PNG_DIR");
    if (!folder)
        GTEST_SKIP() << "needs tests/native/png_roundtrip.py";
    const Pixels pixels = pattern(37, 23);
    const std::filesystem::path base(folder);
    save_png((base / "roundtrip.png").string(), pixels);
    std::ofstream raw(base / "roundtrip.rgba", std::ios::binary);
    // The raw file starts with the width and height on one text line, followed by the RGBA bytes
    // as saved.
    raw << pixels.width << ' ' << pixels.height << '\n';
    raw.write(reinterpret_cast<const char*>(pixels.rgba.data()),
              static_cast<std::streamsize>(pixels.rgba.size()));
}

// tests/native/png_full_disk.py mounts a file system of 256 KiB here; an image
// of noise cannot fit in it.
TEST(PngFullDisk, AFailedWriteLeavesTheFolderAsItWas) {
    const char* folder = std::getenv("VEYRA_PNG_FULL_DIR");
    if (!folder)
        GTEST_SKIP() << "needs tests/native/png_full_disk.py";
    const std::filesystem::path base(folder);
    // A 64 KiB file already occupies part of the small file system; 300 x 300 noise is 360000 raw
    // bytes and cannot compress below the space left.
    std::ofstream(base / "earlier.png", std::ios::binary) << std::string(64 * 1024, 'E');
    // Both cases: replacing an existing file and creating a new name.
    for (const char* name : {"earlier.png", "new name.png"}) {
        const std::string path = (base / name).string();
        const auto before = contents_of(base);
        const std::string message = message_of([&] { save_png(path, noise(300, 300)); });
        // One of the steps that write, the file, and the cause.
        const std::string step = message.substr(0, message.find(": "));
        EXPECT_TRUE(step == "PNG pixels" || step == "PNG frame commit" || step == "PNG commit")
            << message;
        EXPECT_TRUE(message.starts_with(step + ": " + path + ": disk full (HRESULT=-")) << message;
        const auto after = contents_of(base);
        // A failed write must leave earlier.png intact and create nothing new.
        EXPECT_TRUE(after == before)
            << name << ": before" << names_and_sizes(before) << ", after" << names_and_sizes(after);
    }
}

} // namespace
} // namespace veyra::ui
