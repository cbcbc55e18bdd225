#pragma once
// Internal: a number as a string of significant decimal digits and a decimal exponent, the form every
// numeric format works on. Value = 0.d1d2d3... * 10^scale, negative when sign is set; no digits means zero.
#include <cstdint>

namespace zk::text::detail {

struct DecimalNumber {
  static constexpr int kMaxDigits = 50;
  int precision = 0;  // digits the source type carries (7 float, 15 double, 10 int32, 19 int64)
  int scale = 0;
  bool sign = false;
  char digits[kMaxDigits + 1] = {};  // NUL-terminated
};

// Significant digits of a float/double value: float text uses 7 digits, double text 15 (17 or 9 only for
// round-trip formats). A value exactly halfway between two digit strings rounds away from zero. Finite only.
void doubleToNumber(double value, int precision, DecimalNumber& number);
// The same through the general conversion only (doubleToNumber takes a shortcut for common values).
void doubleToNumberExact(double value, int precision, DecimalNumber& number);
void int64ToNumber(int64_t value, int precision, DecimalNumber& number);

// Keeps pos significant digits, rounding half away from zero, and drops trailing zeros. A number rounded
// to nothing becomes a positive zero.
void roundNumber(DecimalNumber& number, int pos);

}  // namespace zk::text::detail
