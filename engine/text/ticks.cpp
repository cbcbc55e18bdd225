/*
 * Converts between calendar fields, ticks and Unix milliseconds by integer arithmetic. Dates
 * become a day count from cumulative month tables and leap-year corrections, and the reverse peels
 * off 400-, 100-, 4- and 1-year cycles before looking up the month. Dates, times and Unix values
 * out of range give nullopt, while civilFromTicks clamps instead.
 */
#include "engine/text/ticks.h"

#include <algorithm>

namespace zk::text {
namespace {

// Days before each month; the 13th entry is the year's length, so neighbouring entries differ by
// one month's length.
constexpr int kDaysToMonth365[13] = {0, 31, 59, 90, 120, 151, 181, 212, 243, 273, 304, 334, 365};
constexpr int kDaysToMonth366[13] = {0, 31, 60, 91, 121, 152, 182, 213, 244, 274, 305, 335, 366};
constexpr int kDaysPer400Years = 146097;
constexpr int kDaysPer100Years = 36524;
constexpr int kDaysPer4Years = 1461;
constexpr int kDaysPerYear = 365;
constexpr int64_t kMinUnixMillis = -kUnixEpochTicks / kTicksPerMillisecond;
constexpr int64_t kMaxUnixMillis = kMaxDateTicks / kTicksPerMillisecond - kUnixEpochTicks / kTicksPerMillisecond;

}  // namespace

bool isLeapYear(int year) { return year % 4 == 0 && (year % 100 != 0 || year % 400 == 0); }

std::optional<int64_t> ticksFromDate(int year, int month, int day) {
  if (year < 1 || year > 9999 || month < 1 || month > 12) return std::nullopt;
  const int* days = isLeapYear(year) ? kDaysToMonth366 : kDaysToMonth365;
  if (day < 1 || day > days[month] - days[month - 1]) return std::nullopt;
  const int64_t y = year - 1;
  // Days of the whole years before this one with their leap days, then the days before the date:
  // 2024-03-01 gives 738395 + 505 - 20 + 5 + 60 + 1 - 1 = 738945.
  const int64_t n = y * 365 + y / 4 - y / 100 + y / 400 + days[month - 1] + day - 1;
  return n * kTicksPerDay;
}

std::optional<int64_t> ticksFromDateTime(int year, int month, int day, int hour, int minute, int second,
                                         int millisecond) {
  const auto date = ticksFromDate(year, month, day);
  if (!date || hour < 0 || hour > 23 || minute < 0 || minute > 59 || second < 0 || second > 59 || millisecond < 0 ||
      millisecond > 999) {
    return std::nullopt;
  }
  return *date + hour * kTicksPerHour + minute * kTicksPerMinute + second * kTicksPerSecond +
         millisecond * kTicksPerMillisecond;
}

CivilDateTime civilFromTicks(int64_t ticks) {
  ticks = std::clamp<int64_t>(ticks, 0, kMaxDateTicks);
  CivilDateTime c;
  int n = static_cast<int>(ticks / kTicksPerDay);
  const int y400 = n / kDaysPer400Years;
  n -= y400 * kDaysPer400Years;
  // Day 146096 gives 4 here, as the last century of a cycle is one day longer; without the cap
  // 0400-12-31 would land in year 401.
  int y100 = n / kDaysPer100Years;
  if (y100 == 4) y100 = 3;  // the last day of a 400-year cycle
  n -= y100 * kDaysPer100Years;
  const int y4 = n / kDaysPer4Years;
  n -= y4 * kDaysPer4Years;
  int y1 = n / kDaysPerYear;
  if (y1 == 4) y1 = 3;  // the last day of a leap cycle
  n -= y1 * kDaysPerYear;
  c.year = y400 * 400 + y100 * 100 + y4 * 4 + y1 + 1;
  const int* days = isLeapYear(c.year) ? kDaysToMonth366 : kDaysToMonth365;
  int m = 1;
  while (n >= days[m]) ++m;
  c.month = m;
  c.day = n - days[m - 1] + 1;
  const int64_t inDay = ticks % kTicksPerDay;
  c.hour = static_cast<int>(inDay / kTicksPerHour);
  c.minute = static_cast<int>(inDay / kTicksPerMinute % 60);
  c.second = static_cast<int>(inDay / kTicksPerSecond % 60);
  c.millisecond = static_cast<int>(inDay / kTicksPerMillisecond % 1000);
  c.subMillisecondTicks = inDay % kTicksPerMillisecond;
  return c;
}

int64_t dayStartTicks(int64_t ticks) { return ticks - ticks % kTicksPerDay; }

std::optional<int64_t> ticksFromUnixMillis(int64_t unixMillis) {
  // The range check comes before the multiplication, which therefore cannot overflow.
  if (unixMillis < kMinUnixMillis || unixMillis > kMaxUnixMillis) return std::nullopt;
  return unixMillis * kTicksPerMillisecond + kUnixEpochTicks;
}

// Both sides are divided before subtracting, so moments before 1970 also go to the earlier
// millisecond: one tick before the epoch gives -1, not 0.
int64_t unixMillisFromTicks(int64_t ticks) {
  return ticks / kTicksPerMillisecond - kUnixEpochTicks / kTicksPerMillisecond;
}

}  // namespace zk::text
