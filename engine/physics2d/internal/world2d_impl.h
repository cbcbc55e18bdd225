#pragma once
// The Box2D side of World2D: the records behind the handles and the contact listener. A b2Body's user data
// holds its body slot, a b2Fixture's its collider slot.
#include <box2d/box2d.h>

#include <string_view>
#include <vector>

#include "engine/physics2d/body_def.h"
#include "engine/physics2d/collider_def.h"
#include "engine/physics2d/contact_event.h"
#include "engine/physics2d/physics2d_ids.h"

namespace zk::physics2d::internal {

struct BodyRec {
  b2Body* body = nullptr;  // null: a free slot
  uint32_t generation = 0;
  StringId tag = 0;
  uint64_t owner = 0;
  bool hasMove = false;
  Vector2 moveTarget;
  b2Vec2 velocityBeforeMove;
};

struct ColliderRec {
  b2Fixture* fixture = nullptr;  // null: a free slot
  uint32_t generation = 0;
  uint32_t body = 0;
  uint64_t owner = 0;
  Shape shape;
};

class World2DImpl final : public b2ContactListener {
 public:
  explicit World2DImpl(Vector2 gravity);
  ~World2DImpl() override;

  // Lookups; `op` names the failing call in the log.
  BodyRec* body(BodyId id, std::string_view op);
  const BodyRec* body(BodyId id, std::string_view op) const;
  ColliderRec* collider(ColliderId id, std::string_view op);
  const ColliderRec* collider(ColliderId id, std::string_view op) const;
  BodyId bodyId(uint32_t slot) const { return {slot, bodies_[slot].generation}; }
  ColliderId colliderId(uint32_t slot) const { return {slot, colliders_[slot].generation}; }

  uint32_t allocateBody();
  void freeBody(uint32_t slot);
  uint32_t allocateCollider();
  void freeCollider(uint32_t slot);

  void step(float dt);

  // b2ContactListener: Box2D calls these during a step, and outside one when a contact is destroyed.
  void BeginContact(b2Contact* contact) override;
  void EndContact(b2Contact* contact) override;

  b2World world_;
  std::vector<BodyRec> bodies_;
  std::vector<ColliderRec> colliders_;
  std::vector<uint32_t> freeBodies_, freeColliders_;
  size_t liveBodies_ = 0, liveColliders_ = 0;
  std::vector<ContactEvent> events_;    // what the last step reported
  std::vector<ContactEvent> incoming_;  // gathered since the last step
  std::vector<const b2Contact*> begunThisStep_;
  std::vector<uint32_t> scratchSlots_;
  bool stepping_ = false;

 private:
  ContactEvent describe(b2Contact* contact, ContactPhase phase) const;
};

inline b2Vec2 toB2(Vector2 v) { return {v.x, v.y}; }
inline Vector2 fromB2(b2Vec2 v) { return {v.x, v.y}; }

}  // namespace zk::physics2d::internal
