#include "backends/sdl/FramePacer.h"

#include <gtest/gtest.h>

namespace {

using fb::FramePacer;
using Clock = FramePacer::Clock;
using std::chrono::milliseconds;

constexpr auto kSixtieth = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 60));

TEST(FramePacer, AFrameWhosePresentReturnedAtOnceWaitsOutTheDisplaysPeriod) {
    Clock::time_point t0{};
    FramePacer pacer(60, false, t0);
    // Three milliseconds of work and a present that did not wait.
    EXPECT_EQ(pacer.nextFrame(t0, t0 + milliseconds(3)), t0 + kSixtieth);
    // A present that waited for the display ends near the period: the next frame starts at once.
    EXPECT_EQ(pacer.nextFrame(t0, t0 + milliseconds(16)), t0 + milliseconds(16));
    // A frame longer than the period does not wait either.
    EXPECT_EQ(pacer.nextFrame(t0, t0 + milliseconds(40)), t0 + milliseconds(40));
}

TEST(FramePacer, TheDisplaysOwnRateIsKeptAndAnUnknownOneIsSixty) {
    Clock::time_point t0{};
    EXPECT_EQ(FramePacer(0, false, t0).period(t0), kSixtieth);
    EXPECT_EQ(FramePacer(120, false, t0).period(t0),
              std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1.0 / 120)));
}

TEST(FramePacer, AnUntouchedScreenSlowsDownWithTheBatterySaverUntilTheNextTouch) {
    Clock::time_point t0{};
    auto idleAfter = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FramePacer::kIdleAfter));
    auto idlePeriod =
        std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(1 / FramePacer::kIdleRate));
    FramePacer saver(60, true, t0);
    EXPECT_FALSE(saver.idle(t0 + idleAfter - milliseconds(1)));
    EXPECT_TRUE(saver.idle(t0 + idleAfter));
    EXPECT_EQ(saver.period(t0 + idleAfter), idlePeriod);
    Clock::time_point frame = t0 + idleAfter + milliseconds(500);
    EXPECT_EQ(saver.nextFrame(frame, frame + milliseconds(3)), frame + idlePeriod);
    saver.touched(frame + milliseconds(10));
    EXPECT_FALSE(saver.idle(frame + milliseconds(10)));
    EXPECT_EQ(saver.period(frame + milliseconds(10)), kSixtieth);

    FramePacer full(60, false, t0);
    EXPECT_FALSE(full.idle(t0 + idleAfter * 10));
    EXPECT_EQ(full.period(t0 + idleAfter * 10), kSixtieth);
}

TEST(FramePacer, TheBatterySaverSwitchedDuringARunCountsAtOnce) {
    Clock::time_point t0{};
    auto idleAfter = std::chrono::duration_cast<Clock::duration>(std::chrono::duration<double>(FramePacer::kIdleAfter));
    FramePacer pacer(60, true, t0);
    ASSERT_TRUE(pacer.idle(t0 + idleAfter));
    pacer.setBatterySaver(false);
    EXPECT_FALSE(pacer.idle(t0 + idleAfter));
    EXPECT_EQ(pacer.period(t0 + idleAfter), kSixtieth);
    // Switched on again, the quiet time counts from the last touch, not from the switch.
    pacer.setBatterySaver(true);
    EXPECT_TRUE(pacer.idle(t0 + idleAfter));
}

} // namespace
