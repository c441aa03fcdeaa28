#include "scene_fixture.hpp"

#include "core/key_codes.hpp"

#include <gtest/gtest.h>

#include <functional>
#include <string>

using namespace veyra::ui;
using namespace veyra::ui::testing;

namespace {

// A widget with a tooltip, driven at a chosen frame interval.
class RestingPointer : public SceneFixture {
public:
    std::shared_ptr<Probe> target = add(Rect{100, 100, 200, 100});
    double step;

    explicit RestingPointer(double frame_step) : step(frame_step) {
        now = 0;
        target->tooltip = "hint";
    }

    bool tooltip_shown(const Input& input) {
        scene.painted_classes.clear();
        frame(input);
        return scene.painted_classes.count("Tooltip") == 1;
    }

    // Frames at rest on `point` for `seconds`: whether any of them showed
    // the tooltip, and the time of the first that did.
    bool rest(Vec2 point, double seconds, double* first_shown = nullptr) {
        bool shown = false;
        for (const double end = now + seconds; now + step <= end + 1e-9;) {
            now += step;
            if (tooltip_shown(at(point)) && !shown) {
                shown = true;
                if (first_shown)
                    *first_shown = now;
            }
        }
        return shown;
    }
};

struct Work {
    const char* name;
    std::function<void(RestingPointer&, Vec2)> act;
};

Input typed_text(Vec2 point) {
    Input input = SceneFixture::at(point);
    input.text = "a";
    return input;
}

} // namespace

// As on the desktop: work where the pointer rests hides the tooltip until the
// pointer moves and rests again, the same at a quick and at a slow frame rate.
TEST(Tooltips, APressAKeyOrTheWheelHidesItUntilThePointerMovesAndRests) {
    const Work works[] = {
        {"press", [](RestingPointer& f, Vec2 p) { f.click(p); }},
        {"secondary press",
         [](RestingPointer& f, Vec2 p) {
             Input input = SceneFixture::at(p);
             input.secondary_pressed = true;
             f.frame(input);
         }},
        {"key",
         [](RestingPointer& f, Vec2 p) {
             Input input = SceneFixture::at(p);
             record_key(input, key_down, {});
             f.frame(input);
         }},
        {"typing", [](RestingPointer& f, Vec2 p) { f.frame(typed_text(p)); }},
        {"wheel",
         [](RestingPointer& f, Vec2 p) {
             Input input = SceneFixture::at(p);
             input.wheel = -1;
             f.frame(input);
         }},
    };
    for (const double step : {0.05, 0.5}) {
        for (const Work& work : works) {
            SCOPED_TRACE(std::string(work.name) + ", frames " + std::to_string(step) + " s apart");
            RestingPointer f(step);
            const Vec2 point{150, 150};
            f.hover(point);
            ASSERT_TRUE(f.rest(point, 1.0));
            work.act(f, point);
            EXPECT_FALSE(f.rest(point, 3.0)) << "back while the pointer rests";

            const Vec2 moved{154, 152};
            EXPECT_FALSE(f.tooltip_shown(SceneFixture::at(moved)));
            const double moved_at = f.now;
            double shown_at = 0;
            EXPECT_TRUE(f.rest(moved, 2.0, &shown_at)) << "not back after a move and a rest";
            EXPECT_GT(shown_at - moved_at, 0.6);
        }
    }
}
