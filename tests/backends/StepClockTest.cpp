/*
 * Feeds made-up frame times to the step clock and counts the game steps it asks for, so no real
 * time passes. The clock carries state from one frame to the next, which is why a sequence of
 * frames goes through a single clock and a new case starts with a new one.
 */
#include "backends/sdl/StepClock.h"

#include <gtest/gtest.h>

#include <numeric>
#include <vector>

namespace {

using fb::StepClock;

int played(StepClock& clock, const std::vector<double>& frames, std::vector<int>* each = nullptr) {
    int total = 0;
    for (double seconds : frames) {
        int steps = clock.stepsFor(seconds);
        if (each) each->push_back(steps);
        total += steps;
    }
    return total;
}

TEST(StepClock, ASixtyHertzDisplayPlaysOneStepAFrameThroughTheNoiseOfItsTiming) {
    StepClock clock;
    std::vector<double> frames;
    // The noise is 1.2 ms one way or the other plus up to 0.3 ms. The first frame is 1.5 ms short
    // of a step and must still play one, so just adding up the time and playing whole steps would
    // not pass.
    for (int i = 0; i < 600; ++i) frames.push_back(StepClock::kStep + (i % 2 ? 0.0012 : -0.0012) + (i % 7 - 3) * 1e-4);
    std::vector<int> each;
    played(clock, frames, &each);
    for (size_t i = 0; i < each.size(); ++i) ASSERT_EQ(each[i], 1) << "frame " << i;
}

TEST(StepClock, SlowerFramesPlaySeveralStepsAndTheGameKeepsRealTime) {
    struct Case {
        const char* what;
        double frame;
        // Sixty steps a second: 60 frames of 1/15 s last 4 s, which makes 240. The check allows
        // one step more or less for a part of a step at the end.
        int steps; // in 60 frames
    } cases[] = {
        {"15 frames a second", 1.0 / 15, 240},
        {"24 frames a second", 1.0 / 24, 150},
        {"120 frames a second: every other frame plays none", 1.0 / 120, 30},
    };
    for (const Case& c : cases) {
        StepClock clock;
        int steps = played(clock, std::vector<double>(60, c.frame));
        EXPECT_NEAR(steps, c.steps, 1) << c.what;
    }
}

TEST(StepClock, AStallCountsAsATenthOfASecond) {
    StepClock clock;
    // 5 s are cut to 0.1 s, which is 6 steps at 60 a second.
    EXPECT_EQ(clock.stepsFor(5.0), 6);
    EXPECT_EQ(clock.stepsFor(-1.0), 0) << "a clock that went back plays nothing";
}

} // namespace
