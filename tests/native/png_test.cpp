#include "native/png.hpp"

#include <gtest/gtest.h>
#include <windows.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <iterator>
#include <stdexcept>
#include <string>
#include <thread>

namespace veyra::ui {
namespace {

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
            p[3] = static_cast<std::uint8_t>((x + y) % 3 == 0 ? 0 : x * 13 + y * 5);
        }
    return pixels;
}

std::filesystem::path scratch(const char* name) {
    return std::filesystem::temp_directory_path() / name;
}

std::string header_of(const std::filesystem::path& file) {
    std::ifstream in(file, std::ios::binary);
    std::string header(8, '\0');
    in.read(header.data(), 8);
    return header;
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
    EXPECT_FALSE(std::filesystem::exists(scratch("refused.png")));
}

TEST(SavePng, ReportsTheFailingStepWithItsHresult) {
    const std::string missing = (scratch("no such folder") / "x.png").string();
    const std::string message = message_of([&] { save_png(missing, pattern(2, 2)); });
    EXPECT_EQ(message.rfind("PNG output (HRESULT=-", 0), 0u) << message;
    EXPECT_EQ(message.back(), ')');
    EXPECT_EQ(message_of([] { save_png("bad\xff.png", pattern(2, 2)); }), "Invalid UTF-8");
}

TEST(SavePng, WritesAPngToAUnicodePath) {
    const auto file = scratch("Prism 截图.png");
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
        after_plain = CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        CoUninitialize();
    }).join();
    EXPECT_EQ(after_plain, S_OK) << "the apartment it opened was closed again";

    std::string refused = "not run";
    HRESULT after_multithreaded = E_FAIL;
    std::thread([&] {
        CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        refused = message_of([&] { save_png(path, pattern(3, 3)); });
        after_multithreaded = CoInitializeEx(nullptr, COINIT_MULTITHREADED);
        CoUninitialize();
        CoUninitialize();
    }).join();
    EXPECT_EQ(refused, "") << "a thread in the multithreaded apartment may save too";
    EXPECT_EQ(after_multithreaded, S_FALSE) << "the caller's apartment stays";
    EXPECT_EQ(header_of(file), "\x89PNG\r\n\x1a\n");
    std::filesystem::remove(file);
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
    raw << pixels.width << ' ' << pixels.height << '\n';
    raw.write(reinterpret_cast<const char*>(pixels.rgba.data()),
              static_cast<std::streamsize>(pixels.rgba.size()));
}

} // namespace
} // namespace veyra::ui
