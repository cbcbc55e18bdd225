/*
 * Builds time spans from components or fractional units and prints them in standard or custom
 * formats. The factories check the range before scaling to ticks and give nullopt when the value
 * does not fit. Printing splits the ticks into non-negative parts and a sign flag, then writes
 * into a TextBuffer: standard formats write the sign themselves, custom ones walk the format
 * string one specifier at a time. A bad format is logged and returned as an error, and any partial
 * text is dropped.
 */
#include "engine/text/time_span.h"

#include <cmath>
#include <limits>

#include "engine/core/log.h"
#include "engine/text/text_buffer.h"

namespace zk::text {
namespace {

constexpr int64_t kMaxSeconds = std::numeric_limits<int64_t>::max() / kTicksPerSecond;
constexpr int64_t kMinSeconds = std::numeric_limits<int64_t>::min() / kTicksPerSecond;

// Rounds to the nearest whole millisecond by adding half and truncating, so finer parts are lost:
// -0.0006 seconds is -0.6 - 0.5 = -1.1 and becomes -1 ms.
std::optional<TimeSpan> interval(double value, double millisPerUnit) {
  // NaN needs its own test, as both comparisons below would be false for it.
  if (std::isnan(value)) return std::nullopt;
  const double millis = value * millisPerUnit + (value >= 0 ? 0.5 : -0.5);
  constexpr double kMaxMillis = static_cast<double>(std::numeric_limits<int64_t>::max() / kTicksPerMillisecond);
  constexpr double kMinMillis = static_cast<double>(std::numeric_limits<int64_t>::min() / kTicksPerMillisecond);
  // The bounds are the int64_t limits divided by the ticks per millisecond, so both the cast and
  // the product below fit; infinities end here too.
  if (millis > kMaxMillis || millis < kMinMillis) return std::nullopt;
  return TimeSpan(static_cast<int64_t>(millis) * kTicksPerMillisecond);
}

// value must not be negative, as it is read as unsigned. Digits come out last first, so they go
// through tmp and are pushed in reverse; minDigits pads but never cuts, so 5 with two digits gives
// "05".
void appendPadded(TextBuffer& out, int64_t value, int minDigits) {
  char tmp[24];
  int n = 0;
  uint64_t u = static_cast<uint64_t>(value);
  do {
    tmp[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  for (int i = n; i < minDigits; ++i) out.push('0');
  while (n > 0) out.push(tmp[--n]);
}

struct Parts {
  bool negative;
  int64_t days;
  int hours, minutes, seconds;
  int64_t fraction;  // ticks below a second, 0..9999999
};

Parts partsOf(int64_t ticks) {
  Parts p{};
  p.negative = ticks < 0;
  // The most negative span has no positive counterpart: work on the unsigned magnitude.
  const uint64_t t = p.negative ? 0 - static_cast<uint64_t>(ticks) : static_cast<uint64_t>(ticks);
  p.days = static_cast<int64_t>(t / kTicksPerDay);
  const uint64_t inDay = t % kTicksPerDay;
  p.hours = static_cast<int>(inDay / kTicksPerHour);
  p.minutes = static_cast<int>(inDay / kTicksPerMinute % 60);
  p.seconds = static_cast<int>(inDay / kTicksPerSecond % 60);
  p.fraction = static_cast<int64_t>(inDay % kTicksPerSecond);
  return p;
}

// "c": [-][d.]hh:mm:ss[.fffffff]; "g": [-][d:]h:mm:ss[.FFFFFFF]; "G": [-]d:hh:mm:ss.fffffff
void formatStandard(TextBuffer& out, int64_t ticks, char kind) {
  const Parts p = partsOf(ticks);
  if (p.negative) out.push('-');
  if (kind == 'G') {
    appendPadded(out, p.days, 1);
    out.push(':');
  } else if (p.days != 0) {
    appendPadded(out, p.days, 1);
    out.push(kind == 'c' ? '.' : ':');
  }
  appendPadded(out, p.hours, kind == 'g' ? 1 : 2);
  out.push(':');
  appendPadded(out, p.minutes, 2);
  out.push(':');
  appendPadded(out, p.seconds, 2);
  if (kind == 'G' || (kind == 'c' && p.fraction != 0)) {
    out.push('.');
    appendPadded(out, p.fraction, 7);
  } else if (kind == 'g' && p.fraction != 0) {
    int64_t f = p.fraction;
    int digits = 7;
    // Trailing zeros go, but the remaining width keeps the leading ones: 500000 becomes 5 with two
    // digits and prints as "05".
    while (f % 10 == 0) {
      f /= 10;
      --digits;
    }
    out.push('.');
    appendPadded(out, f, digits);
  }
}

size_t repeatLength(std::string_view f, size_t pos) {
  size_t n = 1;
  while (pos + n < f.size() && f[pos + n] == f[pos]) ++n;
  return n;
}

// Only the listed specifiers, quoted text and escapes are accepted, so a bare colon fails and must
// be escaped or quoted. The sign is not written, and on false out may already hold part of the
// text.
bool formatCustom(TextBuffer& out, int64_t ticks, std::string_view f) {
  const Parts p = partsOf(ticks);
  size_t i = 0;
  while (i < f.size()) {
    const char ch = f[i];
    size_t len = 1;
    switch (ch) {
      case 'h':
      case 'm':
      case 's': {
        len = repeatLength(f, i);
        if (len > 2) return false;
        const int v = ch == 'h' ? p.hours : ch == 'm' ? p.minutes : p.seconds;
        appendPadded(out, v, static_cast<int>(len));
        break;
      }
      case 'd':
        len = repeatLength(f, i);
        if (len > 8) return false;
        appendPadded(out, p.days, static_cast<int>(len));
        break;
      case 'f':
      case 'F': {
        len = repeatLength(f, i);
        if (len > 7) return false;
        int64_t v = p.fraction;
        // Keeps the leading len digits by truncation: fraction 1234567 with "fff" gives 123.
        for (size_t k = len; k < 7; ++k) v /= 10;
        int digits = static_cast<int>(len);
        if (ch == 'F') {
          while (digits > 0 && v % 10 == 0) {
            v /= 10;
            --digits;
          }
          // Leaves the switch with nothing written; len still skips the whole run of F.
          if (digits == 0) break;
        }
        appendPadded(out, v, digits);
        break;
      }
      case '\'':
      case '"': {
        const size_t close = f.find(ch, i + 1);
        if (close == std::string_view::npos) return false;
        out.append(f.substr(i + 1, close - i - 1));
        len = close - i + 1;
        break;
      }
      case '%': {
        // "%h": a single custom specifier standing alone.
        if (i + 1 >= f.size() || f[i + 1] == '%') return false;
        // Recurses for one character only; a second percent sign was refused above, so it goes no
        // deeper.
        if (!formatCustom(out, ticks, f.substr(i + 1, 1))) return false;
        len = 2;
        break;
      }
      case '\\':
        if (i + 1 >= f.size()) return false;
        out.push(f[i + 1]);
        len = 2;
        break;
      default:
        return false;
    }
    i += len;
  }
  return true;
}

}  // namespace

std::optional<TimeSpan> TimeSpan::fromHms(int hours, int minutes, int seconds) {
  // Components may be negative or exceed their usual range, so 90 minutes give 1:30:00. Widening
  // to 64 bits first keeps the products from overflowing.
  const int64_t total = static_cast<int64_t>(hours) * 3600 + static_cast<int64_t>(minutes) * 60 + seconds;
  if (total > kMaxSeconds || total < kMinSeconds) return std::nullopt;
  return TimeSpan(total * kTicksPerSecond);
}

std::optional<TimeSpan> TimeSpan::fromDays(double days) { return interval(days, 86'400'000.0); }
std::optional<TimeSpan> TimeSpan::fromHours(double hours) { return interval(hours, 3'600'000.0); }
std::optional<TimeSpan> TimeSpan::fromMinutes(double minutes) { return interval(minutes, 60'000.0); }
std::optional<TimeSpan> TimeSpan::fromSeconds(double seconds) { return interval(seconds, 1'000.0); }
std::optional<TimeSpan> TimeSpan::fromMilliseconds(double ms) { return interval(ms, 1.0); }

// The runtime multiplies by the reciprocal rather than dividing; keep that for identical results.
double TimeSpan::totalDays() const { return static_cast<double>(ticks_) * (1.0 / kTicksPerDay); }
double TimeSpan::totalHours() const { return static_cast<double>(ticks_) * (1.0 / kTicksPerHour); }
double TimeSpan::totalMinutes() const { return static_cast<double>(ticks_) * (1.0 / kTicksPerMinute); }
double TimeSpan::totalSeconds() const { return static_cast<double>(ticks_) * (1.0 / kTicksPerSecond); }
double TimeSpan::totalMilliseconds() const {
  constexpr double kMax = static_cast<double>(std::numeric_limits<int64_t>::max() / kTicksPerMillisecond);
  constexpr double kMin = static_cast<double>(std::numeric_limits<int64_t>::min() / kTicksPerMillisecond);
  const double ms = static_cast<double>(ticks_) * (1.0 / kTicksPerMillisecond);
  // The limits are whole milliseconds: the largest tick count would give about 922337203685477.58
  // and is cut to 922337203685477.
  return ms > kMax ? kMax : ms < kMin ? kMin : ms;
}

std::string TimeSpan::toString() const {
  TextBuffer out;
  formatStandard(out, ticks_, 'c');
  return out.str();
}

Expected<std::string, FormatError> TimeSpan::toString(std::string_view format) const {
  TextBuffer out;
  if (format.empty() || format == "c" || format == "t" || format == "T") {
    formatStandard(out, ticks_, 'c');
  } else if (format == "g" || format == "G") {
    formatStandard(out, ticks_, format[0]);
  } else if (format.size() == 1 || !formatCustom(out, ticks_, format)) {
    // A single character is always a standard format, and no other standard one exists.
    log::get("text")->warn("invalid time span format \"{}\"", format);
    return Unexpected<FormatError>{FormatError::kInvalidFormat};
  }
  return out.str();
}

}  // namespace zk::text
