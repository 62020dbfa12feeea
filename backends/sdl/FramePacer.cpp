/*
 * Turns the display rate and the last touch into a frame period, and that into the time the next
 * frame may start.
 */
#include "backends/sdl/FramePacer.h"

namespace fb {

namespace {

FramePacer::Clock::duration periodOf(double rate) {
    return std::chrono::duration_cast<FramePacer::Clock::duration>(std::chrono::duration<double>(1.0 / rate));
}

} // namespace

FramePacer::FramePacer(double displayRate, bool batterySaver, Clock::time_point now)
    : displayPeriod_(periodOf(displayRate > 0 ? displayRate : kDefaultRate)), batterySaver_(batterySaver),
      lastTouch_(now) {}

bool FramePacer::idle(Clock::time_point now) const {
    return batterySaver_ && now - lastTouch_ >= std::chrono::duration<double>(kIdleAfter);
}

FramePacer::Clock::duration FramePacer::period(Clock::time_point now) const {
    // A display slower than kIdleRate keeps its own longer period.
    return idle(now) ? std::max(displayPeriod_, periodOf(kIdleRate)) : displayPeriod_;
}

FramePacer::Clock::time_point FramePacer::nextFrame(Clock::time_point frameStart, Clock::time_point now) const {
    Clock::duration p = period(now);
    Clock::time_point due = frameStart + p;
    // At 60 frames a second a quarter is about 4.2 ms: 5 ms left is waited out, while 4 ms left or
    // a late frame starts at once.
    return due - now > p / 4 ? due : now;
}

} // namespace fb
