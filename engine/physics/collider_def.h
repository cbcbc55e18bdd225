#pragma once
// Creation values of a collider: a shape, where it sits, and how it responds.
#include <cstdint>

#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/physics/physics_ids.h"
#include "engine/physics/physics_material.h"

namespace zk::physics {

enum class ShapeType : uint8_t { Box, Sphere, Capsule, Mesh };

struct ColliderShape {
  ShapeType type = ShapeType::Box;
  Vector3 size{1, 1, 1};  // box: full extents
  float radius = 0.5f;    // sphere, capsule
  float height = 2.0f;    // capsule: total height along local y, caps included
  MeshId mesh;            // mesh: from PhysicsWorld::createMesh
  Vector3 meshScale{1, 1, 1};

  static ColliderShape box(Vector3 size) {
    ColliderShape s;
    s.size = size;
    return s;
  }
  static ColliderShape sphere(float radius) {
    ColliderShape s;
    s.type = ShapeType::Sphere;
    s.radius = radius;
    return s;
  }
  static ColliderShape capsule(float radius, float height) {
    ColliderShape s;
    s.type = ShapeType::Capsule;
    s.radius = radius;
    s.height = height;
    return s;
  }
  static ColliderShape triangleMesh(MeshId mesh, Vector3 scale = {1, 1, 1}) {
    ColliderShape s;
    s.type = ShapeType::Mesh;
    s.mesh = mesh;
    s.meshScale = scale;
    return s;
  }
};

struct ColliderDef {
  ColliderShape shape;
  BodyId body;  // null: a static collider (mesh colliders are always static)
  // World pose of a static collider's object; ignored while attached to a body.
  Vector3 position;
  Quaternion rotation;
  // Offset of the shape from its object (static) or from the body's origin (attached).
  Vector3 center;
  Quaternion localRotation;
  bool isTrigger = false;
  bool enabled = true;
  PhysicsMaterial material;
  uint32_t layer = 0;           // 0..31; a solid collider on a body uses the body's layer instead
  uint64_t owner = 0;           // reported back in events and hits
  bool smoothMeshEdges = true;  // mesh: corrects contact normals at inner edges so bodies roll smoothly
};

}  // namespace zk::physics
