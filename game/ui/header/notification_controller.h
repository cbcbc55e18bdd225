#pragma once
// Badges: small signs on navigation and upgrade buttons that point at something new (an affordable upgrade or
// skin, a character tab never opened, a free boost, a ready mini-game). Each controller follows the sources of
// its type and shows or hides its sign.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "engine/core/component.h"
#include "engine/reactive/subscription.h"
#include "game/core/signal.h"

namespace zk::ui {
class Button;
}

namespace Abilities {
class AbilityButton;
}

namespace UI {

enum class NotificationType : int { Ability = 0, Boost = 1, Skins = 2, Character = 3, MiniGame = 4 };

// The badge object itself.
class NotificationSign : public zk::Component {
 public:
  void Show();
  void Hide();
  bool IsShown() const;
};

// What the ability badges read from the ability buttons and the free offer; set by the ability tabs.
struct AbilityBadgeLinks {
  static inline std::function<std::string(const Abilities::AbilityButton*)> IdOf;
  static inline std::function<int(const Abilities::AbilityButton*)> TypeOf;
  static inline std::function<int64_t(const Abilities::AbilityButton*)> PriceOf;
  // Fired by a tab whenever its info texts were refreshed.
  static inline SignalsFramework::Signal<Abilities::AbilityButton*> InfoUpdated;
  // The ability type of the free offer waiting to be taken, if any.
  static inline std::function<std::optional<int>()> GeneratedRewardType;
};

class NotificationController : public zk::Component {
 public:
  NotificationSign* _notificationSign = nullptr;
  Abilities::AbilityButton* _abilityButton = nullptr;
  zk::ui::Button* _button = nullptr;
  bool _enoughCurrency = false;
  NotificationType _notificationType = NotificationType::Ability;

  bool SignShown() const { return _notificationSign && _notificationSign->IsShown(); }

  void awake() override;
  void onDestroy() override;

 private:
  void SetSign(bool on);
  bool IsThis(const Abilities::AbilityButton* b) const;
  int64_t Price() const;
  void OnSoftCurrency(int64_t s);
  void OnAbilityInfo(const Abilities::AbilityButton* b);
  void FreeRewardCheck();
  void OnLockedSkins(const std::vector<int64_t>& hardPrices);
  void OnHardCurrency(int64_t h);
  void OnSkinsToggle();
  void OnCharacterToggle();

  std::vector<zk::rx::Subscription> _subs;
};

}  // namespace UI
