// PhysicsWorld: ray and sphere casts.
#include <cmath>

#include "engine/core/log.h"
#include "engine/physics/internal/bullet_convert.h"
#include "engine/physics/internal/world_impl.h"
#include "engine/physics/physics_world.h"

namespace zk::physics {

using internal::kNone;
using internal::toBt;
using internal::toZk;
using internal::WorldImpl;

namespace {

// Casts a ray or a swept sphere through the Bullet world and turns the closest hit into a
// RaycastHit. Both casts take the same path: checkCast validates the input and yields a unit
// direction, the length is capped, a callback filters candidates and remembers which child was
// hit, and makeHit maps that back to collider and body. The callbacks hold references to the world
// and the filter, so they must not outlive the cast.
struct RayCallback final : btCollisionWorld::ClosestRayResultCallback {
  RayCallback(const WorldImpl& w, const QueryFilter& f, const btVector3& from, const btVector3& to)
      : ClosestRayResultCallback(from, to), world(w), filter(f) {}

  // Replaces Bullet's own group and mask test. It runs before the exact shape test, so a filtered
  // collider cannot hide one behind it.
  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return world.passesQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
  btScalar addSingleResult(btCollisionWorld::LocalRayResult& r, bool normalInWorldSpace) override {
    btScalar result = ClosestRayResultCallback::addSingleResult(r, normalInWorldSpace);
    // The base class does not keep this index. Bullet reports a hit only if it is no farther than
    // the best so far, so the last value stored belongs to the closest. Single shapes carry no
    // shape info and give -1.
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return result;
  }

  const WorldImpl& world;
  const QueryFilter& filter;
  int childIndex = -1;
};

struct SweepCallback final : btCollisionWorld::ClosestConvexResultCallback {
  SweepCallback(const WorldImpl& w, const QueryFilter& f, const btVector3& from, const btVector3& to)
      : ClosestConvexResultCallback(from, to), world(w), filter(f) {}

  bool needsCollision(btBroadphaseProxy* proxy) const override {
    return world.passesQuery(static_cast<const btCollisionObject*>(proxy->m_clientObject), filter);
  }
  // Handing back the unchanged fraction for a start overlap keeps the search open: with a wall at
  // fraction 0.4 behind it, the wall is still reported.
  btScalar addSingleResult(btCollisionWorld::LocalConvexResult& r, bool normalInWorldSpace) override {
    // A shape the sphere starts in is not in its way.
    if (r.m_hitFraction <= 0) return m_closestHitFraction;
    btScalar result = ClosestConvexResultCallback::addSingleResult(r, normalInWorldSpace);
    childIndex = r.m_localShapeInfo ? r.m_localShapeInfo->m_triangleIndex : -1;
    return result;
  }

  const WorldImpl& world;
  const QueryFilter& filter;
  int childIndex = -1;
};

std::optional<RaycastHit> makeHit(const WorldImpl& w, const btCollisionObject* obj, int childIndex, Vector3 point,
                                  Vector3 normal, float distance) {
  uint32_t collider = w.colliderAt(obj, childIndex);
  // An object that maps to no collider counts as a miss.
  if (collider == kNone) return std::nullopt;
  RaycastHit hit;
  hit.point = point;
  hit.normal = normal.normalized();
  hit.distance = distance;
  hit.collider = w.colliderId(collider);
  hit.owner = w.colliders_[collider].owner;
  uint32_t body = w.info(obj).body;
  if (body != kNone) {
    hit.body = w.bodyId(body);
    hit.bodyOwner = w.bodies_[body].owner;
  }
  return hit;
}

bool checkCast(Vector3 origin, Vector3 direction, float maxDistance, std::string_view op, Vector3& unit) {
  // Only NaN is refused for the distance; infinity passes and is capped by the caller.
  if (!internal::isFinite(origin) || !internal::isFinite(direction) || std::isnan(maxDistance)) {
    log::get("physics")->warn("{}: input is not finite", op);
    return false;
  }
  unit = direction.normalized();
  // A zero direction or a distance of 0 or less is a quiet miss, not a logged error.
  return maxDistance > 0 && !(unit == Vector3::zero());
}

// Bullet's broadphase works in floats: keep "unlimited" casts finite.
constexpr float kMaxCastDistance = 1e6f;

}  // namespace

std::optional<RaycastHit> PhysicsWorld::raycast(Vector3 origin, Vector3 direction, float maxDistance,
                                                const QueryFilter& filter) const {
  Vector3 unit;
  if (!checkCast(origin, direction, maxDistance, "raycast", unit)) return std::nullopt;
  // Must come before the end point and the distance are worked out, as both use the capped length.
  maxDistance = std::min(maxDistance, kMaxCastDistance);
  btVector3 from = toBt(origin), to = toBt(origin + unit * maxDistance);
  RayCallback cb(*impl_, filter, from, to);
  impl_->world_->rayTest(from, to, cb);
  if (!cb.hasHit()) return std::nullopt;
  // The ray is exactly maxDistance long, so the hit fraction scales straight to distance: 0.2 of
  // 50 is 10.
  return makeHit(*impl_, cb.m_collisionObject, cb.childIndex, toZk(cb.m_hitPointWorld), toZk(cb.m_hitNormalWorld),
                 cb.m_closestHitFraction * maxDistance);
}

std::optional<RaycastHit> PhysicsWorld::sphereCast(Vector3 origin, float radius, Vector3 direction, float maxDistance,
                                                   const QueryFilter& filter) const {
  Vector3 unit;
  if (!checkCast(origin, direction, maxDistance, "sphereCast", unit)) return std::nullopt;
  if (!std::isfinite(radius) || radius <= 0) {
    log::get("physics")->warn("sphereCast: radius must be positive");
    return std::nullopt;
  }
  maxDistance = std::min(maxDistance, kMaxCastDistance);
  btSphereShape sphere(radius);
  btVector3 from = toBt(origin), to = toBt(origin + unit * maxDistance);
  SweepCallback cb(*impl_, filter, from, to);
  // Equal rotations make the sweep a pure translation.
  btTransform start(btQuaternion::getIdentity(), from), end(btQuaternion::getIdentity(), to);
  impl_->world_->convexSweepTest(&sphere, start, end, cb);
  if (!cb.hasHit()) return std::nullopt;
  // The distance is how far the centre travels, not how far away the hit point is. A sphere of
  // radius 0.5 cast straight at a wall 10 away with maxDistance 20 stops at about fraction 0.475,
  // giving 9.5.
  return makeHit(*impl_, cb.m_hitCollisionObject, cb.childIndex, toZk(cb.m_hitPointWorld), toZk(cb.m_hitNormalWorld),
                 cb.m_closestHitFraction * maxDistance);
}

}  // namespace zk::physics
