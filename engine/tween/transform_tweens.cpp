/*
 * Creates tweens that read and write one property of a transform. Each public function pairs a
 * getter with a setter and passes them to a shared helper, which finds the tween system, creates
 * the tween there and binds it to the transform's game object. Plain moves and scales interpolate
 * a vector, rotations to a target go through quaternions, and punches and shakes follow a
 * precomputed path of offsets. Without a tween system the creators return an empty handle, on
 * which chained setters do nothing.
 */
#include "engine/tween/transform_tweens.h"

#include <memory>

#include "engine/core/game_object.h"
#include "engine/core/transform.h"
#include "engine/core/world.h"
#include "engine/tween/path_core.h"
#include "engine/tween/tween_system.h"

namespace zk::tween {
namespace {

// A transform without a game object has no world to ask, so the current system is used instead.
// That may be null, and callers must check the result.
TweenSystem* systemOf(const Transform& t) {
  GameObject* go = t.gameObject();
  return go ? &go->world().system<TweenSystem>() : TweenSystem::current();
}

// The target is the game object, not the transform, so killTweensOf below has to search by the
// same object.
Tween bound(const Transform& t, Tween tw) { return tw.setTarget(t.gameObject()); }

using Getter = Function<Vector3()>;
using Setter = Function<void(Vector3)>;

// These closures hold a plain pointer and own nothing. They run during later updates, so the
// transform has to outlive the tween; binding to the game object stops the tween when that object
// is destroyed.
Getter position(Transform* t) {
  return [t] { return t->position(); };
}
Setter setPosition(Transform* t) {
  return [t](Vector3 v) { t->setPosition(v); };
}
Getter localPosition(Transform* t) {
  return [t] { return t->localPosition(); };
}
Setter setLocalPosition(Transform* t) {
  return [t](Vector3 v) { t->setLocalPosition(v); };
}
Getter localScale(Transform* t) {
  return [t] { return t->localScale(); };
}
Setter setLocalScale(Transform* t) {
  return [t](Vector3 v) { t->setLocalScale(v); };
}
Getter localEuler(Transform* t) {
  return [t] { return t->localEulerAngles(); };
}
Setter setLocalEuler(Transform* t) {
  return [t](Vector3 v) { t->setLocalEulerAngles(v); };
}

Tween vectorTween(Transform& t, Getter get, Setter set, Vector3 to, float duration, bool relative) {
  TweenSystem* s = systemOf(t);
  if (!s) return {};
  Tween tw = bound(t, s->to(std::move(get), std::move(set), to, duration));
  // Setting this after creation is early enough, because the flag is read when the tween captures
  // its start value at its first update.
  return relative ? tw.setRelative() : tw;
}

Tween pathTween(Transform& t, Getter get, Setter set, std::vector<Vector3> offsets, float duration) {
  TweenSystem* s = systemOf(t);
  if (!s) return {};
  // The core takes over the closures and the offsets, and ownership of the core passes to the
  // system.
  return bound(t, s->make(std::make_unique<PathCore>(std::move(get), std::move(set), std::move(offsets)), duration));
}

Tween shake(Transform& t, Getter get, Setter set, float duration, Vector3 strength, int vibrato, bool fadeOut) {
  TweenSystem* s = systemOf(t);
  if (!s) return {};
  // Takes a single number from the system's generator as a seed. However many segments the shake
  // has, the shared sequence advances by one draw, so changing vibrato or duration does not shift
  // the random values others get later.
  Random random(s->random().nextUInt());
  // The whole path is drawn now, at creation; only the start value waits for the first update.
  return pathTween(t, std::move(get), std::move(set), shakeOffsets(random, strength, duration, vibrato, fadeOut),
                   duration);
}

}  // namespace

Tween moveTo(Transform& t, Vector3 to, float duration) {
  return vectorTween(t, position(&t), setPosition(&t), to, duration, false);
}
Tween moveBy(Transform& t, Vector3 offset, float duration) {
  // Passing true makes the vector an offset: from x = 3, an offset of 2 ends at 5, where moveTo
  // would end at 2.
  return vectorTween(t, position(&t), setPosition(&t), offset, duration, true);
}
Tween localMoveTo(Transform& t, Vector3 to, float duration) {
  return vectorTween(t, localPosition(&t), setLocalPosition(&t), to, duration, false);
}
Tween localMoveBy(Transform& t, Vector3 offset, float duration) {
  return vectorTween(t, localPosition(&t), setLocalPosition(&t), offset, duration, true);
}
Tween scaleTo(Transform& t, Vector3 to, float duration) {
  return vectorTween(t, localScale(&t), setLocalScale(&t), to, duration, false);
}
Tween scaleTo(Transform& t, float to, float duration) { return scaleTo(t, Vector3(to, to, to), duration); }

Tween rotateTo(Transform& t, Vector3 euler, float duration) {
  TweenSystem* s = systemOf(t);
  if (!s) return {};
  Transform* p = &t;
  return bound(t,
               s->rotationTo([p] { return p->rotation(); }, [p](Quaternion q) { p->setRotation(q); }, euler, duration));
}
Tween localRotateTo(Transform& t, Vector3 euler, float duration) {
  TweenSystem* s = systemOf(t);
  if (!s) return {};
  Transform* p = &t;
  return bound(t, s->rotationTo([p] { return p->localRotation(); }, [p](Quaternion q) { p->setLocalRotation(q); },
                                euler, duration));
}

Tween punchPosition(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  // Works on the local position, so a moving parent still carries the object along during the
  // punch.
  return pathTween(t, localPosition(&t), setLocalPosition(&t), punchOffsets(punch, duration, vibrato, elasticity),
                   duration);
}
Tween punchScale(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  return pathTween(t, localScale(&t), setLocalScale(&t), punchOffsets(punch, duration, vibrato, elasticity), duration);
}
Tween punchRotation(Transform& t, Vector3 punch, float duration, int vibrato, float elasticity) {
  // Unlike rotateTo, this adds offsets to the local Euler angles as a plain vector, so the punch
  // is given in degrees per axis.
  return pathTween(t, localEuler(&t), setLocalEuler(&t), punchOffsets(punch, duration, vibrato, elasticity), duration);
}
Tween shakePosition(Transform& t, float duration, Vector3 strength, int vibrato, bool fadeOut) {
  return shake(t, localPosition(&t), setLocalPosition(&t), duration, strength, vibrato, fadeOut);
}
Tween shakeScale(Transform& t, float duration, Vector3 strength, int vibrato, bool fadeOut) {
  return shake(t, localScale(&t), setLocalScale(&t), duration, strength, vibrato, fadeOut);
}
Tween shakeRotation(Transform& t, float duration, Vector3 strength, int vibrato, bool fadeOut) {
  return shake(t, localEuler(&t), setLocalEuler(&t), duration, strength, vibrato, fadeOut);
}

// Ends all tweens bound to the game object, including those bound to it by other code, and returns
// 0 when there is no system.
int killTweensOf(Transform& t, bool complete) {
  TweenSystem* s = systemOf(t);
  return s ? s->killTweensOf(t.gameObject(), complete) : 0;
}

}  // namespace zk::tween
