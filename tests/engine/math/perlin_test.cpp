#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/math/perlin.h"

namespace zk {
namespace {

constexpr float kLattice = 0.4652731f;

TEST(Perlin, LatticePointsAllReadTheSameValue) {
  struct Case {
    float x, y;
  } cases[] = {{0, 0}, {1, 0}, {3, 7}, {-2, -5}, {255, 1}, {256, 0}, {1000, -1000}, {1e9f, 3}};
  for (const Case& c : cases) EXPECT_NEAR(perlin(c.x, c.y), kLattice, 1e-6f) << c.x << ", " << c.y;
}

TEST(Perlin, SmoothVaryingAndRoughlyZeroToOne) {
  // The game samples along y = 0, so the noise must vary there too.
  for (float y : {0.0f, 0.37f}) {
    float lo = 1, hi = 0;
    for (int i = 0; i < 2000; ++i) {
      float x = float(i) * 0.013f;
      float v = perlin(x, y);
      lo = std::min(lo, v);
      hi = std::max(hi, v);
      EXPECT_GT(v, -0.25f);
      EXPECT_LT(v, 1.2f);
      EXPECT_NEAR(v, perlin(x + 1e-3f, y), 0.01f) << x;
    }
    EXPECT_LT(lo, kLattice - 0.1f) << y;
    EXPECT_GT(hi, kLattice + 0.1f) << y;
  }
  // Continuous across cell edges, and negative coordinates wrap like the rest of the 256-periodic lattice.
  EXPECT_NEAR(perlin(1 - 1e-4f, 0.3f), perlin(1 + 1e-4f, 0.3f), 1e-3f);
  EXPECT_NEAR(perlin(-0.3f, 0.6f), perlin(255.7f, 0.6f), 1e-4f);
}

TEST(Perlin, NonFiniteInputGivesAFiniteValue) {
  constexpr float inf = std::numeric_limits<float>::infinity();
  EXPECT_TRUE(std::isfinite(perlin(std::nanf(""), 0.5f)));
  EXPECT_TRUE(std::isfinite(perlin(inf, -inf)));
}

}  // namespace
}  // namespace zk
