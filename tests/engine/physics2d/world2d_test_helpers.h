#pragma once
// Small scenes for the 2D world: a floor whose top is at y = 0 and balls above it.
#include "engine/physics2d/world2d.h"

namespace zk::physics2d::testing {

inline constexpr float kStep = 1.0f / 60.0f;

struct Made {
  BodyId body;
  ColliderId collider;
};

inline Made makeBody(World2D& w, BodyType type, Vector2 at, Shape shape, const char* tag = "", Material material = {},
                     bool sensor = false) {
  BodyDef def;
  def.type = type;
  def.position = at;
  def.tag = stringId(tag);
  Made m;
  m.body = w.createBody(def);
  ColliderDef c;
  c.body = m.body;
  c.shape = shape;
  c.material = material;
  c.isSensor = sensor;
  m.collider = w.createCollider(c);
  return m;
}

inline Made makeFloor(World2D& w, Material material = {}) {
  return makeBody(w, BodyType::Static, {0, -0.5f}, Shape::box({20, 1}), "Floor", material);
}

inline Made makeBall(World2D& w, Vector2 at, Material material = {}) {
  return makeBody(w, BodyType::Dynamic, at, Shape::circle(0.25f), "Ball", material);
}

}  // namespace zk::physics2d::testing
