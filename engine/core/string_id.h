#pragma once
// Names hashed to 32-bit ids (FNV-1a), so hot paths compare integers and ids can be computed at compile time.
#include <cstdint>
#include <string_view>

namespace zk {

using StringId = uint32_t;

constexpr StringId stringId(std::string_view s) {
  uint32_t h = 2166136261u;
  for (char c : s) {
    h ^= static_cast<uint8_t>(c);
    h *= 16777619u;
  }
  return h;
}

}  // namespace zk
