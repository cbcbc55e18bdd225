#pragma once
// Tweens of a transform, made in its object's world and bound to its game object: they stop quietly when the
// object is destroyed, and killTweensOf(transform) or killTweensOf(gameObject) ends them.
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace zk {
class Transform;
}

namespace zk::tween {

// World position; "by" tweens move by an offset from the position at the first update.
Tween moveTo(Transform& t, Vector3 to, float duration);
Tween moveBy(Transform& t, Vector3 offset, float duration);
Tween localMoveTo(Transform& t, Vector3 to, float duration);
Tween localMoveBy(Transform& t, Vector3 offset, float duration);
// Local scale; a float scales all three axes.
Tween scaleTo(Transform& t, Vector3 to, float duration);
Tween scaleTo(Transform& t, float to, float duration);
// To Euler angles (degrees), each axis the short way round.
Tween rotateTo(Transform& t, Vector3 euler, float duration);
Tween localRotateTo(Transform& t, Vector3 euler, float duration);

// Out and back around the start (local position, local scale, local Euler angles), ending where it began:
// max(2, int(vibrato * duration)) equal segments, each eased by the tween's easing (out-quad).
Tween punchPosition(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween punchScale(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
Tween punchRotation(Transform& t, Vector3 punch, float duration, int vibrato = 10, float elasticity = 1);
// Random offsets up to strength per axis, drawn from a generator seeded by the world's Random.
Tween shakePosition(Transform& t, float duration, Vector3 strength, int vibrato = 10, bool fadeOut = true);
Tween shakeScale(Transform& t, float duration, Vector3 strength, int vibrato = 10, bool fadeOut = true);
Tween shakeRotation(Transform& t, float duration, Vector3 strength, int vibrato = 10, bool fadeOut = true);

int killTweensOf(Transform& t, bool complete = false);

}  // namespace zk::tween
