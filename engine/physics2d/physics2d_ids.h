#pragma once
// Handles to 2D physics objects: a slot index and a generation, so a handle that outlives its object is
// detected. Generation 0 is the null handle.
#include <cstdint>

namespace zk::physics2d {

template <class Tag>
struct Handle {
  uint32_t index = 0;
  uint32_t generation = 0;

  constexpr bool valid() const { return generation != 0; }
  constexpr explicit operator bool() const { return valid(); }
  constexpr bool operator==(const Handle&) const = default;
};

using BodyId = Handle<struct BodyTag>;
using ColliderId = Handle<struct ColliderTag>;

}  // namespace zk::physics2d
