/*
 * Keeps a header label in step with one currency of the player profile. awake subscribes to the
 * change signal, start writes the first amount, and onDestroy ends the subscription. A soft credit
 * starts a scale tween whose completion writes the amount; other changes go straight to SetAmount.
 */
#include "game/ui/header/currency.h"

#include "engine/core/game_object.h"
#include "engine/tween/tween_facade.h"
#include "engine/ui/label.h"
#include "engine/ui/rect_transform.h"
#include "engine/ui/ui_tweens.h"
#include "game/profile/player_profile.h"
#include "game/ui/header/text_pattern.h"

namespace UI {

using PlayerControl::PlayerProfile;

void Currency::awake() {
  if (!_rt) _rt = gameObject()->transformAs<zk::ui::RectTransform>();
  if (softCurrency) {
    _currentSoftCurrencyValue = PlayerProfile::SoftCurrency();
    _sub = PlayerProfile::SoftCurrencyChanged.Subscribe([this](const int64_t& x) { OnSoftChanged(x); });
  } else {
    _sub = PlayerProfile::HardCurrencyChanged.Subscribe([this](const int64_t& x) { SetAmount(float(x)); });
  }
}

void Currency::start() {
  SetAmount(float(softCurrency ? PlayerProfile::SoftCurrency() : PlayerProfile::HardCurrency()));
}

void Currency::onDestroy() { _sub.dispose(); }

void Currency::SetAmount(float a) {
  _amount = a;
  if (!textObject) return;
  if (softCurrency)
    textObject->setText(FormatArg0(GameSettingString("softCurrencyPattern", "{0}"), FloatText(a)));
  else
    textObject->setText(FloatText(a));
}

void Currency::OnSoftChanged(int64_t x) {
  // The profile reports a credit twice; the repeat would show the amount before the pop has ended.
  if (x == _currentSoftCurrencyValue) return;
  if (x > _currentSoftCurrencyValue) {
    // A credit that arrives during a pop replaces it with a new one that carries the newer amount.
    _anim.kill();
    _anim = AddMoneyAnimation();
    _anim.onComplete([this, x] { SetAmount(float(x)); });
  } else {
    SetAmount(float(x));
  }
  // Stored at once, not when the pop ends, because the guard at the top compares with it: with 100
  // stored, a report of 150 starts the pop, and a second 150 returns there.
  _currentSoftCurrencyValue = x;
}

// Each of the two steps takes the full duration, so a credit pop with the default settings lasts
// 0.3 in all.
zk::tween::Sequence Currency::Pop(float target, float def, float duration, zk::tween::Ease in, zk::tween::Ease out) {
  if (!_rt) return {};
  return zk::tween::sequence()
      .append(zk::ui::scaleTo(*_rt, target, duration).setEase(in))
      .append(zk::ui::scaleTo(*_rt, def, duration).setEase(out))
      .setUnscaledTime()
      .setTarget(this);
}

zk::tween::Sequence Currency::AddMoneyAnimation() {
  const AddMoneyAnimationSettings& s = _addMoneyAnimationSettings;
  return Pop(s.TargetValue, s.DefaultValue, s.Duration, s.FadeInAnimationType, s.FadeOutAnimationType);
}

zk::tween::Sequence Currency::NotEnoughMoneyAnimation() {
  const NotEnoughMoneyAnimationSettings& s = _notEnoughMoneyAnimationSettings;
  return Pop(s.TargetValue, s.DefaultValue, s.Duration, zk::tween::Ease::OutQuad, zk::tween::Ease::OutQuad);
}

}  // namespace UI
