// A calendar date-time with the packed 64-bit form used in save files: 100-nanosecond ticks since
// 0001-01-01 00:00 in bits 0 to 61 and the kind of time (unspecified, UTC, local) in bits 62-63.
// The packed form round-trips exactly through its decimal text.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace fb {

enum class DateTimeKind { Unspecified = 0, Utc = 1, Local = 2 };

class DateTime {
public:
    static constexpr int64_t kTicksPerSecond = 10'000'000;
    static constexpr int64_t kMaxTicks = 3'155'378'975'999'999'999; // 9999-12-31 23:59:59.9999999

    DateTime() = default;
    DateTime(int64_t ticks, DateTimeKind kind) : ticks_(ticks), kind_(kind) {}
    // A date and time of day; out-of-range parts are clamped into the calendar.
    static DateTime fromParts(int year, int month, int day, int hour, int minute, int second,
                              DateTimeKind kind = DateTimeKind::Local);
    // "YYYY-MM-DDTHH:MM:SS"; nullopt for anything else.
    static std::optional<DateTime> parseIso(std::string_view text, DateTimeKind kind = DateTimeKind::Local);
    static DateTime fromBinary(int64_t packed);
    // The decimal text of a packed value; empty or unreadable text reads as 0 (the earliest date).
    static DateTime fromBinaryText(std::string_view text);

    int64_t ticks() const { return ticks_; }
    DateTimeKind kind() const { return kind_; }
    int64_t toBinary() const;
    std::string toBinaryText() const { return std::to_string(toBinary()); }
    std::string toIso() const;

    int year() const;
    int month() const;
    int day() const;
    int hour() const { return static_cast<int>((ticks_ / kTicksPerSecond / 3600) % 24); }
    int minute() const { return static_cast<int>((ticks_ / kTicksPerSecond / 60) % 60); }
    int second() const { return static_cast<int>((ticks_ / kTicksPerSecond) % 60); }
    // Days since 0001-01-01, for comparing calendar days.
    int64_t dayNumber() const { return ticks_ / (kTicksPerSecond * 86400); }

    DateTime addSeconds(double seconds) const;
    // this - earlier, in seconds.
    double secondsSince(const DateTime& earlier) const {
        return static_cast<double>(ticks_ - earlier.ticks_) / kTicksPerSecond;
    }
    friend bool operator==(const DateTime&, const DateTime&) = default;

private:
    int64_t ticks_ = 0;
    DateTimeKind kind_ = DateTimeKind::Unspecified;
};

// The local date-time as the game sees it: the system clock plus an offset, or a fixed time set
// by a test or script. Moving it never touches the system clock.
class LocalClock {
public:
    DateTime now() const;
    // From now on the clock starts at `time` and moves with the system clock.
    void set(DateTime time);
    // Moves the clock by seconds (negative: back).
    void advance(double seconds);
    // Stops the clock at its current reading (tests); unfreeze resumes with the system clock.
    void freeze(bool frozen);

private:
    int64_t offsetTicks_ = 0;
    bool frozen_ = false;
    int64_t frozenTicks_ = 0;
};

} // namespace fb
