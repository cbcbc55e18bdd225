// Contact callbacks reach the components of each side; a handler may destroy either side at once (a ball
// that breaks on impact, or in a spray it falls through) and delivery goes on without touching what it
// destroyed.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics_components/collider.h"
#include "engine/physics_components/collision.h"
#include "engine/physics_components/physics_system.h"
#include "engine/physics_components/rigidbody.h"
#include "tests/engine/physics_components/physics_fixture.h"

namespace zk {
namespace {

enum class Breaks { Nothing, BallBreaksItself, GroundBreaksTheBall, BallBreaksInTheSpray };

struct Impacts : Component {
  int enters = 0, triggers = 0;
  Breaks breaks = Breaks::Nothing;
  int* callsOnTheDead = nullptr;
  void onCollisionEnter(const Collision& c) override {
    heard();
    enters++;
    if (breaks == Breaks::BallBreaksItself) world().destroyImmediate(gameObject());
    if (breaks == Breaks::GroundBreaksTheBall) world().destroyImmediate(c.collider->gameObject());
  }
  void onTriggerEnter(Collider&) override {
    heard();
    triggers++;
    if (breaks == Breaks::BallBreaksInTheSpray) world().destroyImmediate(gameObject());
  }
  void heard() {
    if (!isAlive() || !gameObject()->isAlive()) ++*callsOnTheDead;
  }
};

class ContactDeliveryTest : public testing::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    GameObject* ground = startPhysicsOverGround({20, 1, 20});
    groundHits = ground->addComponent<Impacts>();
    groundHits->callsOnTheDead = &callsOnTheDead;
    // A spray of water above the ground that the ball falls through.
    world().beginBatch();  // the collider reads its settings when it wakes
    GameObject* spray = make("spray");
    spray->transform().setPosition({0, 1, 0});
    auto* zone = spray->addComponent<BoxCollider>();
    zone->size = {4, 0.2f, 4};
    zone->isTrigger = true;
    world().endBatch();
    ball = make("ball");
    ball->transform().setPosition({0, 2, 0});
    ball->addComponent<Rigidbody>();
    ball->addComponent<SphereCollider>();
    ballHits = ball->addComponent<Impacts>();
    laterOnBall = ball->addComponent<Impacts>();  // after the breaking handler on the same object
    ballHits->callsOnTheDead = laterOnBall->callsOnTheDead = &callsOnTheDead;
  }
  int callsOnTheDead = 0;
  GameObject* ball = nullptr;
  Impacts* groundHits = nullptr;
  Impacts* ballHits = nullptr;
  Impacts* laterOnBall = nullptr;
};

TEST_F(ContactDeliveryTest, AHandlerMayDestroyEitherSideAtOnce) {
  for (Breaks breaks :
       {Breaks::Nothing, Breaks::BallBreaksItself, Breaks::GroundBreaksTheBall, Breaks::BallBreaksInTheSpray}) {
    SCOPED_TRACE(int(breaks));
    TearDown();
    SetUp();
    (breaks == Breaks::GroundBreaksTheBall ? groundHits : ballHits)->breaks = breaks;
    Ref<GameObject> ballRef(ball);
    Ref<Impacts> later(laterOnBall);
    stepSeconds(1.5f);
    EXPECT_EQ(ballRef.get() != nullptr, breaks == Breaks::Nothing);
    EXPECT_EQ(world().find("ball") != nullptr, breaks == Breaks::Nothing);
    EXPECT_EQ(callsOnTheDead, 0);
    if (breaks == Breaks::Nothing || breaks == Breaks::GroundBreaksTheBall) {
      EXPECT_EQ(groundHits->enters, 1);  // when the ball breaks itself, it depends on which side is told first
    }
    if (breaks == Breaks::BallBreaksInTheSpray) {
      EXPECT_EQ(groundHits->enters, 0);
    }
    if (breaks == Breaks::Nothing) {
      EXPECT_EQ(later->triggers, 1);
      EXPECT_EQ(later->enters, 1);
    }
  }
}

}  // namespace
}  // namespace zk
