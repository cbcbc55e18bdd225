#pragma once
// The animated hand of a hint: a tapping hand that grows in, then pulses with a ripple on every push, or a hand
// swiping left along a stripe. It plays on real time, so it keeps moving while the tutorial has stopped the
// game clock.
#include "engine/core/component.h"
#include "engine/math/animation_curve.h"
#include "engine/math/vector3.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace zk::ui {
class Image;
class RectTransform;
}  // namespace zk::ui

namespace Tutorial {

enum class TutorialHandMode { TAP = 0, SWIPE_LEFT = 1 };

class TutorialHand : public zk::Component {
 public:
  TutorialHandMode _mode = TutorialHandMode::TAP;
  bool _doScaleDependOnRatio = false;
  float _bestRatio = 0.5625f;
  // Tap.
  float _fadeInDuration_tap = 0.5f;
  float _scaleDuration_tap = 1;
  zk::tween::Ease _scaleEase_tap = zk::tween::Ease::OutBack;
  zk::AnimationCurve _scaleCurveForFirstIteration_tap = zk::AnimationCurve::easeInOut(0, 0, 1, 1);
  float _scaleLoopIterationDuration_tap = 0.3f;
  float _scaleLoopPunchPower = 0.36f;
  zk::tween::Ease _scalePunchEase_tap = zk::tween::Ease::OutQuad;
  float _fadeOutDuration_tap = 0.2f;
  zk::ui::Image* _circleImg = nullptr;
  zk::tween::Ease _circleScaleEase = zk::tween::Ease::OutQuad;
  // Swipe.
  float _distance_swipe = 10;
  float _moveDuration_swipe = 1;
  zk::tween::Ease _moveEase_swipe = zk::tween::Ease::InOutQuad;
  float _fadeInDuration_swipe = 0.5f;
  float _fadeOutDuration_swipe = 0.2f;
  float _delayBeforeScale_swipe = 0.1f;
  float _scaleDuration_swipe = 1.2f;
  zk::tween::Ease _scaleEase_swipe = zk::tween::Ease::OutQuad;
  // Parts.
  zk::ui::RectTransform* _handParentTr = nullptr;
  zk::ui::Image* _handImg = nullptr;
  zk::ui::Image* _stripeImg = nullptr;

  // No more loops; the next play request of a tapping hand only fades it out.
  void Stop() { _needToPlay = false; }
  int IterationNumber() const { return _iterationNumber; }

  void onEnable() override;
  void onDisable() override;

 private:
  void Initialize();
  void Play();

  bool _needToPlay = true;
  bool _firstIteration = true;
  bool _evenInteration = false;
  int _iterationNumber = 0;
  bool _initialized = false;
  float _handNormalScale = 1;
  zk::Vector2 _startAnchPos{};
  zk::tween::Sequence _seq;
};

}  // namespace Tutorial
