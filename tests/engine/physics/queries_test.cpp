// Scene queries: closest hit, filters, meshes, sphere casts.
#include <gtest/gtest.h>

#include <vector>

#include "engine/core/log.h"
#include "engine/physics/physics_world.h"
#include "physics_test_helpers.h"

namespace zk::physics {
namespace {

using namespace testing;

// The farther box is created first, so returning the first collider in creation order would fail.
TEST(PhysicsQueries, RaycastReportsTheClosestHit) {
  PhysicsWorld w;
  ColliderId far = addStaticBox(w, {0, 0, 10}, {2, 2, 2}, false, 1);
  Built near = addBody(w, ColliderShape::box({2, 2, 2}), {0, 0, 5}, weightless(), 2);
  auto hit = w.raycast({0, 0, 0}, {0, 0, 3}, 100);  // direction need not be unit length
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, near.collider);
  EXPECT_EQ(hit->body, near.body);
  EXPECT_EQ(hit->owner, 2u);
  EXPECT_EQ(hit->bodyOwner, 2u);
  // The near face is at z = 5 - 1 = 4. The direction has length 3, so a distance measured in
  // multiples of it would come out as 1.33.
  EXPECT_NEAR(hit->distance, 4, 1e-3f);
  expectNear(hit->point, {0, 0, 4}, 1e-3f);
  expectNear(hit->normal, {0, 0, -1}, 1e-4f);

  w.destroyBody(near.body);
  w.destroyCollider(near.collider);
  hit = w.raycast({0, 0, 0}, Vector3::forward(), 100);
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->collider, far);
  EXPECT_FALSE(hit->body.valid());
  // The remaining box begins at z = 9, half a metre beyond this reach.
  EXPECT_FALSE(w.raycast({0, 0, 0}, Vector3::forward(), 8.5f));  // out of reach
  EXPECT_FALSE(w.raycast({0, 0, 0}, Vector3::zero(), 100));
}

// Four objects stand in line at z = 2, 4, 6 and 8. Each filter copies the one before and drops one
// more, so the expected hit moves back by one object per case.
TEST(PhysicsQueries, FiltersSkipLayersTriggersAndTheCaster) {
  PhysicsWorld w;
  ColliderId trigger = addStaticBox(w, {0, 0, 2}, {1, 1, 1}, true);
  ColliderDef onLayer;
  onLayer.shape = ColliderShape::box({1, 1, 1});
  onLayer.position = {0, 0, 4};
  onLayer.layer = 6;
  ColliderId layered = w.createCollider(onLayer);
  Built caster = addSphere(w, {0, 0, 6}, 0.5f, weightless());
  ColliderId wall = addStaticBox(w, {0, 0, 8}, {1, 1, 1});

  struct Case {
    QueryFilter filter;
    ColliderId expected;
  };
  QueryFilter all;
  QueryFilter noTriggers;
  noTriggers.hitTriggers = false;
  QueryFilter noLayer6 = noTriggers;
  // Clears bit 6, the layer of the second box, and leaves the other layers on.
  noLayer6.layerMask = ~(1u << 6);
  QueryFilter notCaster = noLayer6;
  notCaster.ignoreBody = caster.body;
  for (const Case& c :
       {Case{all, trigger}, Case{noTriggers, layered}, Case{noLayer6, caster.collider}, Case{notCaster, wall}}) {
    auto hit = w.raycast({0, 0, 0}, Vector3::forward(), 100, c.filter);
    ASSERT_TRUE(hit);
    EXPECT_EQ(hit->collider, c.expected);
  }
}

TEST(PhysicsQueries, RaysAndSpheresHitSharedScaledMeshes) {
  PhysicsWorld w;
  std::vector<Vector3> quad{{-1, 0, -1}, {1, 0, -1}, {1, 0, 1}, {-1, 0, 1}};
  std::vector<uint32_t> tris{0, 2, 1, 0, 3, 2};
  MeshId mesh = w.createMesh(quad, tris);
  ColliderDef a;
  // The quad spans -1 to 1, so the scale widens this copy to -5 to 5. The ray at x = z = 4 can hit
  // only if the scale is applied.
  a.shape = ColliderShape::triangleMesh(mesh, {5, 1, 5});
  a.position = {0, 1, 0};
  a.owner = 3;
  w.createCollider(a);
  ColliderDef b = a;
  // The copy keeps the mesh handle and the owner; only scale and place differ, so both colliders
  // share one mesh.
  b.shape.meshScale = {1, 1, 1};
  b.position = {20, 2, 0};
  ColliderId small = w.createCollider(b);
  w.destroyMesh(mesh);  // the colliders keep it alive

  auto hit = w.raycast({4, 10, 4}, Vector3::down(), 100);  // only inside the scaled copy
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit->owner, 3u);
  EXPECT_NEAR(hit->distance, 9, 1e-3f);
  expectNear(hit->normal, Vector3::up(), 1e-4f);

  auto sphere = w.sphereCast({20, 10, 0}, 0.5f, Vector3::down(), 100);
  ASSERT_TRUE(sphere);
  EXPECT_EQ(sphere->collider, small);
  // The distance is how far the centre travels: 10 - 2 - 0.5 = 7.5.
  EXPECT_NEAR(sphere->distance, 7.5f, 1e-2f);  // the sphere's surface meets the mesh at y = 2
  expectNear(sphere->point, {20, 2, 0}, 1e-2f);

  EXPECT_FALSE(w.sphereCast({50, 10, 0}, 0.5f, Vector3::down(), 100));
}

TEST(PhysicsQueries, SphereCastSkipsShapesOverlappingItsStart) {
  PhysicsWorld w;
  addStaticBox(w, {0, 0, 0}, {2, 2, 2});
  ColliderId below = addStaticBox(w, {0, -5, 0}, {2, 2, 2});
  for (float startY : {0.0f, 1.2f}) {  // inside, and half in
    auto hit = w.sphereCast({0, startY, 0}, 0.5f, Vector3::down(), 10);
    ASSERT_TRUE(hit) << startY;
    EXPECT_EQ(hit->collider, below) << startY;
    // The lower box's top is at y = -4, so the centre stops at -3.5, after 3.5 m from y = 0 and
    // 4.7 m from y = 1.2. At 1.2 the sphere reaches down to 0.7, still inside the first box, whose
    // top is at 1.
    EXPECT_NEAR(hit->distance, startY + 3.5f, 1e-2f) << startY;
  }
}

TEST(PhysicsQueries, MeshesRejectBadDataAndBodies) {
  // Must exist before the failing calls, since the messages they log are checked at the end.
  log::LogCapture capture;
  PhysicsWorld w;
  std::vector<Vector3> v{{0, 0, 0}, {1, 0, 0}, {0, 0, 1}};
  // Two indices do not make a whole triangle; in the next call index 3 points past the three
  // vertices. Each gives an invalid handle.
  EXPECT_FALSE(w.createMesh(v, std::vector<uint32_t>{0, 1}).valid());
  EXPECT_FALSE(w.createMesh(v, std::vector<uint32_t>{0, 1, 3}).valid());
  MeshId mesh = w.createMesh(v, std::vector<uint32_t>{0, 1, 2});
  ASSERT_TRUE(mesh.valid());
  Built body = addSphere(w, {});
  ColliderDef onBody;
  onBody.shape = ColliderShape::triangleMesh(mesh);
  onBody.body = body.body;
  // The mesh itself is good here; the refusal comes from attaching it to a body.
  EXPECT_FALSE(w.createCollider(onBody).valid());
  EXPECT_TRUE(capture.contains("index out of range"));
  EXPECT_TRUE(capture.contains("mesh colliders are static only"));
}

}  // namespace
}  // namespace zk::physics
