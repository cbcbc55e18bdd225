#pragma once
// A signed duration in ticks (100 ns), with the runtime's component, total and text rules.
//   TimeSpan::fromHms(12, 0, 0)->ticks() == 432000000000
//   TimeSpan(-ticks).toString() -> "-1.02:03:04.5000000"; custom "hh\\:mm\\:ss" -> "02:03:04"
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

#include "engine/text/expected.h"
#include "engine/text/format_error.h"
#include "engine/text/ticks.h"

namespace zk::text {

class TimeSpan {
 public:
  constexpr TimeSpan() = default;
  constexpr explicit TimeSpan(int64_t ticks) : ticks_(ticks) {}

  // (3600 h + 60 m + s) * 10^7 ticks; nullopt when beyond the range of a time span.
  static std::optional<TimeSpan> fromHms(int hours, int minutes, int seconds);
  static constexpr TimeSpan fromWholeMilliseconds(int64_t ms) { return TimeSpan(ms * kTicksPerMillisecond); }
  // Fractional amounts are rounded to the nearest whole millisecond (halves away from zero), as the
  // runtime does; nullopt for NaN or values beyond the range.
  static std::optional<TimeSpan> fromDays(double days);
  static std::optional<TimeSpan> fromHours(double hours);
  static std::optional<TimeSpan> fromMinutes(double minutes);
  static std::optional<TimeSpan> fromSeconds(double seconds);
  static std::optional<TimeSpan> fromMilliseconds(double ms);

  constexpr int64_t ticks() const { return ticks_; }
  // Components, truncated, with the sign of the span: hours 0..23 (whole days dropped), minutes 0..59...
  constexpr int days() const { return static_cast<int>(ticks_ / kTicksPerDay); }
  constexpr int hours() const { return static_cast<int>(ticks_ / kTicksPerHour % 24); }
  constexpr int minutes() const { return static_cast<int>(ticks_ / kTicksPerMinute % 60); }
  constexpr int seconds() const { return static_cast<int>(ticks_ / kTicksPerSecond % 60); }
  constexpr int milliseconds() const { return static_cast<int>(ticks_ / kTicksPerMillisecond % 1000); }

  double totalDays() const;
  double totalHours() const;
  double totalMinutes() const;
  double totalSeconds() const;
  double totalMilliseconds() const;

  // "[-][d.]hh:mm:ss[.fffffff]".
  std::string toString() const;
  // Standard "c" (as above), "g" ("[-][d:]h:mm:ss[.FFFFFFF]"), "G" ("[-]d:hh:mm:ss.fffffff"), or a custom
  // pattern of d..dddddddd, h, hh, m, mm, s, ss, f..fffffff, F..FFFFFFF, 'literal', "literal", \c and %c.
  // Custom patterns show no sign, and other characters (even ':') must be quoted or escaped.
  Expected<std::string, FormatError> toString(std::string_view format) const;

  constexpr auto operator<=>(const TimeSpan&) const = default;
  constexpr TimeSpan operator+(TimeSpan o) const { return TimeSpan(ticks_ + o.ticks_); }
  constexpr TimeSpan operator-(TimeSpan o) const { return TimeSpan(ticks_ - o.ticks_); }
  constexpr TimeSpan operator-() const { return TimeSpan(-ticks_); }

 private:
  int64_t ticks_ = 0;
};

}  // namespace zk::text
