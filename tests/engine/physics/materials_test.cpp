// Surface response: friction and bounciness combine as averages, change at run time; rolling on meshes.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/physics/physics_world.h"
#include "physics_test_helpers.h"

namespace zk::physics {
namespace {

using namespace testing;

// Both coefficients get the same value, so the expected braking follows from one number whether
// the contact sticks or slides.
PhysicsMaterial friction(float f) {
  PhysicsMaterial m;
  m.dynamicFriction = f;
  m.staticFriction = f;
  return m;
}

PhysicsMaterial bounce(float b) {
  PhysicsMaterial m;
  m.bounciness = b;
  return m;
}

// A unit box settled on the ground, then launched along x; returns its speed after `steps`.
struct Slider {
  PhysicsWorld w;
  ColliderId ground;
  Built box;
  Slider(float groundFriction, float boxFriction) {
    ground = addGround(w);
    w.setMaterial(ground, friction(groundFriction));
    box = addBody(w, ColliderShape::box({1, 1, 1}), {0, 0.5f, 0});
    w.setMaterial(box.collider, friction(boxFriction));
    // Settles first, so that the launch starts from a standing contact and not from a landing.
    for (int i = 0; i < 10; ++i) w.step(kDt);
    w.setVelocity(box.body, {5, 0, 0});
  }
  // Continues from the current state: a second call adds its steps to those of the first, which
  // the test of run-time changes relies on.
  float speedAfter(int steps) {
    for (int i = 0; i < steps; ++i) w.step(kDt);
    return w.velocity(box.body).x;
  }
};

TEST(PhysicsMaterials, FrictionCombinesAsTheAverage) {
  struct Case {
    float ground, box, combined;
  };
  for (Case c : {Case{0.6f, 0.6f, 0.6f}, Case{0.2f, 0.6f, 0.4f}, Case{0, 1, 0.5f}, Case{0, 0, 0}}) {
    Slider s(c.ground, c.box);
    const int steps = 20;
    // Sliding friction brakes by mu * g whatever the mass. For 0.2 and 0.6 the average 0.4 gives 5
    // - 0.4 * 9.81 * 0.02 * 20 = 3.43 m/s, while the smaller value would give 4.2 and the larger
    // 2.6. The box is still moving after 20 steps in every case, so the formula holds throughout.
    EXPECT_NEAR(s.speedAfter(steps), 5 - c.combined * 9.81f * kDt * steps, 0.1f) << c.ground << " " << c.box;
  }
}

TEST(PhysicsMaterials, FrictionChangesTakeHoldOnStandingContacts) {
  for (bool changeGround : {false, true}) {
    Slider s(0, 0);
    EXPECT_NEAR(s.speedAfter(10), 5, 1e-3f);
    s.w.setMaterial(changeGround ? s.ground : s.box.collider, friction(1));
    // Only one side was changed, so the pair averages (0 + 1) / 2 = 0.5 and the speed drops from 5
    // to about 4.02 m/s. A contact that kept its old friction would stay at 5.
    EXPECT_NEAR(s.speedAfter(10), 5 - 0.5f * 9.81f * kDt * 10, 0.1f) << changeGround;
    EXPECT_FLOAT_EQ(s.w.material(changeGround ? s.ground : s.box.collider).dynamicFriction, 1);
  }
}

TEST(PhysicsMaterials, EachColliderOfABodyKeepsItsOwnMaterial) {
  struct Case {
    float lower, upper;  // only the lower box touches the frictionless ground
  };
  for (Case c : {Case{0, 1}, Case{1, 0}}) {
    PhysicsWorld w;
    w.setMaterial(addGround(w), friction(0));
    BodyDef def;
    def.position = {0, 0.5f, 0};
    def.constraints = Freeze::Rotation;  // no tipping over while braking
    BodyId body = w.createBody(def);
    ColliderDef upper;
    upper.body = body;
    upper.shape = ColliderShape::box({1, 1, 1});
    upper.center = {0, 1, 0};
    upper.material = friction(c.upper);
    w.createCollider(upper);  // listed first
    ColliderDef lower = upper;
    lower.center = {0, 0, 0};
    lower.material = friction(c.lower);
    w.createCollider(lower);
    for (int i = 0; i < 10; ++i) w.step(kDt);
    w.setVelocity(body, {5, 0, 0});
    for (int i = 0; i < 20; ++i) w.step(kDt);
    // The frictionless ground halves the lower box's value: 1 gives 5 - 0.5 * 9.81 * 0.4 = 3.04
    // m/s and 0 leaves 5. Using the upper box's material would swap the two results.
    EXPECT_NEAR(w.velocity(body).x, 5 - c.lower / 2 * 9.81f * kDt * 20, 0.15f) << c.lower;
  }
}

TEST(PhysicsMaterials, BouncinessCombinesAsTheAverage) {
  struct Case {
    float ground, ball, combined;
  };
  for (Case c : {Case{0, 0, 0}, Case{1, 1, 1}, Case{0, 1, 0.5f}, Case{0.4f, 0.8f, 0.6f}}) {
    PhysicsWorld w;
    ColliderId ground = addGround(w);
    w.setMaterial(ground, bounce(c.ground));
    Built ball = addSphere(w, {0, 2.5f, 0});
    w.setMaterial(ball.collider, bounce(c.ball));
    // Impact is taken from the first enter only. Rebound is the highest upward speed from then on,
    // which is the speed just after the bounce since gravity only lowers it; starting at 0, it
    // gives a dead ball the ratio 0.
    float impact = 0, rebound = 0;
    for (int i = 0; i < 60; ++i) {
      w.step(kDt);
      for (const ContactEvent& e : w.events())
        if (e.phase == ContactPhase::Enter && impact == 0) impact = -e.relativeVelocity.y;
      if (impact > 0) rebound = std::max(rebound, w.velocity(ball.body).y);
    }
    // The ball falls 2 m and lands at about 6.3 m/s after some 32 steps, which leaves the rest of
    // the 60 for the rebound.
    ASSERT_GT(impact, 5.0f);
    EXPECT_NEAR(rebound / impact, c.combined, 0.08f) << c.ground << " " << c.ball;
  }
}

// A plane of many triangles falling away along +z at `degrees`.
MeshId makeRamp(PhysicsWorld& w, float degrees, int cells, float size) {
  float slope = std::tan(degrees * 3.14159265f / 180);
  std::vector<Vector3> v;
  std::vector<uint32_t> idx;
  for (int j = 0; j <= cells; ++j)
    for (int i = 0; i <= cells; ++i) {
      // x is centred on 0 while z starts at 0, so the ramp's top edge lies at the origin and
      // bodies must start at a positive z.
      float x = size * (float(i) / float(cells) - 0.5f), z = size * float(j) / float(cells);
      v.push_back({x, -z * slope, z});
    }
  auto at = [&](int i, int j) { return uint32_t(j * (cells + 1) + i); };
  for (int j = 0; j < cells; ++j)
    for (int i = 0; i < cells; ++i) {
      // Two triangles per cell, both wound so that their normals point up. They share the diagonal
      // from (i, j + 1) to (i + 1, j), so even a flat ramp has inner edges to cross.
      idx.insert(idx.end(), {at(i, j), at(i, j + 1), at(i + 1, j), at(i + 1, j), at(i, j + 1), at(i + 1, j + 1)});
    }
  return w.createMesh(v, idx);
}

TEST(PhysicsMaterials, SphereRollsDownAMeshWithoutBumpingAtEdges) {
  PhysicsWorld w;
  const float degrees = 15;
  MeshId ramp = makeRamp(w, degrees, 40, 40);
  ASSERT_TRUE(ramp.valid());
  ColliderDef def;
  def.shape = ColliderShape::triangleMesh(ramp);
  w.createCollider(def);
  BodyDef body;
  body.angularDrag = 0;
  float r = 0.5f, theta = degrees * 3.14159265f / 180;
  // Places the sphere exactly touching at z = 2: the surface there is 2 * tan(15°) = 0.536 below
  // 0, and a centre r away along the normal is r / cos(15°) = 0.518 above it, so y is about
  // -0.018. A gap or an overlap would disturb the first steps.
  Built ball = addSphere(w, {0, r / std::cos(theta) - 2 * std::tan(theta), 2}, r, body);
  size_t exits = 0;
  int touching = 0;
  const int steps = 100;
  for (int i = 0; i < steps; ++i) {
    w.step(kDt);
    exits += countEvents(w.events(), ContactKind::Collision, ContactPhase::Exit);
    // Any event counts as touching, so the enter step is included and all 100 steps must report
    // something.
    touching += w.events().empty() ? 0 : 1;
  }
  EXPECT_EQ(exits, 0u);
  EXPECT_EQ(touching, steps);
  // Rolling without slipping: a = 5/7 g sin(theta).
  float expected = 5.0f / 7.0f * 9.81f * std::sin(theta) * kDt * steps;
  // About 3.63 m/s after 2 s, within 5%. The sphere has then rolled some 3.6 m, across several of
  // the 1 m cells.
  EXPECT_NEAR(w.velocity(ball.body).magnitude(), expected, expected * 0.05f);
}

TEST(PhysicsMaterials, BoxSlidesOverInnerMeshEdgesWithoutCatching) {
  PhysicsWorld w;
  ColliderDef def;
  def.shape = ColliderShape::triangleMesh(makeRamp(w, 0, 40, 40));
  def.material = friction(0);
  w.createCollider(def);
  Built box = addBody(w, ColliderShape::box({1, 1, 1}), {0, 0.5f, 2});
  w.setMaterial(box.collider, friction(0));
  for (int i = 0; i < 10; ++i) w.step(kDt);
  // 200 steps at 8 m/s cover 32 m, from z = 2 to z = 34, so the box stays on the 40 m mesh.
  w.setVelocity(box.body, {0.3f, 0, 8});  // crosses about 200 triangle edges
  size_t exits = 0;
  for (int i = 0; i < 200; ++i) {
    w.step(kDt);
    exits += countEvents(w.events(), ContactKind::Collision, ContactPhase::Exit);
    // Checked every step, because a brief catch on an edge could spin the box and settle again
    // before the end.
    ASSERT_LT(w.angularVelocity(box.body).magnitude(), 1.0f) << i;
  }
  EXPECT_EQ(exits, 0u);
  expectNear(w.velocity(box.body), {0.3f, 0, 8}, 0.1f);
}

}  // namespace
}  // namespace zk::physics
