/*
 * Turns text into integers, floating-point values and flags under a culture's signs, separators
 * and symbols. The numeric parsers share one scanner, which walks the text through leading parts,
 * digits, exponent and trailing parts and leaves a sign, the significant digits and a decimal
 * scale in a DecimalNumber. Integers are then built from those digits in 64-bit arithmetic, while
 * float and double go through a canonical decimal string. Only when the floating-point scan fails
 * are the NaN and infinity symbols tried. The flag parser bypasses the scanner and compares
 * trimmed text.
 */
#include "engine/text/number_parse.h"

#include <charconv>
#include <cmath>
#include <limits>

#include "engine/text/decimal_number.h"
#include "engine/text/unicode_space.h"

namespace zk::text {
namespace {

using detail::DecimalNumber;

enum Style : unsigned {
  kLeadingWhite = 1u << 0,
  kTrailingWhite = 1u << 1,
  kLeadingSign = 1u << 2,
  kTrailingSign = 1u << 3,
  kParentheses = 1u << 4,
  kDecimalPoint = 1u << 5,
  kThousands = 1u << 6,
  kExponent = 1u << 7,
  kCurrencySymbol = 1u << 8,
};
constexpr unsigned kIntegerStyle = kLeadingWhite | kTrailingWhite | kLeadingSign;
constexpr unsigned kAnyStyle =
    kIntegerStyle | kTrailingSign | kParentheses | kDecimalPoint | kThousands | kExponent | kCurrencySymbol;

constexpr size_t kNoMatch = std::string_view::npos;

// Only these count as white space between the parts of a number.
bool isWhite(char c) { return c == ' ' || (c >= '\t' && c <= '\r'); }

// Position after sym if the text has it at p. A no-break space in sym also matches a plain space.
size_t matchChars(std::string_view s, size_t p, std::string_view sym) {
  // An empty symbol must not match: callers set p to next - 1 and then advance, so a match of no
  // length would leave the group separator branch looping in place.
  if (sym.empty()) return kNoMatch;
  constexpr std::string_view kNbsp = "\xC2\xA0";
  size_t j = 0;
  while (j < sym.size()) {
    if (p < s.size() && s[p] == sym[j]) {
      ++p;
      ++j;
    } else if (p < s.size() && s[p] == ' ' && sym.substr(j).starts_with(kNbsp)) {
      // One plain space in the text stands for two UTF-8 bytes in sym, so p and j move by
      // different amounts: with a no-break space as group separator, "1 234" reads as 1234.
      ++p;
      j += kNbsp.size();
    } else {
      return kNoMatch;
    }
  }
  return p;
}

// The runtime's number scanner: sign, digits, scale. Returns false unless the whole text is one number
// of the given styles (trailing NUL characters are tolerated, as there).
bool scanNumber(std::string_view s, unsigned options, const NumberCulture& nf, DecimalNumber& number) {
  // kStateSign is also set by an opening parenthesis, so a number takes one or the other;
  // kStateParens stays set until the closing one is found.
  constexpr int kStateSign = 1, kStateParens = 2, kStateDigits = 4, kStateNonZero = 8, kStateDecimal = 16,
                kStateCurrency = 32;
  number.scale = 0;
  number.sign = false;
  std::string_view decSep = nf.decimalSeparator, groupSep = nf.groupSeparator;
  std::string_view altDecSep, altGroupSep;
  bool parsingCurrency = false;
  bool currencyPending = false;  // a currency symbol may still come
  if (options & kCurrencySymbol) {
    // Currency separators first; the number ones as long as no currency symbol was seen.
    decSep = nf.currencyDecimalSeparator;
    groupSep = nf.currencyGroupSeparator;
    altDecSep = nf.decimalSeparator;
    altGroupSep = nf.groupSeparator;
    parsingCurrency = true;
    currencyPending = true;
  }
  auto at = [&](size_t i) { return i < s.size() ? s[i] : '\0'; };
  int state = 0;
  size_t p = 0;
  size_t next;
  char ch = at(p);

  for (;;) {
    // White space may not follow a sign unless a currency symbol came with it ("-$ 5" but not "- 5").
    if (!isWhite(ch) || !(options & kLeadingWhite) ||
        ((state & kStateSign) && !(state & kStateCurrency) && nf.numberNegativePattern != 2)) {
      if ((options & kLeadingSign) && !(state & kStateSign) &&
          ((next = matchChars(s, p, nf.positiveSign)) != kNoMatch ||
           ((next = matchChars(s, p, nf.negativeSign)) != kNoMatch && (number.sign = true)))) {
        state |= kStateSign;
        p = next - 1;
      } else if (ch == '(' && (options & kParentheses) && !(state & kStateSign)) {
        state |= kStateSign | kStateParens;
        number.sign = true;
      } else if (currencyPending && (next = matchChars(s, p, nf.currencySymbol)) != kNoMatch) {
        state |= kStateCurrency;
        currencyPending = false;
        p = next - 1;
      } else {
        break;
      }
    }
    ch = at(++p);
  }

  // digCount counts stored digits, digEnd those up to the last non-zero one, so trailing zeros
  // fall off. The result reads as 0.DIGITS times ten to the scale: "1200" gives digits 12 and
  // scale 4, "0.0012" gives digits 12 and scale -2.
  int digCount = 0;
  int digEnd = 0;
  for (;;) {
    if (ch >= '0' && ch <= '9') {
      state |= kStateDigits;
      if (ch != '0' || (state & kStateNonZero)) {
        // Digits beyond the buffer are dropped, but the scale below still counts them, so the
        // magnitude stays right.
        if (digCount < DecimalNumber::kMaxDigits) {
          number.digits[digCount++] = ch;
          if (ch != '0') digEnd = digCount;
        }
        if (!(state & kStateDecimal)) ++number.scale;
        state |= kStateNonZero;
      } else if (state & kStateDecimal) {
        --number.scale;
      }
    } else if ((options & kDecimalPoint) && !(state & kStateDecimal) &&
               ((next = matchChars(s, p, decSep)) != kNoMatch ||
                (parsingCurrency && !(state & kStateCurrency) && (next = matchChars(s, p, altDecSep)) != kNoMatch))) {
      state |= kStateDecimal;
      p = next - 1;
    } else if ((options & kThousands) && (state & kStateDigits) && !(state & kStateDecimal) &&
               ((next = matchChars(s, p, groupSep)) != kNoMatch ||
                (parsingCurrency && !(state & kStateCurrency) && (next = matchChars(s, p, altGroupSep)) != kNoMatch))) {
      // Group sizes are not checked: with a comma as separator, "1,2,3" reads as 123. After the
      // decimal separator, a group separator ends the digits.
      p = next - 1;
    } else {
      break;
    }
    ch = at(++p);
  }

  number.precision = digEnd;
  number.digits[digEnd] = '\0';
  if (!(state & kStateDigits)) return false;

  if ((ch == 'E' || ch == 'e') && (options & kExponent)) {
    const size_t mark = p;
    bool negExp = false;
    ch = at(++p);
    if ((next = matchChars(s, p, nf.positiveSign)) != kNoMatch) {
      ch = at(p = next);
    } else if ((next = matchChars(s, p, nf.negativeSign)) != kNoMatch) {
      ch = at(p = next);
      negExp = true;
    }
    if (ch >= '0' && ch <= '9') {
      int exp = 0;
      do {
        exp = exp * 10 + (ch - '0');
        ch = at(++p);
        if (exp > 1000) {
          // Capping keeps int from overflowing on long exponents, and the remaining digits are
          // skipped: "1e12345" passes 1000 at 1234 and becomes 9999.
          exp = 9999;
          while (ch >= '0' && ch <= '9') ch = at(++p);
        }
      } while (ch >= '0' && ch <= '9');
      number.scale += negExp ? -exp : exp;
    } else {
      p = mark;  // a lone "e" is not an exponent
      ch = at(p);
    }
  }

  for (;;) {
    if (!isWhite(ch) || !(options & kTrailingWhite)) {
      // A trailing sign counts only if neither a leading sign nor a parenthesis was seen, so "-5-"
      // fails.
      if ((options & kTrailingSign) && !(state & kStateSign) &&
          ((next = matchChars(s, p, nf.positiveSign)) != kNoMatch ||
           ((next = matchChars(s, p, nf.negativeSign)) != kNoMatch && (number.sign = true)))) {
        state |= kStateSign;
        p = next - 1;
      } else if (ch == ')' && (state & kStateParens)) {
        state &= ~kStateParens;
      } else if (currencyPending && (next = matchChars(s, p, nf.currencySymbol)) != kNoMatch) {
        currencyPending = false;
        p = next - 1;
      } else {
        break;
      }
    }
    ch = at(++p);
  }
  if (state & kStateParens) return false;
  // Zero has no stored digits, so its scale is cleared, exponent included. Its minus survives only
  // with a decimal separator: "-0" becomes 0, "-0.0" stays negative zero.
  if (!(state & kStateNonZero)) {
    number.scale = 0;
    if (!(state & kStateDecimal)) number.sign = false;
  }
  for (; p < s.size(); ++p) {
    if (s[p] != '\0') return false;
  }
  return true;
}

template <class T>
ParseResult<T> parseInteger(std::string_view text, const NumberCulture& culture) {
  // One digit more than T can hold in full: 10 for int32_t, 19 for int64_t. Nineteen nines still
  // fit uint64_t, so the loop below cannot overflow and the exact limit is checked afterwards.
  constexpr int kMaxScale = std::numeric_limits<T>::digits10 + 1;
  DecimalNumber number;
  if (!scanNumber(text, kIntegerStyle, culture, number)) return {T{}, ParseStatus::kInvalid};
  if (number.scale > kMaxScale || number.scale < number.precision) return {T{}, ParseStatus::kOutOfRange};
  uint64_t magnitude = 0;
  const char* d = number.digits;
  // The scanner cut trailing zeros, so once d reaches the NUL, zeros fill up to the scale: digits
  // 12 with scale 4 give 1200.
  for (int i = 0; i < number.scale; ++i) magnitude = magnitude * 10 + (*d != '\0' ? *d++ - '0' : 0);
  const uint64_t maxPositive = static_cast<uint64_t>(std::numeric_limits<T>::max());
  if (number.sign) {
    // The negative side reaches one further: 2147483648 is accepted for int32_t with a minus, and
    // the unsigned subtraction turns it into the type's minimum.
    if (magnitude > maxPositive + 1) return {T{}, ParseStatus::kOutOfRange};
    return {static_cast<T>(0 - magnitude), ParseStatus::kOk};
  }
  if (magnitude > maxPositive) return {T{}, ParseStatus::kOutOfRange};
  return {static_cast<T>(magnitude), ParseStatus::kOk};
}

// Writes the number as "0.DIGITSeSCALE" and lets std::from_chars round it, independent of the C
// locale: 12.5 has digits 125 and scale 2 and becomes "0.125e2".
double numberToDouble(const DecimalNumber& number) {
  if (number.digits[0] == '\0') return number.sign ? -0.0 : 0.0;
  char buf[DecimalNumber::kMaxDigits + 16];
  char* p = buf;
  *p++ = '0';
  *p++ = '.';
  for (const char* d = number.digits; *d != '\0'; ++d) *p++ = *d;
  *p++ = 'e';
  p = std::to_chars(p, buf + sizeof buf, number.scale).ptr;
  double value = 0;
  const auto res = std::from_chars(buf, p, value);
  if (res.ec == std::errc::result_out_of_range) {
    // from_chars leaves value untouched on overflow and underflow alike. As the first digit is not
    // zero, the sign of the scale tells which it was: huge goes to infinity, tiny to zero.
    value = number.scale > 0 ? std::numeric_limits<double>::infinity() : 0.0;
  }
  return number.sign ? -value : value;
}

// After a failed scan the whole text, trimmed, may be one of the culture's non-finite symbols.
template <class T>
ParseResult<T> parseNonFinite(std::string_view text, const NumberCulture& culture) {
  const std::string_view t = trimUnicodeSpace(text);
  if (t == culture.positiveInfinitySymbol) return {std::numeric_limits<T>::infinity(), ParseStatus::kNonFinite};
  if (t == culture.negativeInfinitySymbol) return {-std::numeric_limits<T>::infinity(), ParseStatus::kNonFinite};
  if (t == culture.nanSymbol) return {std::numeric_limits<T>::quiet_NaN(), ParseStatus::kNonFinite};
  return {T{}, ParseStatus::kInvalid};
}

// lowerB must already be lower case, as only a is folded; bytes outside A to Z compare as they
// are.
bool equalsIgnoreAsciiCase(std::string_view a, std::string_view lowerB) {
  if (a.size() != lowerB.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char c = a[i];
    if (c >= 'A' && c <= 'Z') c = static_cast<char>(c - 'A' + 'a');
    if (c != lowerB[i]) return false;
  }
  return true;
}

}  // namespace

ParseResult<int32_t> parseInt32(std::string_view text, const NumberCulture& culture) {
  return parseInteger<int32_t>(text, culture);
}

ParseResult<int64_t> parseInt64(std::string_view text, const NumberCulture& culture) {
  return parseInteger<int64_t>(text, culture);
}

ParseResult<double> parseDouble(std::string_view text, const NumberCulture& culture) {
  DecimalNumber number;
  if (!scanNumber(text, kAnyStyle, culture, number)) return parseNonFinite<double>(text, culture);
  const double d = numberToDouble(number);
  if (std::isinf(d)) return {0.0, ParseStatus::kOutOfRange};
  return {d, ParseStatus::kOk};
}

ParseResult<float> parseFloat(std::string_view text, const NumberCulture& culture) {
  DecimalNumber number;
  if (!scanNumber(text, kAnyStyle, culture, number)) return parseNonFinite<float>(text, culture);
  const double d = numberToDouble(number);
  const float f = static_cast<float>(d);
  // Checked after narrowing: 1e39 is finite as a double but out of range as a float.
  if (std::isinf(f)) return {0.0f, ParseStatus::kOutOfRange};
  return {f, ParseStatus::kOk};
}

ParseResult<bool> parseBool(std::string_view text) {
  const std::string_view t = trimUnicodeSpace(text, true);
  if (equalsIgnoreAsciiCase(t, "true")) return {true, ParseStatus::kOk};
  if (equalsIgnoreAsciiCase(t, "false")) return {false, ParseStatus::kOk};
  return {false, ParseStatus::kInvalid};
}

}  // namespace zk::text
