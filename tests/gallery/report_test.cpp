/*
 * Checks the gallery's run verdict, its one-line JSON report, the report file writer, command-line
 * option parsing and the refraction pixel counter. judge takes the set of painted class names plus
 * RenderFigures and returns an exit code, rendered and not-rendered name lists in catalogue order,
 * and the report text. write_report puts that text into a file, parse_options picks a mode and
 * output folder, and refraction_changed_pixels compares two same-size screenshots over a fixed
 * region. Every case builds its inputs in memory, except the file cases, which work in a temporary
 * folder made for each run.
 */
#include "gallery/options.hpp"
#include "gallery/refraction.hpp"
#include "gallery/report.hpp"

#include "catalogue/control_catalogue.hpp"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <stdexcept>
#include <string>

using namespace gallery;

namespace {

// Every class name in the control catalogue. The transparent std::less<> comparator lets lookups
// take string literals without building std::string temporaries.
std::set<std::string, std::less<>> every_class() {
    std::set<std::string, std::less<>> names;
    for (const auto& row : veyra::ui::control_registry())
        names.emplace(row.name);
    return names;
}

// Field order is width, height, gallery screenshot count and changed refraction pixels, matching
// the width, height, galleryScreenshots and refractionChangedPixels keys in the report below.
RenderFigures figures(std::uint64_t changed) {
    return {1920, 1200, 17, changed};
}

// Exit code 0 needs two things: every catalogue class painted and more than 1000 changed
// refraction pixels. 1000 still fails, so the bound is strict. Names painted outside the catalogue
// neither help nor hurt, and rendered plus not_rendered always adds up to the 68 catalogue rows.
TEST(GalleryVerdict, ExitCodeFollowsClassesAndRefraction) {
    auto without_table = every_class();
    without_table.erase("Table");
    // Classes painted outside the catalogue do not count.
    auto with_extras = every_class();
    with_extras.emplace("GlassSettingsPanel");
    const struct {
        const char* name;
        std::set<std::string, std::less<>> painted;
        std::uint64_t changed;
        int exit_code;
        std::size_t rendered;
    } cases[] = {
        {"all painted, 1001 changed", every_class(), 1001, 0, 68},
        {"all painted, 1000 changed", every_class(), 1000, 2, 68},
        {"all painted, none changed", every_class(), 0, 2, 68},
        {"extras ignored", with_extras, 5000, 0, 68},
        {"Table missing", without_table, 1001, 2, 67},
        {"nothing painted", {}, 1001, 2, 0},
    };
    for (const auto& c : cases) {
        const Verdict verdict = judge(c.painted, figures(c.changed));
        EXPECT_EQ(verdict.exit_code, c.exit_code) << c.name;
        EXPECT_EQ(verdict.rendered.size(), c.rendered) << c.name;
        EXPECT_EQ(verdict.rendered.size() + verdict.not_rendered.size(), 68u) << c.name;
    }
}

// The catalogue's first row is expected to be one of the two erased names, so the first rendered
// name is rows[1]. Missing names are listed in catalogue order too, not alphabetically.
TEST(GalleryVerdict, NamesStayInCatalogueOrder) {
    auto painted = every_class();
    painted.erase("Table");
    painted.erase("Button");
    const Verdict verdict = judge(painted, figures(2000));
    EXPECT_EQ(verdict.not_rendered, (std::vector<std::string>{"Button", "Table"}));
    const auto& rows = veyra::ui::control_registry();
    ASSERT_EQ(verdict.rendered.front(), rows[1].name);
    EXPECT_EQ(verdict.rendered.back(), "CommandPalette");
    EXPECT_EQ(std::find(verdict.rendered.begin(), verdict.rendered.end(), "Table"),
              verdict.rendered.end());
}

// std::set would sort these as Button, CommandPalette, Label. The report lists Label before
// CommandPalette, which shows that controls follow catalogue order. The JSON has fixed key order
// and no whitespace.
TEST(GalleryVerdict, ReportIsOneLineInItsOrder) {
    std::set<std::string, std::less<>> painted{"Label", "Button", "CommandPalette"};
    const Verdict verdict = judge(painted, figures(1234));
    EXPECT_EQ(verdict.report,
              "{\"version\":\"0.2.0\",\"width\":1920,\"height\":1200,\"galleryScreenshots\":17,"
              "\"overlayScreenshots\":6,\"controls\":[\"Button\",\"Label\",\"CommandPalette\"],"
              "\"renderedControlCount\":3,\"tint\":0,\"blur\":0,\"sigma\":0,"
              "\"refractionChangedPixels\":1234}");
    // An empty painted set still writes the controls key, as an empty array with a zero count.
    const Verdict empty = judge({}, figures(0));
    EXPECT_NE(empty.report.find("\"controls\":[],\"renderedControlCount\":0,"), std::string::npos);
}

// Each run gets its own folder, named from the random seed. SetUp creates it and TearDown removes
// it with everything inside.
class ReportFile : public ::testing::Test {
protected:
    std::filesystem::path folder =
        std::filesystem::temp_directory_path() /
        ("gallery-report-test-" +
         std::to_string(::testing::UnitTest::GetInstance()->random_seed()));

    void SetUp() override { std::filesystem::create_directories(folder); }
    void TearDown() override { std::filesystem::remove_all(folder); }
};

// The file first holds longer text, so an exact match proves write_report truncates rather than
// overwrites in place.
TEST_F(ReportFile, WritesExactlyTheText) {
    const auto path = folder / "gallery-report.json";
    { std::ofstream(path) << "an older and much longer report"; }
    write_report(path, "{\"a\":1}");
    std::ifstream file(path, std::ios::binary);
    const std::string text{std::istreambuf_iterator<char>(file), {}};
    EXPECT_EQ(text, "{\"a\":1}");
}

// A directory at the file's path makes opening it for writing fail. The message carries only the
// file name, not the whole temporary path.
TEST_F(ReportFile, AFileThatCannotBeOpenedThrows) {
    // A folder where the file should be.
    const auto path = folder / "gallery-report.json";
    std::filesystem::create_directories(path);
    try {
        write_report(path, "{}");
        FAIL() << "no exception";
    } catch (const std::runtime_error& error) {
        EXPECT_STREQ(error.what(), "Cannot open gallery-report.json");
    }
}

// The first argument is the program name. Only an exact "--render-all" or "--smoke" changes the
// mode, so "--render" and "--render-all-x" stay interactive. The third argument names the output
// folder whatever the mode, and an empty one falls back to "gallery-renders".
TEST(GalleryOptions, ModesAndOutputFolder) {
    const struct {
        std::vector<std::string> arguments;
        Mode mode;
        const char* output;
    } cases[] = {
        {{"gallery"}, Mode::interactive, "gallery-renders"},
        {{"gallery", "--render-all"}, Mode::render_all, "gallery-renders"},
        {{"gallery", "--render-all", "out"}, Mode::render_all, "out"},
        {{"gallery", "--render-all", ""}, Mode::render_all, "gallery-renders"},
        {{"gallery", "--smoke", "out"}, Mode::smoke, "out"},
        {{"gallery", "--render"}, Mode::interactive, "gallery-renders"},
        {{"gallery", "--render-all-x"}, Mode::interactive, "gallery-renders"},
        {{"gallery", "渲染", "图"}, Mode::interactive, "图"},
    };
    // Expected outputs are UTF-8 literals, so they are compared as paths built from u8string; that
    // keeps the non-ASCII case correct on Windows too.
    for (const auto& c : cases) {
        const Options options = parse_options(c.arguments);
        EXPECT_EQ(options.mode, c.mode) << c.arguments.size();
        EXPECT_EQ(options.output,
                  std::filesystem::path(std::u8string(reinterpret_cast<const char8_t*>(c.output))))
            << c.output;
    }
}

// Every byte, alpha included, is set to grey, so plain(…, 100) is opaque only by chance of the
// value.
veyra::ui::Pixels plain(int width, int height, std::uint8_t grey) {
    veyra::ui::Pixels image{width, height, {}};
    image.rgba.assign(static_cast<std::size_t>(width) * static_cast<std::size_t>(height) * 4, grey);
    return image;
}

// Overwrites one pixel's four bytes; the image rows are packed, width * 4 bytes apart.
void paint(veyra::ui::Pixels& image, int x, int y, std::uint8_t r, std::uint8_t g, std::uint8_t b,
           std::uint8_t a = 255) {
    const auto at = (static_cast<std::size_t>(y) * static_cast<std::size_t>(image.width) +
                     static_cast<std::size_t>(x)) *
                    4;
    image.rgba[at] = r;
    image.rgba[at + 1] = g;
    image.rgba[at + 2] = b;
    image.rgba[at + 3] = a;
}

// A pixel counts when the sum of its absolute R, G and B differences exceeds 20. 121-100 = 21 and
// 3 * 7 = 21 count, 10 + 10 = 20 does not, 11 + 11 = 22 does, and alpha is ignored. The region
// runs from x 1080 to 1779 and from y 180 to 849 inclusive, and swapping the images gives the same
// count.
TEST(GalleryRefraction, CountsStrongChangesInsideTheRegionOnly) {
    const auto a = plain(1920, 1200, 100);
    auto b = a;
    paint(b, 1080, 180, 121, 100, 100);    // top-left corner, distance 21: counts
    paint(b, 1779, 849, 107, 107, 107);    // bottom-right corner, distance 21: counts
    paint(b, 1200, 500, 110, 110, 100);    // distance 20: does not
    paint(b, 1300, 500, 100, 100, 100, 0); // alpha only: does not
    paint(b, 1079, 500, 0, 0, 0);          // left of the region
    paint(b, 1780, 500, 0, 0, 0);          // right of it
    paint(b, 1500, 179, 0, 0, 0);          // above
    paint(b, 1500, 850, 0, 0, 0);          // below
    paint(b, 1400, 600, 90, 110, 100);     // distance 20 in two channels
    paint(b, 1401, 600, 89, 111, 100);     // 22: counts
    EXPECT_EQ(refraction_changed_pixels(a, b), 3u);
    EXPECT_EQ(refraction_changed_pixels(b, a), 3u);
}

// Each image must reach column 1779 and row 849, both images must have the same size, and the byte
// vector must hold width * height * 4 bytes.
TEST(GalleryRefraction, RefusesImagesThatDoNotCoverTheRegion) {
    const struct {
        const char* name;
        veyra::ui::Pixels a;
        veyra::ui::Pixels b;
    } cases[] = {
        {"too narrow", plain(1779, 1200, 0), plain(1779, 1200, 0)},
        {"too low", plain(1920, 849, 0), plain(1920, 849, 0)},
        {"empty", veyra::ui::Pixels{}, veyra::ui::Pixels{}},
        {"sizes differ", plain(1920, 1200, 0), plain(1800, 900, 0)},
        {"bytes missing", plain(1920, 1200, 0), veyra::ui::Pixels{1920, 1200, {}}},
    };
    for (const auto& c : cases)
        EXPECT_THROW(refraction_changed_pixels(c.a, c.b), std::runtime_error) << c.name;
    // 1780 x 850 is the smallest accepted size. Every region pixel differs by 3 * 9 = 27, so all
    // 700 * 670 pixels count.
    EXPECT_EQ(refraction_changed_pixels(plain(1780, 850, 0), plain(1780, 850, 9)), 700u * 670u);
}

} // namespace
