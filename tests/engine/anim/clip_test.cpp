/*
 * Checks key sampling and clip time on hand-built data, without the loader or an Animator. The
 * stringId() values are pinned at compile time, so a change to the hash stops the build.
 */
#include "engine/anim/clip.h"

#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/string_id.h"

namespace zk::anim {
namespace {

static_assert(stringId("") == 0x811c9dc5u);
static_assert(stringId("a") == 0xe40c292cu);
static_assert(stringId("foobar") == 0xbf9cf968u);

// Only x varies, so a single number describes a key and its sample.
Key key(float t, float x, tween::Ease ease = tween::Ease::Linear) { return {t, {x, 0, 0, 1}, ease}; }

TEST(ClipSample, EasesShapeTheSegmentFromTheirKey) {
  struct Case {
    const char* name;
    tween::Ease ease;
    float t;
    float expected;
  };
  // The keys run from 10 at t = 1 to 20 at t = 2, so 1.5 is half-way. In-quad gives 0.5 * 0.5 =
  // 0.25 and thus 12.5; out-quad mirrors it with 0.75 and 17.5.
  const Case cases[] = {
      {"linear midpoint", tween::Ease::Linear, 1.5f, 15},
      {"in-quad midpoint", tween::Ease::InQuad, 1.5f, 12.5f},
      {"out-quad midpoint", tween::Ease::OutQuad, 1.5f, 17.5f},
      {"before the first key holds it", tween::Ease::InQuad, -3, 10},
      {"after the last key holds it", tween::Ease::InQuad, 9, 20},
  };
  for (const Case& c : cases) {
    // The second key's ease must not matter: it would shape a segment after the last key.
    std::vector<Key> keys = {key(1, 10, c.ease), key(2, 20, tween::Ease::OutBounce)};
    EXPECT_NEAR(sampleVector(keys, c.t).x, c.expected, 1e-4f) << c.name;
  }
}

TEST(ClipSample, RotationsSlerpAlongTheShortArc) {
  Quaternion a = Quaternion::euler(0, 0, 0), b = Quaternion::euler(0, 120, 0);
  std::vector<Key> keys = {{0, {a.x, a.y, a.z, a.w}}, {1, {b.x, b.y, b.z, b.w}}};
  Quaternion mid = sampleRotation(keys, 0.5f);
  EXPECT_NEAR(Quaternion::angle(mid, Quaternion::euler(0, 60, 0)), 0, 0.05f);
  // The same end given as -q is the same rotation: the midpoint must not swing the long way round.
  keys[1] = {1, {-b.x, -b.y, -b.z, -b.w}};
  EXPECT_NEAR(Quaternion::angle(sampleRotation(keys, 0.5f), Quaternion::euler(0, 60, 0)), 0, 0.05f);
  // At the midpoint a normalised lerp would agree with slerp; at a quarter it would give about
  // 27.8 degrees instead of 30.
  EXPECT_NEAR(Quaternion::angle(sampleRotation(keys, 0.25f), Quaternion::euler(0, 30, 0)), 0, 0.05f);
}

TEST(ClipSample, LoopingWrapsAndOnceHolds) {
  Clip loop;
  loop.length = 2;
  loop.loop = true;
  Clip once = loop;
  once.loop = false;
  // Two whole rounds of 2 s are dropped from 5, leaving 1; the clip that plays once stops at its
  // length.
  EXPECT_FLOAT_EQ(loop.localTime(5), 1);
  EXPECT_FLOAT_EQ(once.localTime(5), 2);
  EXPECT_FLOAT_EQ(loop.localTime(1.5f), 1.5f);
  EXPECT_FLOAT_EQ(once.localTime(1.5f), 1.5f);
}

}  // namespace
}  // namespace zk::anim
