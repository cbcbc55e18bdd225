#include "engine/math/random.h"

namespace zk {

void Random::setSeed(uint32_t seed) {
  constexpr uint32_t kMul = 1812433253u;
  state_.x = seed;
  state_.y = state_.x * kMul + 1u;
  state_.z = state_.y * kMul + 1u;
  state_.w = state_.z * kMul + 1u;
}

void Random::setState(State s) {
  // xorshift never leaves the all-zero state.
  if (s == State{}) {
    setSeed(0);
    return;
  }
  state_ = s;
}

uint32_t Random::nextUInt() {
  uint32_t t = state_.x ^ (state_.x << 11);
  state_.x = state_.y;
  state_.y = state_.z;
  state_.z = state_.w;
  state_.w = state_.w ^ (state_.w >> 19) ^ t ^ (t >> 8);
  return state_.w;
}

float Random::value() { return float(nextUInt() & 0x7FFFFFu) / float(0x7FFFFF); }

float Random::range(float min, float max) { return value() * (min - max) + max; }

int Random::range(int min, int max) {
  uint32_t r = nextUInt();
  // 64-bit spans so that e.g. range(INT_MIN, INT_MAX) neither overflows nor divides by zero.
  int64_t span = int64_t(max) - int64_t(min);
  if (span == 0) return min;
  if (span > 0) return int(int64_t(min) + int64_t(r % uint64_t(span)));
  return int(int64_t(min) - int64_t(r % uint64_t(-span)));
}

}  // namespace zk
