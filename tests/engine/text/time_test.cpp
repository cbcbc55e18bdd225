/*
 * Checks the time arithmetic used for dates and durations, all of it counted in ticks of which
 * 10,000 make a millisecond. Dates are converted to ticks and back to calendar fields or Unix
 * milliseconds, and durations are built, split into components and formatted. Conversions that can
 * fail return an empty result, so a bare EXPECT_TRUE or EXPECT_FALSE asks whether there is a
 * value, not whether it is zero.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cstdint>

#include "engine/core/log.h"
#include "engine/text/composite_format.h"
#include "engine/text/ticks.h"
#include "engine/text/time_span.h"

namespace zk::text {
namespace {

TEST(Ticks, CalendarDates) {
  EXPECT_EQ(ticksFromDate(2024, 1, 1), 638396640000000000);
  // Day one of year one is tick zero, a valid result that must stay distinct from a refused date.
  EXPECT_EQ(ticksFromDate(1, 1, 1), 0);
  EXPECT_EQ(ticksFromDate(1970, 1, 1), kUnixEpochTicks);
  EXPECT_EQ(ticksFromDateTime(2024, 1, 1, 12, 30, 15, 250),
            638396640000000000 + 12 * kTicksPerHour + 30 * kTicksPerMinute + 15 * kTicksPerSecond + 2'500'000);
  EXPECT_TRUE(ticksFromDate(2024, 2, 29));
  EXPECT_FALSE(ticksFromDate(2023, 2, 29));
  // A century year is a leap year only when 400 divides it, so 1900 has no 29 February while 2000
  // does.
  EXPECT_FALSE(ticksFromDate(1900, 2, 29));
  EXPECT_FALSE(ticksFromDate(0, 1, 1));
  EXPECT_FALSE(ticksFromDate(10000, 1, 1));
  EXPECT_FALSE(ticksFromDate(2024, 13, 1));
  EXPECT_FALSE(ticksFromDateTime(2024, 1, 1, 24, 0, 0));
}

TEST(Ticks, CivilFieldsRoundTrip) {
  const CivilDateTime dates[] = {
      {1, 1, 1},
      {2000, 2, 29},
      {2000, 12, 31},  // last day of a 400-year cycle
      {1600, 12, 31},
      {2100, 3, 1},
      {2024, 12, 31, 23, 59, 59, 999},
      {1970, 1, 1},
      {9999, 12, 31, 23, 59, 59, 999},
  };
  for (const auto& d : dates) {
    const auto t = ticksFromDateTime(d.year, d.month, d.day, d.hour, d.minute, d.second, d.millisecond);
    ASSERT_TRUE(t) << d.year;
    // The dates sit on the edges where day counting slips: leap days, the ends of 400-year cycles
    // and the day after a February without a 29th.
    EXPECT_EQ(civilFromTicks(*t), d) << d.year << "-" << d.month << "-" << d.day;
    EXPECT_EQ(dayStartTicks(*t), *ticksFromDate(d.year, d.month, d.day));
  }
  const CivilDateTime last = civilFromTicks(kMaxDateTicks);
  EXPECT_EQ(last.year, 9999);
  // The last valid tick is one short of the next millisecond, which leaves 9999 of 10,000 ticks
  // over.
  EXPECT_EQ(last.subMillisecondTicks, 9999);
}

TEST(Ticks, UnixMilliseconds) {
  EXPECT_EQ(ticksFromUnixMillis(0), kUnixEpochTicks);
  EXPECT_EQ(ticksFromUnixMillis(1704067200000), 638396640000000000);
  // 12345 ticks are 1.2345 ms, and the part below a millisecond is dropped.
  EXPECT_EQ(unixMillisFromTicks(638396640000000000 + 12345), 1704067200001);
  EXPECT_EQ(ticksFromUnixMillis(-62135596800000), 0);
  // One millisecond before year one would be a negative tick count, so it is refused, as is input
  // too large to scale to ticks.
  EXPECT_FALSE(ticksFromUnixMillis(-62135596800001));
  EXPECT_FALSE(ticksFromUnixMillis(INT64_MAX));
}

TEST(TimeSpanTest, FromHoursMinutesSeconds) {
  EXPECT_EQ(TimeSpan::fromHms(12, 0, 0)->ticks(), 432000000000);
  EXPECT_EQ(TimeSpan::fromHms(1, 2, 3)->ticks(), 3723 * kTicksPerSecond);
  // Parts may differ in sign because they are simply summed: -60 s + 30 s = -30 s.
  EXPECT_EQ(TimeSpan::fromHms(0, -1, 30)->ticks(), -30 * kTicksPerSecond);
  EXPECT_FALSE(TimeSpan::fromHms(INT_MAX, INT_MAX, INT_MAX));
}

TEST(TimeSpanTest, FractionalFactoriesRoundToMilliseconds) {
  EXPECT_EQ(TimeSpan::fromSeconds(75.5)->ticks(), 755'000'000);
  // Ties go away from zero here, so 2.5 ms becomes 3 ms; roundHalfEven would give 2.
  EXPECT_EQ(TimeSpan::fromMilliseconds(2.5)->ticks(), 3 * kTicksPerMillisecond);
  EXPECT_EQ(TimeSpan::fromMilliseconds(-2.5)->ticks(), -3 * kTicksPerMillisecond);
  EXPECT_EQ(TimeSpan::fromMilliseconds(0.4)->ticks(), 0);
  EXPECT_EQ(TimeSpan::fromHours(1.5)->ticks(), 90 * kTicksPerMinute);
  EXPECT_FALSE(TimeSpan::fromSeconds(0.0 / 0.0));
  EXPECT_FALSE(TimeSpan::fromDays(1e20));
}

TEST(TimeSpanTest, ComponentsAndTotals) {
  const TimeSpan t(1 * kTicksPerDay + 2 * kTicksPerHour + 3 * kTicksPerMinute + 4 * kTicksPerSecond + 5'000'000);
  EXPECT_EQ(t.days(), 1);
  EXPECT_EQ(t.hours(), 2);
  EXPECT_EQ(t.minutes(), 3);
  EXPECT_EQ(t.seconds(), 4);
  EXPECT_EQ(t.milliseconds(), 500);
  // A negative span carries its sign in every component, so the parts still add up to the whole.
  EXPECT_EQ((-t).hours(), -2);
  EXPECT_EQ((-t).milliseconds(), -500);
  const TimeSpan ninety = TimeSpan::fromWholeMilliseconds(int64_t{90'000});
  EXPECT_EQ(ninety.totalSeconds(), 90.0);
  EXPECT_EQ(ninety.totalMinutes(), 1.5);
  EXPECT_EQ(ninety.totalMilliseconds(), 90000.0);
  EXPECT_DOUBLE_EQ(TimeSpan(kTicksPerDay * 3).totalHours(), 72.0);
}

TEST(TimeSpanTest, Texts) {
  const TimeSpan t(1 * kTicksPerDay + 2 * kTicksPerHour + 3 * kTicksPerMinute + 4 * kTicksPerSecond + 5'000'000);
  EXPECT_EQ(TimeSpan().toString(), "00:00:00");
  EXPECT_EQ(t.toString(), "1.02:03:04.5000000");
  EXPECT_EQ((-t).toString(), "-1.02:03:04.5000000");
  // The magnitude of INT64_MIN does not fit in int64_t, so the formatter cannot simply negate the
  // value first.
  EXPECT_EQ(TimeSpan(INT64_MIN).toString(), "-10675199.02:48:05.4775808");
  const struct {
    const char* format;
    const char* text;
  } cases[] = {
      {"c", "1.02:03:04.5000000"},
      {"g", "1:2:03:04.5"},
      {"G", "1:02:03:04.5000000"},
      {"hh\\:mm\\:ss", "02:03:04"},
      {"mm':'ss", "03:04"},
      {"%h", "2"},
      {"fff", "500"},
      {"FFF", "5"},
      {"ddd\\.hh", "001.02"},
  };
  for (const auto& c : cases) EXPECT_EQ(t.toString(c.format).valueOr("?"), c.text) << c.format;
  // The capture is in place before the bad formats are tried. They include an unescaped colon, a
  // lone specifier without the percent sign, an unclosed quote and a trailing backslash.
  log::LogCapture quiet;
  for (const char* bad : {"hh:mm:ss", "h", "hhh", "'open", "x", "ffffffff", "\\"}) {
    EXPECT_FALSE(t.toString(bad)) << bad;
  }
}

TEST(TimeSpanTest, CountdownFromComponents) {
  // A countdown of 25 h 2 min 3 s drops the whole day from the hours.
  const TimeSpan left = TimeSpan::fromWholeMilliseconds(int64_t{(25 * 3600 + 2 * 60 + 3) * 1000});
  // hours() is the remainder after whole days, 25 - 24 = 1, and D2 pads it to "01".
  EXPECT_EQ(format("{0:D2}:{1:D2}:{2:D2}", left.hours(), left.minutes(), left.seconds()).valueOr("?"), "01:02:03");
}

}  // namespace
}  // namespace zk::text
