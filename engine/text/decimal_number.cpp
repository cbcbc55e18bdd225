#include "engine/text/decimal_number.h"

#include <bit>
#include <charconv>
#include <cmath>
#include <cstring>
#include <limits>

namespace zk::text::detail {
namespace {

constexpr uint64_t kPow5[] = {1ull,
                              5ull,
                              25ull,
                              125ull,
                              625ull,
                              3125ull,
                              15625ull,
                              78125ull,
                              390625ull,
                              1953125ull,
                              9765625ull,
                              48828125ull,
                              244140625ull,
                              1220703125ull,
                              6103515625ull,
                              30517578125ull,
                              152587890625ull,
                              762939453125ull,
                              3814697265625ull,
                              19073486328125ull,
                              95367431640625ull,
                              476837158203125ull,
                              2384185791015625ull,
                              11920928955078125ull,
                              59604644775390625ull,
                              298023223876953125ull,
                              1490116119384765625ull,
                              7450580596923828125ull};
constexpr int kPow5Count = sizeof(kPow5) / sizeof(kPow5[0]);

// If |value| lies exactly halfway between two numbers of `precision` digits whose lower neighbour ends in
// 10^t, returns the lower neighbour's digits as an integer (so the caller can tell which way the
// correctly-rounded conversion went). Otherwise returns -1.
int64_t exactTieLower(double value, int t) {
  const uint64_t bits = std::bit_cast<uint64_t>(value);
  const int biased = static_cast<int>((bits >> 52) & 0x7FF);
  uint64_t m = bits & ((1ull << 52) - 1);
  int e;
  if (biased == 0) {
    e = -1074;
  } else {
    m |= 1ull << 52;
    e = biased - 1075;
  }
  const int zeros = std::countr_zero(m);
  m >>= zeros;
  e += zeros;
  // value = m * 2^e with m odd. It equals (2M + 1) * 10^t / 2 only if e == t - 1.
  if (e != t - 1) return -1;
  uint64_t twiceM1;  // 2M + 1
  if (t < 0) {
    if (-t >= kPow5Count) return -1;
    const unsigned __int128 q = static_cast<unsigned __int128>(m) * kPow5[-t];
    if (q > static_cast<unsigned __int128>(INT64_MAX)) return -1;
    twiceM1 = static_cast<uint64_t>(q);
  } else {
    if (t >= kPow5Count || m % kPow5[t] != 0) return -1;
    twiceM1 = m / kPow5[t];
  }
  return static_cast<int64_t>(twiceM1 / 2);
}

// 10^0 .. 10^27 are exact in an x87 extended double (5^27 < 2^64).
constexpr int kFastMaxPow = 27;
constexpr long double kPow10Ext[kFastMaxPow + 1] = {
    1e0L,  1e1L,  1e2L,  1e3L,  1e4L,  1e5L,  1e6L,  1e7L,  1e8L,  1e9L,  1e10L, 1e11L, 1e12L, 1e13L,
    1e14L, 1e15L, 1e16L, 1e17L, 1e18L, 1e19L, 1e20L, 1e21L, 1e22L, 1e23L, 1e24L, 1e25L, 1e26L, 1e27L};
constexpr uint64_t kPow10Int[] = {1ull,
                                  10ull,
                                  100ull,
                                  1000ull,
                                  10000ull,
                                  100000ull,
                                  1000000ull,
                                  10000000ull,
                                  100000000ull,
                                  1000000000ull,
                                  10000000000ull,
                                  100000000000ull,
                                  1000000000000ull,
                                  10000000000000ull,
                                  100000000000000ull,
                                  1000000000000000ull,
                                  10000000000000000ull};

// The usual case without the general conversion: scale into [10^(p-1), 10^p) with one rounding in 64-bit
// precision, then round to an integer. The scaled value is off by less than 4e-5, so unless its fraction
// is that close to one half the integer is the correctly rounded one. Returns false when it cannot decide
// (the caller then takes the exact path, which also settles exact ties).
bool fastDigits(double magnitude, int precision, DecimalNumber& number) {
  if constexpr (std::numeric_limits<long double>::digits < 64) {
    return false;
  } else {
    if (precision > 15 || !std::isnormal(magnitude)) return false;
    const int e2 = static_cast<int>((std::bit_cast<uint64_t>(magnitude) >> 52) & 0x7FF) - 1023;
    int e10 = (e2 * 78913) >> 18;  // floor(e2 * log10(2)): never above the true exponent, at most 1 below
    auto scaled = [&](int e) {
      const int k = precision - 1 - e;
      return k >= 0 ? static_cast<long double>(magnitude) * kPow10Ext[k]
                    : static_cast<long double>(magnitude) / kPow10Ext[-k];
    };
    if (precision - 1 - e10 > kFastMaxPow || e10 + 1 - precision > kFastMaxPow) return false;
    long double s = scaled(e10);
    if (s >= static_cast<long double>(kPow10Int[precision])) {
      ++e10;
      if (e10 + 1 - precision > kFastMaxPow) return false;
      s = scaled(e10);
    }
    uint64_t n = static_cast<uint64_t>(s);
    const long double frac = s - static_cast<long double>(n);
    if (frac > 0.5L - 1e-4L && frac < 0.5L + 1e-4L) return false;
    if (frac > 0.5L) ++n;
    if (n == kPow10Int[precision]) {
      n = kPow10Int[precision - 1];
      ++e10;
    }
    if (n < kPow10Int[precision - 1] || n >= kPow10Int[precision]) return false;
    for (int i = precision - 1; i >= 0; --i) {
      number.digits[i] = static_cast<char>('0' + n % 10);
      n /= 10;
    }
    number.digits[precision] = '\0';
    number.scale = e10 + 1;
    return true;
  }
}

}  // namespace

void doubleToNumber(double value, int precision, DecimalNumber& number) {
  if (value != 0 && fastDigits(std::fabs(value), precision, number)) {
    number.precision = precision;
    number.sign = std::signbit(value);
    return;
  }
  doubleToNumberExact(value, precision, number);
}

void doubleToNumberExact(double value, int precision, DecimalNumber& number) {
  number.precision = precision;
  number.sign = std::signbit(value);
  number.scale = 0;
  number.digits[0] = '\0';
  if (value == 0) return;
  const double magnitude = std::fabs(value);

  // "d.ddde+XX": correctly rounded, ties to even.
  char buf[40];
  const auto res = std::to_chars(buf, buf + sizeof buf, magnitude, std::chars_format::scientific, precision - 1);
  int count = 0;
  const char* p = buf;
  for (; p < res.ptr && *p != 'e'; ++p) {
    if (*p != '.') number.digits[count++] = *p;
  }
  number.digits[count] = '\0';
  int exponent = 0;
  std::from_chars(p + 1 + (p[1] == '+'), res.ptr, exponent);
  number.scale = exponent + 1;

  // Exact ties round away from zero here (the digits feed formats that round half up).
  const int64_t lower = exactTieLower(magnitude, number.scale - count);
  if (lower >= 0) {
    int64_t produced = 0;
    for (int i = 0; i < count; ++i) produced = produced * 10 + (number.digits[i] - '0');
    // The lower neighbour was kept only if it is even, so its last digit is at most 8: no carry.
    if (produced == lower) ++number.digits[count - 1];
  }
}

void int64ToNumber(int64_t value, int precision, DecimalNumber& number) {
  number.precision = precision;
  number.sign = value < 0;
  uint64_t u = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char tmp[24];
  int n = 0;
  do {
    tmp[n++] = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  number.scale = n;
  if (n == 1 && tmp[0] == '0') {
    number.scale = 0;
    number.digits[0] = '\0';
    return;
  }
  for (int i = 0; i < n; ++i) number.digits[i] = tmp[n - 1 - i];
  number.digits[n] = '\0';
}

void roundNumber(DecimalNumber& number, int pos) {
  char* dig = number.digits;
  int i = 0;
  while (i < pos && dig[i] != '\0') ++i;
  if (i == pos && dig[i] >= '5') {
    while (i > 0 && dig[i - 1] == '9') --i;
    if (i > 0) {
      ++dig[i - 1];
    } else {
      ++number.scale;
      dig[0] = '1';
      i = 1;
    }
  } else {
    while (i > 0 && dig[i - 1] == '0') --i;
  }
  if (i == 0) {
    number.scale = 0;
    number.sign = false;
  }
  dig[i] = '\0';
}

}  // namespace zk::text::detail
