/*
 * Finds and strips white space in UTF-8 text. The forward and backward probes both take a sequence
 * length from a lead byte, decode that sequence and test its code point, so the trimmer moves by
 * whole characters and leaves malformed bytes in place.
 */
#include "engine/text/unicode_space.h"

namespace zk::text {
namespace {

bool isSpaceCodePoint(char32_t c) {
  return c == 0x20 || (c >= 0x09 && c <= 0x0D) || c == 0x85 || c == 0xA0 || c == 0x1680 ||
         (c >= 0x2000 && c <= 0x200A) || c == 0x2028 || c == 0x2029 || c == 0x202F || c == 0x205F || c == 0x3000;
}

// Decodes the UTF-8 sequence of `len` bytes at s[i] (no validation beyond continuation bytes).
bool decodeAt(std::string_view s, size_t i, size_t len, char32_t& out) {
  if (i + len > s.size()) return false;
  const auto b0 = static_cast<unsigned char>(s[i]);
  char32_t c = len == 1 ? b0 : len == 2 ? (b0 & 0x1F) : (b0 & 0x0F);
  for (size_t k = 1; k < len; ++k) {
    const auto b = static_cast<unsigned char>(s[i + k]);
    if ((b & 0xC0) != 0x80) return false;
    c = (c << 6) | (b & 0x3F);
  }
  out = c;
  return true;
}

// 0 stands for continuation bytes and four-byte leads; the code points accepted above fit in three
// bytes, so no longer sequence needs decoding.
size_t leadLength(unsigned char b) { return b < 0x80 ? 1 : (b & 0xE0) == 0xC0 ? 2 : (b & 0xF0) == 0xE0 ? 3 : 0; }

}  // namespace

size_t unicodeSpaceAt(std::string_view s, size_t i) {
  if (i >= s.size()) return 0;
  const size_t len = leadLength(static_cast<unsigned char>(s[i]));
  char32_t c;
  if (len == 0 || !decodeAt(s, i, len, c)) return 0;
  return isSpaceCodePoint(c) ? len : 0;
}

// Steps back until a lead byte announces exactly the distance walked: for U+3000 (E3 80 80) the
// two trailing bytes give 0, then E3 gives 3. end must not exceed s.size().
size_t unicodeSpaceBefore(std::string_view s, size_t end) {
  for (size_t len = 1; len <= 3 && len <= end; ++len) {
    const size_t start = end - len;
    if (leadLength(static_cast<unsigned char>(s[start])) == len) return unicodeSpaceAt(s, start) == len ? len : 0;
  }
  return 0;
}

std::string_view trimUnicodeSpace(std::string_view s, bool alsoNul) {
  size_t begin = 0;
  size_t end = s.size();
  // NULs and spaces may alternate, so each removal restarts the test.
  for (;;) {
    if (begin < end && alsoNul && s[begin] == '\0') {
      ++begin;
      continue;
    }
    const size_t n = unicodeSpaceAt(s.substr(0, end), begin);
    if (n == 0) break;
    begin += n;
  }
  for (;;) {
    if (end > begin && alsoNul && s[end - 1] == '\0') {
      --end;
      continue;
    }
    const size_t n = unicodeSpaceBefore(s.substr(begin, end - begin), end - begin);
    if (n == 0) break;
    end -= n;
  }
  return s.substr(begin, end - begin);
}

}  // namespace zk::text
