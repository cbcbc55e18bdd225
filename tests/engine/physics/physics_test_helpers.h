/*
 * Sets up worlds for the tests and checks what they report. Bodies get one collider each through
 * addBody, which addSphere builds on; static pieces are colliders without a body, made by
 * addStaticBox, which addGround builds on. The world passed in owns everything, and callers get
 * back only handles.
 */
#pragma once
// Small scene builders shared by the physics tests.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/physics/physics_world.h"

namespace zk::physics::testing {

inline constexpr float kDt = 0.02f;

struct Built {
  BodyId body;
  ColliderId collider;
};

// The position argument replaces def.position. A nonzero owner goes to both body and collider; 0
// leaves def.owner as it was but still gives the collider owner 0.
inline Built addBody(PhysicsWorld& w, const ColliderShape& shape, Vector3 position, BodyDef def = {},
                     uint64_t owner = 0) {
  def.position = position;
  if (owner) def.owner = owner;
  BodyId body = w.createBody(def);
  ColliderDef c;
  c.shape = shape;
  c.body = body;
  c.owner = owner;
  return {body, w.createCollider(c)};
}

inline Built addSphere(PhysicsWorld& w, Vector3 position, float radius = 0.5f, BodyDef def = {}, uint64_t owner = 0) {
  return addBody(w, ColliderShape::sphere(radius), position, def, owner);
}

inline ColliderId addStaticBox(PhysicsWorld& w, Vector3 position, Vector3 size, bool trigger = false,
                               uint64_t owner = 0) {
  ColliderDef c;
  c.shape = ColliderShape::box(size);
  c.position = position;
  c.isTrigger = trigger;
  c.owner = owner;
  return w.createCollider(c);
}

// Ground whose top face is at y = 0.
inline ColliderId addGround(PhysicsWorld& w, uint64_t owner = 0) {
  return addStaticBox(w, {0, -0.5f, 0}, {100, 1, 100}, false, owner);
}

inline BodyDef weightless() {
  BodyDef d;
  d.useGravity = false;
  d.angularDrag = 0;
  return d;
}

inline size_t countEvents(const std::vector<ContactEvent>& events, ContactKind kind, ContactPhase phase) {
  return size_t(std::count_if(events.begin(), events.end(),
                              [&](const ContactEvent& e) { return e.kind == kind && e.phase == phase; }));
}

// Compares each axis on its own, so a failure names the component that is off.
inline void expectNear(Vector3 actual, Vector3 expected, float tolerance) {
  EXPECT_NEAR(actual.x, expected.x, tolerance);
  EXPECT_NEAR(actual.y, expected.y, tolerance);
  EXPECT_NEAR(actual.z, expected.z, tolerance);
}

}  // namespace zk::physics::testing
