#pragma once

// Frames, seeds and text path of the seeded random-input tests, read from the
// environment:
//   VEYRA_FUZZ_FRAMES    frames of each session;
//   VEYRA_FUZZ_SEED      runs the one session with that seed in place of the
//                        default seeds;
//   VEYRA_FUZZ_RENDERER  1: every session measures text through a renderer,
//                        0: every one estimates it; unset, sessions take turns.
#include <cstddef>
#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <sstream>
#include <string>
#include <utility>
#include <vector>

namespace veyra::ui::testing {

struct FuzzPlan {
    std::uint64_t frames = 0;
    std::vector<std::uint64_t> seeds;
    bool chosen_seed = false;
    int renderer = -1; // -1: take turns

    static FuzzPlan from_environment(std::uint64_t default_frames,
                                     std::vector<std::uint64_t> default_seeds) {
        FuzzPlan plan;
        plan.frames = number("VEYRA_FUZZ_FRAMES", default_frames);
        plan.seeds = std::move(default_seeds);
        if (std::getenv("VEYRA_FUZZ_SEED")) {
            plan.chosen_seed = true;
            plan.seeds = {number("VEYRA_FUZZ_SEED", 0)};
        }
        if (const char* path = std::getenv("VEYRA_FUZZ_RENDERER"); path && *path)
            plan.renderer = number("VEYRA_FUZZ_RENDERER", 0) != 0 ? 1 : 0;
        return plan;
    }

    // Whether session `index` measures text through a renderer.
    bool with_renderer(std::size_t index) const {
        return renderer < 0 ? index % 2 == 0 : renderer == 1;
    }

private:
    static std::uint64_t number(const char* name, std::uint64_t fallback) {
        const char* value = std::getenv(name);
        if (!value || !*value)
            return fallback;
        return std::strtoull(value, nullptr, 10);
    }
};

// Runs `frames` frames through `one_frame` (which returns a fault, empty when
// none) until the first fault; returns it with the seed and the frame, empty
// when none. `frame_index` counts the frames as they run.
template <class OneFrame>
std::string first_fault(std::uint64_t seed, std::uint64_t frames, std::uint64_t& frame_index,
                        OneFrame&& one_frame) {
    for (frame_index = 0; frame_index < frames; ++frame_index) {
        if (std::string fault = one_frame(); !fault.empty()) {
            std::ostringstream report;
            report << "seed " << seed << ", frame " << frame_index << ": " << fault;
            return report.str();
        }
    }
    return {};
}

// Runs the session of each planned seed, measuring or estimating text as the
// plan says, until one reports a fault; returns that fault with its text path,
// empty when none. `run(seed, with_renderer)` runs one session and returns its
// fault, empty when none.
template <class RunSession>
std::string first_session_fault(const FuzzPlan& plan, const char* title, RunSession&& run) {
    for (std::size_t i = 0; i < plan.seeds.size(); ++i) {
        const bool with_renderer = plan.with_renderer(i);
        const char* path = with_renderer ? "measured" : "estimated";
        std::printf("%s: seed %llu, %llu frames, text %s\n", title,
                    static_cast<unsigned long long>(plan.seeds[i]),
                    static_cast<unsigned long long>(plan.frames), path);
        std::fflush(stdout);
        if (std::string fault = run(plan.seeds[i], with_renderer); !fault.empty())
            return std::string("text ") + path + ", " + fault;
    }
    return {};
}

} // namespace veyra::ui::testing
