// The first launch on a fresh data folder, played by the bot through the tutorial: the launch hint over a hidden
// menu, the clock stopped once in each gear's perfect zone with only a tap to help, the upgrade lesson that tops
// up the coins, and a second launch that goes straight to the menu.
#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/core/game_object.h"
#include "engine/core/log.h"
#include "engine/ui/canvas_system.h"
#include "engine/ui/ui_press.h"
#include "game/content/game_app.h"
#include "game/profile/player_profile.h"
#include "game/run/custom_time.h"
#include "game/run/game_manager.h"
#include "game/run/input_manager.h"
#include "game/run/vehicle.h"
#include "game/ui/abilities/ability_button.h"
#include "game/ui/pause/pause_screen.h"
#include "game/ui/screens/bottom_panel.h"
#include "game/ui/screens/branding_screen.h"
#include "game/ui/tutorial/tutorial_manager.h"

namespace {

namespace fs = std::filesystem;
using PlayerControl::GameManager;
using PlayerControl::PlayerProfile;
using Tutorial::TutorialManager;

zarnok::AppOptions fresh(const fs::path& dir, bool autoplay) {
  zarnok::AppOptions o;
  o.headless = true;
  o.autoplay = autoplay;
  o.runs = 1;
  o.seed = 5;
  o.frames = 60 * 150;
  o.dataDir = dir;
  return o;
}

bool shown(const zk::GameObject* go) { return go && go->activeInHierarchy(); }

std::vector<std::string> trackedTutorialEvents(const fs::path& dir) {
  std::vector<std::string> names;
  std::ifstream in(dir / "events.jsonl");
  for (std::string line; std::getline(in, line);) {
    const std::string name = nlohmann::json::parse(line, nullptr, false).value("event", "");
    if (name.rfind("tutorial", 0) == 0) names.push_back(name);
  }
  return names;
}

TEST(TutorialScenario, TheFirstLaunchTeachesARunAndAnUpgradeAndTheNextGoesStraightToTheMenu) {
  struct Case {
    const char* what;
    int64_t coinsAtReset;  // what the player holds when the lesson starts
    bool toppedUp;
  };
  const Case cases[] = {{"short of the price", 40, true}, {"rich enough", 5000, false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const fs::path dir = fs::temp_directory_path() / ("zk-tutorial-" + std::to_string(::getpid()));
    fs::remove_all(dir);
    zk::log::LogCapture quiet;
    int pauses = 0, faults = 0, upgradeLevelBefore = -1, speedLevel = -1;
    bool completed = false;
    bool menuSeenDuringLaunchHint = false, wasPaused = false, lessonSeen = false;
    int64_t price = -1, coinsAtLesson = -1;
    {
      zarnok::AppOptions o = fresh(dir, true);
      o.runs = 2;  // the lesson comes with the menu after the first
      o.frames = 60 * 200;
      zarnok::GameApp app(o);
      auto reset = GameManager::GameReset.subscribe([&](const auto&) {
        // Synchronously, before the tutorial hears of the reset: set the purse the lesson starts from.
        PlayerProfile::AddSoftCurrency(c.coinsAtReset - PlayerProfile::SoftCurrency());
      });
      app.runHeadless([&] {
        speedLevel = PlayerProfile::GetUpgradeLevel("speed");
        completed = PlayerProfile::TutorialCompleted();
        TutorialManager* t = TutorialManager::Instance();
        if (!t || !t->Running) return true;
        const auto& refs = t->_tutorialUIRefs;
        auto* menu = UI::BrandingScreen::Instance();
        if (shown(refs.TapToLaunchTip) && menu && menu->TapZoneActive()) menuSeenDuringLaunchHint = true;
        auto* input = PlayerControl::InputManager::Instance();
        if (t->Paused && !wasPaused) {
          pauses++;
          // While the clock is stopped only a tap helps: no blocker, input on, the hint up.
          if (shown(refs.Blocker) || !input->isActive() || !shown(refs.SwitchGearTip)) faults++;
          if (TimeManagement::CustomTime::LocalTimeScale() != 0) faults++;
          if (pauses == 1) {
            // Looking away while the lesson holds the clock opens no pause screen over the hint.
            app.world().sendApplicationFocus(false);
            if (UI::PauseScreen::IsPaused()) faults++;
            app.world().sendApplicationFocus(true);
          }
        }
        wasPaused = t->Paused;
        if (shown(refs.UpgradeMask) && !lessonSeen) {
          lessonSeen = true;
          coinsAtLesson = PlayerProfile::SoftCurrency();
          auto* panel = app.world().findObjectOfType<UI::BottomPanel>(true);
          auto* button = panel->GetAbilityButtonByAbilityType(t->_tutorialSettings.UpgradeAbilityType);
          price = Abilities::AbilityButton::GetAbilityPriceByAbilityData(button->AbilityData);
          upgradeLevelBefore = PlayerProfile::GetUpgradeLevel(button->AbilityData.Id);
        }
        return true;
      });
      reset.dispose();
      EXPECT_EQ(app.runsFinished(), 2);
    }
    EXPECT_FALSE(menuSeenDuringLaunchHint) << "the hint replaces the start screen";
    EXPECT_EQ(pauses, 3) << "once in each gear's perfect zone";
    EXPECT_EQ(faults, 0);
    ASSERT_TRUE(lessonSeen);
    EXPECT_EQ(coinsAtLesson, c.toppedUp ? price + 1 : c.coinsAtReset);
    EXPECT_GE(speedLevel, upgradeLevelBefore + 1) << "the lesson's upgrade is bought";
    EXPECT_TRUE(completed);
    EXPECT_EQ(trackedTutorialEvents(dir),
              (std::vector<std::string>{"tutorialLevelStart", "tutorialLevelComplete", "tutorialUpgradeStart",
                                        "tutorialUpgradeComplete"}));

    // The next launch: the start screen at once, no hint.
    bool menuUp = false, tutorialRan = false;
    {
      zarnok::AppOptions o = fresh(dir, false);
      o.frames = 240;
      zarnok::GameApp app(o);
      app.runHeadless([&] {
        if (auto* menu = UI::BrandingScreen::Instance(); menu && menu->TapZoneActive()) menuUp = true;
        if (auto* t = TutorialManager::Instance(); t && t->Running) tutorialRan = true;
        return true;
      });
    }
    EXPECT_TRUE(menuUp);
    EXPECT_FALSE(tutorialRan);
    fs::remove_all(dir);
  }
}

// Without the bot: on a fresh launch the start screen is hidden behind the launch hint, and one tap on it
// launches the run into its first gear, as the start screen's tap zone would.
TEST(TutorialScenario, OneTapOnAFreshLaunchReachesTheFirstGear) {
  const fs::path dir = fs::temp_directory_path() / ("zk-tutorial-tap-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  zk::log::LogCapture quiet;
  zarnok::AppOptions o = fresh(dir, false);
  o.frames = 60 * 20;
  zarnok::GameApp app(o);
  bool tapped = false, firstGear = false;
  app.runHeadless([&] {
    TutorialManager* t = TutorialManager::Instance();
    if (!tapped && t && shown(t->_tutorialUIRefs.TapToLaunchTip)) {
      auto& ui = app.world().system<zk::ui::CanvasSystem>();
      const zk::ui::UiPress press = zk::ui::pressOf(ui, zk::ui::findUiByName(ui, "ClickableBlocker"));
      EXPECT_TRUE(press) << press.refusal;
      if (press) app.world().input().feedTap(*press.screen);
      tapped = true;
    }
    auto* gm = GameManager::Instance();
    if (gm && gm->Player() && gm->Player()->GetGearBox().CurrentGear >= 1 &&
        gm->Player()->GetGearBox().CurrentState() == PlayerControl::GearBox::State::Running)
      firstGear = true;
    return !firstGear;
  });
  EXPECT_TRUE(tapped);
  EXPECT_TRUE(firstGear);
  fs::remove_all(dir);
}

}  // namespace
