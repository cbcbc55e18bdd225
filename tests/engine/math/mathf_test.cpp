/*
 * Checks the scalar math helpers with tables of arguments and expected results. Helpers of the
 * same shape share one loop through function pointers, and a failure prints the helper's name with
 * its arguments. Many rows pin edge cases that callers may rely on, such as reversed limits, equal
 * ends, angles across 360 and halves in rounding.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <vector>

#include "engine/math/mathf.h"

namespace zk {
namespace {

// One row of a table: the arguments in call order, then the expected result.
struct Case3 {
  float a, b, c, expected;
};

TEST(Mathf, ThreeArgumentHelpers) {
  // inverseLerp with equal ends gives 0 instead of dividing by zero. clamp with reversed limits
  // tests the lower one first: 1 in (3, 0) is below 3 and gives 3, while 5 is not, but is above 0
  // and gives 0. The angle helpers take the short way round and do not wrap the result: halfway
  // from 350 to 10 is 350 + 20 / 2 = 360. A step larger than what is left lands on the target as
  // given, so 350 towards 10 by 30 gives 10, not 370.
  struct Table {
    const char* name;
    float (*fn)(float, float, float);
    std::vector<Case3> cases;
  } tables[] = {
      {"moveTowards",
       mathf::moveTowards,
       {{0, 10, 3, 3},
        {0, -10, 3, -3},
        {0, 2, 3, 2},
        {0, 10, -3, -3},  // a negative step moves away
        {5, 5, -1, 4}}},  // sign(0) is +1
      {"inverseLerp",
       mathf::inverseLerp,
       {{0, 10, 5, 0.5f}, {10, 0, 5, 0.5f}, {0, 10, -5, 0}, {0, 10, 15, 1}, {3, 3, 7, 0}}},
      {"clamp", mathf::clamp, {{5, 0, 3, 3}, {-1, 0, 3, 0}, {2, 0, 3, 2}, {1, 3, 0, 3}, {5, 3, 0, 0}}},
      {"lerp", mathf::lerp, {{0, 10, 0.25f, 2.5f}, {0, 10, 1.5f, 10}, {0, 10, -1, 0}}},
      {"lerpUnclamped", mathf::lerpUnclamped, {{0, 10, 1.5f, 15}, {0, 10, -1, -10}}},
      {"lerpAngle", mathf::lerpAngle, {{350, 10, 0.5f, 360}, {10, 350, 0.5f, 0}, {0, 90, 2, 90}}},
      {"moveTowardsAngle", mathf::moveTowardsAngle, {{350, 10, 5, 355}, {350, 10, 30, 10}, {10, 350, 5, 5}}},
  };
  for (const Table& t : tables) {
    for (const Case3& c : t.cases)
      EXPECT_NEAR(t.fn(c.a, c.b, c.c), c.expected, 1e-5f) << t.name << "(" << c.a << ", " << c.b << ", " << c.c << ")";
  }
}

TEST(Mathf, TwoArgumentHelpers) {
  // repeat stays in the range from 0 up to but not including the length, also for negative input:
  // -10 over 360 gives 350. pingPong runs back after the length, so 1.5 over 1 gives 0.5.
  // deltaAngle picks 180 over -180 for a half turn, whichever way it is given.
  struct Table {
    const char* name;
    float (*fn)(float, float);
    std::vector<Case3> cases;  // c unused
  } tables[] = {
      {"repeat",
       mathf::repeat,
       {{370, 360, 0, 10}, {-10, 360, 0, 350}, {720, 360, 0, 0}, {-360, 360, 0, 0}, {-0.25f, 1, 0, 0.75f}}},
      {"pingPong",
       mathf::pingPong,
       {{0.5f, 1, 0, 0.5f}, {1.5f, 1, 0, 0.5f}, {2.25f, 1, 0, 0.25f}, {-0.5f, 1, 0, 0.5f}}},
      {"deltaAngle",
       mathf::deltaAngle,
       {{0, 190, 0, -170}, {350, 10, 0, 20}, {10, 350, 0, -20}, {0, 180, 0, 180}, {0, -180, 0, 180}, {0, 540, 0, 180}}},
  };
  for (const Table& t : tables) {
    for (const Case3& c : t.cases)
      EXPECT_NEAR(t.fn(c.a, c.b), c.expected, 1e-4f) << t.name << "(" << c.a << ", " << c.b << ")";
  }
}

TEST(Mathf, Approximately) {
  // The tolerance grows with the size of the values: 0.0005 apart is equal at 1000, while 0.00001
  // apart is not at 1. At zero a tiny absolute tolerance remains, between 1e-44 and 2e-44, so
  // these rows need subnormal floats to be kept, not flushed to zero.
  struct Case {
    float a, b;
    bool expected;
  } cases[] = {
      {1, 1 + 1e-7f, true}, {1, 1.00001f, false}, {1000, 1000.0005f, true}, {1000, 1000.01f, false},
      {0, 1e-44f, true},    {0, 2e-44f, false},   {-1, 1, false},           {0, -0.0f, true},
  };
  for (const Case& c : cases) EXPECT_EQ(mathf::approximately(c.a, c.b), c.expected) << c.a << " ~ " << c.b;
}

TEST(Mathf, RoundingAndSign) {
  // Halves go to the even neighbour, so 2.5 gives 2 and 3.5 gives 4. Values beyond the int range
  // stop at its ends and NaN gives 0, where a plain cast would be undefined.
  struct Case {
    float v;
    int expected;
  } cases[] = {
      {2.5f, 2}, {3.5f, 4},  {-2.5f, -2}, {-3.5f, -4},      {0.5f, 0},         {1.5f, 2}, {2.4f, 2},
      {2.6f, 3}, {-0.4f, 0}, {17.5f, 18}, {1e10f, INT_MAX}, {-1e10f, INT_MIN}, {NAN, 0},
  };
  for (const Case& c : cases) EXPECT_EQ(mathf::roundToInt(c.v), c.expected) << c.v;
  EXPECT_EQ(mathf::round(-4.5f), -4.0f);
  EXPECT_EQ(mathf::sign(0.0f), 1.0f);
  // Negative zero compares equal to zero, so it counts as positive too; sign has no zero result.
  EXPECT_EQ(mathf::sign(-0.0f), 1.0f);
  EXPECT_EQ(mathf::sign(-2.0f), -1.0f);
  EXPECT_NEAR(90 * mathf::kDeg2Rad, mathf::kPi / 2, 1e-7f);
  EXPECT_NEAR(mathf::kPi * mathf::kRad2Deg, 180.0f, 1e-5f);
}

}  // namespace
}  // namespace zk
