#include "game/content/reward_popup_content.h"

#include <cstdint>
#include <functional>
#include <memory>

#include "engine/core/object.h"
#include "game/run/run_links.h"
#include "game/ui/rewards/reward_popup.h"
#include "game/ui/rewards/reward_popup_layout.h"

namespace zarnok {

void addRewardPopup(const UI::MainMenuWidgets& menu, const UI::MenuLook& look) {
  UI::buildRewardPopup(menu, look);
  PlayerControl::RunLinks::get().showRewardPopup = [](float distance, int64_t reward,
                                                      std::function<void(int64_t)> onShowFinish) {
    UI::RewardPopup* popup = UI::RewardPopup::Instance();
    if (!popup) return false;
    popup->Init(distance, reward);
    // Heard once: the listener goes as soon as this popup's collection has handed over.
    auto id = std::make_shared<zk::ui::ListenerId>(0);
    zk::Ref<UI::RewardPopup> ref(popup);
    *id = popup->OnFadeInByCollectBtnFinish.addListener(
        [ref, id, onShowFinish = std::move(onShowFinish)] {
          UI::RewardPopup* p = ref.get();
          if (p) p->OnFadeInByCollectBtnFinish.removeListener(*id);
          if (onShowFinish) onShowFinish(p ? p->GrantedSoftCurrency() : 0);
        },
        popup);
    popup->Show();
    return true;
  };
}

}  // namespace zarnok
