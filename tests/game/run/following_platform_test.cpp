#include <gtest/gtest.h>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics_components/collider.h"
#include "engine/physics_components/physics_system.h"
#include "engine/physics_components/rigidbody.h"
#include "game/run/custom_time.h"
#include "game/run/water/following_platform.h"

namespace {

struct Slide {
  float speed = 0;             // of the tube after the slide
  zk::Vector3 tube, platform;  // where they end
};

// A tube set sliding at 20 m/s for a second on a 1 m deep floor: the following platform, or static ground.
Slide slideASecond(bool onPlatform) {
  zk::World world(zk::WorldOptions{{}, 1});
  world.system<zk::PhysicsSystem>();  // before the clock, which takes its gravity from the physics world
  TimeManagement::CustomTime::Init();
  world.beginBatch();
  zk::GameObject* ground = world.createObject("Ground");
  ground->transform().setPosition({0, -0.5f, 0});
  if (onPlatform) {
    auto* body = ground->addComponent<zk::Rigidbody>();
    body->def.kinematic = true;
    body->def.useGravity = false;
  }
  // The ground reaches past the slide; the platform is 12 m square and goes with the tube.
  ground->addComponent<zk::BoxCollider>()->size = {12, 1, onPlatform ? 12.0f : 80.0f};
  zk::GameObject* tubeGo = world.createObject("Tube");
  tubeGo->transform().setPosition({0, 0.5f, 0});
  auto* tube = tubeGo->addComponent<zk::Rigidbody>();
  tube->def.mass = 70;
  tube->def.constraints = zk::physics::Freeze::Rotation;  // it slides, as the vehicle does until it rests
  tubeGo->addComponent<zk::SphereCollider>()->radius = 0.5f;
  auto* platform = onPlatform ? ground->addComponent<WaterControl::FollowingPlatform>() : nullptr;
  world.endBatch();
  if (platform) platform->SetTarget(tube);
  world.runFrame(1.0f / 60);
  tube->setVelocity({0, 0, 20});
  for (int i = 0; i < 60; i++) world.runFrame(1.0f / 60);
  return {tube->velocity().z, tube->position(), ground->transform().position()};
}

// The platform follows the tube in x and z at its own height, and the tube brakes on it as on still ground, so
// the glide in the pool ends as it would on the pool's floor.
TEST(FollowingPlatform, KeepsItsHeightUnderTheTubeAndBrakesItAsStillGroundDoes) {
  const Slide platform = slideASecond(true), ground = slideASecond(false);
  EXPECT_NEAR(platform.platform.y, -0.5f, 1e-4);
  EXPECT_NEAR(platform.platform.z, platform.tube.z, 0.5f);  // a step behind at most
  EXPECT_GT(platform.tube.z, 10);
  EXPECT_LT(ground.speed, 16);  // the ground brakes at all
  EXPECT_NEAR(platform.speed, ground.speed, 0.3f)
      << "on the platform " << platform.speed << ", on the ground " << ground.speed;
}

}  // namespace
