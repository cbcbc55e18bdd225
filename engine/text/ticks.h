#pragma once
// Moments as ticks: 100-nanosecond units since 0001-01-01 00:00 in the proleptic Gregorian calendar, with no
// time zone attached (2024-01-01 is 638396640000000000). Also the bridge to Unix milliseconds.
#include <cstdint>
#include <optional>

namespace zk::text {

inline constexpr int64_t kTicksPerMillisecond = 10'000;
inline constexpr int64_t kTicksPerSecond = 10'000'000;
inline constexpr int64_t kTicksPerMinute = 60 * kTicksPerSecond;
inline constexpr int64_t kTicksPerHour = 60 * kTicksPerMinute;
inline constexpr int64_t kTicksPerDay = 24 * kTicksPerHour;
inline constexpr int64_t kMaxDateTicks = 3'155'378'975'999'999'999;  // 9999-12-31 23:59:59.9999999
inline constexpr int64_t kUnixEpochTicks = 621'355'968'000'000'000;  // 1970-01-01 00:00

struct CivilDateTime {
  int year = 1;
  int month = 1;  // 1..12
  int day = 1;    // 1..31
  int hour = 0;
  int minute = 0;
  int second = 0;
  int millisecond = 0;
  int64_t subMillisecondTicks = 0;  // 0..9999

  bool operator==(const CivilDateTime&) const = default;
};

bool isLeapYear(int year);
// Ticks of a calendar moment; nullopt for a date or time that does not exist or is outside years 1..9999.
std::optional<int64_t> ticksFromDate(int year, int month, int day);
std::optional<int64_t> ticksFromDateTime(int year, int month, int day, int hour, int minute, int second,
                                         int millisecond = 0);
// Calendar fields of ticks in [0, kMaxDateTicks] (others are clamped into it).
CivilDateTime civilFromTicks(int64_t ticks);
// Midnight of the day that holds the moment.
int64_t dayStartTicks(int64_t ticks);

// Unix milliseconds <-> ticks. Milliseconds before year 1 or after year 9999 have no ticks.
std::optional<int64_t> ticksFromUnixMillis(int64_t unixMillis);
int64_t unixMillisFromTicks(int64_t ticks);  // whole milliseconds, truncated

}  // namespace zk::text
