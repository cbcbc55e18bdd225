#pragma once
// A world whose physics steps as the game's does, with a ground box whose top is at y = 0.
#include "engine/core/world.h"
#include "engine/physics_components/collider.h"
#include "engine/physics_components/physics_system.h"
#include "tests/support/world_fixture.h"

namespace zk::testing {

class PhysicsFixture : public WorldFixture {
 protected:
  GameObject* startPhysicsOverGround(Vector3 groundSize) {
    // The game clock advances the physics world from a step routine; this stands in for it.
    world().system<PhysicsSystem>();
    world().dispatcher().addStepRoutine([w = &world()] {
      w->physics().advance(w->time().fixedDeltaTime);
      return true;
    });
    GameObject* g = make("ground");
    g->transform().setPosition({0, -0.5f, 0});
    g->addComponent<BoxCollider>()->size = groundSize;
    return g;
  }
};

}  // namespace zk::testing
