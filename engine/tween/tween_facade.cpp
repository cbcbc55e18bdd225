#include "engine/tween/tween_facade.h"

#include <utility>

#include "engine/tween/tween_system.h"

namespace zk::tween {

Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->to(std::move(get), std::move(set), end, duration) : Tween();
}
Tween to(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->to(std::move(get), std::move(set), end, duration) : Tween();
}
Tween to(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->to(std::move(get), std::move(set), end, duration) : Tween();
}
Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->to(std::move(get), std::move(set), end, duration) : Tween();
}
Tween rotationTo(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Vector3 endEuler,
                 float duration) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->rotationTo(std::move(get), std::move(set), endEuler, duration) : Tween();
}
Tween alphaTo(std::function<Color()> get, std::function<void(Color)> set, float endAlpha, float duration) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->alphaTo(std::move(get), std::move(set), endAlpha, duration) : Tween();
}
Tween value(float from, float to, float duration, std::function<void(float)> onValue) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->value(from, to, duration, std::move(onValue)) : Tween();
}
Sequence sequence() {
  TweenSystem* s = TweenSystem::current();
  return s ? s->sequence() : Sequence();
}
int killTweensOf(const Object* target, bool complete) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->killTweensOf(target, complete) : 0;
}
int killAll(bool complete) {
  TweenSystem* s = TweenSystem::current();
  return s ? s->killAll(complete) : 0;
}
bool isTweening(const Object* target) {
  TweenSystem* s = TweenSystem::current();
  return s && s->isTweening(target);
}

}  // namespace zk::tween
