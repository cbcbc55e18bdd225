#pragma once
// Handles to objects kept in slots (physics bodies, colliders, meshes): a slot index and a generation, so a
// handle that outlives its object is detected. Generation 0 is the null handle. Each kind names its own tag
// type, so handles of different kinds never mix.
#include <cstdint>

namespace zk {

template <class Tag>
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool valid() const { return generation != 0; }
  constexpr explicit operator bool() const { return valid(); }
  constexpr bool operator==(const Handle&) const = default;
  constexpr auto operator<=>(const Handle&) const = default;
  // One number for hashing and ordering.
  constexpr uint64_t packed() const { return (uint64_t(generation) << 32) | index; }
};

}  // namespace zk
