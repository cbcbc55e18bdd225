#pragma once
// Creation values of a 2D collider: a shape fixed to a body, its material, and whether it is a sensor.
#include <cstdint>

#include "engine/math/vector3.h"
#include "engine/physics2d/physics2d_ids.h"

namespace zk::physics2d {

enum class ShapeType : uint8_t { Circle, Box, Edge };

// In the body's axes, metres.
struct Shape {
  ShapeType type = ShapeType::Circle;
  float radius = 0.5f;  // circle
  Vector2 size{1, 1};   // box: full extents
  Vector2 center;       // circle and box: offset from the body's origin
  float angle = 0;      // box: radians
  Vector2 start, end;   // edge: a two-sided segment, no thickness

  static Shape circle(float radius, Vector2 center = {}) {
    Shape s;
    s.radius = radius;
    s.center = center;
    return s;
  }
  static Shape box(Vector2 size, Vector2 center = {}, float angle = 0) {
    Shape s;
    s.type = ShapeType::Box;
    s.size = size;
    s.center = center;
    s.angle = angle;
    return s;
  }
  static Shape edge(Vector2 start, Vector2 end) {
    Shape s;
    s.type = ShapeType::Edge;
    s.start = start;
    s.end = end;
    return s;
  }
};

// Two touching colliders combine friction as the square root of the product and restitution as the larger.
struct Material {
  float friction = 0.4f;
  float restitution = 0;  // bounciness: 0 stops dead, 1 bounces back at full speed
  float density = 1;      // kg per square metre; gives a dynamic body its mass

  bool operator==(const Material&) const = default;
};

struct ColliderDef {
  BodyId body;  // required: a static collider sits on a static body
  Shape shape;
  Material material;
  bool isSensor = false;  // reports contacts, never pushes
  uint64_t owner = 0;     // reported back in events
};

}  // namespace zk::physics2d
