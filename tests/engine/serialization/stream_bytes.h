#pragma once
// Hand-made streams for reader tests: a tiny byte builder with the wire encodings.
#include <cstdint>
#include <string_view>
#include <vector>

namespace zk::nrbf::testing {

class StreamBytes {
 public:
  // The standard header: root id, header id -1, version 1.0.
  static StreamBytes header(std::int32_t rootId = 1) {
    StreamBytes b;
    b.u8(0).i32(rootId).i32(-1).i32(1).i32(0);
    return b;
  }

  StreamBytes& u8(std::uint8_t v) {
    bytes.push_back(v);
    return *this;
  }
  StreamBytes& i32(std::int32_t v) {
    for (int i = 0; i < 4; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint32_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBytes& i64(std::int64_t v) {
    for (int i = 0; i < 8; ++i) bytes.push_back(static_cast<std::uint8_t>(static_cast<std::uint64_t>(v) >> (8 * i)));
    return *this;
  }
  StreamBytes& str(std::string_view s) {
    auto n = static_cast<std::uint32_t>(s.size());
    while (n >= 0x80) {
      u8(static_cast<std::uint8_t>(n | 0x80));
      n >>= 7;
    }
    u8(static_cast<std::uint8_t>(n));
    bytes.insert(bytes.end(), s.begin(), s.end());
    return *this;
  }
  // Raw bytes given as hex digits; spaces are ignored.
  StreamBytes& hex(std::string_view digits) {
    int hi = -1;
    for (char c : digits) {
      int d = c >= '0' && c <= '9'   ? c - '0'
              : c >= 'a' && c <= 'f' ? c - 'a' + 10
              : c >= 'A' && c <= 'F' ? c - 'A' + 10
                                     : -1;
      if (d < 0) continue;
      if (hi < 0) {
        hi = d;
      } else {
        bytes.push_back(static_cast<std::uint8_t>(hi * 16 + d));
        hi = -1;
      }
    }
    return *this;
  }
  // A system class record (type 4) with one member of the given binary type (no extra type information).
  StreamBytes& systemClass(std::int32_t id, std::string_view name, std::string_view member, std::uint8_t binaryType) {
    return u8(4).i32(id).str(name).i32(1).str(member).u8(binaryType);
  }
  StreamBytes& end() { return u8(11); }

  std::vector<std::uint8_t> bytes;
};

}  // namespace zk::nrbf::testing
