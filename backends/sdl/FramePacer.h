// When the SDL front end starts its next frame. A frame takes at least one period of the
// display, also when a present returns at once (a renderer that claims vsync and does not wait,
// as SDL's CPU-only path does): the pacer sleeps out what is left of the period, so the game never
// draws more frames than the display shows. A present that waited for the display has used up
// its period and is not waited for again. With the battery saver, a few seconds after the last
// touch the period grows to a lower rate until the next touch. Pacing decides when frames are
// drawn, never the game's time: the front end plays the game in steps of 1/60 s whatever the
// pace (StepClock).
#pragma once

#include <chrono>

namespace fb {

class FramePacer {
public:
    using Clock = std::chrono::steady_clock;
    static constexpr double kIdleRate = 15;    // frames a second while nobody touches the screen
    static constexpr double kIdleAfter = 5;    // seconds without a touch before that
    static constexpr double kDefaultRate = 60; // when the display does not say its rate

    // `displayRate` in frames a second (0 or less: kDefaultRate); `batterySaver` lowers the rate
    // of an untouched screen.
    FramePacer(double displayRate, bool batterySaver, Clock::time_point now = Clock::now());

    // The player touched the screen (or pressed a key): full rate from now.
    void touched(Clock::time_point now) { lastTouch_ = now; }
    // The player switched the battery saver (the options menu): it counts from the next frame.
    void setBatterySaver(bool on) { batterySaver_ = on; }
    // Whether the frame rate is lowered at `now`.
    bool idle(Clock::time_point now) const;
    // The shortest time from a frame's start to the next one's, at `now`.
    Clock::duration period(Clock::time_point now) const;
    // When the frame that started at `frameStart` lets the next one start: its start plus a
    // period, or at once when less than a quarter of a period is left (a present that waited for
    // the display ends close to its period; sleeping the rest would miss the next one).
    Clock::time_point nextFrame(Clock::time_point frameStart, Clock::time_point now) const;

private:
    Clock::duration displayPeriod_;
    bool batterySaver_;
    Clock::time_point lastTouch_;
};

} // namespace fb
