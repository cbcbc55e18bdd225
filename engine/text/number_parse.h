#pragma once
// Reading numbers and flags from text the way the .NET runtime's Parse methods do.
//   integers: white space around, one leading sign: " 12 " -> 12, "+5" -> 5; "5-", "1,000", "12.0", ""
//             and values beyond the type's range fail.
//   float/double: every number style - white space, leading or trailing sign, parentheses, decimal
//             point, group separators (ignored), exponent, currency symbol: "1,234.5", "(5)", "5-", "1e3",
//             ".5", "5." are numbers; values beyond the type's range fail. The culture's NaN and infinity
//             symbols are accepted but reported as kNonFinite, so callers can refuse them.
//   bool:     "true"/"false" in any letter case, white space around; nothing else.
#include <cstdint>
#include <string_view>

#include "engine/text/number_culture.h"

namespace zk::text {

enum class ParseStatus : std::uint8_t {
  kOk,
  kInvalid,     // not a number of this kind
  kOutOfRange,  // a number, but beyond the type's range
  kNonFinite,   // the NaN or an infinity symbol; value holds it
};

template <class T>
struct ParseResult {
  T value{};
  ParseStatus status = ParseStatus::kInvalid;

  bool ok() const { return status == ParseStatus::kOk; }
  explicit operator bool() const { return ok(); }
  // True where the runtime's Parse would have returned a value (finite or not).
  bool accepted() const { return status == ParseStatus::kOk || status == ParseStatus::kNonFinite; }
  T valueOr(T fallback) const { return ok() ? value : fallback; }
};

ParseResult<int32_t> parseInt32(std::string_view text, const NumberCulture& culture = NumberCulture::invariant());
ParseResult<int64_t> parseInt64(std::string_view text, const NumberCulture& culture = NumberCulture::invariant());
// The text is read as a double, then narrowed to float.
ParseResult<float> parseFloat(std::string_view text, const NumberCulture& culture = NumberCulture::invariant());
ParseResult<double> parseDouble(std::string_view text, const NumberCulture& culture = NumberCulture::invariant());
ParseResult<bool> parseBool(std::string_view text);

}  // namespace zk::text
