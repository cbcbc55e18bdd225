/*
 * Ends a run in the real game scene, unlocks a skin by score and checks whether the reward popup
 * is held back. The fixture wraps the reward callback in RunLinks to count offers, and each
 * parameter decides who listens to NewSkinAvailable. A case goes from GameOver through the unlock
 * signal to five seconds of waiting, and must end with no handler left on SkinSelect.
 */
#include <gtest/gtest.h>

#include "game/content/game_scene.h"
#include "game/core/skin_screen_signals.h"
#include "game/core/skin_unlock_signals.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/run_links.h"
#include "game/skins/new_skin_queue.h"
#include "tests/support/world_fixture.h"

namespace {

using PlayerControl::GameManager;
using UI::Skins::NewSkinPopUpSignals;

enum class Popup { None, Holds, IgnoresTheSkin };

struct HoldCase {
  const char* name;
  Popup popup;
  bool waitsForSelect;  // the reward is offered only after SkinSelect
};

// A run ends with a skin unlocked by its new best: the reward popup waits for the new-skin popup's SkinSelect,
// and never when there is no popup or the popup has nothing to show.
class NewSkinHold : public zk::testing::WorldFixture, public ::testing::WithParamInterface<HoldCase> {
 protected:
  void SetUp() override {
    WorldFixture::SetUp();
    TimeManagement::CustomTime::Init();
    world().loadSceneAsync(world().addScene({"Game", [](zk::World& w) { zarnok::buildGameScene(w, {}); }}));
    step(2);
    gm = GameManager::Instance();
    ASSERT_NE(gm, nullptr);
    auto& links = PlayerControl::RunLinks::get();
    auto popup = links.showRewardPopup;
    // The earlier callback is copied before the member is overwritten, so the wrapper counts and
    // the real popup still opens. Calling the member from inside the wrapper would recurse.
    links.showRewardPopup = [this, popup](float d, int64_t r, std::function<void(int64_t)> done) {
      offered++;
      return popup(d, r, std::move(done));
    };
  }
  GameManager* gm = nullptr;
  int offered = 0;
};

TEST_P(NewSkinHold, TheRewardWaitsForTheNewSkinPopupOnlyWhileOneShowsASkin) {
  const HoldCase& c = GetParam();
  int announced = 0;
  if (c.popup == Popup::Holds) NewSkinPopUpSignals::NewSkinAvailable.add([&](const auto&) { announced++; });
  if (c.popup == Popup::IgnoresTheSkin) {
    auto* queue = make("NewSkinPopUp")->addComponent<Skins::NewSkinQueue>();
    // A listener is present but skin_duck is on its ignored list, so nothing is shown that could
    // ever fire SkinSelect.
    queue->_ignoredSkins = {"skin_duck"};
    NewSkinPopUpSignals::NewSkinAvailable.add([queue](const auto& d) { queue->Announce(d); });
  }
  gm->SetState(GameManager::State::GameOver);
  Skins::SkinUnlockSignals::NewSkinUnlockedByScore.Fire({"skin_duck", false});
  step();
  // The ignoring queue reads false here too, although its reward later comes without a SkinSelect:
  // the hold begins with the announcement and is released afterwards.
  EXPECT_EQ(gm->SkinPopUpClosing(), c.popup == Popup::None) << "held from the announcement on";
  stepSeconds(5);
  EXPECT_EQ(offered, c.waitsForSelect ? 0 : 1);
  if (c.waitsForSelect) {
    EXPECT_EQ(announced, 1);
    EXPECT_EQ(NewSkinPopUpSignals::SkinSelect.size(), 1u) << "attached while it waits";
    NewSkinPopUpSignals::SkinSelect();
    step();
    EXPECT_EQ(offered, 1);
  }
  EXPECT_EQ(NewSkinPopUpSignals::SkinSelect.size(), 0u) << "detached once done";
}

INSTANTIATE_TEST_SUITE_P(Popups, NewSkinHold,
                         ::testing::Values(HoldCase{"NoPopup", Popup::None, false},
                                           HoldCase{"ShowsTheSkin", Popup::Holds, true},
                                           HoldCase{"IgnoresTheSkin", Popup::IgnoresTheSkin, false}),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
