#pragma once
// Tweens of UI elements, on the world's tween system. Each is bound to the component it animates, so it
// stops quietly when that component is destroyed and tween::killTweensOf(component) ends it.
#include "engine/math/color.h"
#include "engine/math/vector3.h"
#include "engine/tween/tween.h"

namespace zk::ui {

class Graphic;
class Image;
class OpacityGroup;
class RectTransform;

// Image or label colour; fadeTo moves the alpha alone and keeps the colour (also one changed meanwhile).
tween::Tween colorTo(Graphic& g, Color to, float duration);
tween::Tween fadeTo(Graphic& g, float alpha, float duration);
tween::Tween fadeTo(OpacityGroup& group, float alpha, float duration);
tween::Tween fillAmountTo(Image& image, float amount, float duration);

tween::Tween anchorPosTo(RectTransform& rt, Vector2 to, float duration);
tween::Tween anchorPosXTo(RectTransform& rt, float x, float duration);
tween::Tween anchorPosYTo(RectTransform& rt, float y, float duration);
tween::Tween sizeDeltaTo(RectTransform& rt, Vector2 to, float duration);
// Local scale on all three axes.
tween::Tween scaleTo(RectTransform& rt, float to, float duration);
// Local rotation about the screen normal (counter-clockwise positive), the short way round.
tween::Tween rotateZTo(RectTransform& rt, float degrees, float duration);

}  // namespace zk::ui
