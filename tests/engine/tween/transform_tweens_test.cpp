/*
 * Tests the tween builders for transforms: moving, scaling, turning, punching and shaking. The
 * builder cases run as a table against a child of an altered parent, so mixing up world and local
 * space gives a wrong result. Turning is checked at the halfway point as well, because the end
 * alone does not show which way the object went. Punches are checked first as a list of offsets
 * and then as motion, and the last test ties the tweens to the life of their object.
 */
#include "engine/tween/transform_tweens.h"

#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "engine/core/world.h"
#include "engine/tween/path_core.h"
#include "tests/engine/tween/tween_fixture.h"

namespace zk::tween {
namespace {

class TransformTweensTest : public TweenTest {};

// q and -q are the same rotation.
bool sameRotation(Quaternion a, Quaternion b) { return std::fabs(Quaternion::dot(a, b)) > 1 - 1e-6f; }

TEST_F(TransformTweensTest, BuildersReachTheirEndInTheRightSpace) {
  // A case starts a tween on the child and reads back the quantity it should have changed, in the
  // space the builder works in.
  struct Case {
    const char* name;
    std::function<Tween(Transform&)> start;
    std::function<Vector3(const Transform&)> read;
    Vector3 expected;
  };
  // The parent is moved, scaled and turned so world and local values differ.
  const Case cases[] = {
      {"moveTo is world",
       [](Transform& t) {
         return moveTo(t, {1, 2, 3}, 0.5f);
       },
       [](const Transform& t) { return t.position(); },
       {1, 2, 3}},
      {"moveBy is world",
       [](Transform& t) {
         // The child starts at the parent's origin, world (10, 0, 0). A local step would come out
         // doubled and turned by the parent's scale and rotation, not as (10, 0, 1).
         return moveBy(t, {0, 0, 1}, 0.5f);
       },
       [](const Transform& t) { return t.position(); },
       {10, 0, 1}},
      {"localMoveTo",
       [](Transform& t) {
         return localMoveTo(t, {1, 2, 3}, 0.5f);
       },
       [](const Transform& t) { return t.localPosition(); },
       {1, 2, 3}},
      {"localMoveBy",
       [](Transform& t) {
         return localMoveBy(t, {0, 0, 1}, 0.5f);
       },
       [](const Transform& t) { return t.localPosition(); },
       {0, 0, 1}},
      {"scaleTo a float",
       [](Transform& t) { return scaleTo(t, 1.5f, 0.5f); },
       [](const Transform& t) { return t.localScale(); },
       {1.5f, 1.5f, 1.5f}},
      {"scaleTo a vector",
       [](Transform& t) {
         return scaleTo(t, {1, 2, 3}, 0.5f);
       },
       [](const Transform& t) { return t.localScale(); },
       {1, 2, 3}},
      {"rotateTo is world",
       [](Transform& t) {
         return rotateTo(t, {0, 90, 0}, 0.5f);
       },
       [](const Transform& t) { return t.rotation() * Vector3::forward(); },
       {1, 0, 0}},
      {"localRotateTo",
       [](Transform& t) {
         return localRotateTo(t, {0, 90, 0}, 0.5f);
       },
       [](const Transform& t) { return t.localRotation() * Vector3::forward(); },
       {1, 0, 0}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    GameObject* parent = make("parent");
    parent->transform().setLocalPosition({10, 0, 0});
    parent->transform().setLocalScale({2, 2, 2});
    parent->transform().setLocalRotation(Quaternion::euler(0, 30, 0));
    GameObject* child = make("child");
    // With false the child keeps its local values, so it starts at the parent's origin and takes
    // on its scale and rotation.
    child->transform().setParent(&parent->transform(), false);
    Tween t = c.start(child->transform());
    // Equal to the duration of each case, so the tween has finished and killed itself by the
    // checks below.
    advance(0.5f);
    Vector3 v = c.read(child->transform());
    EXPECT_NEAR(v.x, c.expected.x, 1e-4f);
    EXPECT_NEAR(v.y, c.expected.y, 1e-4f);
    EXPECT_NEAR(v.z, c.expected.z, 1e-4f);
    EXPECT_FALSE(t.isAlive());
    world().destroyImmediate(parent);
  }
}

// Each angle difference is brought to within half a turn before blending. From 350 to 10 that is
// +20, which passes 360, the same as 0, halfway. A difference of 190 becomes -170, with -85
// halfway.
TEST_F(TransformTweensTest, RotationTurnsEachAxisTheShortWay) {
  struct Case {
    Vector3 from, to, halfway;
  };
  const Case cases[] = {
      {{0, 350, 0}, {0, 10, 0}, {0, 0, 0}},      // across 0, not the long way through 180
      {{0, 10, 0}, {0, 350, 0}, {0, 0, 0}},      // and back
      {{0, 0, 0}, {0, 180, 0}, {0, 90, 0}},      // exactly half a turn goes positive
      {{0, 0, 0}, {0, 190, 0}, {0, -85, 0}},     // more than half a turn goes negative
      {{10, 0, 350}, {30, 0, 10}, {20, 0, 0}},   // each axis on its own
      {{0, 170, 0}, {0, -170, 0}, {0, 180, 0}},  // the target given outside 0..360
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.from.x << "," << c.from.y << "," << c.from.z);
    Transform& t = make("r")->transform();
    t.setLocalRotation(Quaternion::euler(c.from));
    localRotateTo(t, c.to, 1).setEase(Ease::Linear);
    advance(0.5f);
    // Rotations are compared instead of angles because 350 and -10, or 180 and -180, describe the
    // same pose.
    EXPECT_TRUE(sameRotation(t.localRotation(), Quaternion::euler(c.halfway)));
    advance(0.5f);
    EXPECT_TRUE(sameRotation(t.localRotation(), Quaternion::euler(c.to)));
  }
}

// A punch is a list of offsets, one at the end of each segment. At 10 per second, 0.5 s gives 5
// segments; 0.25 s gives 2, and 0.1 s is raised to 2 because the list needs both the full punch
// and the return to zero.
TEST_F(TransformTweensTest, PunchPathHasDecayingAlternatingSegments) {
  struct Case {
    float duration;
    float elasticity;
    int segments;
  };
  const Case cases[] = {{0.1f, 1, 2}, {0.25f, 1, 2}, {0.3f, 1, 3}, {0.5f, 1, 5}, {1.0f, 0.5f, 10}, {1.2f, 1, 12}};
  const Vector3 p{0, 2, 0};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.duration);
    auto offsets = punchOffsets(p, c.duration, 10, c.elasticity);
    ASSERT_EQ(int(offsets.size()), c.segments);
    EXPECT_EQ(offsets.front(), p);
    EXPECT_EQ(offsets.back(), Vector3::zero());
    // First and last offsets were checked above, so only the swings between them remain. For five
    // segments and a punch of 2 the sizes are 1.5, 1 and 0.5.
    for (int i = 1; i + 1 < c.segments; i++) {
      float size = float(c.segments - 1 - i) / float(c.segments - 1) * 2;
      // Odd segments swing to the opposite side, and only those are scaled by elasticity. With 0.5
      // they reach half as far.
      EXPECT_FLOAT_EQ(offsets[size_t(i)].y, i % 2 == 0 ? size : -size * c.elasticity) << "segment " << i;
    }
  }
}

TEST_F(TransformTweensTest, PunchScaleVisitsEachOffsetAndEndsAtTheStart) {
  Transform& t = make("dial")->transform();
  t.setLocalScale({1, 1, 1});
  const Vector3 p{0.5f, 0.5f, 0.5f};
  auto offsets = punchOffsets(p, 0.5f);
  ASSERT_EQ(offsets.size(), 5u);  // 0.1 s each
  Tween punch = punchScale(t, p, 0.5f);
  // Segment boundaries land between 1/64 s frames, so drive the system with exact steps.
  tweens().update(0.05f, 0.05f);
  // 0.05 s is half of the first 0.1 s segment, where OutQuad has covered 0.75 of the offset.
  EXPECT_NEAR(t.localScale().x, 1 + 0.5f * 0.75f, 1e-5f);  // out-quad within the first segment
  for (size_t i = 0; i < offsets.size(); i++) {
    // The first pass only finishes the segment begun above; the later ones cover a full 0.1 s
    // each.
    tweens().update(i == 0 ? 0.05f : 0.1f, 0);
    EXPECT_NEAR(t.localScale().y, 1 + offsets[i].y, 1e-5f) << "after segment " << i;
  }
  // Exact equality: the final offset is zero, so the scale must return without leftover float
  // error.
  EXPECT_EQ(t.localScale(), Vector3::one());
  EXPECT_FALSE(punch.isAlive());
}

TEST_F(TransformTweensTest, ShakeStaysWithinItsStrengthAndReturnsToTheStart) {
  Transform& t = make("cam")->transform();
  t.setLocalPosition({5, 5, 5});
  const Vector3 strength{1, 0.5f, 0};
  shakePosition(t, 1, strength);
  bool moved = false;
  // 63 of the 64 frames in one second, so the limits are checked on frames where the shake is
  // still running.
  for (int i = 0; i < 63; i++) {
    step(1, kDt);
    Vector3 d = t.localPosition() - Vector3{5, 5, 5};
    EXPECT_LE(std::fabs(d.x), strength.x + 1e-5f);
    EXPECT_LE(std::fabs(d.y), strength.y + 1e-5f);
    // An axis with zero strength must stay exactly still, so no tolerance is given.
    EXPECT_EQ(d.z, 0);
    // Guards against a shake that passes the limits by doing nothing; one offset longer than 0.1
    // is enough.
    moved = moved || d.sqrMagnitude() > 0.01f;
  }
  EXPECT_TRUE(moved);
  // The last frame has to restore the exact start position, not merely come close to it.
  step(1, kDt);
  EXPECT_EQ(t.localPosition(), (Vector3{5, 5, 5}));
}

TEST_F(TransformTweensTest, DestroyedObjectStopsItsTransformTweens) {
  GameObject* go = make("moving");
  // The callback fails the test if it runs at all, since a tween whose object is gone must end
  // without reporting completion.
  Tween t = moveTo(go->transform(), {0, 0, 10}, 1).onComplete([] { FAIL() << "completed on a dead object"; });
  advance(0.25f);
  world().destroy(go);
  advance(1);
  EXPECT_FALSE(t.isAlive());

  GameObject* other = make("other");
  Tween a = scaleTo(other->transform(), 2.0f, 1);
  Tween b = punchPosition(other->transform(), {1, 0, 0}, 1);
  // No target was set by hand, so a count of 2 shows that both builders register the transform as
  // their target.
  EXPECT_EQ(killTweensOf(other->transform()), 2);
  EXPECT_FALSE(a.isAlive());
  EXPECT_FALSE(b.isAlive());
}

}  // namespace
}  // namespace zk::tween
