/*
 * Rebuilds the live state of a game's physics world in a second, private world, then times steps
 * of that one. Gravity and layer rules go first, then bodies, then colliders, because a collider
 * needs the new id of the body it hangs on. The `bodies` map, from the game's packed ids to the
 * new ones, carries that link between the two passes.
 */
#include "bench/game/run/physics_scene_copy.h"

#include <chrono>
#include <unordered_map>

#include "engine/physics_components/collider.h"
#include "engine/physics_components/physics_system.h"
#include "engine/physics_components/rigidbody.h"

namespace zk::bench {

PhysicsSceneCopy::PhysicsSceneCopy(zk::World& game) {
  auto* system = game.findSystem<PhysicsSystem>();
  if (!system) return;
  physics::PhysicsWorld& from = system->physicsWorld();
  copy_.setGravity(from.gravity());
  // Starting b at a visits each unordered pair once, a layer with itself included: 32 * 33 / 2 =
  // 528 pairs.
  for (uint32_t a = 0; a < 32; a++)
    for (uint32_t b = a; b < 32; b++) copy_.setLayersCollide(a, b, from.layersCollide(a, b));

  std::unordered_map<uint64_t, physics::BodyId> bodies;  // by the game's body
  for (Rigidbody* rb : game.findObjectsOfType<Rigidbody>()) {
    const physics::BodyId id = rb->id();
    if (!rb->isActiveAndEnabled() || !from.isValid(id) || !from.isEnabled(id)) continue;
    // The component's def supplies what is not read back below; the fields that follow are
    // overwritten with their current simulated values.
    physics::BodyDef def = rb->def;
    def.position = from.position(id);
    def.rotation = from.rotation(id);
    def.mass = from.mass(id);
    def.drag = from.drag(id);
    def.angularDrag = from.angularDrag(id);
    def.kinematic = from.isKinematic(id);
    def.useGravity = from.useGravity(id);
    def.constraints = from.constraints(id);
    const physics::BodyId body = copy_.createBody(def);
    copy_.setVelocity(body, from.velocity(id));
    copy_.setAngularVelocity(body, from.angularVelocity(id));
    if (from.isSleeping(id)) copy_.sleep(body);
    bodies.emplace(id.packed(), body);
  }

  std::unordered_map<const TriangleMeshData*, physics::MeshId> meshes;
  for (Collider* c : game.findObjectsOfType<Collider>()) {
    const physics::ColliderId id = c->id();
    if (!c->isActiveAndEnabled() || !from.isValid(id) || !from.isEnabled(id)) continue;
    physics::ColliderDef def;
    def.shape = from.shape(id);
    if (def.shape.type == physics::ShapeType::Mesh) {
      auto* meshCollider = dynamic_cast<MeshCollider*>(c);
      if (!meshCollider || !meshCollider->mesh) continue;
      const TriangleMeshData* data = meshCollider->mesh.get();
      // Colliders that share triangle data share one copied mesh, built on first sight. The
      // shape's own mesh id belongs to the game's world, so it is replaced.
      auto [it, added] = meshes.try_emplace(data);
      if (added) it->second = copy_.createMesh(data->vertices, data->indices);
      def.shape.mesh = it->second;
    }
    def.isTrigger = from.isTrigger(id);
    def.material = from.material(id);
    def.layer = uint32_t(c->layer);
    const Vector3 position = from.worldPosition(id);
    const Quaternion rotation = from.worldRotation(id);
    const physics::BodyId onBody = from.body(id);
    if (onBody) {
      auto body = bodies.find(onBody.packed());
      if (body == bodies.end()) continue;  // its body is out of the simulation
      // The shape's offset from the body's origin, in body axes.
      const Quaternion toBody = Quaternion::inverse(from.rotation(onBody));
      def.body = body->second;
      // With the body at (10, 0, 0) turned 180 degrees about y and the shape at (12, 0, 0), the
      // world offset (2, 0, 0) becomes (-2, 0, 0) in body axes.
      def.center = toBody * (position - from.position(onBody));
      def.localRotation = toBody * rotation;
    } else {
      def.position = position;
      def.rotation = rotation;
    }
    copy_.createCollider(def);
  }
}

double PhysicsSceneCopy::timeSteps(int steps, float dt) {
  const auto start = std::chrono::steady_clock::now();
  // The copy is not reset between calls, so a second call continues from the state the first one
  // left.
  for (int i = 0; i < steps; i++) copy_.step(dt);
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace zk::bench
