/*
 * Converts date-times between calendar parts, ISO text, a packed integer and one count of
 * 100-nanosecond ticks, and runs the game's local clock on top of them. Calendar work goes through
 * a pair of inverse day-count functions, and the time of day is plain arithmetic on the ticks. The
 * clock keeps either an offset from the system clock or a frozen tick value, and a flag picks
 * which of the two counts. Setting, advancing and freezing it change just that stored state.
 */
#include "platform/DateTime.h"

#include <algorithm>
#include <cerrno>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <ctime>

namespace fb {
namespace {

constexpr int64_t kTicksPerDay = DateTime::kTicksPerSecond * 86400;
constexpr uint64_t kKindShift = 62;
// The low 62 bits. kMaxTicks is about 3.16e18 and 2^62 about 4.61e18, so a tick count within the
// calendar never reaches the kind bits.
constexpr uint64_t kTicksMask = (uint64_t{1} << kKindShift) - 1;

// Days from 0001-01-01 to a civil date (proleptic Gregorian).
int64_t daysFromCivil(int64_t y, int m, int d) {
    // January and February count as the end of the previous year, which puts the leap day last:
    // 2024-02-29 belongs to year 2023 here.
    y -= m <= 2;
    int64_t era = (y >= 0 ? y : y - 399) / 400;
    int64_t yoe = y - era * 400;
    // Days since 1 March. 1 March gives (0 + 2) / 5 = 0 and 1 April gives (153 + 2) / 5 = 31.
    int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
    int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
    return era * 146097 + doe - 306; // the era count starts at 0000-03-01, 306 days before 0001-01-01
}

struct Civil {
    int64_t y;
    int m, d;
};

Civil civilFromDays(int64_t z) {
    z += 306;
    int64_t era = (z >= 0 ? z : z - 146096) / 146097;
    int64_t doe = z - era * 146097;
    // Takes the leap days out before dividing, or the last day of a leap year would spill into the
    // next one: day 1460 becomes 1459, and 1459 / 365 is year 3, not 4.
    int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
    int64_t y = yoe + era * 400;
    int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
    int64_t mp = (5 * doy + 2) / 153;
    int d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
    // mp counts from March, so 10 and 11 are January and February, which the return line moves to
    // the next civil year.
    int m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
    return {y + (m <= 2), m, d};
}

int64_t systemLocalTicks() {
    auto now = std::chrono::system_clock::now();
    auto micros = std::chrono::duration_cast<std::chrono::microseconds>(now.time_since_epoch()).count();
    std::time_t secs = static_cast<std::time_t>(micros / 1'000'000);
    std::tm local{};
    localtime_r(&secs, &local);
    // tm_gmtoff is the number of seconds east of UTC, daylight saving included, so the sum counts
    // wall-clock seconds.
    int64_t unixLocal = static_cast<int64_t>(secs) + local.tm_gmtoff;
    int64_t unixEpochDays = daysFromCivil(1970, 1, 1);
    return unixEpochDays * kTicksPerDay + unixLocal * DateTime::kTicksPerSecond + (micros % 1'000'000) * 10;
}

} // namespace

DateTime DateTime::fromParts(int year, int month, int day, int hour, int minute, int second, DateTimeKind kind) {
    year = std::clamp(year, 1, 9999);
    month = std::clamp(month, 1, 12);
    // The day is limited to 31 whatever the month, so 30 February 2026 rolls over to 2 March.
    // parseIso relies on this to spot such dates.
    day = std::clamp(day, 1, 31);
    int64_t days = daysFromCivil(year, month, day);
    int64_t secs = int64_t{std::clamp(hour, 0, 23)} * 3600 + std::clamp(minute, 0, 59) * 60 + std::clamp(second, 0, 59);
    return DateTime(days * kTicksPerDay + secs * kTicksPerSecond, kind);
}

std::optional<DateTime> DateTime::parseIso(std::string_view text, DateTimeKind kind) {
    int y, mo, d, h, mi, s;
    char tail;
    std::string t(text);
    // The extra %c catches trailing text: exactly 6 conversions means six numbers and nothing
    // after them.
    if (t.size() != 19 || std::sscanf(t.c_str(), "%4d-%2d-%2dT%2d:%2d:%2d%c", &y, &mo, &d, &h, &mi, &s, &tail) != 6)
        return std::nullopt;
    // %2d also accepts a sign, hence the checks for negative values. Days that are too large are
    // caught after the conversion.
    if (y < 1 || mo < 1 || mo > 12 || d < 1 || h > 23 || mi > 59 || s > 59 || h < 0 || mi < 0 || s < 0)
        return std::nullopt;
    DateTime dt = fromParts(y, mo, d, h, mi, s, kind);
    if (dt.day() != d) return std::nullopt; // 2026-02-30 and the like
    return dt;
}

DateTime DateTime::fromBinary(int64_t packed) {
    uint64_t bits = static_cast<uint64_t>(packed);
    return DateTime(static_cast<int64_t>(bits & kTicksMask), static_cast<DateTimeKind>(bits >> kKindShift));
}

DateTime DateTime::fromBinaryText(std::string_view text) {
    std::string t(text);
    if (t.empty()) return {};
    char* end = nullptr;
    errno = 0;
    long long value = std::strtoll(t.c_str(), &end, 10);
    // strtoll reports overflow through errno alone, so errno is cleared before the call. The other
    // two tests reject text without digits and text left over after the number.
    if (errno != 0 || end == t.c_str() || *end != '\0') return {};
    return fromBinary(value);
}

int64_t DateTime::toBinary() const {
    // Local is 2 and sets bit 63, so packed local times are negative numbers.
    uint64_t bits = (static_cast<uint64_t>(ticks_) & kTicksMask) | (static_cast<uint64_t>(kind_) << kKindShift);
    return static_cast<int64_t>(bits);
}

int DateTime::year() const { return static_cast<int>(civilFromDays(dayNumber()).y); }
int DateTime::month() const { return civilFromDays(dayNumber()).m; }
int DateTime::day() const { return civilFromDays(dayNumber()).d; }

std::string DateTime::toIso() const {
    char buf[32];
    std::snprintf(buf, sizeof buf, "%04d-%02d-%02dT%02d:%02d:%02d", year(), month(), day(), hour(), minute(), second());
    return buf;
}

DateTime DateTime::addSeconds(double seconds) const {
    // Worked out in floating point first: a move past either end of the calendar stops there
    // instead of overflowing the ticks.
    if (std::isnan(seconds)) return *this;
    double target = static_cast<double>(ticks_) + seconds * static_cast<double>(kTicksPerSecond);
    if (target <= 0) return DateTime(0, kind_);
    if (target >= static_cast<double>(kMaxTicks)) return DateTime(kMaxTicks, kind_);
    // Adds the move in integers, because a double near today's tick counts has steps of 128 ticks
    // and would lose the low digits.
    int64_t t = ticks_ + static_cast<int64_t>(seconds * static_cast<double>(kTicksPerSecond));
    return DateTime(std::clamp<int64_t>(t, 0, kMaxTicks), kind_);
}

DateTime LocalClock::now() const {
    int64_t ticks = frozen_ ? frozenTicks_ : systemLocalTicks() + offsetTicks_;
    return DateTime(std::clamp<int64_t>(ticks, 0, DateTime::kMaxTicks), DateTimeKind::Local);
}

void LocalClock::set(DateTime time) {
    // Just the ticks of the given time are used; now() reports Local whatever its kind was.
    if (frozen_)
        frozenTicks_ = time.ticks();
    else
        offsetTicks_ = time.ticks() - systemLocalTicks();
}

void LocalClock::advance(double seconds) { set(now().addSeconds(seconds)); }

void LocalClock::freeze(bool frozen) {
    if (frozen == frozen_) return;
    if (frozen)
        frozenTicks_ = now().ticks();
    else
        offsetTicks_ = frozenTicks_ - systemLocalTicks();
    // Switched last, since now() above must still read the clock in its old state.
    frozen_ = frozen;
}

} // namespace fb
