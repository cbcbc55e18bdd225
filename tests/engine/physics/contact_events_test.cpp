// Contact reports: trigger and collision enter/stay/exit, who is on which side, removal while reporting.
#include <gtest/gtest.h>

#include <vector>

#include "engine/physics/physics_world.h"
#include "physics_test_helpers.h"

namespace zk::physics {
namespace {

using namespace testing;

struct Tally {
  size_t enter = 0, stay = 0, exit = 0;
};

// Counts right after each step because events() holds only what the latest step reported; one
// count at the end would miss the rest. Reports of the other contact kind in the same steps are
// left out.
Tally tally(PhysicsWorld& w, ContactKind kind, int steps) {
  Tally t;
  for (int i = 0; i < steps; ++i) {
    w.step(kDt);
    t.enter += countEvents(w.events(), kind, ContactPhase::Enter);
    t.stay += countEvents(w.events(), kind, ContactPhase::Stay);
    t.exit += countEvents(w.events(), kind, ContactPhase::Exit);
  }
  return t;
}

// A sphere crosses a zone at x = 5 in three pairings; at 5 m/s it covers 10 m in 100 steps, enough
// to leave again. The fourth case overlaps two static boxes instead, which must stay silent. The
// phases are counted by hand here so that each event can be checked on the way.
TEST(PhysicsContacts, TriggersFireEnterAndExitOnceWhenABodyIsInvolved) {
  enum class Setup {
    DynamicThroughStaticTrigger,
    BodyTriggerThroughStaticSolid,
    KinematicThroughStaticTrigger,
    StaticSolidInStaticTrigger
  };
  struct Case {
    Setup setup;
    size_t enters;
  };
  for (Case c : {Case{Setup::DynamicThroughStaticTrigger, 1}, Case{Setup::BodyTriggerThroughStaticSolid, 1},
                 Case{Setup::KinematicThroughStaticTrigger, 1}, Case{Setup::StaticSolidInStaticTrigger, 0}}) {
    PhysicsWorld w;
    BodyDef def = weightless();
    def.kinematic = c.setup == Setup::KinematicThroughStaticTrigger;
    // A 2 m trigger (or block) at x = 5; a 1 m sphere passes at 5 m/s, overlapping for about 0.6 s.
    bool staticTrigger = c.setup != Setup::BodyTriggerThroughStaticSolid;
    ColliderId zone = addStaticBox(w, {5, 0, 0}, {2, 2, 2}, staticTrigger, 7);
    if (c.setup == Setup::StaticSolidInStaticTrigger) addStaticBox(w, {5, 0, 0}, {1, 1, 1});
    // Without a body nothing may report: keep the sphere well away in that case.
    float y = c.setup == Setup::StaticSolidInStaticTrigger ? 50.0f : 0.0f;
    Built mover = addSphere(w, {0, y, 0}, 0.5f, def, 9);
    // One side of the crossing is the trigger: with a static trigger the sphere stays solid, with
    // a static solid the sphere takes the flag. addSphere has no trigger argument, so it is set
    // here, before the first step.
    w.setTrigger(mover.collider, !staticTrigger);
    w.setVelocity(mover.body, {5, 0, 0});
    Tally t;
    for (int i = 0; i < 100; ++i) {
      // The target moves on by 5 * 0.02 = 0.1 m each step, so the kinematic sphere keeps the same
      // path and timing as the velocity-driven ones and the stay count below fits it too.
      if (def.kinematic) w.movePosition(mover.body, {5 * kDt * float(i + 1), y, 0});
      w.step(kDt);
      for (const ContactEvent& e : w.events()) {
        ASSERT_EQ(e.kind, ContactKind::Trigger);
        ColliderId trigger = staticTrigger ? zone : mover.collider;
        EXPECT_EQ(e.colliderA, trigger);  // the trigger is side A
        EXPECT_EQ(e.ownerA, staticTrigger ? 7u : 9u);
        EXPECT_TRUE(e.contacts.empty());
        if (e.phase == ContactPhase::Enter) ++t.enter;
        if (e.phase == ContactPhase::Stay) ++t.stay;
        if (e.phase == ContactPhase::Exit) ++t.exit;
      }
    }
    EXPECT_EQ(t.enter, c.enters) << int(c.setup);
    EXPECT_EQ(t.exit, c.enters) << int(c.setup);
    if (c.enters) {
      // Sphere and zone overlap from x = 3.5 to x = 6.5: 3 m at 5 m/s is 0.6 s, or 30 steps, with
      // 3 steps of tolerance either way.
      EXPECT_NEAR(float(t.stay), 0.6f / kDt, 3) << int(c.setup);
    }
  }
}

TEST(PhysicsContacts, CollisionEnterCarriesTheImpactVelocityAndContacts) {
  PhysicsWorld w;
  ColliderId ground = addGround(w, 1);
  Built ball = addSphere(w, {0, 5.5f, 0}, 0.5f, {}, 2);  // falls 5 m
  // Points into w.events(), whose contents the next step replaces. The loop condition therefore
  // stops before another step once it is set, and every check through it must stay above the
  // tally() calls below.
  const ContactEvent* enter = nullptr;
  for (int i = 0; i < 200 && !enter; ++i) {
    w.step(kDt);
    for (const ContactEvent& e : w.events())
      if (e.phase == ContactPhase::Enter) enter = &e;
  }
  ASSERT_NE(enter, nullptr);
  EXPECT_EQ(enter->kind, ContactKind::Collision);
  EXPECT_EQ(enter->colliderA, ball.collider);  // the dynamic side is A
  EXPECT_EQ(enter->colliderB, ground);
  EXPECT_EQ(enter->bodyA, ball.body);
  // The ground is a collider without a body, so side B has a collider and an owner but no body
  // handle.
  EXPECT_FALSE(enter->bodyB.valid());
  EXPECT_EQ(enter->ownerA, 2u);
  EXPECT_EQ(enter->ownerB, 1u);
  EXPECT_EQ(enter->bodyOwnerA, 2u);
  // v = sqrt(2 g h) = 9.9 m/s downward, before the ground stopped it.
  EXPECT_NEAR(enter->relativeVelocity.y, -9.9f, 0.3f);
  ASSERT_FALSE(enter->contacts.empty());
  expectNear(enter->contacts[0].normal, Vector3::up(), 1e-3f);  // from the ground toward the ball
  EXPECT_NEAR(enter->contacts[0].point.y, 0, 0.2f);

  Tally rest = tally(w, ContactKind::Collision, 50);  // resting: no flicker
  EXPECT_EQ(rest.enter, 0u);
  EXPECT_EQ(rest.exit, 0u);
  EXPECT_EQ(rest.stay, 50u);

  // At 8 m/s the ball rises for about 0.8 s, far longer than the 5 steps (0.1 s) counted, so it
  // cannot land again within the count.
  w.setVelocity(ball.body, {0, 8, 0});
  Tally leave = tally(w, ContactKind::Collision, 5);
  EXPECT_EQ(leave.exit, 1u);
}

// Kinematic against static reports nothing; a pair with a dynamic body on either side reports one
// enter. The faces start 1 m apart and both kinds of mover advance 0.1 m per step, so they meet
// after about 10 of the 30 steps.
TEST(PhysicsContacts, CollisionsNeedADynamicBody) {
  struct Case {
    bool kinematicMover;
    bool staticTarget;
    size_t enters;
  };
  for (Case c : {Case{true, true, 0}, Case{true, false, 1}, Case{false, true, 1}}) {
    PhysicsWorld w;
    if (c.staticTarget) {
      addStaticBox(w, {2, 0, 0}, {1, 1, 1});
    } else {
      addSphere(w, {2, 0, 0}, 0.5f, weightless());
    }
    BodyDef def = weightless();
    def.kinematic = c.kinematicMover;
    Built mover = addBody(w, ColliderShape::box({1, 1, 1}), {}, def);
    if (!c.kinematicMover) w.setVelocity(mover.body, {5, 0, 0});
    Tally t;
    for (int i = 0; i < 30; ++i) {
      if (c.kinematicMover) w.movePosition(mover.body, {0.1f * float(i + 1), 0, 0});
      w.step(kDt);
      t.enter += countEvents(w.events(), ContactKind::Collision, ContactPhase::Enter);
    }
    EXPECT_EQ(t.enter, c.enters) << c.kinematicMover << c.staticTarget;
  }
}

TEST(PhysicsContacts, CompoundBodiesReportTheTouchingCollider) {
  PhysicsWorld w;
  ColliderId ground = addGround(w);
  BodyDef def;
  def.position = {0, 1.5f, 0};
  BodyId body = w.createBody(def);
  ColliderDef upper;
  upper.body = body;
  upper.shape = ColliderShape::box({1, 1, 1});
  upper.center = {0, 1, 0};
  upper.owner = 11;
  // Created before the touching box, so a report that simply named the body's first collider would
  // give owner 11 and fail.
  w.createCollider(upper);
  ColliderDef lower = upper;
  lower.center = {0, 0, 0};
  lower.owner = 12;
  ColliderId lowerId = w.createCollider(lower);
  // Holds copies, since the events of one step are gone after the next. The exact size of 1 also
  // shows that the upper box never reports.
  std::vector<ContactEvent> enters;
  for (int i = 0; i < 100; ++i) {
    w.step(kDt);
    for (const ContactEvent& e : w.events())
      if (e.phase == ContactPhase::Enter) enters.push_back(e);
  }
  ASSERT_EQ(enters.size(), 1u);
  EXPECT_EQ(enters[0].colliderA, lowerId);
  EXPECT_EQ(enters[0].ownerA, 12u);
  EXPECT_EQ(enters[0].colliderB, ground);
  EXPECT_EQ(enters[0].bodyA, body);
}

TEST(PhysicsContacts, RemovingObjectsWhileReadingEventsIsSafeAndEndsTheirPairs) {
  PhysicsWorld w;
  addGround(w);
  ColliderId zone = addStaticBox(w, {0, 1, 0}, {4, 2, 4}, true);
  std::vector<Built> balls;
  // Centres 1 m apart with a radius of 0.4 leave 0.2 m between neighbours, so the balls never
  // touch each other. Each has just two pairs, one with the ground and one with the zone, which
  // gives the 4 + 4 exits expected below.
  for (int i = 0; i < 4; ++i) balls.push_back(addSphere(w, {float(i) - 1.5f, 0.4f, 0}, 0.4f));
  for (int i = 0; i < 5; ++i) w.step(kDt);
  ASSERT_GT(countEvents(w.events(), ContactKind::Collision, ContactPhase::Stay), 0u);

  // A handler destroys what it is told about, one body per event, plus the trigger.
  for (const ContactEvent& e : w.events()) {
    if (w.isValid(e.bodyA)) w.destroyBody(e.bodyA);
    // The zone is side A of several events, so its handle is already stale after the first of
    // them; the validity check is what lets the loop go on. The list itself has to survive these
    // removals until the next step.
    if (w.isValid(e.colliderA) && e.kind == ContactKind::Trigger) w.destroyCollider(e.colliderA);
  }
  if (w.isValid(zone)) w.destroyCollider(zone);
  for (Built& b : balls) w.destroyCollider(b.collider);
  w.step(kDt);
  // The colliders are gone: every pair they had ends now, and nothing else starts.
  EXPECT_EQ(countEvents(w.events(), ContactKind::Collision, ContactPhase::Exit), 4u);
  EXPECT_EQ(countEvents(w.events(), ContactKind::Trigger, ContactPhase::Exit), 4u);
  // Eight in total leaves no room for an enter or a stay beside the eight exits.
  EXPECT_EQ(w.events().size(), 8u);
  w.step(kDt);
  EXPECT_TRUE(w.events().empty());
}

TEST(PhysicsContacts, DisablingAColliderEndsItsContacts) {
  PhysicsWorld w;
  ColliderId ground = addGround(w);
  Built ball = addSphere(w, {0, 0.5f, 0});
  tally(w, ContactKind::Collision, 5);
  w.setEnabled(ground, false);
  Tally t = tally(w, ContactKind::Collision, 5);
  EXPECT_EQ(t.exit, 1u);
  // Five steps are 0.1 s, in which the ball drops only 5 to 6 cm from 0.5, so the bound is tight
  // and fewer steps would not reach it.
  EXPECT_LT(w.position(ball.body).y, 0.45f);  // falling through where the ground was
  w.setEnabled(ball.body, false);
  float y = w.position(ball.body).y;
  w.step(kDt);
  // Exact equality is meant: a disabled body is not integrated at all, so not even rounding may
  // change its height.
  EXPECT_EQ(w.position(ball.body).y, y);  // out of the simulation
}

TEST(PhysicsContacts, LayersThatDoNotCollidePassThrough) {
  PhysicsWorld w;
  ColliderDef floor;
  floor.shape = ColliderShape::box({10, 1, 10});
  floor.position = {0, -0.5f, 0};
  floor.layer = 3;
  w.createCollider(floor);
  BodyDef def;
  def.layer = 5;
  Built ball = addSphere(w, {0, 1, 0}, 0.5f, def);
  // Set after both objects exist, so the rule has to reach colliders already in the world. The
  // ball's layer comes from its BodyDef alone, as addBody sets none on the collider. The check
  // below asks with the layers swapped because the rule holds for the pair in either order.
  w.setLayersCollide(3, 5, false);
  EXPECT_FALSE(w.layersCollide(5, 3));
  Tally t = tally(w, ContactKind::Collision, 50);
  EXPECT_EQ(t.enter, 0u);
  // One second of free fall takes the ball almost 5 m down from y = 1; had the floor held it, it
  // would rest at 0.5.
  EXPECT_LT(w.position(ball.body).y, -2.0f);
}

}  // namespace
}  // namespace zk::physics
