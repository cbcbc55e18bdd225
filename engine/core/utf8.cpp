#include "engine/core/utf8.h"

namespace zk {
namespace {

// Length of the well-formed sequence at s[i], or 0 when it is ill-formed; `bad` then gets the length of the
// maximal subpart to replace (at least 1).
std::size_t sequenceAt(std::string_view s, std::size_t i, std::size_t& bad) {
  const auto b = [&](std::size_t k) { return static_cast<unsigned char>(s[k]); };
  const unsigned char b0 = b(i);
  bad = 1;
  if (b0 < 0x80) return 1;
  std::size_t len;
  unsigned char lo = 0x80, hi = 0xBF;  // the range of the second byte
  if (b0 >= 0xC2 && b0 <= 0xDF) {
    len = 2;
  } else if (b0 >= 0xE0 && b0 <= 0xEF) {
    len = 3;
    if (b0 == 0xE0) lo = 0xA0;
    if (b0 == 0xED) hi = 0x9F;  // no surrogates
  } else if (b0 >= 0xF0 && b0 <= 0xF4) {
    len = 4;
    if (b0 == 0xF0) lo = 0x90;
    if (b0 == 0xF4) hi = 0x8F;
  } else {
    return 0;
  }
  for (std::size_t k = 1; k < len; k++) {
    if (i + k >= s.size()) return 0;
    const unsigned char c = b(i + k);
    const bool ok = k == 1 ? (c >= lo && c <= hi) : (c >= 0x80 && c <= 0xBF);
    if (!ok) return 0;
    bad = k + 1;
  }
  return len;
}

}  // namespace

bool isValidUtf8(std::string_view s) {
  for (std::size_t i = 0, bad = 0; i < s.size();) {
    std::size_t n = sequenceAt(s, i, bad);
    if (n == 0) return false;
    i += n;
  }
  return true;
}

std::size_t replaceInvalidUtf8(std::string& s) {
  if (isValidUtf8(s)) return 0;
  std::string out;
  out.reserve(s.size() + 8);
  std::size_t replaced = 0;
  for (std::size_t i = 0, bad = 0; i < s.size();) {
    std::size_t n = sequenceAt(s, i, bad);
    if (n > 0) {
      out.append(s, i, n);
      i += n;
    } else {
      out += "\xEF\xBF\xBD";
      replaced++;
      i += bad;
    }
  }
  s = std::move(out);
  return replaced;
}

}  // namespace zk
