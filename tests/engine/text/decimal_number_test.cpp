#include "engine/text/decimal_number.h"

#include <gtest/gtest.h>

#include <bit>
#include <cmath>
#include <cstdint>
#include <cstring>
#include <limits>
#include <random>

namespace zk::text::detail {
namespace {

bool sameDigits(const DecimalNumber& a, const DecimalNumber& b) {
  return a.scale == b.scale && a.sign == b.sign && std::strcmp(a.digits, b.digits) == 0;
}

// The shortcut must give exactly the digits of the general conversion, also next to digit-count
// boundaries (powers of ten) and for values with few significant bits.
TEST(DecimalNumber, ShortcutMatchesExactConversion) {
  std::mt19937_64 rng(12345);
  DecimalNumber fast, exact;
  auto check = [&](double v, int precision) {
    doubleToNumber(v, precision, fast);
    doubleToNumberExact(v, precision, exact);
    ASSERT_TRUE(sameDigits(fast, exact)) << v << " p=" << precision << ": " << fast.digits << "e" << fast.scale
                                         << " vs " << exact.digits << "e" << exact.scale;
  };
  for (int i = 0; i < 200000; ++i) {
    const uint64_t bits = rng();
    const float f = std::bit_cast<float>(static_cast<uint32_t>(bits));
    if (std::isfinite(f)) check(static_cast<double>(f), 7);
    const double d = std::bit_cast<double>(bits);
    if (std::isfinite(d)) check(d, 15);
    // Values people print: money, distances, multipliers.
    const double everyday = static_cast<double>(static_cast<int64_t>(bits % 100000000)) / 100.0;
    check(everyday, 15);
    check(static_cast<double>(static_cast<float>(everyday)), 7);
  }
  for (int e = -30; e <= 40; ++e) {
    const double p = std::pow(10.0, e);
    for (double v : {p, std::nextafter(p, 0.0), std::nextafter(p, 1e300), p * 0.99999999999999989, p * 9.9999995}) {
      check(v, 15);
      if (v <= std::numeric_limits<float>::max()) check(static_cast<double>(static_cast<float>(v)), 7);
    }
  }
}

TEST(DecimalNumber, RoundNumberHalfUpAndTrims) {
  DecimalNumber n;
  int64ToNumber(12345, 10, n);
  roundNumber(n, 4);
  EXPECT_STREQ(n.digits, "1235");
  int64ToNumber(99950, 10, n);
  roundNumber(n, 3);
  EXPECT_STREQ(n.digits, "1");  // carried into a new digit, trailing zeros dropped
  EXPECT_EQ(n.scale, 6);
  int64ToNumber(-4, 10, n);
  roundNumber(n, 0);
  EXPECT_STREQ(n.digits, "");
  EXPECT_FALSE(n.sign);  // rounded to nothing: positive zero
}

}  // namespace
}  // namespace zk::text::detail
