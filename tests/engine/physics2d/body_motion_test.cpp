// How 2D bodies move: forces and impulses, kinematic moves, sleep, materials.
#include <gtest/gtest.h>

#include <algorithm>

#include "tests/engine/physics2d/world2d_test_helpers.h"

namespace zk::physics2d {
namespace {

using namespace testing;

TEST(BodyMotion2DTest, ForcesActOverTheNextStepImpulsesAtOnce) {
  struct Case {
    const char* name;
    ForceMode mode;
    bool atEdge;                  // applied at the ball's rim, above its centre
    float beforeStep, afterStep;  // x velocity as a multiple of |F| / m (times dt for a force)
  };
  const Case cases[] = {
      {"force", ForceMode::Force, false, 0, 1},
      {"impulse", ForceMode::Impulse, false, 1, 1},
      {"force at the rim", ForceMode::Force, true, 0, 1},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World2D w({0, 0});
    Made ball = makeBall(w, {0, 0});
    float m = w.mass(ball.body);
    ASSERT_GT(m, 0);
    Vector2 f{3, 0};
    if (c.atEdge)
      w.addForceAtPosition(ball.body, f, {0, 0.25f}, c.mode);
    else
      w.addForce(ball.body, f, c.mode);
    float unit = c.mode == ForceMode::Force ? f.x * kStep / m : f.x / m;
    EXPECT_NEAR(w.velocity(ball.body).x, c.beforeStep * unit, 1e-5f);
    w.step(kStep);
    EXPECT_NEAR(w.velocity(ball.body).x, c.afterStep * unit, 1e-5f);
    w.step(kStep);
    EXPECT_NEAR(w.velocity(ball.body).x, c.afterStep * unit, 1e-5f) << "a force lasts one step";
    // A push above the centre towards +x turns the ball clockwise.
    EXPECT_EQ(w.angularVelocity(ball.body) < 0, c.atEdge);
  }
}

TEST(BodyMotion2DTest, AKinematicBodyTravelsToItsTargetPushingWhatIsInTheWay) {
  World2D w({0, 0});
  Made paddle = makeBody(w, BodyType::Kinematic, {0, 0}, Shape::box({0.2f, 1}));
  Made ball = makeBall(w, {0.5f, 0});
  w.addForce(paddle.body, {100, 0}, ForceMode::Impulse);
  EXPECT_EQ(w.velocity(paddle.body).x, 0) << "kinematic bodies take no forces";
  for (int i = 1; i <= 10; ++i) {
    w.movePosition(paddle.body, {0.1f * float(i), 0});
    w.step(kStep);
    EXPECT_NEAR(w.position(paddle.body).x, 0.1f * float(i), 1e-5f);
    EXPECT_EQ(w.velocity(paddle.body).x, 0) << "the move does not stay in the body's velocity";
  }
  EXPECT_GT(w.position(ball.body).x, 1.0f + 0.1f + 0.25f - 0.01f) << "the ball was pushed ahead of the paddle";
  EXPECT_GT(w.velocity(ball.body).x, 0);
  // A ball taken back to its start as a kinematic body must not drift on with the speed it had.
  w.setType(ball.body, BodyType::Kinematic);
  EXPECT_EQ(w.velocity(ball.body), Vector2(0, 0));
  w.step(kStep);
  EXPECT_EQ(w.velocity(ball.body), Vector2(0, 0));
}

TEST(BodyMotion2DTest, RestingBodiesFallAsleepUntilSomethingWakesThem) {
  World2D w;
  makeFloor(w);
  Made ball = makeBall(w, {0, 0.5f});
  int steps = 0;
  while (w.isAwake(ball.body) && steps < 300) {
    w.step(kStep);
    steps++;
  }
  ASSERT_FALSE(w.isAwake(ball.body)) << "still awake after 5 s on the floor";
  w.step(kStep);
  EXPECT_TRUE(std::none_of(w.events().begin(), w.events().end(), [](const ContactEvent& e) {
    return e.phase == ContactPhase::Stay;
  })) << "a sleeping pair reports no stay";
  w.addForce(ball.body, {1, 0});
  EXPECT_TRUE(w.isAwake(ball.body));

  // Put to sleep in the air, a body stops and hangs there.
  w.setPosition(ball.body, {0, 3});
  w.setVelocity(ball.body, {1, -2});
  w.sleep(ball.body);
  EXPECT_EQ(w.velocity(ball.body), Vector2(0, 0));
  for (int i = 0; i < 30; ++i) w.step(kStep);
  EXPECT_EQ(w.position(ball.body), Vector2(0, 3));
  w.wakeUp(ball.body);
  w.step(kStep);
  EXPECT_LT(w.position(ball.body).y, 3);
}

TEST(BodyMotion2DTest, MaterialsSetHowBodiesBounceAndSlide) {
  struct Case {
    const char* name;
    Material ball;
    bool changeAfterLanding;  // the material is set on a contact already touching
    bool bounces, keepsSliding;
  };
  const Case cases[] = {
      {"dead and rough", {0.8f, 0, 1}, false, false, false},
      {"bouncy", {0.8f, 0.8f, 1}, false, true, false},
      {"slippery", {0, 0, 1}, false, false, true},
      {"made rough on the floor", {0.8f, 0, 1}, true, false, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    World2D w;
    Made floor = makeFloor(w, {c.changeAfterLanding ? 0 : 0.8f, 0, 1});
    // A box, so that it slides rather than rolls.
    Made box = makeBody(w, BodyType::Dynamic, {0, 1}, Shape::box({0.5f, 0.5f}), "",
                        c.changeAfterLanding ? Material{0, 0, 1} : c.ball);
    w.setVelocity(box.body, {2, 0});
    float highestAfterLanding = -1;
    bool landed = false;
    for (int i = 0; i < 90; ++i) {
      w.step(kStep);
      for (const ContactEvent& e : w.events())
        if (e.phase == ContactPhase::Begin && !landed) {
          landed = true;
          if (c.changeAfterLanding) {
            w.setMaterial(box.collider, c.ball);
            w.setMaterial(floor.collider, {0.8f, 0, 1});
          }
        }
      if (landed) highestAfterLanding = std::max(highestAfterLanding, w.position(box.body).y);
    }
    ASSERT_TRUE(landed);
    EXPECT_EQ(highestAfterLanding > 0.25f + 0.1f, c.bounces);
    EXPECT_EQ(w.velocity(box.body).x > 1.0f, c.keepsSliding);
  }
}

}  // namespace
}  // namespace zk::physics2d
