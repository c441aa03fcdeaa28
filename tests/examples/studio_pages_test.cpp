// The studio demo's control pages driven by scripted input: the volume label
// of values the slider reaches, and the track list's selection under a search.
#include "examples/studio_demo/pages.hpp"
#include "tests/core/ui_fixture.hpp"

#include <optional>
#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

class StudioPageTest : public UiTest {
protected:
    studio::Demo demo;

    StudioPageTest() {
        canvas_width = 1280;
        canvas_height = 800;
        record_text();
    }
};

// ---- controls page: the volume label ---------------------------------------

class VolumeLabelTest : public StudioPageTest {
protected:
    void page(const Input& input) {
        frame(input, [&] { studio::controls_page(ui, demo); });
    }

    std::string label() const {
        for (const RecordingText::Call& call : text_renderer.calls)
            if (call.text.starts_with("音量 / "))
                return call.text.substr(std::string("音量 / ").size());
        return "<no label>";
    }

    // Focuses the slider at its left end, as a click there does: the value is 0.
    void slider_at_zero() {
        page(pressed_at({241, 399}));
        page(released_at({241, 399}));
        ASSERT_EQ(demo.value, 0.0f);
    }
};

// Steps of a hundredth land a hair below whole percents in float; each shows
// its percent, up and down the whole range.
TEST_F(VolumeLabelTest, EveryStepOfTheSliderShowsItsPercent) {
    slider_at_zero();
    for (int percent = 1; percent <= 100; ++percent) {
        page(keys({&Input::arrow_right}));
        page(Input{});
        ASSERT_EQ(label(), std::to_string(percent) + "%") << "value " << demo.value;
    }
    for (int percent = 99; percent >= 0; --percent) {
        page(keys({&Input::arrow_left}));
        page(Input{});
        ASSERT_EQ(label(), std::to_string(percent) + "%") << "value " << demo.value;
    }
}

TEST_F(VolumeLabelTest, ValuesBetweenWholePercentsAreTruncated) {
    const struct {
        float value;
        const char* label;
    } cases[] = {
        {0.68f, "68%"}, {0.999f, "99%"}, {0.005f, "0%"}, {0.0149f, "1%"}, {0.055f, "5%"},
        {1.0f, "100%"},
    };
    for (const auto& c : cases) {
        demo.value = c.value;
        page(Input{});
        EXPECT_EQ(label(), c.label) << "value " << c.value;
    }
}

// ---- music page: the track list ---------------------------------------------

class TrackListTest : public StudioPageTest {
protected:
    static constexpr Rect list_area{60, 295, 618, 252};
    static constexpr float row_height = 46;

    void page(const Input& input) {
        frame(input, [&] { studio::music_page(canvas, ui, theme, demo); });
    }

    void search(const std::string& text) {
        demo.search = text;
        page(Input{});
    }

    void click_row(int row) {
        const Vec2 p{list_area.x + 20, list_area.y + row_height * static_cast<float>(row) + 20};
        page(pressed_at(p));
        page(released_at(p));
    }

    // The two-digit number of the track on the highlighted row, if any.
    std::optional<std::string> highlighted() const {
        for (const Command& command : canvas.commands) {
            const Rect row = rect_of(command);
            if (!is(command, CommandKind::rect) || argb(command) != theme.selection ||
                row.x != list_area.x || row.w != list_area.w)
                continue;
            for (const RecordingText::Call& call : text_renderer.calls)
                if (call.position.x == list_area.x + 12 && call.position.y > row.y &&
                    call.position.y < row.y + row.h)
                    return call.text.substr(0, 2);
            return "<row without text>";
        }
        return std::nullopt;
    }
};

TEST_F(TrackListTest, SelectionStaysWithTheTrackWhenTheSearchChanges) {
    const struct {
        const char* name;
        const char* search_when_clicked;
        int row_clicked;
        const char* then_search;
        std::optional<std::string> highlighted;
    } cases[] = {
        {"chosen under a search, shown without", "Blue", 0, "", "04"},
        {"chosen without a search, kept by one", "", 1, "Glass", "02"},
        {"chosen without a search, hidden by one", "", 1, "Blue", std::nullopt},
        {"chosen under a search, hidden by another", "Blue", 0, "Glass", std::nullopt},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        demo = {};
        search(c.search_when_clicked);
        click_row(c.row_clicked);
        const std::optional<std::string> chosen = highlighted();
        search(c.then_search);
        EXPECT_EQ(highlighted(), c.highlighted);
        search(c.search_when_clicked);
        EXPECT_EQ(highlighted(), chosen) << "back under the first search";
    }
}

} // namespace
