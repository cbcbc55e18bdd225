#include <gtest/gtest.h>

#include <ostream>

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/physics_components/collider.h"
#include "engine/physics_components/physics_system.h"
#include "engine/physics_components/rigidbody.h"
#include "game/run/custom_time.h"
#include "game/run/water/floating_object.h"
#include "game/run/water/water.h"
#include "tests/support/world_fixture.h"

namespace {

using WaterControl::FloatingObject;

class FloatingObjectTest : public zk::testing::WorldFixture {
 protected:
  // A body without gravity or noise, left at `y` for half a second over water at height 0: its vertical speed.
  float verticalSpeedAfterHalfASecondAt(float y) {
    world().system<zk::PhysicsSystem>();  // before the clock, which takes its gravity from the physics world
    TimeManagement::CustomTime::Init();
    WaterControl::Water::WaterLevel = 0;
    world().beginBatch();
    zk::GameObject* go = make("Float");
    go->transform().setPosition({0, y, 0});
    auto* body = go->addComponent<zk::Rigidbody>();
    body->def.useGravity = false;
    go->addComponent<zk::SphereCollider>()->radius = 0.5f;
    auto* f = go->addComponent<FloatingObject>();
    f->ForceRng = 0;
    world().endBatch();
    stepSeconds(0.5f);
    return body->velocity().y;
  }
};

struct LiftCase {
  float y, minSpeed, maxSpeed;
};
void PrintTo(const LiftCase& c, std::ostream* os) { *os << "at y " << c.y; }
class FloatingObjectLift : public FloatingObjectTest, public ::testing::WithParamInterface<LiftCase> {};

// The lift works only below the float height: a body above it is left alone, not pulled down.
TEST_P(FloatingObjectLift, LiftsBelowTheFloatHeightAndLeavesBodiesAboveItAlone) {
  const LiftCase& c = GetParam();
  const float v = verticalSpeedAfterHalfASecondAt(c.y);
  EXPECT_GE(v, c.minSpeed);
  EXPECT_LE(v, c.maxSpeed);
}

INSTANTIATE_TEST_SUITE_P(Heights, FloatingObjectLift,
                         ::testing::Values(LiftCase{-1, 1, 100}, LiftCase{1, 0.5f, 100},  // under, and within
                                           LiftCase{2.5f, -0.05f, 0.05f}, LiftCase{6, -0.05f, 0.05f}));  // above

}  // namespace
