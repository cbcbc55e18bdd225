/*
 * Keeps an arrow swinging between two points: each finished tween calls Move() again, which flips
 * _evenIteration to choose the other end.
 */
#include "game/ui/tutorial/tutorial_arrow.h"

#include "engine/core/game_object.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace Tutorial {

void TutorialArrow::awake() {
  _rTr = gameObject()->transformAs<zk::ui::RectTransform>();
  if (_rTr) _initialPosition = _rTr->anchoredPosition();
}

void TutorialArrow::onEnable() { Move(); }

void TutorialArrow::onDisable() {
  _seq.kill();
  // Cleared so that the first Move() after the next showing heads for the shifted end, matching
  // the position reset below.
  _evenIteration = false;
  if (_rTr) _rTr->setAnchoredPosition(_initialPosition);
}

void TutorialArrow::Move() {
  if (!_rTr) return;
  const zk::Vector2 to = _evenIteration ? _initialPosition : _initialPosition + _shift;
  _evenIteration = !_evenIteration;
  _seq = zk::ui::anchorPosTo(*_rTr, to, _duration).setUnscaledTime().setTarget(this).onComplete([this] { Move(); });
}

}  // namespace Tutorial
