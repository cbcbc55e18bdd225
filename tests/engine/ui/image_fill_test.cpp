#include "engine/ui/image_fill.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/math/mathf.h"
#include "engine/ui/sprite_shape.h"

namespace zk::ui {
namespace {

// The fraction of the unit square's circle that a fill covers, sampled on a polar grid.
float coveredFraction(const ImageFill& f) {
  int hit = 0, n = 0;
  for (int i = 0; i < 720; i++) {
    float a = (float(i) + 0.5f) / 720.0f * 2 * mathf::kPi;
    Vector2 uv{0.5f + 0.3f * std::cos(a), 0.5f + 0.3f * std::sin(a)};
    hit += f.covers(uv) ? 1 : 0;
    n++;
  }
  return float(hit) / float(n);
}

Vector2 at(float degrees) {
  float a = degrees * mathf::kDeg2Rad;
  return {0.5f + 0.4f * std::cos(a), 0.5f + 0.4f * std::sin(a)};
}

// Each origin both ways: the pie starts at the origin's direction and grows clockwise or counter-clockwise
// as the player sees it (angles here are counter-clockwise from +x, y up).
TEST(RadialFill, FourOriginsBothWays) {
  struct Case {
    Origin360 origin;
    bool clockwise;
    float start;         // degrees of the origin direction
    float insideAngle;   // just past the origin, the way it grows
    float outsideAngle;  // just before the origin
  } cases[] = {
      {Origin360::Bottom, true, 270, 260, 280}, {Origin360::Bottom, false, 270, 280, 260},
      {Origin360::Right, true, 0, -10, 10},     {Origin360::Right, false, 0, 10, -10},
      {Origin360::Top, true, 90, 80, 100},      {Origin360::Top, false, 90, 100, 80},
      {Origin360::Left, true, 180, 170, 190},   {Origin360::Left, false, 180, 190, 170},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "origin " << int(c.origin) << (c.clockwise ? " cw" : " ccw"));
    ImageFill f{FillMethod::Radial360, int(c.origin), c.clockwise, 0.25f};
    EXPECT_FLOAT_EQ(f.radialStartDegrees(), c.start);
    EXPECT_FLOAT_EQ(f.radialSweepDegrees(), c.clockwise ? -90.0f : 90.0f);
    EXPECT_NEAR(coveredFraction(f), 0.25f, 0.003f);
    EXPECT_TRUE(f.covers(at(c.insideAngle)));
    EXPECT_FALSE(f.covers(at(c.outsideAngle)));
    // A quarter ends a quarter turn on: 80 degrees past the origin is in, 100 is out.
    float dir = c.clockwise ? -1.0f : 1.0f;
    EXPECT_TRUE(f.covers(at(c.start + dir * 80)));
    EXPECT_FALSE(f.covers(at(c.start + dir * 100)));
    for (float amount : {0.0f, 0.6f, 1.0f}) {
      f.amount = amount;
      EXPECT_NEAR(coveredFraction(f), amount, 0.003f) << amount;
    }
  }
}

TEST(LinearFill, OriginsOfBars) {
  struct Case {
    FillMethod method;
    int origin;
    Vector2 in, out;
  } cases[] = {
      {FillMethod::Horizontal, int(OriginHorizontal::Left), {0.2f, 0.5f}, {0.4f, 0.5f}},
      {FillMethod::Horizontal, int(OriginHorizontal::Right), {0.8f, 0.5f}, {0.6f, 0.5f}},
      {FillMethod::Vertical, int(OriginVertical::Bottom), {0.5f, 0.2f}, {0.5f, 0.4f}},
      {FillMethod::Vertical, int(OriginVertical::Top), {0.5f, 0.8f}, {0.5f, 0.6f}},
  };
  for (const Case& c : cases) {
    ImageFill f{c.method, c.origin, true, 0.3f};
    EXPECT_TRUE(f.covers(c.in));
    EXPECT_FALSE(f.covers(c.out));
  }
}

// Shapes: inside, edge and outside points of the procedural sprites, in a 100 x 100 rect.
TEST(SpriteShapes, AlphaInsideAndOutside) {
  auto shape = [](SpriteKind k) {
    SpriteShape s;
    s.kind = k;
    s.innerRadius = 0.6f;
    s.cornerRadius = 20;
    return s;
  };
  struct Case {
    SpriteKind kind;
    Vector2 inside, outside;
  } cases[] = {
      {SpriteKind::Rect, {0.01f, 0.99f}, {1.2f, 0.5f}},
      {SpriteKind::RoundedRect, {0.5f, 0.05f}, {0.02f, 0.02f}},  // the corner is cut
      {SpriteKind::Circle, {0.8f, 0.5f}, {0.9f, 0.9f}},
      {SpriteKind::Ring, {0.9f, 0.5f}, {0.5f, 0.5f}},
      {SpriteKind::Needle, {0.5f, 0.1f}, {0.8f, 0.1f}},  // wide at the base, centred
      {SpriteKind::Triangle, {0.3f, 0.5f}, {0.8f, 0.8f}},
      {SpriteKind::Cross, {0.5f, 0.5f}, {0.5f, 0.9f}},
      {SpriteKind::Plus, {0.5f, 0.9f}, {0.9f, 0.9f}},
      {SpriteKind::Star, {0.5f, 0.95f}, {0.5f + 0.35f * 0.58778f, 0.5f + 0.35f * 0.80902f}},  // tip; between tips
      {SpriteKind::Check, {0.4f, 0.275f}, {0.2f, 0.8f}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(int(c.kind));
    SpriteShape s = shape(c.kind);
    EXPECT_GT(s.alphaAt(c.inside, {100, 100}), 0.9f);
    EXPECT_LT(s.alphaAt(c.outside, {100, 100}), 0.1f);
  }
}

}  // namespace
}  // namespace zk::ui
