#include "game/content/reward_popup_content.h"

#include <cstdint>
#include <functional>
#include <utility>

#include "engine/core/component.h"
#include "engine/core/game_object.h"
#include "engine/core/world.h"
#include "engine/ui/canvas.h"
#include "game/progression/offline_reward_manager.h"
#include "game/run/run_links.h"
#include "game/ui/rewards/reward_popup.h"
#include "game/ui/rewards/reward_popup_layout.h"

namespace zarnok {

namespace {

// The run waiting for the popup's hand-over: set when the popup is shown, taken when it hands over, so a
// popup shown again without a run waiting tells nobody. One listener for the popup's life: showing it after
// every run allocates nothing.
class RewardPopupHandOver : public zk::Component {
 public:
  std::function<void(int64_t)> waiting;
};

}  // namespace

void addRewardPopup(const UI::MainMenuWidgets& menu, const UI::MenuLook& look) {
  UI::RewardPopup* popup = UI::buildRewardPopup(menu, look);
  if (!popup) return;
  auto* handOver = popup->gameObject()->addComponent<RewardPopupHandOver>();
  popup->OnFadeInByCollectBtnFinish.addListener(
      [popup, handOver] {
        std::function<void(int64_t)> run = std::exchange(handOver->waiting, nullptr);
        if (run) run(popup->GrantedSoftCurrency());
      },
      handOver);
  PlayerControl::RunLinks::get().showRewardPopup = [](float distance, int64_t reward,
                                                      std::function<void(int64_t)> onShowFinish) {
    UI::RewardPopup* shown = UI::RewardPopup::Instance();
    auto* waiting = shown ? shown->gameObject()->getComponent<RewardPopupHandOver>() : nullptr;
    if (!waiting) return false;
    shown->Init(distance, reward);
    waiting->waiting = std::move(onShowFinish);
    shown->Show();
    return true;
  };
}

void addOfflineReward(const UI::MainMenuWidgets& menu, const UI::MenuLook& look) {
  if (!UI::buildOfflineRewardPopup(menu, look)) return;
  menu.canvas->world().createObject("OfflineRewardManager")->addComponent<OfflineReward::OfflineRewardManager>();
}

}  // namespace zarnok
