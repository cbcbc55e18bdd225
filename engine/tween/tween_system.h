#pragma once
// The tweens of one world. Obtained with world.system<TweenSystem>(); every live tween is updated once per
// frame in the tween pass (after the dispatcher pass, before late updates), in creation order.
//
// Per frame a tween advances by the frame delta (which carries the world's time scale) times its own time
// scale, or by the real frame time when unscaled. Its start value is captured at its first update, after its
// delay. On completion: final value, update callback, completion callback, then the kill (auto-kill).
// A tween created while the pass runs (from a callback) first updates in the next frame's pass.
//
// Records are pooled and callbacks stored when a tween is made, so updating running tweens never allocates.
// Killed records are recycled at the end of the pass, never while a callback of theirs may be running.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

#include "engine/core/world_system.h"
#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_core.h"
#include "engine/tween/tween_function.h"

namespace zk {
class World;
class Object;
class Random;
}  // namespace zk

namespace zk::tween {

struct TweenRecord;

class TweenSystem final : public WorldSystem {
 public:
  explicit TweenSystem(World& world);
  ~TweenSystem() override;
  TweenSystem(const TweenSystem&) = delete;
  TweenSystem& operator=(const TweenSystem&) = delete;

  // The system of World::current(), made on first use; null (logged) without a world.
  static TweenSystem* current();

  // Getter/setter tweens to an end value.
  Tween to(Function<float()> get, Function<void(float)> set, float end, float duration);
  Tween to(Function<Vector2()> get, Function<void(Vector2)> set, Vector2 end, float duration);
  Tween to(Function<Vector3()> get, Function<void(Vector3)> set, Vector3 end, float duration);
  Tween to(Function<Color()> get, Function<void(Color)> set, Color end, float duration);
  // Through Euler angles, each axis the short way round.
  Tween rotationTo(Function<Quaternion()> get, Function<void(Quaternion)> set, Vector3 endEuler, float duration);
  // Only the alpha moves; the colour is kept.
  Tween alphaTo(Function<Color()> get, Function<void(Color)> set, float endAlpha, float duration);
  // A plain value from `from` to `to`, handed to onValue on every update.
  Tween value(float from, float to, float duration, Function<void(float)> onValue);
  // Any other core (punches and shakes use this).
  Tween make(std::unique_ptr<TweenCore> core, float duration);
  // An empty sequence; it plays from the next tween pass.
  Sequence sequence();

  // Kill the tweens bound to target (inner tweens of sequences too); returns how many.
  int killTweensOf(const Object* target, bool complete = false);
  int killAll(bool complete = false);
  bool isTweening(const Object* target) const;
  // Alive tweens and sequences, inner tweens included.
  int aliveCount() const;

  // Advances every running tween; the frame's tween pass calls it with the world's deltas.
  void update(float deltaTime, float unscaledDeltaTime);
  void tweenPass() override;

  World& world() const { return world_; }
  Random& random() const;

  struct Access;  // internal: what tween handles reach through

 private:
  struct Chunk;

  TweenId allocate(bool isSequence);
  TweenRecord& rec(uint32_t slot) const;
  TweenRecord* find(TweenId id) const;
  // Marks dead (with its inner tweens); the slot is recycled at the end of the pass.
  void markDead(uint32_t slot);
  void recycle();
  void completeRecord(uint32_t slot);
  void finish(uint32_t slot);
  // Moves a record to `pos` (played time) and renders it; `atEnd`: to the end of the last (or, endless, the
  // current) cycle. False when it died on the way.
  bool goTo(uint32_t slot, double pos, bool atEnd);
  bool renderAt(uint32_t slot, int cycle, double local, bool fireCallbacks);
  bool movePlayhead(uint32_t slot, double from, double to, bool fireCallbacks);
  bool driveChild(uint32_t slot, double local);
  void rewind(uint32_t slot);
  void addItem(uint32_t seqSlot, TweenId child, double start);

  World& world_;
  std::vector<std::unique_ptr<Chunk>> chunks_;
  std::vector<uint32_t> free_;
  std::vector<uint32_t> active_;  // top-level records in creation order
  std::vector<uint32_t> dying_;
  bool activeDirty_ = false;
  bool updating_ = false;
};

}  // namespace zk::tween
