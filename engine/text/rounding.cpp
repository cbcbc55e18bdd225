/*
 * Rounds doubles with halves going to even and converts them to integers that saturate instead of
 * overflowing; the rounding conversions round first, then truncate through the same helper.
 */
#include "engine/text/rounding.h"

#include <cmath>
#include <limits>

namespace zk::text {
namespace {

template <class T>
T saturatingTrunc(double value) {
  if (std::isnan(value)) return 0;
  // 2^31 and 2^63 are exact doubles; anything at or above them is out of range.
  constexpr double kLimit = static_cast<double>(std::numeric_limits<T>::max()) + 1.0;
  if (value >= kLimit) return std::numeric_limits<T>::max();
  if (value < -kLimit) return std::numeric_limits<T>::min();
  return static_cast<T>(value);
}

}  // namespace

double roundHalfEven(double value) {
  const double r = std::round(value);  // halves away from zero
  // On a tie, value / 2 ends in .25 or .75, which std::round settles without a tie, and doubling
  // gives an even result: 2.5 goes through 1.25 and 1 to 2, 3.5 through 1.75 and 2 to 4.
  if (std::fabs(value - std::trunc(value)) == 0.5) return 2.0 * std::round(value / 2.0);
  return r;
}

float roundHalfEven(float value) { return static_cast<float>(roundHalfEven(static_cast<double>(value))); }

int32_t roundToInt32(double value) { return saturatingTrunc<int32_t>(roundHalfEven(value)); }
int64_t roundToInt64(double value) { return saturatingTrunc<int64_t>(roundHalfEven(value)); }
int32_t truncToInt32(double value) { return saturatingTrunc<int32_t>(value); }
int64_t truncToInt64(double value) { return saturatingTrunc<int64_t>(value); }

}  // namespace zk::text
