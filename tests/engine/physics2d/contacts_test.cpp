// Contacts of the 2D world: begin, stay and end name both colliders and the other body's tag, in whichever way
// the touching stops; sensors report without pushing.
#include <gtest/gtest.h>

#include <functional>
#include <optional>

#include "tests/engine/physics2d/world2d_test_helpers.h"

namespace zk::physics2d {
namespace {

using namespace testing;

// Looks at both sides because these tests do not fix which collider is A. It returns a copy, so
// the event can still be read after later steps; with several matches the first one wins.
std::optional<ContactEvent> find(const World2D& w, ContactPhase phase, ColliderId c) {
  for (const ContactEvent& e : w.events())
    if (e.phase == phase && (e.colliderA == c || e.colliderB == c)) return e;
  return std::nullopt;
}

// Steps until the collider reports the phase; the number of steps taken, or -1.
int stepUntil(World2D& w, ContactPhase phase, ColliderId c, int maxSteps = 240) {
  // Steps before looking, so an event left from an earlier step is not taken for a new one. A hit
  // returns at least 1, which is why callers test for more than 0.
  for (int i = 1; i <= maxSteps; ++i) {
    w.step(kStep);
    if (find(w, phase, c)) return i;
  }
  return -1;
}

TEST(Contacts2DTest, BeginThenStayWhileTouchingWithTheOtherBodysTag) {
  World2D w;
  Made floor = makeFloor(w);
  Made ball = makeBall(w, {0, 1});
  ASSERT_GT(stepUntil(w, ContactPhase::Begin, ball.collider), 0);
  ContactEvent begin = *find(w, ContactPhase::Begin, ball.collider);
  EXPECT_FALSE(begin.sensor);
  EXPECT_EQ(begin.otherTag(ball.collider), stringId("Floor"));
  EXPECT_EQ(begin.otherTag(floor.collider), stringId("Ball"));
  EXPECT_TRUE(begin.colliderA == floor.collider || begin.colliderB == floor.collider);
  // The normal points from A toward B, and the point lies where the ball meets the floor.
  Vector2 fromAToB = w.position(begin.bodyB) - w.position(begin.bodyA);
  // Measured from the event's own A to its own B, so the check holds whichever of the two bodies
  // became A.
  EXPECT_GT(Vector2::dot(begin.normal, fromAToB), 0);
  EXPECT_NEAR(begin.point.y, 0, 0.02f);
  EXPECT_FALSE(find(w, ContactPhase::Stay, ball.collider)) << "the begin step is no stay";

  w.step(kStep);
  EXPECT_FALSE(find(w, ContactPhase::Begin, ball.collider));
  auto stay = find(w, ContactPhase::Stay, ball.collider);
  ASSERT_TRUE(stay);
  EXPECT_EQ(stay->otherTag(ball.collider), stringId("Floor"));
}

// Each case ends the same floor contact in another way, between two steps, and the next step must
// report the end once. A fresh world per case keeps one way of parting from affecting the next.
TEST(Contacts2DTest, EveryWayOfParting) {
  struct Case {
    const char* name;
    std::function<void(World2D&, Made& floor, Made& ball)> part;
    bool floorStillNamed;  // the end event's floor handle is still valid
  };
  const Case cases[] = {
      {"ball lifted away",
       [](World2D& w, Made&, Made& b) {
         // Moves the body directly, without a velocity, so the contact ends because the shapes are
         // apart and not because of a bounce.
         w.setPosition(b.body, {0, 3});
       },
       true},
      {"floor body removed", [](World2D& w, Made& f, Made&) { w.destroyBody(f.body); }, false},
      {"floor collider removed", [](World2D& w, Made& f, Made&) { w.destroyCollider(f.collider); }, false},
      {"floor disabled", [](World2D& w, Made& f, Made&) { w.setEnabled(f.body, false); }, true},
      {"ball made kinematic", [](World2D& w, Made&, Made& b) { w.setType(b.body, BodyType::Kinematic); }, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World2D w;
    Made floor = makeFloor(w);
    Made ball = makeBall(w, {0, 0.5f});
    ASSERT_GT(stepUntil(w, ContactPhase::Begin, ball.collider), 0);
    c.part(w, floor, ball);
    w.step(kStep);
    auto end = find(w, ContactPhase::End, ball.collider);
    ASSERT_TRUE(end);
    // In two cases the floor is already destroyed here, so the event has to carry the tag and the
    // collider handle itself; neither can be looked up in the world any more.
    EXPECT_EQ(end->otherTag(ball.collider), stringId("Floor"));
    EXPECT_TRUE(end->colliderA == floor.collider || end->colliderB == floor.collider);
    // Tells removal from disabling: a destroyed collider's handle is stale, while a disabled floor
    // keeps a valid one.
    EXPECT_EQ(w.isValid(floor.collider), c.floorStillNamed);
    EXPECT_FALSE(find(w, ContactPhase::Stay, ball.collider));
    w.step(kStep);
    EXPECT_FALSE(find(w, ContactPhase::End, ball.collider)) << "one end per parting";
  }
}

// The ball starts above the zone, which spans y = 0.75 to 1.25, and has to fall right through it.
TEST(Contacts2DTest, ASensorReportsTheBallPassingThrough) {
  World2D w;
  Made zone = makeBody(w, BodyType::Static, {0, 1}, Shape::box({2, 0.5f}), "Zone", {}, true);
  Made ball = makeBall(w, {0, 2});
  ASSERT_GT(stepUntil(w, ContactPhase::Begin, ball.collider), 0);
  ContactEvent enter = *find(w, ContactPhase::Begin, ball.collider);
  EXPECT_TRUE(enter.sensor);
  EXPECT_EQ(enter.otherTag(ball.collider), stringId("Zone"));
  EXPECT_EQ(enter.otherTag(zone.collider), stringId("Ball"));
  // Goes on from the begin step, so the end found here belongs to the same pass.
  ASSERT_GT(stepUntil(w, ContactPhase::End, ball.collider), 0);
  // The zone's lower face is at 1 - 0.25 = 0.75, so at the end event the ball's centre must be
  // below 0.5. A zone that pushed back would have kept it on top.
  EXPECT_LT(w.position(ball.body).y, 0.75f - 0.25f) << "the sensor did not hold the ball";
  EXPECT_LT(w.velocity(ball.body).y, -3.0f) << "the sensor did not slow the ball";
}

}  // namespace
}  // namespace zk::physics2d
