#pragma once

// What the driven test programs share: outcome lines on standard output, and
// a probe that reports where a drag ended.

#include "widgets/widget.hpp"

#include <cmath>
#include <cstdio>
#include <string>

namespace veyra::ui::testing {

inline void report(const std::string& line) {
    std::printf("%s\n", line.c_str());
    std::fflush(stdout);
}

// Reports "DRAG <dx> <dy>": where its release landed relative to its press.
class DragProbe : public Widget {
public:
    void event(Event& event) override {
        if (event.type == EventType::press)
            from_ = event.pos;
        if (event.type == EventType::release)
            report("DRAG " + std::to_string(std::lround(event.pos.x - from_.x)) + " " +
                   std::to_string(std::lround(event.pos.y - from_.y)));
        event.handled = event.type == EventType::press || event.type == EventType::release;
    }
    void paint(PaintContext& context) override { surface(context, pressed, -1); }

private:
    Vec2 from_;
};

} // namespace veyra::ui::testing
