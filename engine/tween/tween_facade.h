#pragma once
// Tweens in the current world (World::current()), for code that does not hold its world. Each returns an
// empty handle (and logs) when there is no world.
#include <functional>

#include "engine/math/color.h"
#include "engine/math/quaternion.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace zk {
class Object;
}

namespace zk::tween {

Tween to(std::function<float()> get, std::function<void(float)> set, float end, float duration);
Tween to(std::function<Vector2()> get, std::function<void(Vector2)> set, Vector2 end, float duration);
Tween to(std::function<Vector3()> get, std::function<void(Vector3)> set, Vector3 end, float duration);
Tween to(std::function<Color()> get, std::function<void(Color)> set, Color end, float duration);
// Through Euler angles, each axis the short way round.
Tween rotationTo(std::function<Quaternion()> get, std::function<void(Quaternion)> set, Vector3 endEuler,
                 float duration);
// Only the alpha moves; the colour is kept.
Tween alphaTo(std::function<Color()> get, std::function<void(Color)> set, float endAlpha, float duration);
Tween value(float from, float to, float duration, std::function<void(float)> onValue);
Sequence sequence();

int killTweensOf(const Object* target, bool complete = false);
int killAll(bool complete = false);
bool isTweening(const Object* target);

}  // namespace zk::tween
