#pragma once
// Tweens in the current world (World::current()), for code that does not hold its world. Each returns an
// empty handle (and logs) when there is no world.
#include <functional>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"
#include "engine/tween/tween_function.h"

namespace zk {
class Object;
}

namespace zk::tween {

Tween to(Function<float()> get, Function<void(float)> set, float end, float duration);
Tween to(Function<Vector2()> get, Function<void(Vector2)> set, Vector2 end, float duration);
Tween to(Function<Vector3()> get, Function<void(Vector3)> set, Vector3 end, float duration);
Tween to(Function<Color()> get, Function<void(Color)> set, Color end, float duration);
// Through Euler angles, each axis the short way round.
Tween rotationTo(Function<Quaternion()> get, Function<void(Quaternion)> set, Vector3 endEuler, float duration);
// Only the alpha moves; the colour is kept.
Tween alphaTo(Function<Color()> get, Function<void(Color)> set, float endAlpha, float duration);
Tween value(float from, float to, float duration, Function<void(float)> onValue);
Sequence sequence();

int killTweensOf(const Object* target, bool complete = false);
int killAll(bool complete = false);
bool isTweening(const Object* target);

}  // namespace zk::tween
