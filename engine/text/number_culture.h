#pragma once
// The symbols a culture uses to write and read numbers. Formatting always uses the invariant culture;
// parsing takes a culture so that remote values can be read with the device's symbols.
#include <string_view>

namespace zk::text {

struct NumberCulture {
  std::string_view decimalSeparator = ".";
  std::string_view groupSeparator = ",";
  std::string_view currencyDecimalSeparator = ".";
  std::string_view currencyGroupSeparator = ",";
  std::string_view currencySymbol = "\xC2\xA4";  // U+00A4, the generic currency sign
  std::string_view positiveSign = "+";
  std::string_view negativeSign = "-";
  std::string_view percentSymbol = "%";
  std::string_view perMilleSymbol = "\xE2\x80\xB0";  // U+2030
  std::string_view nanSymbol = "NaN";
  std::string_view positiveInfinitySymbol = "Infinity";
  std::string_view negativeInfinitySymbol = "-Infinity";
  // 0 "(n)", 1 "-n", 2 "- n", 3 "n-", 4 "n -"; with 2, white space may follow a leading sign when parsing.
  int numberNegativePattern = 1;

  static const NumberCulture& invariant() {
    static const NumberCulture culture;
    return culture;
  }
};

}  // namespace zk::text
