/*
 * Pins down how floating-point values become integers: the rounding calls send a tie to the even
 * neighbour, while the truncating calls drop the fraction. Both kinds share one rule for input
 * that has no integer result, clamping to the nearest limit, with NaN giving zero. Ties are
 * written as exact binary halves, so a wrong direction shows as a difference of one.
 */
#include "engine/text/rounding.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>

namespace zk::text {
namespace {

TEST(Rounding, HalvesGoToEven) {
  const struct {
    double value;
    double rounded;
  } cases[] = {
      {2.5, 2}, {3.5, 4}, {-2.5, -2}, {-3.5, -4}, {0.5, 0}, {1.5, 2}, {2.4, 2}, {2.6, 3}, {-0.4, 0}, {1e300, 1e300},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(roundHalfEven(c.value), c.rounded) << c.value;
    // Casting 1e300 to int64_t would be undefined behaviour, so the expected limit is picked
    // before the cast.
    EXPECT_EQ(roundToInt64(c.value), c.rounded == 1e300 ? INT64_MAX : static_cast<int64_t>(c.rounded)) << c.value;
  }
  EXPECT_EQ(roundHalfEven(2.5f), 2.0f);
  EXPECT_EQ(roundToInt64(7.0f * 2.5f), 18);  // a reward multiplied by 2.5 rounds 17.5 up to the even 18
  EXPECT_EQ(roundToInt32(-7.5), -8);
}

TEST(Rounding, CastsTruncateTowardZero) {
  EXPECT_EQ(truncToInt64(7.0f * 2.5f), 17);
  EXPECT_EQ(truncToInt64(10.0f * 1.5f * 1.5f), 22);
  EXPECT_EQ(truncToInt64(100.0f * std::pow(1.5f, 3.0f)), 337);
  EXPECT_EQ(truncToInt32(-1.9), -1);
  EXPECT_EQ(truncToInt32(2147483647.9), 2147483647);
}

TEST(Rounding, OutOfRangeSaturatesAndNanIsZero) {
  const double nan = std::numeric_limits<double>::quiet_NaN();
  EXPECT_EQ(truncToInt32(1e10), INT32_MAX);
  EXPECT_EQ(truncToInt32(-1e10), INT32_MIN);
  EXPECT_EQ(truncToInt32(2147483648.0), INT32_MAX);
  EXPECT_EQ(truncToInt64(9.3e18), INT64_MAX);
  EXPECT_EQ(truncToInt64(-9.3e18), INT64_MIN);
  EXPECT_EQ(truncToInt64(-9223372036854775808.0), INT64_MIN);
  EXPECT_EQ(truncToInt64(std::numeric_limits<double>::infinity()), INT64_MAX);
  EXPECT_EQ(truncToInt32(nan), 0);
  // The tie goes to the even 2147483648, one past the int32_t range, and therefore saturates.
  EXPECT_EQ(roundToInt32(2147483647.5), INT32_MAX);
  EXPECT_EQ(roundToInt64(nan), 0);
}

}  // namespace
}  // namespace zk::text
