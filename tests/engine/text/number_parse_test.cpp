/*
 * Tests parsing of integers, floating-point numbers and flags from text. Each result carries a
 * status beside its value, so callers can tell malformed text from a number that is too large, and
 * valueOr supplies a fallback. Integer parsing is strict, while float parsing also takes group
 * separators, exponents, parentheses and a currency sign. A NumberCulture passed as second
 * argument replaces the default separators and symbols.
 */
#include "engine/text/number_parse.h"

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <string_view>

namespace zk::text {
namespace {

using namespace std::string_view_literals;

TEST(ParseInteger, Int32) {
  // The sv suffix keeps the NULs, as a plain literal would end at the first one. Text of correct
  // form that does not fit is kOutOfRange, everything else that fails is kInvalid.
  const struct {
    std::string_view text;
    ParseStatus status;
    int32_t value;
  } cases[] = {
      {" 12 ", ParseStatus::kOk, 12},
      {"+5", ParseStatus::kOk, 5},
      {"-5", ParseStatus::kOk, -5},
      {"\t007\n", ParseStatus::kOk, 7},
      {"-0", ParseStatus::kOk, 0},
      {"2147483647", ParseStatus::kOk, 2147483647},
      {"-2147483648", ParseStatus::kOk, -2147483647 - 1},
      {"12\0\0"sv, ParseStatus::kOk, 12},  // trailing NULs are tolerated
      {"2147483648", ParseStatus::kOutOfRange, 0},
      {"-2147483649", ParseStatus::kOutOfRange, 0},
      {"99999999999999999999999", ParseStatus::kOutOfRange, 0},
      {"5-", ParseStatus::kInvalid, 0},
      {"1,000", ParseStatus::kInvalid, 0},
      {"12.0", ParseStatus::kInvalid, 0},
      {"", ParseStatus::kInvalid, 0},
      {"   ", ParseStatus::kInvalid, 0},
      {"- 5", ParseStatus::kInvalid, 0},
      {"+-5", ParseStatus::kInvalid, 0},
      {"1 2", ParseStatus::kInvalid, 0},
      {"1e3", ParseStatus::kInvalid, 0},
      {"(5)", ParseStatus::kInvalid, 0},
      {"0x10", ParseStatus::kInvalid, 0},
      {"abc", ParseStatus::kInvalid, 0},
  };
  for (const auto& c : cases) {
    const auto r = parseInt32(c.text);
    EXPECT_EQ(r.status, c.status) << "\"" << c.text << "\"";
    // The zeros in the failing rows are fillers, so the value is compared after success alone.
    if (r.ok()) {
      EXPECT_EQ(r.value, c.value) << c.text;
    }
  }
  EXPECT_EQ(parseInt32("abc").valueOr(17), 17);
}

TEST(ParseInteger, Int64) {
  EXPECT_EQ(parseInt64("9223372036854775807").value, INT64_MAX);
  EXPECT_EQ(parseInt64("-9223372036854775808").value, INT64_MIN);
  EXPECT_EQ(parseInt64("9223372036854775808").status, ParseStatus::kOutOfRange);
  EXPECT_EQ(parseInt64(" 1700000000000 ").value, 1700000000000);
  EXPECT_EQ(parseInt64("17000000000.5").status, ParseStatus::kInvalid);
}

// Parentheses or a trailing minus make the number negative. Group separators may stand at odd
// places, so "1,2,3" is 123, and a number too small to represent, such as 1e-400, becomes zero and
// still succeeds.
TEST(ParseFloat, EveryNumberStyle) {
  const struct {
    std::string_view text;
    double value;
  } cases[] = {
      {"1.5", 1.5},
      {"1,234.5", 1234.5},
      {"(5)", -5},
      {"5-", -5},
      {"1e3", 1000},
      {".5", 0.5},
      {"5.", 5},
      {" -1.25E-2 ", -0.0125},
      {"1,2,3", 123},
      {"+7", 7},
      {"\xC2\xA4"
       "5",
       5},
      {"5\xC2\xA4", 5},
      {"-\xC2\xA4 5", -5},
      {"(5 )", -5},
      {"1e-400", 0},
      {"0.000", 0},
  };
  for (const auto& c : cases) {
    const auto d = parseDouble(c.text);
    ASSERT_TRUE(d.ok()) << c.text;
    EXPECT_EQ(d.value, c.value) << c.text;
    // The same text must give the float nearest the expected double, so one table serves both
    // parsers.
    const auto f = parseFloat(c.text);
    ASSERT_TRUE(f.ok()) << c.text;
    EXPECT_EQ(f.value, static_cast<float>(c.value)) << c.text;
  }
}

// These rows mark how far the leniency goes: a space is accepted before the closing parenthesis
// but not after the opening one, a group separator needs a digit before it, and an exponent needs
// digits on both sides.
TEST(ParseFloat, Failures) {
  const struct {
    std::string_view text;
    ParseStatus status;
  } cases[] = {
      {"", ParseStatus::kInvalid},          {"abc", ParseStatus::kInvalid},  {",5", ParseStatus::kInvalid},
      {"1.2.3", ParseStatus::kInvalid},     {"e5", ParseStatus::kInvalid},   {"1e", ParseStatus::kInvalid},
      {"- 5", ParseStatus::kInvalid},       {"(5", ParseStatus::kInvalid},   {"5)", ParseStatus::kInvalid},
      {"+(5)", ParseStatus::kInvalid},      {"( 5)", ParseStatus::kInvalid}, {"nan", ParseStatus::kInvalid},
      {"Infinity5", ParseStatus::kInvalid},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(parseDouble(c.text).status, c.status) << c.text;
    EXPECT_EQ(parseFloat(c.text).status, c.status) << c.text;
  }
  EXPECT_EQ(parseDouble("1e400").status, ParseStatus::kOutOfRange);
  // 3.5e38 lies just above the largest float, about 3.4028e38, but well within a double.
  EXPECT_EQ(parseFloat("3.5e38").status, ParseStatus::kOutOfRange);
  EXPECT_TRUE(parseDouble("3.5e38").ok());
}

// NaN and the infinities have their own status: accepted() is true and the value is set, but ok()
// is false, so valueOr returns the fallback 2. A caller that wants them must ask for them.
TEST(ParseFloat, NonFiniteSymbolsAreReportedApart) {
  const auto nan = parseFloat(" NaN ");
  EXPECT_EQ(nan.status, ParseStatus::kNonFinite);
  EXPECT_TRUE(std::isnan(nan.value));
  EXPECT_TRUE(nan.accepted());
  EXPECT_FALSE(nan.ok());
  EXPECT_EQ(nan.valueOr(2.0f), 2.0f);
  EXPECT_EQ(parseDouble("Infinity").value, INFINITY);
  EXPECT_EQ(parseDouble("-Infinity").value, -INFINITY);
  EXPECT_EQ(parseDouble("-Infinity").status, ParseStatus::kNonFinite);
}

TEST(ParseFloat, DeviceCultureWithPointAsDecimalSeparator) {
  // A culture that writes decimals with a comma and groups with a point, its decimal separator replaced.
  NumberCulture device;
  // The point is now both decimal and group separator, and the decimal meaning must win: as a
  // group mark, "1.5" would become 15.
  device.decimalSeparator = ".";
  device.groupSeparator = ".";
  device.currencyDecimalSeparator = ",";
  device.currencyGroupSeparator = ".";
  device.currencySymbol = "\xE2\x82\xAC";
  EXPECT_EQ(parseFloat("1.5", device).value, 1.5f);
  EXPECT_EQ(parseFloat("2\xE2\x82\xAC", device).value, 2.0f);
  EXPECT_EQ(parseInt32("-12", device).value, -12);
}

// Numbers, "yes" and shortened words are refused; white space around the word, including Unicode
// spaces, and a trailing NUL are ignored.
TEST(ParseBool, TrueOrFalseInAnyCase) {
  const struct {
    std::string_view text;
    bool ok;
    bool value;
  } cases[] = {
      {"true", true, true},
      {"TRUE", true, true},
      {" False ", true, false},
      {"tRuE\t", true, true},
      {"\xC2\xA0true\xE3\x80\x80", true, true},  // no-break and ideographic spaces
      {"true\0"sv, true, true},
      {"1", false, false},
      {"yes", false, false},
      {"", false, false},
      {"truee", false, false},
      {"t", false, false},
  };
  for (const auto& c : cases) {
    const auto r = parseBool(c.text);
    EXPECT_EQ(r.ok(), c.ok) << c.text;
    if (r.ok()) {
      EXPECT_EQ(r.value, c.value) << c.text;
    }
  }
}

}  // namespace
}  // namespace zk::text
