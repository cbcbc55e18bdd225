/*
 * Turns integers and floating-point values into text according to a format string. The format is
 * first classified as a standard letter or a custom pattern; integer D, X and plain G are written
 * directly, and other finite cases go through a DecimalNumber. That number is rounded first and
 * written after, because rounding can change its digit count, scale and sign. The writers then
 * read its digits left to right, using scale as the position of the decimal point. The
 * appendNumber overloads add logging of rejected formats on top of detail::formatNumber, and the
 * toString overloads build a fresh string from the same path or, for plain integers, from
 * std::to_chars.
 */
#include "engine/text/number_format.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "engine/core/log.h"
#include "engine/text/decimal_number.h"
#include "engine/text/number_culture.h"

namespace zk::text {
namespace {

using detail::DecimalNumber;
using detail::doubleToNumber;
using detail::int64ToNumber;
using detail::roundNumber;

// The float and double digit counts also decide where default text turns to exponent form: 1e7f
// has scale 8, which exceeds 7, so it prints as "1E+07".
constexpr int kFloatPrecision = 7;
constexpr int kDoublePrecision = 15;
// Nine and seventeen significant digits are enough to tell any two float or double values apart,
// so the second try of the round-trip format needs no further check.
constexpr int kFloatRoundTripPrecision = 9;
constexpr int kDoubleRoundTripPrecision = 17;
constexpr int kInt32Precision = 10;
constexpr int kInt64Precision = 19;
// Three UTF-8 bytes, so pattern scanners must match and skip them as one unit rather than char by
// char.
constexpr std::string_view kPerMille = "\xE2\x80\xB0";

const NumberCulture& culture() { return NumberCulture::invariant(); }

bool isAsciiLetter(char c) { return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z'); }
bool isDigit(char c) { return c >= '0' && c <= '9'; }

// A letter followed by at most two digits is a standard format: returns the letter and sets digits
// (-1 when none). Returns 0 for a custom pattern. The empty format is the general one.
char parseStandardFormat(std::string_view f, int& digits) {
  digits = -1;
  if (f.empty() || f[0] == '\0') return 'G';
  if (!isAsciiLetter(f[0])) return 0;
  size_t i = 1;
  // Stays -1 when no digit follows the letter, so "F" (default decimals) differs from "F0" (none).
  int n = -1;
  if (i < f.size() && isDigit(f[i])) {
    n = f[i++] - '0';
    while (i < f.size() && isDigit(f[i])) {
      n = n * 10 + (f[i++] - '0');
      // Stops after a two-digit value, and leading zeros do not count: "D005" gives 5, while
      // "D123" stops at 12 and the leftover '3' makes it a custom pattern.
      if (n >= 10) break;
    }
  }
  // A NUL inside the view ends the format just as its real end does; the custom pattern scanners
  // follow the same rule through charAt.
  if (i < f.size() && f[i] != '\0') return 0;
  digits = n;
  return f[0];
}

// Padding counts digits only, not the sign: -5 with minDigits 2 gives "-05". A minDigits of -1 or
// 0 adds no padding.
void appendDecimalInteger(TextBuffer& out, int64_t value, int minDigits) {
  // Negating in unsigned arithmetic keeps the lowest int64 value correct, whose magnitude does not
  // fit in int64_t.
  uint64_t u = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
  char tmp[20];
  char* end = tmp + sizeof tmp;
  char* p = end;
  // Fills the buffer from its end, since the lowest digit comes first; do-while makes zero yield
  // one '0'.
  do {
    *--p = static_cast<char>('0' + u % 10);
    u /= 10;
  } while (u != 0);
  if (value < 0) out.append(culture().negativeSign);
  const int n = static_cast<int>(end - p);
  if (n < minDigits) out.append(static_cast<size_t>(minDigits - n), '0');
  out.append(std::string_view(p, static_cast<size_t>(n)));
}

void appendHex(TextBuffer& out, uint64_t u, int minDigits, bool upper) {
  const char* hex = upper ? "0123456789ABCDEF" : "0123456789abcdef";
  // Sixteen hex digits hold all 64 bits; longer minimum widths are padded directly into out, not
  // here.
  char tmp[16];
  char* end = tmp + sizeof tmp;
  char* p = end;
  do {
    *--p = hex[u & 0xF];
    u >>= 4;
  } while (u != 0);
  const int n = static_cast<int>(end - p);
  if (n < minDigits) out.append(static_cast<size_t>(minDigits - n), '0');
  out.append(std::string_view(p, static_cast<size_t>(n)));
}

// Past the last stored digit it yields '0' without moving, which restores the trailing zeros that
// rounding dropped: 1200 is held as "12" with scale 4.
char nextDigit(const char*& dig) { return *dig != '\0' ? *dig++ : '0'; }

// The sign is written before the padding and is not counted in minDigits: -5 with minDigits 2
// gives "-05". positiveSign affects only values that are zero or above.
void formatExponent(TextBuffer& out, int value, char expChar, int minDigits, bool positiveSign) {
  out.push(expChar);
  if (value < 0) {
    out.append(culture().negativeSign);
    value = -value;
  } else if (positiveSign) {
    out.append(culture().positiveSign);
  }
  char tmp[12];
  char* end = tmp + sizeof tmp;
  char* p = end;
  do {
    *--p = static_cast<char>('0' + value % 10);
    value /= 10;
  } while (value != 0);
  const int n = static_cast<int>(end - p);
  if (n < minDigits) out.append(static_cast<size_t>(minDigits - n), '0');
  out.append(std::string_view(p, static_cast<size_t>(n)));
}

// Uses plain notation while scale lies in -3..maxDigits, otherwise one leading digit and an
// exponent. 0.0001 has scale -3 and stays "0.0001"; 0.00001 has scale -4 and becomes "1E-05". The
// number must already be rounded to maxDigits, as the remaining digits are all written.
void formatGeneral(TextBuffer& out, const DecimalNumber& number, int maxDigits, char expChar) {
  int digPos = number.scale;
  bool scientific = false;
  if (digPos > maxDigits || digPos < -3) {
    digPos = 1;
    scientific = true;
  }
  const char* dig = number.digits;
  if (digPos > 0) {
    do {
      out.push(nextDigit(dig));
    } while (--digPos > 0);
  } else {
    out.push('0');
  }
  if (*dig != '\0' || digPos < 0) {
    out.append(culture().decimalSeparator);
    for (; digPos < 0; ++digPos) out.push('0');
    while (*dig != '\0') out.push(*dig++);
  }
  // The value is 0.d1d2... * 10^scale, so with one digit before the point the exponent is scale -
  // 1.
  if (scientific) formatExponent(out, number.scale - 1, expChar, 2, true);
}

// Expects a number already rounded to the requested decimals; extra digits would be cut off, not
// rounded. The sign is left to the caller, since its place differs between formats.
void formatFixed(TextBuffer& out, const DecimalNumber& number, int decimals, bool grouped, std::string_view decimalSep,
                 std::string_view groupSep) {
  int digPos = number.scale;
  const char* dig = number.digits;
  if (digPos > 0) {
    if (grouped) {
      for (int i = digPos; i > 0; --i) {
        out.push(nextDigit(dig));
        // i - 1 is the number of integer digits still to come, so 1234567 gets a separator after
        // the 1 and after the 4, and none after the last digit.
        if (i > 1 && (i - 1) % 3 == 0) out.append(groupSep);
      }
    } else {
      do {
        out.push(nextDigit(dig));
      } while (--digPos > 0);
    }
  } else {
    out.push('0');
  }
  if (decimals > 0) {
    out.append(decimalSep);
    // A negative scale means zeros between the point and the first digit. 0.012 with two decimals
    // is "1" with scale -1 after rounding: one zero, then the 1, giving "0.01".
    if (digPos < 0) {
      const int zeros = std::min(-digPos, decimals);
      out.append(static_cast<size_t>(zeros), '0');
      decimals -= zeros;
    }
    for (; decimals > 0; --decimals) out.push(nextDigit(dig));
  }
}

// digits counts the digit before the point as well, so the pattern "E2" arrives here as 3.
void formatScientific(TextBuffer& out, const DecimalNumber& number, int digits, char expChar) {
  const char* dig = number.digits;
  out.push(nextDigit(dig));
  if (digits != 1) out.append(culture().decimalSeparator);  // "E0" has no decimal point
  while (--digits > 0) out.push(nextDigit(dig));
  // Zero has no digits and takes exponent 0, as scale - 1 would not describe it. The exponent has
  // at least three digits: 1234.5 with "E2" gives "1.23E+003".
  formatExponent(out, number.digits[0] == '\0' ? 0 : number.scale - 1, expChar, 3, true);
}

// Changes number in place by rounding it. The letter is checked before any output, so an
// unsupported one, such as 'D' for a double or 'R' for an integer, leaves out unchanged.
FormatError formatStandard(TextBuffer& out, DecimalNumber& number, char fmt, int digits) {
  const NumberCulture& c = culture();
  switch (fmt) {
    case 'C':
    case 'c':
      if (digits < 0) digits = 2;
      // scale + digits is the count of significant digits up to the last wanted decimal. Rounding
      // must come before the sign is tested: -0.001 becomes a positive zero and prints without
      // parentheses.
      roundNumber(number, number.scale + digits);
      // Invariant patterns: "¤n" and "(¤n)".
      if (number.sign) out.push('(');
      out.append(c.currencySymbol);
      formatFixed(out, number, digits, true, c.currencyDecimalSeparator, c.currencyGroupSeparator);
      if (number.sign) out.push(')');
      return FormatError::kNone;
    case 'F':
    case 'f':
    case 'N':
    case 'n':
      if (digits < 0) digits = 2;
      roundNumber(number, number.scale + digits);
      if (number.sign) out.append(c.negativeSign);
      formatFixed(out, number, digits, fmt == 'N' || fmt == 'n', c.decimalSeparator, c.groupSeparator);
      return FormatError::kNone;
    case 'E':
    case 'e':
      if (digits < 0) digits = 6;
      // Adds the digit before the point, turning a count of decimals into a count of significant
      // digits.
      ++digits;
      roundNumber(number, digits);
      if (number.sign) out.append(c.negativeSign);
      formatScientific(out, number, digits, fmt);
      return FormatError::kNone;
    case 'G':
    case 'g':
      // Both "G" and "G0" fall back to the precision recorded in the number.
      if (digits < 1) digits = number.precision;
      roundNumber(number, digits);
      if (number.sign) out.append(c.negativeSign);
      formatGeneral(out, number, digits, fmt == 'G' ? 'E' : 'e');
      return FormatError::kNone;
    case 'P':
    case 'p':
      if (digits < 0) digits = 2;
      // Multiplies by 100 before rounding, so the decimals apply to the percentage: 0.1234 becomes
      // scale 2 and prints as "12.34 %".
      number.scale += 2;
      roundNumber(number, number.scale + digits);
      // Invariant patterns: "n %" and "-n %".
      if (number.sign) out.append(c.negativeSign);
      formatFixed(out, number, digits, true, c.decimalSeparator, c.groupSeparator);
      out.push(' ');
      out.append(c.percentSymbol);
      return FormatError::kNone;
    default:
      return FormatError::kInvalidFormat;
  }
}

// Reading beyond the end gives NUL, which lets the scanners look one or two chars ahead without
// bounds checks.
char charAt(std::string_view f, size_t i) { return i < f.size() ? f[i] : '\0'; }
// The index is clamped because substr throws when it starts beyond the end.
bool perMilleAt(std::string_view f, size_t i) { return f.substr(std::min(i, f.size())).starts_with(kPerMille); }

// Start of section 0 (positive), 1 (negative) or 2 (zero); a missing or empty section means section 0.
size_t findSection(std::string_view f, int section) {
  if (section == 0) return 0;
  size_t src = 0;
  for (;;) {
    const char ch = charAt(f, src++);
    switch (ch) {
      case '\'':
      case '"':
        while (charAt(f, src) != '\0' && charAt(f, src++) != ch) {
        }
        break;
      case '\\':
        if (charAt(f, src) != '\0') ++src;
        break;
      case ';':
        if (--section != 0) break;
        if (charAt(f, src) != '\0' && charAt(f, src) != ';') return src;
        return 0;
      case '\0':
        return 0;
      default:
        break;
    }
  }
}

// Works in two passes over one section: the first measures the pattern and rounds the number to
// it, the second writes digits and literals. Both passes must recognise quotes, escapes, exponents
// and per mille signs alike, or the measured places would not match the written ones.
void formatCustom(TextBuffer& out, DecimalNumber& number, std::string_view format) {
  const NumberCulture& c = culture();
  size_t section = findSection(format, number.digits[0] == '\0' ? 2 : number.sign ? 1 : 0);
  int digitCount, decimalPos, firstDigit, lastDigit, thousandPos, thousandCount = 0, scaleAdjust;
  bool scientific, thousandSeps;

  // First pass over the section: where its digits, decimal point and group separators are.
  for (;;) {
    digitCount = 0;
    decimalPos = -1;
    // While scanning, firstDigit is the index of the first '0' place and lastDigit the count of
    // places up to the last '0'. The large value means no '0' was seen.
    firstDigit = 0x7FFFFFFF;
    lastDigit = 0;
    scientific = false;
    thousandPos = -1;
    thousandSeps = false;
    scaleAdjust = 0;
    size_t src = section;
    char ch;
    while ((ch = charAt(format, src++)) != '\0' && ch != ';') {
      switch (ch) {
        case '#':
          ++digitCount;
          break;
        case '0':
          if (firstDigit == 0x7FFFFFFF) firstDigit = digitCount;
          ++digitCount;
          lastDigit = digitCount;
          break;
        case '.':
          if (decimalPos < 0) decimalPos = digitCount;
          break;
        case ',':
          // A comma counts only after a digit place and before the point. Adjacent commas add up
          // in thousandCount; a comma at a later place proves the earlier one was a group
          // separator, so "#,##0," both groups and divides by 1000.
          if (digitCount > 0 && decimalPos < 0) {
            if (thousandPos >= 0) {
              if (thousandPos == digitCount) {
                ++thousandCount;
                break;
              }
              thousandSeps = true;
            }
            thousandPos = digitCount;
            thousandCount = 1;
          }
          break;
        case '%':
          scaleAdjust += 2;
          break;
        case '\'':
        case '"':
          while (charAt(format, src) != '\0' && charAt(format, src++) != ch) {
          }
          break;
        case '\\':
          if (charAt(format, src) != '\0') ++src;
          break;
        case 'E':
        case 'e':
          if (charAt(format, src) == '0' ||
              ((charAt(format, src) == '+' || charAt(format, src) == '-') && charAt(format, src + 1) == '0')) {
            // Steps over the sign and zeros of the exponent so that they are not counted as digit
            // places.
            while (charAt(format, ++src) == '0') {
            }
            scientific = true;
          }
          break;
        default:
          if (perMilleAt(format, src - 1)) {
            scaleAdjust += 3;
            // src has already passed the first byte; this skips the rest of the sign.
            src += kPerMille.size() - 1;
          }
          break;
      }
    }
    if (decimalPos < 0) decimalPos = digitCount;
    if (thousandPos >= 0) {
      // Commas directly before the point, or at the end of the digits, scale instead of grouping:
      // "0,," has thousandCount 2, so 1234567 drops from scale 7 to 1 and prints as "1".
      if (thousandPos == decimalPos) {
        scaleAdjust -= thousandCount * 3;  // trailing commas divide by 1000 each
      } else {
        thousandSeps = true;
      }
    }
    if (number.digits[0] != '\0') {
      number.scale += scaleAdjust;
      // In scientific form each place takes a significant digit; otherwise digits are kept down to
      // the last decimal place of the pattern.
      roundNumber(number, scientific ? digitCount : number.scale + digitCount - decimalPos);
      if (number.digits[0] == '\0') {
        // Rounded to zero: use the zero section if there is one.
        const size_t zeroSection = findSection(format, 2);
        // With "0;(0)", -0.3 starts in the negative section, rounds to zero and is measured again
        // with section 0, giving "0" instead of "(0)".
        if (zeroSection != section) {
          section = zeroSection;
          continue;
        }
      }
    } else {
      number.sign = false;
      number.scale = 0;
    }
    break;
  }

  // From here both are positions relative to the point: units are 1, tens 2, the first decimal 0,
  // the second -1. "0.00#" gives firstDigit 1 and lastDigit -2, so zeros are forced at 1, 0 and -1
  // but not at -2.
  firstDigit = firstDigit < decimalPos ? decimalPos - firstDigit : 0;
  lastDigit = lastDigit > decimalPos ? decimalPos - lastDigit : 0;
  int digPos, adjust;
  // digPos is the position of the next digit to write. adjust is how many integer digits the
  // number has beyond the pattern's places, or, when negative, how many places come before its
  // first digit. In scientific form the digits fill the places directly, so there is no
  // difference.
  if (scientific) {
    digPos = decimalPos;
    adjust = 0;
  } else {
    digPos = number.scale > decimalPos ? number.scale : decimalPos;
    adjust = number.scale - decimalPos;
  }
  // Group separators follow the digits at positions 3, 6, 9... left of the decimal point; the next one
  // to write is at 3 * (sepIndex + 1).
  int sepIndex = -1;
  if (thousandSeps) {
    // Counts the integer digits that will really be written, including zeros forced by the
    // pattern, so unused '#' places get no separator. Seven digits give sepIndex 1, placing the
    // first separator after position 7.
    const int totalDigits = digPos + (adjust < 0 ? adjust : 0);
    const int numDigits = std::max(firstDigit, totalDigits);
    if (numDigits > 3) sepIndex = (numDigits - 1) / 3 - 1;
  }
  // Must run before digPos is decremented, as it compares the position of the digit just written.
  auto pushDigit = [&](char d) {
    out.push(d);
    if (thousandSeps && digPos > 1 && sepIndex >= 0 && digPos == 3 * (sepIndex + 1) + 1) {
      out.append(c.groupSeparator);
      --sepIndex;
    }
  };

  // A separate negative section supplies its own sign: -5 gives "-5" with "0" but "(5)" with
  // "0;(0)".
  if (number.sign && section == 0) out.append(c.negativeSign);
  const char* dig = number.digits;
  bool decimalWritten = false;
  size_t src = section;
  char ch;
  while ((ch = charAt(format, src++)) != '\0' && ch != ';') {
    // The point is included for patterns with no integer place: 12.5 with ".00" writes "12" here
    // and then ".50". Literals between places stay aligned to the right: 12345 with "00-00" gives
    // "123-45".
    if (adjust > 0 && (ch == '#' || ch == '0' || ch == '.')) {
      // More integer digits than the pattern has places: write the surplus at the first place.
      while (adjust > 0) {
        pushDigit(nextDigit(dig));
        --digPos;
        --adjust;
      }
    }
    switch (ch) {
      case '#':
      case '0': {
        char d;
        // The number has no digit at this place yet. A zero is written only from the first '0'
        // place on, or right of the point: 0.05 with "#.##" gives ".05".
        if (adjust < 0) {
          ++adjust;
          d = digPos <= firstDigit ? '0' : '\0';
        } else {
          // Once the digits run out, zeros continue down to lastDigit, which is never above 0, so
          // integer zeros survive even under '#': 120 with "#" stays "120".
          d = *dig != '\0' ? *dig++ : digPos > lastDigit ? '0' : '\0';
        }
        if (d != '\0') pushDigit(d);
        --digPos;
        break;
      }
      case '.':
        if (digPos != 0 || decimalWritten) break;
        // The point appears only if a decimal will follow: 5 with "0.##" gives "5", with "0.0" it
        // gives "5.0".
        if (lastDigit < 0 || (decimalPos < digitCount && *dig != '\0')) {
          out.append(c.decimalSeparator);
          decimalWritten = true;
        }
        break;
      case '%':
        out.append(c.percentSymbol);
        break;
      case ',':
        break;
      case '\'':
      case '"':
        while (charAt(format, src) != '\0' && charAt(format, src) != ch) out.push(format[src++]);
        if (charAt(format, src) != '\0') ++src;
        break;
      case '\\':
        if (charAt(format, src) != '\0') out.push(format[src++]);
        break;
      case 'E':
      case 'e': {
        // After the first exponent is written, later ones are copied as literals, zeros included,
        // since the first pass did not count those zeros as places.
        if (!scientific) {
          out.push(ch);
          if (charAt(format, src) == '+' || charAt(format, src) == '-') out.push(format[src++]);
          while (charAt(format, src) == '0') out.push(format[src++]);
          break;
        }
        bool positiveSign = false;
        int minDigits = 0;
        if (charAt(format, src) == '0') {
          ++minDigits;
        } else if (charAt(format, src) == '+' && charAt(format, src + 1) == '0') {
          positiveSign = true;
        } else if (charAt(format, src) == '-' && charAt(format, src + 1) == '0') {
        } else {
          out.push(ch);
          break;
        }
        while (charAt(format, ++src) == '0') ++minDigits;
        minDigits = std::min(minDigits, 10);
        // The places before the point take decimalPos digits of the scale: 1234 with "0.0E+0" has
        // scale 4 and decimalPos 1, giving "1.2E+3".
        const int exp = number.digits[0] == '\0' ? 0 : number.scale - decimalPos;
        formatExponent(out, exp, ch, minDigits, positiveSign);
        scientific = false;
        break;
      }
      default:
        if (perMilleAt(format, src - 1)) {
          out.append(c.perMilleSymbol);
          src += kPerMille.size() - 1;
        } else {
          out.push(ch);
        }
        break;
    }
  }
}

// Whether the digits read back as the same value (the round-trip format's first try).
bool roundTrips(const DecimalNumber& number, double value, bool isFloat) {
  char buf[DecimalNumber::kMaxDigits + 16];
  char* p = buf;
  *p++ = '0';
  *p++ = '.';
  for (const char* d = number.digits; *d != '\0'; ++d) *p++ = *d;
  // Zero has no digits, and the text still needs one after the point.
  if (p == buf + 2) *p++ = '0';
  *p++ = 'e';
  p = std::to_chars(p, buf + sizeof buf, number.scale).ptr;
  double parsed = 0;
  std::from_chars(buf, p, parsed);
  if (number.sign) parsed = -parsed;
  return isFloat ? static_cast<float>(parsed) == static_cast<float>(value) : parsed == value;
}

void logInvalid(std::string_view format) { log::get("text")->warn("invalid number format \"{}\"", format); }

template <class T>
Expected<std::string, FormatError> toStringChecked(T value, std::string_view format) {
  TextBuffer out;
  const FormatError e = appendNumber(out, value, format);
  if (e != FormatError::kNone) return Unexpected<FormatError>{e};
  return out.str();
}

}  // namespace

namespace detail {

// Appends nothing when it returns an error, as formatStandard rejects a letter before writing.
FormatError formatNumber(TextBuffer& out, int64_t value, bool is64, std::string_view format) {
  int digits;
  const char fmt = parseStandardFormat(format, digits);
  const char upper = static_cast<char>(fmt & 0xDF);
  // Plain G and D need no rounding, so the integer is written straight out. G with a precision may
  // round and use an exponent: 123456 with "G5" gives "1.2346E+05".
  if ((upper == 'G' && digits < 1) || upper == 'D') {
    appendDecimalInteger(out, value, digits);
    return FormatError::kNone;
  }
  if (upper == 'X') {
    // A 32-bit value is narrowed first, so -1 prints as eight F digits instead of sixteen.
    const uint64_t bits = is64 ? static_cast<uint64_t>(value) : static_cast<uint32_t>(static_cast<int32_t>(value));
    appendHex(out, bits, digits, fmt == 'X');
    return FormatError::kNone;
  }
  DecimalNumber number;
  int64ToNumber(value, is64 ? kInt64Precision : kInt32Precision, number);
  if (fmt != 0) return formatStandard(out, number, fmt, digits);
  formatCustom(out, number, format);
  return FormatError::kNone;
}

// A float arrives widened to double; isFloat keeps its shorter digit counts. NaN and infinity
// return before the letter is checked, so they succeed even with an unsupported one.
FormatError formatNumber(TextBuffer& out, double value, bool isFloat, std::string_view format) {
  int digits;
  const char fmt = parseStandardFormat(format, digits);
  const NumberCulture& c = culture();
  // Non-finite values have one text whatever the format.
  if (std::isnan(value)) {
    out.append(c.nanSymbol);
    return FormatError::kNone;
  }
  if (std::isinf(value)) {
    out.append(value > 0 ? c.positiveInfinitySymbol : c.negativeInfinitySymbol);
    return FormatError::kNone;
  }
  int precision = isFloat ? kFloatPrecision : kDoublePrecision;
  const int roundTripPrecision = isFloat ? kFloatRoundTripPrecision : kDoubleRoundTripPrecision;
  DecimalNumber number;
  switch (fmt) {
    case 'R':
    case 'r':
      doubleToNumber(value, precision, number);
      // Tries the short form first, so 0.1 stays "0.1", and uses more digits only if the short
      // form reads back as another value.
      if (!roundTrips(number, value, isFloat)) doubleToNumber(value, roundTripPrecision, number);
      return formatStandard(out, number, 'G', number.precision);
    case 'E':
    case 'e':
      // "E" needs one significant digit more than its decimals, hence the - 1: for a double, "E14"
      // fits in 15 digits and "E15" takes 17.
      if (digits > precision - 1) precision = roundTripPrecision;
      break;
    case 'G':
    case 'g':
      if (digits > precision) precision = roundTripPrecision;
      break;
    default:
      break;
  }
  // Other formats keep the normal precision however many decimals are asked for, and the rest are
  // zeros: 0.1 with "F20" shows a 1 followed by nineteen zeros.
  doubleToNumber(value, precision, number);
  if (fmt != 0) return formatStandard(out, number, fmt, digits);
  formatCustom(out, number, format);
  return FormatError::kNone;
}

}  // namespace detail

FormatError appendNumber(TextBuffer& out, int32_t value, std::string_view format) {
  const FormatError e = detail::formatNumber(out, static_cast<int64_t>(value), false, format);
  if (e != FormatError::kNone) logInvalid(format);
  return e;
}

FormatError appendNumber(TextBuffer& out, int64_t value, std::string_view format) {
  const FormatError e = detail::formatNumber(out, value, true, format);
  if (e != FormatError::kNone) logInvalid(format);
  return e;
}

FormatError appendNumber(TextBuffer& out, float value, std::string_view format) {
  const FormatError e = detail::formatNumber(out, static_cast<double>(value), true, format);
  if (e != FormatError::kNone) logInvalid(format);
  return e;
}

FormatError appendNumber(TextBuffer& out, double value, std::string_view format) {
  const FormatError e = detail::formatNumber(out, value, false, format);
  if (e != FormatError::kNone) logInvalid(format);
  return e;
}

std::string toString(int32_t value) {
  // The longest int32 text takes 11 chars and the longest int64 text 20, so to_chars cannot run
  // out of room here or in the int64 overload.
  char buf[16];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

std::string toString(int64_t value) {
  char buf[24];
  return std::string(buf, std::to_chars(buf, buf + sizeof buf, value).ptr);
}

// The result can be ignored because an empty format means G, which formatNumber accepts for each
// value.
std::string toString(float value) {
  TextBuffer out;
  (void)detail::formatNumber(out, static_cast<double>(value), true, {});
  return out.str();
}

std::string toString(double value) {
  TextBuffer out;
  (void)detail::formatNumber(out, value, false, {});
  return out.str();
}

std::string toString(bool value) { return value ? "True" : "False"; }

Expected<std::string, FormatError> toString(int32_t value, std::string_view format) {
  return toStringChecked(value, format);
}
Expected<std::string, FormatError> toString(int64_t value, std::string_view format) {
  return toStringChecked(value, format);
}
Expected<std::string, FormatError> toString(float value, std::string_view format) {
  return toStringChecked(value, format);
}
Expected<std::string, FormatError> toString(double value, std::string_view format) {
  return toStringChecked(value, format);
}

}  // namespace zk::text
