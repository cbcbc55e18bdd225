/*
 * Runs a hint's hand animation as a chain of short tween sequences: Play() builds one pass, and
 * its completion callback calls Play() for the next. onEnable() measures the rest scale and
 * position once, then starts the chain; onDisable() kills it and resets the counters, so a new
 * showing begins with the first pass. The counters decide what a tap pass does, while a swipe
 * repeats the same pass.
 */
#include "game/ui/tutorial/tutorial_hand.h"

#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/tween/transform_tweens.h"
#include "engine/tween/tween_facade.h"
#include "engine/ui/image.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"

namespace Tutorial {

namespace {

void setAlpha(zk::ui::Image* image, float a) {
  if (!image) return;
  zk::Color c = image->color();
  c.a = a;
  image->setColor(c);
}

zk::ui::RectTransform* rectOf(zk::ui::Image* image) {
  return image ? image->gameObject()->transformAs<zk::ui::RectTransform>() : nullptr;
}

}  // namespace

void TutorialHand::Initialize() {
  if (!_handParentTr) _handParentTr = gameObject()->transformAs<zk::ui::RectTransform>();
  // Measured once, before Play() sets the scale to 0. Measuring again on a later enable could
  // catch the hand in mid-pulse, since onDisable() leaves its scale alone.
  _handNormalScale = _handParentTr ? _handParentTr->localScale().x : 1;
  if (_doScaleDependOnRatio && world().screenHeight() > 0)
    _handNormalScale *= _bestRatio / (world().screenWidth() / world().screenHeight());
  if (_handParentTr) _startAnchPos = _handParentTr->anchoredPosition();
  _initialized = true;
}

void TutorialHand::onEnable() {
  if (!_initialized) {
    Initialize();
    setAlpha(_circleImg, 1);
    if (auto* c = rectOf(_circleImg)) c->setUniformScale(0);
  }
  Play();
}

void TutorialHand::onDisable() {
  _seq.kill();
  _firstIteration = true;
  _evenInteration = false;
  _iterationNumber = 0;
  setAlpha(_circleImg, 1);
  if (auto* c = rectOf(_circleImg)) c->setUniformScale(0);
}

void TutorialHand::Play() {
  if (!_handParentTr || !_handImg) return;
  namespace tw = zk::tween;
  // After Stop() a tapping hand gets one last fade with no completion callback, which ends the
  // chain. A swipe pass has already faded out at its end, so nothing is added for it.
  if (!_needToPlay) {
    if (_mode == TutorialHandMode::TAP)
      _seq = tw::sequence().append(zk::ui::fadeTo(*_handImg, 0, _fadeOutDuration_tap));
    if (_seq.isAlive()) _seq.setUnscaledTime().setTarget(this);
    return;
  }
  _handParentTr->setAnchoredPosition(_startAnchPos);
  _seq = tw::sequence();
  if (_mode == TutorialHandMode::TAP) {
    if (_firstIteration) {
      _firstIteration = false;
      _handParentTr->setUniformScale(0);
      setAlpha(_handImg, 0);
      _seq.append(zk::ui::scaleTo(*_handParentTr, _handNormalScale, _scaleDuration_tap)
                      .setEase(_scaleCurveForFirstIteration_tap));
      _seq.join(zk::ui::fadeTo(*_handImg, 1, _fadeInDuration_tap));
    } else {
      const bool grow = !_evenInteration;
      _evenInteration = !_evenInteration;
      // With a rest scale of 1 and a punch of 0.36 the push goes to 1.36, and the next pass
      // returns to 1.
      const float to = grow ? _handNormalScale * (1 + _scaleLoopPunchPower) : _handNormalScale;
      _seq.append(zk::ui::scaleTo(*_handParentTr, to, _scaleLoopIterationDuration_tap).setEase(_scalePunchEase_tap));
      // A ripple on every push but the first.
      if (grow && _iterationNumber > 1 && _circleImg) {
        // _iterationNumber is 0 in the grow-in pass, 1 at the first push and 2 on the way back, so
        // the first ripple comes with the push at 3.
        zk::ui::RectTransform* circle = rectOf(_circleImg);
        setAlpha(_circleImg, 1);
        circle->setUniformScale(0);
        _seq.join(zk::ui::fadeTo(*_circleImg, 0, _scaleLoopIterationDuration_tap));
        _seq.join(zk::ui::scaleTo(*circle, 1, _scaleLoopIterationDuration_tap).setEase(_circleScaleEase));
      }
    }
  } else {
    setAlpha(_handImg, 0);
    _seq.append(zk::ui::fadeTo(*_handImg, 1, _fadeInDuration_swipe));
    _seq.append(zk::ui::anchorPosXTo(*_handParentTr, _startAnchPos.x - _distance_swipe, _moveDuration_swipe)
                    .setEase(_moveEase_swipe));
    if (zk::ui::RectTransform* stripe = rectOf(_stripeImg)) {
      stripe->setLocalScale({0, 1, 1});
      // insert() takes a start time within the sequence: 0.5 + 0.1 = 0.6 s with the defaults, so
      // the stripe stretches while the hand is already moving.
      _seq.insert(_fadeInDuration_swipe + _delayBeforeScale_swipe,
                  zk::tween::punchScale(*stripe, {1, 0, 0}, _scaleDuration_swipe).setEase(_scaleEase_swipe));
    }
    _seq.append(zk::ui::fadeTo(*_handImg, 0, _fadeOutDuration_swipe));
  }
  _iterationNumber++;
  _seq.setUnscaledTime().setTarget(this).onComplete([this] { Play(); });
}

}  // namespace Tutorial
