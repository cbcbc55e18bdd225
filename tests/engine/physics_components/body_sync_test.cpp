// What the components promise the game beyond contacts: an object follows its body, game code moving an object
// moves its body or static collider (and is what the body reads until the next step), kinematic bodies go where they
// are moved, triggers let bodies through, and a collider that is disabled or destroyed stops holding anything up.
#include <gtest/gtest.h>

#include "engine/core/world.h"
#include "engine/physics_components/collider.h"
#include "engine/physics_components/physics_system.h"
#include "engine/physics_components/rigidbody.h"
#include "tests/engine/physics_components/physics_fixture.h"

namespace zk {
namespace {

struct TriggerCount : Component {
  int enters = 0, exits = 0;
  void onTriggerEnter(Collider&) override { enters++; }
  void onTriggerExit(Collider&) override { exits++; }
};

// A 4 m ground whose top is at y = 0 and a ball of radius 0.5 dropped from 3 m above it.
class BodySyncTest : public testing::PhysicsFixture {
 protected:
  void SetUp() override {
    PhysicsFixture::SetUp();
    ground = startPhysicsOverGround({4, 1, 4});
  }
  Rigidbody* addBall(Vector3 at, bool kinematic = false) {
    world().beginBatch();  // the body reads its settings when it wakes
    GameObject* go = make("ball");
    go->transform().setPosition(at);
    auto* rb = go->addComponent<Rigidbody>();
    rb->def.kinematic = kinematic;
    rb->def.useGravity = !kinematic;
    go->addComponent<SphereCollider>();
    world().endBatch();
    return rb;
  }
  GameObject* ground = nullptr;
};

TEST_F(BodySyncTest, TheObjectFollowsItsBodyAndAMovedObjectTeleportsTheBody) {
  Rigidbody* ball = addBall({0, 3, 0});
  stepSeconds(2);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.05f) << "resting on the ground";
  EXPECT_NEAR(ball->transform().position().y, ball->position().y, 1e-5f);
  // Game code puts the object beside the ground: the body goes there at the next fixed step, and falls.
  ball->transform().setPosition({10, 3, 0});
  stepSeconds(0.05f);
  EXPECT_NEAR(ball->position().x, 10, 1e-3f);
  stepSeconds(1.5f);
  EXPECT_LT(ball->transform().position().y, -1);
}

// Between two steps the moved object is the body's pose: a read sees the move, and a write of the other half of
// the pose keeps it (a flight sway turning the object while the vehicle blends its body's rotation).
TEST_F(BodySyncTest, AnObjectMovedBetweenStepsIsWhatTheBodyReadsAndBuildsOn) {
  Rigidbody* ball = addBall({0, 3, 0}, true);
  stepSeconds(0.05f);
  const Quaternion turned = Quaternion::euler(0, 0, 4);
  ball->transform().setRotation(turned);
  EXPECT_NEAR(ball->rotation().eulerAngles().z, 4, 1e-3f);
  ball->transform().setPosition({1, 3, 0});
  EXPECT_NEAR(ball->position().x, 1, 1e-5f);
  ball->setPosition({2, 3, 0});  // keeps the turn made before it
  EXPECT_NEAR(ball->transform().eulerAngles().z, 4, 1e-3f);
  stepSeconds(0.05f);
  EXPECT_NEAR(ball->rotation().eulerAngles().z, 4, 1e-3f);
  EXPECT_NEAR(ball->position().x, 2, 1e-4f);
}

TEST_F(BodySyncTest, AStaticColliderFollowsItsObject) {
  ground->transform().setPosition({0, -0.5f, 50});
  Rigidbody* ball = addBall({0, 3, 50});
  stepSeconds(2);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.05f) << "the ground held it where it was moved";
}

TEST_F(BodySyncTest, AKinematicBodyGoesWhereItIsMovedAndIgnoresGravity) {
  Rigidbody* lift = addBall({0, 3, 0}, true);
  lift->movePosition({1, 4, 2});
  stepSeconds(0.05f);  // a fixed step or two
  EXPECT_NEAR(Vector3::distance(lift->position(), {1, 4, 2}), 0, 1e-3f);
  EXPECT_NEAR(Vector3::distance(lift->transform().position(), {1, 4, 2}), 0, 1e-3f);
  stepSeconds(1);
  EXPECT_NEAR(lift->position().y, 4, 1e-3f);
}

TEST_F(BodySyncTest, ATriggerLetsABodyThroughAndReportsEnterAndExitOnce) {
  world().beginBatch();  // the collider reads its settings when it wakes
  GameObject* spray = make("spray");
  spray->transform().setPosition({0, 1.5f, 0});
  auto* zone = spray->addComponent<BoxCollider>();
  zone->size = {4, 0.2f, 4};
  zone->isTrigger = true;
  auto* seen = spray->addComponent<TriggerCount>();
  world().endBatch();
  Rigidbody* ball = addBall({0, 3, 0});
  stepSeconds(2);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.05f) << "fell through the spray onto the ground";
  EXPECT_EQ(seen->enters, 1);
  EXPECT_EQ(seen->exits, 1);
}

TEST_F(BodySyncTest, ADisabledOrDestroyedColliderHoldsNothingUpAndADestroyedOneIsFreed) {
  for (bool destroy : {false, true}) {
    SCOPED_TRACE(destroy ? "destroyed" : "disabled");
    TearDown();
    SetUp();
    Rigidbody* ball = addBall({0, 3, 0});
    stepSeconds(2);
    ASSERT_NEAR(ball->position().y, 0.5f, 0.05f);
    auto& physics = world().system<PhysicsSystem>().physicsWorld();
    const size_t colliders = physics.colliderCount();
    if (destroy)
      world().destroy(ground);
    else
      ground->setActive(false);
    stepSeconds(1.5f);
    EXPECT_LT(ball->position().y, -1);
    EXPECT_EQ(physics.colliderCount(), destroy ? colliders - 1 : colliders) << "a destroyed collider is freed";
  }
}

TEST_F(BodySyncTest, ADisabledBodyStaysPutAndResumesFromItsObject) {
  Rigidbody* ball = addBall({10, 3, 0});
  ball->gameObject()->setActive(false);
  stepSeconds(1);
  EXPECT_NEAR(ball->transform().position().y, 3, 1e-5f) << "no gravity while disabled";
  ball->transform().setPosition({0, 3, 0});
  ball->gameObject()->setActive(true);
  EXPECT_NEAR(ball->velocity().y, 0, 0.1f) << "it did not fall unseen while disabled";
  stepSeconds(2);
  EXPECT_NEAR(ball->position().x, 0, 1e-3f);
  EXPECT_NEAR(ball->position().y, 0.5f, 0.05f) << "resumed over the ground";
}

}  // namespace
}  // namespace zk
