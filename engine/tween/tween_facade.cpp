/*
 * Free functions that look up the current world's TweenSystem on every call and pass their
 * arguments on to its member of the same name. Nothing is cached between calls, so a change of
 * current world takes effect at the next one. Without a system the callables are destroyed unrun
 * with the parameters, and the caller gets an empty handle, 0 or false.
 */
#include "engine/tween/tween_facade.h"

#include <utility>

#include "engine/tween/tween_system.h"

namespace zk::tween {

Tween to(Function<float()> get, Function<void(float)> set, float end, float duration) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->to(std::move(get), std::move(set), end, duration) : Tween();
}
Tween to(Function<Vector2()> get, Function<void(Vector2)> set, Vector2 end, float duration) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->to(std::move(get), std::move(set), end, duration) : Tween();
}
Tween to(Function<Vector3()> get, Function<void(Vector3)> set, Vector3 end, float duration) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->to(std::move(get), std::move(set), end, duration) : Tween();
}
Tween to(Function<Color()> get, Function<void(Color)> set, Color end, float duration) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->to(std::move(get), std::move(set), end, duration) : Tween();
}
Tween rotationTo(Function<Quaternion()> get, Function<void(Quaternion)> set, Vector3 endEuler, float duration) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->rotationTo(std::move(get), std::move(set), endEuler, duration) : Tween();
}
Tween alphaTo(Function<Color()> get, Function<void(Color)> set, float endAlpha, float duration) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->alphaTo(std::move(get), std::move(set), endAlpha, duration) : Tween();
}
Tween value(float from, float to, float duration, Function<void(float)> onValue) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->value(from, to, duration, std::move(onValue)) : Tween();
}
Sequence sequence() {
  TweenSystem* s = TweenSystem::current();
  return s ? s->sequence() : Sequence();
}
// Searches only the current world's system: tweens held by another live world keep running and are
// not counted.
int killTweensOf(const Object* target, bool complete) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->killTweensOf(target, complete) : 0;
}
int killAll(bool complete) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->killAll(complete) : 0;
}
// The null test comes first, so a missing system reads as "not tweening" and is never called.
bool isTweening(const Object* target) {
  TweenSystem* s = TweenSystem::current();
  return s && s->isTweening(target);
}

}  // namespace zk::tween
