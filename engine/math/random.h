#pragma once
// Seedable xorshift128 generator. Each World owns one as its default source; tests and replays seed their own.
#include <cstdint>

namespace zk {

class Random {
 public:
  struct State {
    uint32_t x = 0, y = 0, z = 0, w = 0;
    constexpr bool operator==(const State&) const = default;
  };

  explicit Random(uint32_t seed = 0) { setSeed(seed); }

  // s0 = seed, s(n+1) = s(n) * 1812433253 + 1 (mod 2^32).
  void setSeed(uint32_t seed);
  // The full state, for saving and restoring a sequence position. An all-zero state is replaced by seed 0's.
  State state() const { return state_; }
  void setState(State s);

  uint32_t nextUInt();
  // Uniform in [0, 1], both ends included.
  float value();
  // Uniform in [min, max], both ends included (the arguments may come in either order).
  float range(float min, float max);
  // min included, max excluded; min when equal; in (max, min] when min > max. Always consumes one draw, so the
  // sequence position never depends on the arguments.
  int range(int min, int max);

 private:
  State state_;
};

}  // namespace zk
