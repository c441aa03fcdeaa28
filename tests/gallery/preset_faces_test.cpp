// The lab drawn for real under the light and the opaque presets: every
// button-like face, inner container and data view stands apart from the card beneath it.
#include "gallery/stage.hpp"

#include "widgets/scroll_pane.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

using namespace veyra::ui;
using gallery::Gallery;

namespace {

constexpr float strip_height = 40; // a Tabs face is its header strip

// A hidden window of the lab's layout size, so logical and device pixels match.
struct DrawnLab {
    Window window{{"Prism preset faces test", 1280, 800, false}};
    Renderer renderer;
    Canvas canvas;
    Gallery lab;
    gallery::Stage stage{window, renderer, canvas, lab};

    Pixels draw(const Theme& theme, int page) {
        lab.theme = theme;
        lab.select(page);
        gallery::draw_frame(stage, {}, 1.0);
        return renderer.read_pixels(window.width(), window.height());
    }
};

int distance(const Pixels& image, int x, int y, const std::uint8_t* reference) {
    const std::uint8_t* p = &image.rgba[(static_cast<std::size_t>(y) * image.width + x) * 4];
    return std::abs(p[0] - reference[0]) + std::abs(p[1] - reference[1]) +
           std::abs(p[2] - reference[2]);
}

// The largest colour step from the card's own colour across the middle of
// each side of the face, one pixel either side of its outline.
int largest_step_at_rim(const Pixels& image, Rect face, const std::uint8_t* card) {
    const int left = static_cast<int>(std::lround(face.x));
    const int right = static_cast<int>(std::lround(face.x + face.w)) - 1;
    const int top = static_cast<int>(std::lround(face.y));
    const int bottom = static_cast<int>(std::lround(face.y + face.h)) - 1;
    const int mid_x = static_cast<int>(face.x + face.w / 2);
    const int mid_y = static_cast<int>(face.y + face.h / 2);
    int largest = 0;
    for (int d = -1; d <= 1; ++d) {
        largest = std::max({largest, distance(image, left + d, mid_y, card),
                            distance(image, right + d, mid_y, card),
                            distance(image, mid_x, top + d, card),
                            distance(image, mid_x, bottom + d, card)});
    }
    return largest;
}

struct Face {
    const Widget* widget;
    Rect rect;
};

// The faces inside one card that are wholly on screen.
void collect_faces(const Widget& widget, std::vector<Face>& faces) {
    static const std::set<std::string> faced = {
        "Button", "IconButton", "ToggleButton", "Panel",    "GroupBox", "Accordion",
        "Card",   "Tabs",       "ListBox",      "TreeView", "Table",    "Callout"};
    for (const auto& child : widget.children) {
        const Rect r = child->absolute_rect;
        // Clips meet fractional edges within rounding.
        const bool whole =
            child->visible_rect.w > r.w - 0.01f && child->visible_rect.h > r.h - 0.01f;
        if (child->visible && whole && faced.count(child->class_name())) {
            const bool strip = std::string(child->class_name()) == "Tabs";
            faces.push_back({child.get(), strip ? Rect{r.x, r.y, r.w, strip_height} : r});
        }
        collect_faces(*child, faces);
    }
}

TEST(GalleryPresetFaces, EveryFaceStandsApartFromItsCard) {
    DrawnLab drawn;
    const struct {
        const char* name;
        Theme theme;
    } presets[] = {{"normal", Theme::normal()}, {"light", Theme::light()}};
    // basics, layout, data, feedback: how many faces each shows at the least
    const struct { int page, least_faces; } pages[] = {{0, 4}, {4, 4}, {6, 3}, {7, 1}};
    for (const auto& preset : presets) {
        for (const auto [page, least_faces] : pages) {
            SCOPED_TRACE(::testing::Message() << preset.name << ", page " << page);
            const Pixels image = drawn.draw(preset.theme, page);
            int checked = 0;
            for (const auto& card : drawn.lab.content->children) {
                const Rect c = card->absolute_rect;
                // Below every control and above the card's rim.
                const int sample_x = static_cast<int>(c.x + c.w / 2);
                const int sample_y = static_cast<int>(c.y + c.h - 8);
                if (!drawn.lab.content->visible_rect.contains(
                        {static_cast<float>(sample_x), static_cast<float>(sample_y)}))
                    continue;
                const std::uint8_t* colour =
                    &image.rgba[(static_cast<std::size_t>(sample_y) * image.width + sample_x) * 4];
                std::vector<Face> faces;
                collect_faces(*card, faces);
                for (const Face& face : faces) {
                    EXPECT_GE(largest_step_at_rim(image, face.rect, colour), 12)
                        << face.widget->class_name() << " \"" << face.widget->text << "\" in "
                        << card->text;
                    ++checked;
                }
            }
            EXPECT_GE(checked, least_faces);
        }
    }
}

} // namespace
