/*
 * Checks the date type, the game clock and the random source by their exact results. Dates go out
 * and back through packed numbers, decimal text and ISO text, with the edges covered: the first
 * and last tick, leap days, unreadable input and moves beyond the calendar. The clock is frozen
 * and the random source seeded, so the results repeat from run to run.
 */
#include "platform/DateTime.h"
#include "platform/Random.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include <set>

namespace {

TEST(DateTime, PackedFormRoundTripsExactlyThroughItsDecimalText) {
    const fb::DateTime cases[] = {
        fb::DateTime(0, fb::DateTimeKind::Unspecified),
        fb::DateTime(fb::DateTime::kMaxTicks, fb::DateTimeKind::Local),
        fb::DateTime::fromParts(2026, 12, 23, 13, 45, 7, fb::DateTimeKind::Local),
        fb::DateTime::fromParts(2019, 1, 1, 0, 0, 0, fb::DateTimeKind::Utc),
        fb::DateTime(636'815'000'123'456'789, fb::DateTimeKind::Local), // sub-second ticks kept
    };
    for (const fb::DateTime& t : cases) {
        std::string text = t.toBinaryText();
        fb::DateTime back = fb::DateTime::fromBinaryText(text);
        EXPECT_EQ(back, t) << text;
        EXPECT_EQ(back.toBinaryText(), text);
    }
}

TEST(DateTime, KindLivesInTheTopTwoBits) {
    fb::DateTime local(5, fb::DateTimeKind::Local);
    // Ticks fill the low 62 bits and the kind sits above them. Local is 2 there, which sets bit
    // 63, the sign bit, while Utc is 1 and stays positive.
    EXPECT_EQ(static_cast<uint64_t>(local.toBinary()), (uint64_t{2} << 62) | 5u);
    EXPECT_LT(local.toBinary(), 0) << "a local time packs to a negative number";
    fb::DateTime utc(5, fb::DateTimeKind::Utc);
    EXPECT_EQ(utc.toBinary(), (int64_t{1} << 62) | 5);
}

TEST(DateTime, CalendarPartsMatchKnownTickCounts) {
    // 2000-01-01 is 730119 days after 0001-01-01.
    fb::DateTime y2k = fb::DateTime::fromParts(2000, 1, 1, 0, 0, 0);
    // The int64_t comes first because 730119 * 86400 is about 63 billion, too much for a 32-bit
    // int.
    EXPECT_EQ(y2k.ticks(), int64_t{730119} * 86400 * fb::DateTime::kTicksPerSecond);
    fb::DateTime t = fb::DateTime::fromParts(2024, 2, 29, 23, 59, 58);
    EXPECT_EQ(t.toIso(), "2024-02-29T23:59:58");
    EXPECT_EQ(t.addSeconds(2).toIso(), "2024-03-01T00:00:00");
}

TEST(DateTime, UnreadableTextIsTheEarliestDate) {
    // "12x" must fail as a whole instead of reading as 12, and the last text is too long for 64
    // bits.
    for (const char* text : {"", "abc", "12x", "99999999999999999999999"})
        EXPECT_EQ(fb::DateTime::fromBinaryText(text).ticks(), 0) << text;
}

TEST(DateTime, IsoParsingRejectsImpossibleDates) {
    EXPECT_TRUE(fb::DateTime::parseIso("2026-12-24T08:30:00"));
    for (const char* text :
         {"2026-02-30T00:00:00", "2026-13-01T00:00:00", "2026-12-24 08:30:00", "2026-12-24T24:00:00"})
        EXPECT_FALSE(fb::DateTime::parseIso(text)) << text;
}

TEST(DateTime, AMovePastEitherEndOfTheCalendarStopsThere) {
    fb::DateTime start = fb::DateTime::fromParts(2026, 6, 1, 12, 0, 0);
    // 9e11 seconds is about 28,500 years, and 1e300 fits no 64-bit integer, so the limit has to be
    // applied before converting to ticks.
    for (double seconds : {9e11, 1e12, 1e300, std::numeric_limits<double>::infinity()})
        EXPECT_EQ(start.addSeconds(seconds).ticks(), fb::DateTime::kMaxTicks) << seconds;
    for (double seconds : {-9e11, -1e12, -1e300, -std::numeric_limits<double>::infinity()})
        EXPECT_EQ(start.addSeconds(seconds).ticks(), 0) << seconds;
    // NaN compares false with both limits, so it needs its own answer: the date stays as it was.
    EXPECT_EQ(start.addSeconds(std::nan("")), start);
    EXPECT_EQ(start.addSeconds(86400).day(), 2);
}

TEST(LocalClock, SetAndAdvanceMoveOnlyTheGamesClock) {
    fb::LocalClock clock;
    clock.freeze(true);
    clock.set(*fb::DateTime::parseIso("2026-12-24T08:00:00"));
    clock.advance(3600 * 24);
    EXPECT_EQ(clock.now().toIso(), "2026-12-25T08:00:00");
    EXPECT_EQ(clock.now().kind(), fb::DateTimeKind::Local);
}

TEST(Random, IntegerDrawsExcludeTheTopAndFloatDrawsStayInsideBothEnds) {
    fb::Random random(42);
    std::set<int> seen;
    // With four values and 2000 draws, missing one by chance is practically impossible, so the set
    // shows both that 3 comes up and that 4 does not.
    for (int i = 0; i < 2000; ++i) seen.insert(random.range(0, 4));
    EXPECT_EQ(seen, (std::set<int>{0, 1, 2, 3}));
    EXPECT_EQ(random.range(3, 3), 3) << "an empty range gives its start";
    for (int i = 0; i < 2000; ++i) {
        float f = random.range(0.5f, 0.75f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 0.75f);
    }
    EXPECT_EQ(random.range(2.f, 2.f), 2.f);
}

} // namespace
