/*
 * Feeds the notification badges through the events and static links they listen to and checks when
 * the sign shows. Each test builds a controller of one type, then plays a sequence of steps in
 * which every step acts, lets the world settle and compares the sign. State carries over from step
 * to step, so their order matters. Ability and boost badges depend on tabs, prices and free offers
 * supplied by the fixture; the others follow the daily reward, the skin catalogue with the gem
 * balance, or a flag in the profile.
 */
#include <gtest/gtest.h>

#include <functional>

#include "engine/ui/button.h"
#include "engine/ui/image.h"
#include "engine/ui/ui_object.h"
#include "game/profile/player_profile.h"
#include "game/rewards/daily_reward_manager.h"
#include "game/skins/skin_catalogue_asset.h"
#include "game/skins/skin_unlocker.h"
#include "game/ui/header/notification_controller.h"
#include "game/ui/screens/bottom_panel.h"
#include "game/ui/screens/gui_manager.h"
#include "game/ui/screens/panel_screens.h"
#include "tests/game/ui/screens/menu_fixture.h"

namespace UI {
namespace {

using PlayerControl::PlayerProfile;

// Tabs stand in as opaque handles: the badges only pass them to the links and compare them.
Abilities::AbilityButton* tab(int i) {
  // Static storage gives each index from 0 to 2 its own lasting address. The pointers must not be
  // dereferenced, for no button lies behind them.
  static int slots[3];
  return reinterpret_cast<Abilities::AbilityButton*>(&slots[i]);
}

class BadgesTest : public testing::MenuFixture {
 protected:
  // The links are static and two of them capture this fixture, which is why TearDown clears them.
  // Price and reward are read at each call, so a step can change them just before it fires an
  // event.
  void SetUp() override {
    MenuFixture::SetUp();
    AbilityBadgeLinks::IdOf = [](const Abilities::AbilityButton* b) {
      return b == tab(0) ? "speed" : b == tab(1) ? "grip" : "boost";
    };
    AbilityBadgeLinks::TypeOf = [](const Abilities::AbilityButton* b) { return b == tab(0) ? 0 : b == tab(1) ? 1 : 2; };
    AbilityBadgeLinks::PriceOf = [this](const Abilities::AbilityButton*) { return price; };
    AbilityBadgeLinks::GeneratedRewardType = [this] { return reward; };
  }
  void TearDown() override {
    AbilityBadgeLinks::IdOf = nullptr;
    AbilityBadgeLinks::TypeOf = nullptr;
    AbilityBadgeLinks::PriceOf = nullptr;
    AbilityBadgeLinks::GeneratedRewardType = nullptr;
    // The active tab is static too and would carry over into the next test.
    BottomPanel::ActiveTab = nullptr;
    MenuFixture::TearDown();
  }
  // Builds a tab with its badge as a child. The fields are assigned inside the batch, so the
  // controller is fully wired when the batch ends. Types that belong to no ability tab leave `own`
  // null.
  NotificationController* controller(NotificationType type, Abilities::AbilityButton* own = nullptr) {
    world().beginBatch();
    auto* rt = zk::ui::createUiObject(world(), "Tab", &menu.canvas->transform());
    rt->gameObject()->addComponent<zk::ui::Image>();
    auto* sign = zk::ui::createUiObject(world(), "Badge", rt)->gameObject()->addComponent<NotificationSign>();
    auto* c = rt->gameObject()->addComponent<NotificationController>();
    c->_notificationType = type;
    c->_notificationSign = sign;
    c->_abilityButton = own;
    c->_button = rt->gameObject()->addComponent<zk::ui::Button>();
    world().endBatch();
    step();
    return c;
  }
  int64_t price = 100;
  // Empty means that no free offer is out.
  std::optional<int> reward;
};

struct Step {
  const char* what;
  std::function<void()> act;
  bool shown;
};

// The caller chooses the settling time: one frame suffices for badges driven by events alone,
// while the skins steps need a second for the screen to open or close.
void play(BadgesTest* t, NotificationController* c, const std::vector<Step>& steps, std::function<void()> settle) {
  for (const Step& s : steps) {
    s.act();
    settle();
    EXPECT_EQ(c->SignShown(), s.shown) << s.what;
  }
  (void)t;
}

TEST_F(BadgesTest, AnUpgradeBadgeShowsWhatAnotherTabCouldBuy) {
  NotificationController* c = controller(NotificationType::Ability, tab(0));
  // Announces a balance without changing the profile, so the figure in the event is what the badge
  // has to judge by.
  auto soft = [](int64_t s) { return [s] { PlayerProfile::SoftCurrencyChanged.Fire(s); }; };
  auto info = [](int i) { return [i] { AbilityBadgeLinks::InfoUpdated.Fire(tab(i)); }; };
  auto active = [](Abilities::AbilityButton* b) { return [b] { BottomPanel::ActiveTab = b; }; };
  // A tab refresh carries no balance, so those steps set the price around what the profile really
  // holds: `have` is just affordable and `have + 1` is just not.
  const int64_t have = PlayerProfile::SoftCurrency();
  std::vector<Step> steps = {
      {"no active tab", soft(500), false},
      {"another tab active, enough",
       [&] {
         // Setting the active tab is a plain assignment that notifies nobody; the balance event
         // after it makes the badge look again.
         active(tab(1))();
         soft(500)();
       },
       true},
      {"another tab active, too little", soft(99), false},
      {"exactly the price", soft(100), true},
      {"this tab active",
       [&] {
         active(tab(0))();
         soft(500)();
       },
       false},
      {"another tab refreshed, the balance affords it",
       [&] {
         price = have;
         info(1)();
       },
       true},
      {"another tab refreshed, the balance does not",
       [&] {
         price = have + 1;
         info(1)();
       },
       false},
      {"this tab refreshed",
       [&] {
         // At price 0 any balance would do, so the sign goes out because the refreshed tab is the
         // badge's own.
         price = 0;
         info(0)();
       },
       false},
      {"free offer of this type, another tab active",
       [&] {
         // Type 0 is what TypeOf gives for this badge's tab.
         reward = 0;
         active(tab(1))();
         soft(0)();
       },
       true},
      {"free offer of this type, no active tab",
       [&] {
         // The offer is still out, yet without an active tab the sign stays off.
         active(nullptr)();
         soft(0)();
       },
       false},
      {"free offer of another type changes nothing",
       [&] {
         reward = 1;
         active(tab(1))();
         price = 0;
         soft(5)();
       },
       true},
      {"pressed", [&] { c->_button->onClick.invoke(); }, false},
  };
  play(this, c, steps, [this] { step(); });
}

TEST_F(BadgesTest, BoostCharacterMiniGameAndSkinBadgesFollowTheirSources) {
  NotificationController* boost = controller(NotificationType::Boost, tab(2));
  play(this, boost,
       {{"another tab refreshed", [] { AbilityBadgeLinks::InfoUpdated.Fire(tab(0)); }, true},
        {"the boost refreshed", [] { AbilityBadgeLinks::InfoUpdated.Fire(tab(2)); }, false},
        {"again another", [] { AbilityBadgeLinks::InfoUpdated.Fire(tab(1)); }, true},
        {"pressed", [&] { boost->_button->onClick.invoke(); }, false}},
       [this] { step(); });

  NotificationController* mini = controller(NotificationType::MiniGame);
  EXPECT_FALSE(mini->SignShown());
  play(this, mini,
       {{"ready", [] { DailyReward::DailyRewardManager::IsAvailable.Fire(true); }, true},
        {"not ready", [] { DailyReward::DailyRewardManager::IsAvailable.Fire(false); }, false}},
       [this] { step(); });

  // Adds the difference, whatever the profile began with, to reach exactly 50 gems. The prices
  // below are chosen around that: 80 is out of reach and 40 is not.
  PlayerProfile::AddHardCurrency(50 - PlayerProfile::HardCurrency());
  step();
  NotificationController* skins = controller(NotificationType::Skins);
  EXPECT_FALSE(skins->SignShown());
  SkinsScreen* screen = GUIManager::Instance()->SkinsScreen;
  struct Entry {
    const char* id;
    bool gems;
    int32_t price;
  };
  // The badge reads the catalogue: a gem skin is locked while it is not in the unlocked list.
  auto locked = [](std::vector<Entry> list) {
    // The list is captured by value because the step runs long after the call that made it.
    return [list] {
      std::vector<Skins::Skin> catalogue;
      for (const Entry& e : list) {
        Skins::Skin& s = catalogue.emplace_back();
        s._id = s.SkinName = e.id;
        s._unlockType = e.gems ? Skins::SkinUnlockType::HardCurrency : Skins::SkinUnlockType::Distance;
        s._valueToUnlock = e.price;
      }
      // The new catalogue must be in place before the event, since the badge reads it in response.
      Skins::SkinCatalogue::SetCurrent(
          std::make_shared<Skins::SkinCatalogueAsset>(std::move(catalogue), Characters::CharacterList{}));
      Skins::SkinUnlocker::LockedSkinsChanged.Fire();
    };
  };
  // The 40-gem skin decides most steps: 50 gems reach it, 30 do not, 45 and 46 do. While the
  // screen is open the sign stays off even at 46, and closing the screen brings it back.
  play(this, skins,
       {{"the skins screen opened and closed with nothing affordable seen",
         [&] {
           // Waits out the opening before the second toggle, so that one closes the screen.
           screen->Toggle();
           stepSeconds(1.0f);
           screen->Toggle();
         },
         false},
        {"only a distance skin is locked", locked({{"duck", false, 10}}), false},
        {"a gem skin too dear", locked({{"gold", true, 80}}), false},
        {"a gem skin within reach", locked({{"gold", true, 80}, {"ruby", true, 40}}), true},
        {"gems fall under every price", [] { PlayerProfile::HardCurrencyChanged.Fire(30); }, false},
        {"gems rise again", [] { PlayerProfile::HardCurrencyChanged.Fire(45); }, true},
        {"the skins screen opens", [&] { screen->Toggle(); }, false},
        {"gems change while it is open", [] { PlayerProfile::HardCurrencyChanged.Fire(46); }, false},
        {"it closes: the affordable skin seen once keeps the badge", [&] { screen->Toggle(); }, true},
        {"the affordable one is bought: the dear one is all that is locked",
         [] {
           // With the 40-gem skin unlocked, the one at 80 is all that is left, and 46 gems do not
           // reach it.
           PlayerProfile::UnlockSkin("ruby", false);
           PlayerProfile::HardCurrencyChanged.Fire(46);
         },
         false}},
       [this] { stepSeconds(1.0f); });
}

TEST_F(BadgesTest, TheCharacterBadgeGoesForGoodOnceTheTabWasOpened) {
  NotificationController* c = controller(NotificationType::Character);
  EXPECT_TRUE(c->SignShown());
  CharacterScreen* screen = GUIManager::Instance()->CharacterScreen;
  // Opening the tab is enough: the sign goes out and the profile's flag is set before the screen
  // closes again.
  screen->Toggle();
  step();
  EXPECT_FALSE(c->SignShown());
  EXPECT_TRUE(PlayerProfile::CharacterTabHasAlreadyPressed());
  stepSeconds(1.0f);
  screen->Toggle();
  stepSeconds(1.0f);
  // Closing does not bring this sign back, unlike the skins badge.
  EXPECT_FALSE(c->SignShown());
  // The next launch reads the flag from the save.
  EXPECT_FALSE(controller(NotificationType::Character)->SignShown());
}

}  // namespace
}  // namespace UI
