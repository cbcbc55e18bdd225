// Rigid body motion: gravity, forces, drag, freezing, kinematic moves, centre of mass, sleeping, handles.
#include <gtest/gtest.h>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "physics_test_helpers.h"

namespace zk::physics {
namespace {

using namespace testing;

TEST(PhysicsBody, FallsTheSemiImplicitEulerDistance) {
  struct Case {
    float dt;
    int steps;
  };
  for (Case c : {Case{0.02f, 50}, Case{0.01f, 30}, Case{1.0f / 60, 1}}) {
    PhysicsWorld w;
    Built ball = addSphere(w, {0, 100, 0});
    for (int i = 0; i < c.steps; ++i) w.step(c.dt);
    // Velocity first, then position: y = y0 + g dt^2 n (n + 1) / 2.
    float g = -9.81f, n = float(c.steps);
    // With dt = 0.02 and 50 steps the drop is 9.81 * 0.0004 * 1275 = 5.003, slightly more than the
    // exact 4.905. Updating position before velocity would give less than the exact value and
    // fail.
    EXPECT_NEAR(w.position(ball.body).y, 100 + g * c.dt * c.dt * n * (n + 1) / 2, 1e-3f) << c.dt;
    EXPECT_NEAR(w.velocity(ball.body).y, g * c.dt * n, 1e-4f) << c.dt;
  }
}

TEST(PhysicsBody, ForcesAccumulateUntilTheNextStepAndThenClear) {
  PhysicsWorld w;
  BodyDef def = weightless();
  def.mass = 2;
  Built b = addSphere(w, {}, 0.5f, def);
  w.addForce(b.body, {10, 0, 0});
  w.addForce(b.body, {0, 0, 4});
  expectNear(w.accumulatedForce(b.body), {10, 0, 4}, 1e-6f);
  expectNear(w.velocity(b.body), {}, 1e-6f);  // nothing happens before the step

  w.step(kDt);
  // The two forces act as one sum, divided by the mass of 2 and applied for a single step.
  expectNear(w.velocity(b.body), Vector3{10, 0, 4} / 2 * kDt, 1e-5f);
  expectNear(w.accumulatedForce(b.body), {}, 1e-6f);
  w.step(kDt);  // cleared: no further acceleration
  expectNear(w.velocity(b.body), Vector3{10, 0, 4} / 2 * kDt, 1e-5f);
}

TEST(PhysicsBody, ClearForcesDropsEverythingAddedSinceTheLastStep) {
  PhysicsWorld w;
  Built b = addSphere(w, {}, 0.5f, weightless());
  w.addForce(b.body, {10, 0, 0});
  w.addForce(b.body, {0, 3, 0}, ForceMode::Impulse);
  w.addForceAtPosition(b.body, {0, 0, 5}, {1, 0, 0});
  // Impulses and velocity changes wait for the step just as forces do, so clearForces has to drop
  // them as well.
  w.addTorque(b.body, {0, 1, 0}, ForceMode::VelocityChange);
  w.clearForces();
  w.step(kDt);
  expectNear(w.velocity(b.body), {}, 1e-6f);
  expectNear(w.angularVelocity(b.body), {}, 1e-6f);
}

TEST(PhysicsBody, ForceModesScaleByMassAndStep) {
  struct Case {
    ForceMode mode;
    float expectedDv;  // for a push of 4 on a body of mass 2 over one step of kDt
  };
  // Force and Impulse are divided by mass, Acceleration and VelocityChange are not. Force and
  // Acceleration are also multiplied by the step length, while the other two apply in full.
  for (Case c : {Case{ForceMode::Force, 4 / 2.0f * kDt}, Case{ForceMode::Acceleration, 4 * kDt},
                 Case{ForceMode::Impulse, 4 / 2.0f}, Case{ForceMode::VelocityChange, 4}}) {
    PhysicsWorld w;
    BodyDef def = weightless();
    def.mass = 2;
    Built b = addSphere(w, {}, 0.5f, def);
    w.addForce(b.body, {4, 0, 0}, c.mode);
    w.step(kDt);
    EXPECT_NEAR(w.velocity(b.body).x, c.expectedDv, 1e-5f) << int(c.mode);
  }
}

TEST(PhysicsBody, ForceAtPositionAddsTorqueAboutTheWorldCentreOfMass) {
  PhysicsWorld w;
  Built b = addSphere(w, {1, 2, 3}, 0.5f, weightless());
  w.addForceAtPosition(b.body, {0, 0, 10}, {2, 2, 3});  // arm (1, 0, 0)
  expectNear(w.accumulatedForce(b.body), {0, 0, 10}, 1e-6f);
  // The cross product is (0, -10, 0), so a push towards +z on the +x side turns the sphere
  // negatively about y.
  expectNear(w.accumulatedTorque(b.body), Vector3::cross({1, 0, 0}, {0, 0, 10}), 1e-6f);
  w.step(kDt);
  float inertia = w.inertiaTensor(b.body).y;  // 0.4 m r^2
  EXPECT_NEAR(inertia, 0.4f * 0.25f, 1e-5f);
  // The inertia is 0.4 * 1 * 0.25 = 0.1, so the body gains 10 / 0.1 = 100 radians per second for
  // each second of torque.
  EXPECT_NEAR(w.angularVelocity(b.body).y, -10 / inertia * kDt, 1e-4f);
}

TEST(PhysicsBody, FreezeFlagsHoldTheirAxes) {
  struct Case {
    uint32_t flags;
    Vector3 linear;  // 1 where motion stays free
    Vector3 angular;
  };
  for (Case c : {Case{Freeze::PositionX, {0, 1, 1}, {1, 1, 1}}, Case{Freeze::PositionY, {1, 0, 1}, {1, 1, 1}},
                 Case{Freeze::PositionZ, {1, 1, 0}, {1, 1, 1}}, Case{Freeze::RotationX, {1, 1, 1}, {0, 1, 1}},
                 Case{Freeze::RotationY, {1, 1, 1}, {1, 0, 1}}, Case{Freeze::RotationZ, {1, 1, 1}, {1, 1, 0}},
                 Case{Freeze::All, {0, 0, 0}, {0, 0, 0}}}) {
    PhysicsWorld w;
    // Unequal sides give the three axes different moments of inertia, so a mix-up between axes is
    // not hidden by symmetry.
    Built b = addBody(w, ColliderShape::box({1, 2, 3}), {}, weightless());
    w.setConstraints(b.body, c.flags);
    // Velocity is set on frozen axes too, after the constraints, and must not survive there any
    // more than the effect of the forces.
    w.setVelocity(b.body, {1, 1, 1});
    w.setAngularVelocity(b.body, {1, 1, 1});
    w.addForce(b.body, {5, 5, 5});
    w.addTorque(b.body, {5, 5, 5});
    for (int i = 0; i < 10; ++i) w.step(kDt);
    Vector3 v = w.velocity(b.body), p = w.position(b.body), av = w.angularVelocity(b.body);
    // Comparing two booleans checks both directions: a frozen axis must be exactly still, and a
    // free one must have moved.
    EXPECT_EQ(c.linear.x == 0, v.x == 0 && p.x == 0) << c.flags;
    EXPECT_EQ(c.linear.y == 0, v.y == 0 && p.y == 0) << c.flags;
    EXPECT_EQ(c.linear.z == 0, v.z == 0 && p.z == 0) << c.flags;
    EXPECT_EQ(c.angular.x == 0, av.x == 0) << c.flags;
    EXPECT_EQ(c.angular.y == 0, av.y == 0) << c.flags;
    EXPECT_EQ(c.angular.z == 0, av.z == 0) << c.flags;
  }
}

TEST(PhysicsBody, DragDampsVelocitiesEachStep) {
  PhysicsWorld w;
  BodyDef def = weightless();
  def.drag = 2;
  def.angularDrag = 0.5f;
  Built b = addSphere(w, {}, 0.5f, def);
  w.setVelocity(b.body, {10, 0, 0});
  w.setAngularVelocity(b.body, {0, 4, 0});
  const int steps = 25;
  for (int i = 0; i < steps; ++i) w.step(kDt);
  // Each step divides the velocity by 1 + drag * dt. Unlike multiplying by 1 - drag * dt, this can
  // never reverse the motion, however long the step.
  EXPECT_NEAR(w.velocity(b.body).x, 10 * std::pow(1 / (1 + 2 * kDt), float(steps)), 1e-4f);
  EXPECT_NEAR(w.angularVelocity(b.body).y, 4 * std::pow(1 / (1 + 0.5f * kDt), float(steps)), 1e-4f);
}

TEST(PhysicsBody, SleepingBodyWakesWhenItsVelocityIsSet) {
  PhysicsWorld w;
  Built b = addSphere(w, {}, 0.5f, weightless());
  w.sleep(b.body);
  EXPECT_TRUE(w.isSleeping(b.body));
  w.setVelocity(b.body, {1, 0, 0});
  EXPECT_FALSE(w.isSleeping(b.body));
  w.step(kDt);
  EXPECT_NEAR(w.position(b.body).x, kDt, 1e-6f);
}

TEST(PhysicsBody, RestingBodyFallsAsleepAndForcesWakeIt) {
  PhysicsWorld w;
  addGround(w);
  // The box is 1 high, so its bottom face starts at y = 0.
  Built b = addBody(w, ColliderShape::box({1, 1, 1}), {0, 0.5f, 0});
  // Gives the box up to 200 steps to settle and leaves early once it sleeps.
  for (int i = 0; i < 200 && !w.isSleeping(b.body); ++i) w.step(kDt);
  // If the box never fell asleep, the wake-up check below would prove nothing, so the test ends
  // here.
  ASSERT_TRUE(w.isSleeping(b.body));
  w.addForce(b.body, {0, 500, 0});
  // Adding the force wakes the body at once, before any step; a sleeping body would otherwise not
  // respond to it.
  EXPECT_FALSE(w.isSleeping(b.body));
  w.step(kDt);
  EXPECT_GT(w.velocity(b.body).y, 1.0f);
}

TEST(PhysicsBody, GravityIsPerBodyAndReachesSleepingBodies) {
  PhysicsWorld w;
  BodyDef floating;
  floating.useGravity = false;
  Built a = addSphere(w, {0, 10, 0});
  Built b = addSphere(w, {5, 10, 0}, 0.5f, floating);
  Built sleeper = addSphere(w, {10, 10, 0});
  w.sleep(sleeper.body);
  w.setGravity({0, 0, 5});
  // The sleeper is woken by hand, so the check below is that it falls under the new gravity and
  // not the one in force when it went to sleep.
  w.wakeUp(sleeper.body);
  w.step(kDt);
  expectNear(w.velocity(a.body), {0, 0, 5 * kDt}, 1e-5f);
  expectNear(w.velocity(b.body), {}, 1e-6f);
  expectNear(w.velocity(sleeper.body), {0, 0, 5 * kDt}, 1e-5f);
  w.setUseGravity(b.body, true);
  w.step(kDt);
  // Two steps have run but only one step's worth of speed appears, since gravity did not act on
  // this body before it was switched on.
  expectNear(w.velocity(b.body), {0, 0, 5 * kDt}, 1e-5f);
}

TEST(PhysicsBody, KinematicMoveTakesEffectInTheStepAndPushesDynamicBodies) {
  PhysicsWorld w;
  BodyDef kin;
  kin.kinematic = true;
  Built pusher = addBody(w, ColliderShape::box({1, 1, 1}), {0, 0, 0}, kin);
  // The box's face is at x = 0.5 and the ball's nearest point at 0.7, so the first few moves only
  // close a gap of 0.2.
  Built ball = addSphere(w, {1.2f, 0, 0}, 0.5f, weightless());
  w.addForce(pusher.body, {0, 1000, 0});  // ignored
  w.movePosition(pusher.body, {0.1f, 0, 0});
  expectNear(w.position(pusher.body), {}, 1e-6f);  // not before the step
  w.step(kDt);
  expectNear(w.position(pusher.body), {0.1f, 0, 0}, 1e-5f);
  // The velocity follows from the distance covered in the step, which is what lets a moved
  // kinematic body push others.
  expectNear(w.velocity(pusher.body), {0.1f / kDt, 0, 0}, 1e-3f);
  for (int i = 2; i <= 10; ++i) {
    // Targets are absolute positions, so errors do not add up over the ten moves and the box ends
    // at 1.0.
    w.movePosition(pusher.body, {0.1f * float(i), 0, 0});
    w.step(kDt);
  }
  expectNear(w.position(pusher.body), {1.0f, 0, 0}, 1e-4f);  // exactly where it was sent
  EXPECT_GT(w.velocity(ball.body).x, 1.0f);                  // pushed along
  EXPECT_GT(w.position(ball.body).x, 1.2f);
}

TEST(PhysicsBody, KinematicSwitchClearsMotionBothWays) {
  PhysicsWorld w;
  Built b = addSphere(w, {0, 5, 0});
  w.setVelocity(b.body, {3, 3, 3});
  w.addForce(b.body, {0, 100, 0});
  w.setKinematic(b.body, true);
  EXPECT_TRUE(w.isKinematic(b.body));
  w.setKinematic(b.body, false);
  expectNear(w.velocity(b.body), {}, 1e-6f);
  // The step is needed to expose a leftover force: had the 100 upwards survived both switches, the
  // body would now be rising.
  w.step(kDt);
  EXPECT_NEAR(w.velocity(b.body).y, -9.81f * kDt, 1e-5f);  // only gravity, the old force is gone
}

TEST(PhysicsBody, CentreOfMassIsVolumeWeightedAndCanBeOverridden) {
  PhysicsWorld w;
  BodyDef def = weightless();
  def.position = {10, 0, 0};
  BodyId body = w.createBody(def);
  ColliderDef big;
  big.body = body;
  big.shape = ColliderShape::box({2, 2, 2});  // volume 8 at x = 0
  w.createCollider(big);
  // Copying keeps the same body, so both shapes count towards its centre of mass.
  ColliderDef small = big;
  small.shape = ColliderShape::box({1, 1, 2});  // volume 2 at x = 5
  small.center = {5, 0, 0};
  w.createCollider(small);
  // (8 * 0 + 2 * 5) / 10 = 1, in body space. Adding the body's x of 10 gives the 11 below.
  expectNear(w.centerOfMass(body), {1, 0, 0}, 1e-5f);
  expectNear(w.worldCenterOfMass(body), {11, 0, 0}, 1e-5f);

  w.setCenterOfMass(body, {0, -0.5f, 0});
  expectNear(w.position(body), {10, 0, 0}, 1e-5f);  // the origin stays put
  expectNear(w.worldCenterOfMass(body), {10, -0.5f, 0}, 1e-5f);
  // The torque arm is measured from the overridden centre. From the computed centre at (11, 0, 0)
  // the same push would give a torque of (-0.5, 1, 0).
  w.addForceAtPosition(body, {0, 0, 1}, {10, -0.5f, 0});  // through the centre: no torque
  expectNear(w.accumulatedTorque(body), {}, 1e-6f);

  // Drops the override and goes back to the value derived from the colliders.
  w.resetCenterOfMass(body);
  expectNear(w.centerOfMass(body), {1, 0, 0}, 1e-5f);
}

TEST(PhysicsBody, TeleportKeepsVelocityAndMovesAttachedColliders) {
  PhysicsWorld w;
  Built b = addSphere(w, {}, 0.5f, weightless());
  ColliderDef trigger;
  trigger.body = b.body;
  trigger.isTrigger = true;
  trigger.shape = ColliderShape::sphere(1);
  // The offset lies on the y axis, so the yaw of 90 leaves it unchanged and the collider ends at
  // (5, 7, 5).
  trigger.center = {0, 2, 0};
  ColliderId t = w.createCollider(trigger);
  w.setVelocity(b.body, {1, 0, 0});
  w.setPosition(b.body, {5, 5, 5});
  w.setRotation(b.body, Quaternion::euler(0, 90, 0));
  expectNear(w.position(b.body), {5, 5, 5}, 1e-5f);
  expectNear(w.worldPosition(t), {5, 7, 5}, 1e-5f);
  EXPECT_TRUE(w.rotation(b.body) == Quaternion::euler(0, 90, 0));
  w.step(kDt);
  // Velocity is in world space: turning the body by 90 degrees does not turn its motion, which
  // still runs along +x.
  expectNear(w.position(b.body), {5 + kDt, 5, 5}, 1e-5f);
}

TEST(PhysicsBody, BadHandlesAndValuesAreLoggedAndIgnored) {
  // Created first so that it catches the messages logged by the calls below.
  log::LogCapture capture;
  PhysicsWorld w;
  Built b = addSphere(w, {});
  w.destroyBody(b.body);
  EXPECT_FALSE(w.isValid(b.body));
  w.setVelocity(b.body, {1, 0, 0});
  // Reading through a stale handle gives zero and does not fail, so callers that need to tell the
  // difference must ask isValid.
  EXPECT_EQ(w.velocity(b.body), Vector3::zero());
  EXPECT_TRUE(capture.contains("stale body handle"));
  // A default handle never referred to a body and is reported differently from one whose body was
  // destroyed.
  w.setVelocity(BodyId{}, {1, 0, 0});
  EXPECT_TRUE(capture.contains("null body handle"));

  BodyDef bad;
  bad.mass = 0;
  // A rejected definition creates nothing and returns an invalid handle, which the caller has to
  // check.
  EXPECT_FALSE(w.createBody(bad).valid());
  Built c = addSphere(w, {});
  w.setVelocity(c.body, {NAN, 0, 0});
  // The NaN is refused as a whole, leaving the previous velocity of zero. Once stored, it would
  // spread through later steps.
  EXPECT_EQ(w.velocity(c.body), Vector3::zero());
  w.step(0);
  EXPECT_TRUE(capture.contains("must be positive"));
  // The slot is reused with a new generation: the old handle stays stale.
  EXPECT_EQ(c.body.index, b.body.index);
  // Index alone cannot tell the two bodies apart, so an old handle is recognised by its
  // generation.
  EXPECT_FALSE(w.isValid(b.body));
}

TEST(PhysicsBody, DestroyedBodyLeavesItsCollidersStatic) {
  PhysicsWorld w;
  Built b = addBody(w, ColliderShape::box({1, 1, 1}), {3, 4, 5});
  w.destroyBody(b.body);
  // The collider outlives its body, and the checks below need it to exist.
  ASSERT_TRUE(w.isValid(b.collider));
  EXPECT_FALSE(w.body(b.collider).valid());
  // The world position was the body's, so the collider must keep it when the body goes.
  expectNear(w.worldPosition(b.collider), {3, 4, 5}, 1e-5f);
  // The ray starts at y = 10 and meets the box's top at 4.5, well within its length of 20, so the
  // collider is still found by queries.
  EXPECT_TRUE(w.raycast({3, 10, 5}, Vector3::down(), 20).has_value());
}

}  // namespace
}  // namespace zk::physics
