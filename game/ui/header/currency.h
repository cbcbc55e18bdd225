#pragma once
// A currency counter in the header. The soft counter plays a little scale pop when money comes in and shows the
// new amount when the pop ends; spending shows at once. The hard counter shows every change at once.
#include <cstdint>

#include "engine/core/component.h"
#include "engine/reactive/subscription.h"
#include "engine/tween/ease.h"
#include "engine/tween/tween.h"

namespace zk::ui {
class Label;
class RectTransform;
}  // namespace zk::ui

namespace UI {

struct NotEnoughMoneyAnimationSettings {
  float Duration = 0.1f;
  float DefaultValue = 1;
  float TargetValue = 1.15f;
};

struct AddMoneyAnimationSettings {
  float Duration = 0.15f;
  float DefaultValue = 1;
  float TargetValue = 1.2f;
  zk::tween::Ease FadeInAnimationType = zk::tween::Ease::OutQuad;
  zk::tween::Ease FadeOutAnimationType = zk::tween::Ease::InQuad;
};

class Currency : public zk::Component {
 public:
  zk::ui::RectTransform* _rt = nullptr;  // the object's own rect unless set
  zk::ui::Label* textObject = nullptr;
  bool softCurrency = true;
  NotEnoughMoneyAnimationSettings _notEnoughMoneyAnimationSettings;
  AddMoneyAnimationSettings _addMoneyAnimationSettings;

  float Amount() const { return _amount; }
  void SetAmount(float a);
  int64_t LastSoftValue() const { return _currentSoftCurrencyValue; }

  zk::tween::Sequence NotEnoughMoneyAnimation();
  zk::tween::Sequence AddMoneyAnimation();

  void awake() override;
  void start() override;
  void onDestroy() override;

 private:
  void OnSoftChanged(int64_t x);
  zk::tween::Sequence Pop(float target, float def, float duration, zk::tween::Ease in, zk::tween::Ease out);

  int64_t _currentSoftCurrencyValue = 0;
  float _amount = 0;
  zk::tween::Sequence _anim;
  zk::rx::Subscription _sub;
};

}  // namespace UI
