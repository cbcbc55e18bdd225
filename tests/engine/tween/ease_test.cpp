/*
 * Checks the easing curves against a table of known values at three times, then their exact ends,
 * their fallback and their names. The table drives the main test and is itself checked for size
 * against the last enum value, so a new curve also needs a row. Names are tested in both
 * directions through the same range of enum values.
 */
#include "engine/tween/ease.h"

#include <gtest/gtest.h>

namespace zk::tween {
namespace {

struct EaseCase {
  Ease ease;
  float at02, at05, at07;
};

// Reference values from the textbook formulas (back overshoot 1.70158, elastic period 0.3, 0.45 in-out).
constexpr EaseCase kCases[] = {
    {Ease::Linear, 0.200000f, 0.500000f, 0.700000f},        {Ease::InSine, 0.048943f, 0.292893f, 0.546010f},
    {Ease::OutSine, 0.309017f, 0.707107f, 0.891007f},       {Ease::InOutSine, 0.095492f, 0.500000f, 0.793893f},
    {Ease::InQuad, 0.040000f, 0.250000f, 0.490000f},        {Ease::OutQuad, 0.360000f, 0.750000f, 0.910000f},
    {Ease::InOutQuad, 0.080000f, 0.500000f, 0.820000f},     {Ease::InCubic, 0.008000f, 0.125000f, 0.343000f},
    {Ease::OutCubic, 0.488000f, 0.875000f, 0.973000f},      {Ease::InOutCubic, 0.032000f, 0.500000f, 0.892000f},
    {Ease::InQuart, 0.001600f, 0.062500f, 0.240100f},       {Ease::OutQuart, 0.590400f, 0.937500f, 0.991900f},
    {Ease::InOutQuart, 0.012800f, 0.500000f, 0.935200f},    {Ease::InQuint, 0.000320f, 0.031250f, 0.168070f},
    {Ease::OutQuint, 0.672320f, 0.968750f, 0.997570f},      {Ease::InOutQuint, 0.005120f, 0.500000f, 0.961120f},
    {Ease::InExpo, 0.003906f, 0.031250f, 0.125000f},        {Ease::OutExpo, 0.750000f, 0.968750f, 0.992188f},
    {Ease::InOutExpo, 0.007812f, 0.500000f, 0.968750f},     {Ease::InCirc, 0.020204f, 0.133975f, 0.285857f},
    {Ease::OutCirc, 0.600000f, 0.866025f, 0.953939f},       {Ease::InOutCirc, 0.041742f, 0.500000f, 0.900000f},
    {Ease::InElastic, -0.001953f, -0.015625f, 0.125000f},   {Ease::OutElastic, 1.125000f, 1.015625f, 1.003906f},
    {Ease::InOutElastic, -0.003906f, 0.500000f, 0.976061f}, {Ease::InBack, -0.046451f, -0.087698f, 0.092868f},
    {Ease::OutBack, 0.705802f, 1.087697f, 1.080200f},       {Ease::InOutBack, -0.092556f, 0.500000f, 1.078833f},
    {Ease::InBounce, 0.060000f, 0.234375f, 0.319375f},      {Ease::OutBounce, 0.302500f, 0.765625f, 0.930625f},
    {Ease::InOutBounce, 0.113750f, 0.500000f, 0.955000f},
};

TEST(Ease, MatchesReferenceCurvesAndEndsExactly) {
  for (const EaseCase& c : kCases) {
    SCOPED_TRACE(std::string(easeName(c.ease)));
    // The table has six decimals, so the comparison allows for its rounding and for float error.
    EXPECT_NEAR(evaluate(c.ease, 0.2f), c.at02, 2e-5f);
    EXPECT_NEAR(evaluate(c.ease, 0.5f), c.at05, 2e-5f);
    EXPECT_NEAR(evaluate(c.ease, 0.7f), c.at07, 2e-5f);
    // A finished tween must land on its end value, and out-of-range time clamps.
    EXPECT_EQ(evaluate(c.ease, 0.0f), 0.0f);
    // Exact equality matters: the plain exponential formula for InExpo gives 2^-10, about 0.00098,
    // at time 0 and would miss its start.
    EXPECT_EQ(evaluate(c.ease, 1.0f), 1.0f);
    EXPECT_EQ(evaluate(c.ease, -3.0f), 0.0f);
    EXPECT_EQ(evaluate(c.ease, 7.0f), 1.0f);
  }
  EXPECT_EQ(std::size(kCases), size_t(kLastEase));  // every kind but Unset is covered
}

TEST(Ease, UnsetAndUnknownValuesEaseAsOutQuad) {
  EXPECT_FLOAT_EQ(evaluate(Ease::Unset, 0.5f), 0.75f);
  // A value outside the enum takes the same fallback as Unset: 1 - 0.5 * 0.5 = 0.75.
  EXPECT_FLOAT_EQ(evaluate(Ease(999), 0.5f), 0.75f);
}

TEST(Ease, NamesRoundTrip) {
  // The bound is inclusive and the loop starts at 0, so each value up to kLastEase needs a
  // non-empty name that no other value shares.
  for (int i = 0; i <= int(kLastEase); i++) {
    auto name = easeName(Ease(i));
    ASSERT_FALSE(name.empty());
    EXPECT_EQ(easeFromName(name), Ease(i));
  }
  EXPECT_EQ(easeFromName("OutQuad"), Ease::OutQuad);
  // Lookup is case-sensitive, and an unknown name gives an empty optional instead of the fallback
  // curve.
  EXPECT_EQ(easeFromName("outquad"), std::nullopt);
  EXPECT_TRUE(easeName(Ease(-1)).empty());
}

}  // namespace
}  // namespace zk::tween
