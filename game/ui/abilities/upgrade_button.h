#pragma once
// What a buy button does. In currency mode it spends the selected ability's price on its next level and is
// enabled only while the balance covers that price; in video mode it asks for a rewarded video and is enabled
// only while one is available. A watched video gives the offered ability its free level, or on the boost tab
// opens the boost popup; a dismissed one pays nothing. Listeners live while the button is enabled.
#include "engine/core/component.h"
#include "engine/reactive/subscription.h"

namespace zk::ui {
class Button;
}

namespace Abilities {
class AbilityButton;
class PurchaseBtn;
}  // namespace Abilities

namespace UI {

class BottomPanel;

class UpgradeButton : public zk::Component {
 public:
  bool isCurrencyButton = true;
  zk::ui::Button* _button = nullptr;
  Abilities::PurchaseBtn* _purchaseBtn = nullptr;
  // The panel whose tabs this button buys for; a selected tab that is not one of them counts as none.
  BottomPanel* _bottomPanel = nullptr;

  void UpdateCurrencyButtonState();
  void UpdateAdsButtonState(bool available);
  bool EnoughSoftCurrency() const;
  void HandleForCurrency();
  void HandleForAds();
  void OnVideoWatched();

  void onEnable() override;
  void onDisable() override;
  void onDestroy() override;

 private:
  Abilities::AbilityButton* SelectedTab() const;
  void DropPendingVideo();
  zk::rx::Subscription softCurrencyChanged;
  zk::rx::Subscription infoUpdated;
  zk::rx::Subscription videoAvailabilityChanged;
  zk::rx::Subscription rewardedVideoWatched;  // the pending video's reward, until it is watched or dismissed
  zk::rx::Subscription rewardedVideoClosed;
};

}  // namespace UI
