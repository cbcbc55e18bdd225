/*
 * Tests how numbers become text, with and without a format string. Without one, toString yields
 * the default text directly; with one, it returns a result that may hold a FormatError, and
 * appendNumber writes into a caller's buffer. Formats are either a standard letter with an
 * optional precision or a custom pattern of digit places, literals and sections. Many rows depend
 * on one rule: a float is first taken to 7 significant digits and a double to 15, and rounding
 * starts from those digits.
 */
#include "engine/text/number_format.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <limits>
#include <string>

#include "engine/core/log.h"

namespace zk::text {
namespace {

// Exponent form starts when the integer part needs more than seven digits, or below 0.0001:
// 1234567 stays plain, 12345678 becomes 1.234568E+07. Negative zero loses its sign.
TEST(DefaultText, FloatHasSevenSignificantDigits) {
  const float inf = std::numeric_limits<float>::infinity();
  const struct {
    float value;
    const char* text;
  } cases[] = {
      {1.0f / 3.0f, "0.3333333"},
      {1e7f, "1E+07"},
      {1234567.0f, "1234567"},
      {12345678.0f, "1.234568E+07"},
      {12345665.0f, "1.234567E+07"},  // exactly halfway at 7 digits: away from zero
      {0.1f, "0.1"},
      {0.3f, "0.3"},
      {2.5f * 3.0f, "7.5"},
      {3.14159274f, "3.141593"},
      {100.0f, "100"},
      {0.0001f, "0.0001"},
      {0.00001f, "1E-05"},
      {-1.5f, "-1.5"},
      {0.0f, "0"},
      {-0.0f, "0"},
      {std::numeric_limits<float>::max(), "3.402823E+38"},
      {std::numeric_limits<float>::denorm_min(), "1.401298E-45"},
      {std::nanf(""), "NaN"},
      {inf, "Infinity"},
      {-inf, "-Infinity"},
  };
  for (const auto& c : cases) EXPECT_EQ(toString(c.value), c.text) << c.text;
}

// Fifteen digits hide the binary residue of 0.1 + 0.2. The value 100000000000000.5 needs sixteen,
// and its final 5 rounds up to 100000000000001.
TEST(DefaultText, DoubleHasFifteenSignificantDigits) {
  const struct {
    double value;
    const char* text;
  } cases[] = {
      {0.1, "0.1"},
      {0.1 + 0.2, "0.3"},
      {1.0 / 3.0, "0.333333333333333"},
      {123456789012345.0, "123456789012345"},
      {1234567890123456.0, "1.23456789012346E+15"},
      {100000000000000.5, "100000000000001"},
      {1e15, "1E+15"},
      {1e-5, "1E-05"},
      {-2.5e-300, "-2.5E-300"},
      {-0.0, "0"},
  };
  for (const auto& c : cases) EXPECT_EQ(toString(c.value), c.text) << c.text;
}

// The smallest values matter because their magnitude does not fit the same signed type, so simply
// negating them would overflow.
TEST(DefaultText, IntegersAndFlags) {
  EXPECT_EQ(toString(int32_t{-5}), "-5");
  EXPECT_EQ(toString(std::numeric_limits<int32_t>::min()), "-2147483648");
  EXPECT_EQ(toString(int64_t{1700000000000}), "1700000000000");
  EXPECT_EQ(toString(std::numeric_limits<int64_t>::min()), "-9223372036854775808");
  EXPECT_EQ(toString(true), "True");
  EXPECT_EQ(toString(false), "False");
}

// The value is 64 bits wide so that the tests of both integer widths can share this type.
struct IntCase {
  int64_t value;
  const char* format;
  const char* text;
};

// Sections split by semicolons serve positive, negative and zero values; the negative section
// brings its own marks, so -5 gives (5) with no minus. A # place prints nothing for zero, which
// leaves an empty text. G3 writes at least two exponent digits, E2 three.
TEST(NumberFormat, Integers) {
  const IntCase cases[] = {
      {5, "D2", "05"},
      {-5, "D2", "-05"},
      {123, "D2", "123"},
      {0, "D", "0"},
      {7, "d3", "007"},
      {7, "00", "07"},
      {7, "000", "007"},
      {1234567, "N0", "1,234,567"},
      {1234567, "N", "1,234,567.00"},
      {-1234, "N2", "-1,234.00"},
      {1234567, "#,0", "1,234,567"},
      {0, "#,0", "0"},
      {999, "#,0", "999"},
      {1234, "#,##0.00", "1,234.00"},
      {1234567, "#,##0,K", "1,235K"},  // a comma before the decimal point divides by 1000
      {5, "F1", "5.0"},
      {12345, "G3", "1.23E+04"},
      {12345, "E2", "1.23E+004"},
      {1, "P", "100.00 %"},
      {255, "X", "FF"},
      {255, "x4", "00ff"},
      {-1, "X", "FFFFFFFF"},
      {-5, "0;(0)", "(5)"},
      {0, "0;(0);zero", "zero"},
      {5, "0;(0);zero", "5"},
      {5, "'#'0", "#5"},
      {5, "\\#0 \"pts\"", "#5 pts"},
      {0, "#", ""},
  };
  for (const auto& c : cases) {
    // The cast picks the 32-bit overload, which is why -1 in hexadecimal has eight digits here and
    // sixteen in the Int64 test.
    const auto r = toString(static_cast<int32_t>(c.value), c.format);
    ASSERT_TRUE(r) << c.format;
    EXPECT_EQ(*r, c.text) << c.value << " " << c.format;
  }
}

TEST(NumberFormat, Int64UsesItsFullWidth) {
  const IntCase cases[] = {
      {std::numeric_limits<int64_t>::max(), "N0", "9,223,372,036,854,775,807"},
      {std::numeric_limits<int64_t>::min(), "D", "-9223372036854775808"},
      {-1, "X", "FFFFFFFFFFFFFFFF"},
      {1234567890123, "#,0", "1,234,567,890,123"},
  };
  for (const auto& c : cases) EXPECT_EQ(toString(c.value, c.format).valueOr(""), c.text) << c.format;
}

struct DoubleCase {
  double value;
  const char* format;
  const char* text;
};

TEST(NumberFormat, DoublesRoundHalvesAwayFromZero) {
  // Ties are judged on the 15-digit decimal form: 1.005 is stored slightly low but reads 1.005
  // there, so two decimals give 1.01. R keeps the digits needed to restore the value, and NaN and
  // infinity ignore the format. The currency literals are split because a hex escape would
  // otherwise swallow the digit after it.
  const DoubleCase cases[] = {
      {1234567.891, "N", "1,234,567.89"},
      {1234567.891, "N0", "1,234,568"},
      {2.5, "N0", "3"},
      {3.5, "F0", "4"},
      {-2.5, "F0", "-3"},
      {0.5, "0", "1"},
      {0.125, "F2", "0.13"},  // exact tie
      {2.675, "F2", "2.68"},  // 2.67499999999999982 shows as 2.675 at 15 digits
      {1.005, "0.00", "1.01"},
      {-0.001, "0.00", "0.00"},  // no negative zero
      {-0.001, "F2", "0.00"},
      {0.05, "0.0", "0.1"},
      {12.345, "0.0", "12.3"},
      {3.14159, "00.00", "03.14"},
      {1234.5678, "#,##0.##", "1,234.57"},
      {5.0, "#.##", "5"},
      {0.0, "#", ""},
      {1e21, "F0", "1000000000000000000000"},
      {0.000123, "E2", "1.23E-004"},
      {1234.5, "e", "1.234500e+003"},
      {1234.5, "0.00E+00", "1.23E+03"},
      {0.0001234, "0.0e0", "1.2e-4"},
      {1234.5678, "G3", "1.23E+03"},
      {0.0001234, "G2", "0.00012"},
      {0.25, "0%", "25%"},
      {0.0125, "0.0\xE2\x80\xB0", "12.5\xE2\x80\xB0"},
      {0.5, "P0", "50 %"},
      {0.1234, "P1", "12.3 %"},
      {1.5, "C",
       "\xC2\xA4"
       "1.50"},
      {-1.5, "C",
       "(\xC2\xA4"
       "1.50)"},
      {-1.5, "0.0;(0.0)", "(1.5)"},
      {-0.01, "0.0;(0.0)", "0.0"},  // rounds to zero: positive section, no sign
      {0.1, "R", "0.1"},
      {0.1 + 0.2, "R", "0.30000000000000004"},
      {std::nan(""), "N2", "NaN"},
      {std::numeric_limits<double>::infinity(), "0.00", "Infinity"},
  };
  for (const auto& c : cases) {
    const auto r = toString(c.value, c.format);
    ASSERT_TRUE(r) << c.format;
    EXPECT_EQ(*r, c.text) << c.value << " " << c.format;
  }
}

// 16777216 cut to seven digits is 1677722 followed by a zero, hence 16,777,220. R leaves 0.1 short
// but gives a third nine digits, since 0.3333333 would read back as another float.
TEST(NumberFormat, FloatsFormatTheirSevenDigits) {
  const struct {
    float value;
    const char* format;
    const char* text;
  } cases[] = {
      {1.005f, "0.00", "1.01"},  // 1.00499999523 is 1.005000 at 7 digits
      {0.1f, "F10", "0.1000000000"},     {7.5f, "0.0", "7.5"},
      {1.0f / 3.0f, "R", "0.333333343"}, {0.1f, "R", "0.1"},
      {0.1f, "G9", "0.100000001"},       {16777216.0f, "N0", "16,777,220"},
  };
  for (const auto& c : cases) EXPECT_EQ(toString(c.value, c.format).valueOr("?"), c.text) << c.format;
}

// The text is 101 characters long and must arrive without being cut.
TEST(NumberFormat, LongResultsStayComplete) {
  const auto r = toString(1.0, "F99");
  ASSERT_TRUE(r);
  EXPECT_EQ(*r, "1." + std::string(99, '0'));
}

// Whether a letter is valid depends on the argument's type: D fails for a double, R for an
// integer.
TEST(NumberFormat, InvalidSpecifiersAreErrorsAndLogged) {
  log::LogCapture capture;
  EXPECT_EQ(toString(1.5, "D2").error(), FormatError::kInvalidFormat);  // D is for integers
  EXPECT_EQ(toString(int32_t{1}, "R").error(), FormatError::kInvalidFormat);
  EXPECT_EQ(toString(int32_t{1}, "Z").error(), FormatError::kInvalidFormat);
  EXPECT_EQ(toString(1.5f, "Y2").error(), FormatError::kInvalidFormat);
  EXPECT_TRUE(capture.contains("Y2"));

  // A failed append must leave the buffer's earlier content as it was, with no partial output.
  TextBuffer out;
  out.append("keep");
  EXPECT_EQ(appendNumber(out, 2.0, "Q"), FormatError::kInvalidFormat);
  EXPECT_EQ(out.view(), "keep");
  // A letter with three digits is not a standard format but a custom pattern.
  EXPECT_EQ(toString(int32_t{5}, "N100").valueOr("?"), "N105");
}

}  // namespace
}  // namespace zk::text
