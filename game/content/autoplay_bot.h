#pragma once
// Plays the game through the same input a player uses: it taps the start zone, then shifts inside the perfect
// window, the good window, early, or not at all, chosen by a seeded random source and a skill from 0 to 1.
// With shopping on, it spends the run's pay on upgrades before it starts the next run. A native dialog over the
// game (rate-us, an alert) it answers after a moment: "later", or the alert's negative button; the no-internet
// popup it closes with its OK button. After each run it answers the reward popup, and at a start the
// offline-earnings popup: plainly, or with a video when one can be played, by a draw of its own seeded stream; a
// popup it cannot answer is logged and ends the session as failed. It starts no run before the launch's offline
// check, which a run in progress would forfeit. From the idle menu it plays the daily drop game whenever it is
// ready, from the first time it is back on the menu after a run.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>

#include "engine/core/component.h"
#include "engine/core/object.h"
#include "engine/math/random.h"
#include "game/content/daily_game_player.h"
#include "game/content/skin_shopper.h"
#include "game/content/upgrade_shopper.h"

namespace zarnok {

class AutoplayBot : public zk::Component {
 public:
  enum class ShiftChoice { Perfect, Good, Early, Miss };

  AutoplayBot(uint32_t seed, float skill, int runsWanted);

  // Each finished run is reported here (the app prints the run line).
  std::function<void(int run, float distance, int64_t reward)> onRun;
  int runsDone() const { return runsDone_; }
  // Rewards it took with a video, and whether a popup or dialog could not be answered.
  int videoRewards() const { return videoRewards_; }
  bool failed() const { return failed_ || !rateUsFailure_.empty(); }
  uint32_t seed() const { return seed_; }
  void runFinished(float distance, int64_t reward);
  // Leave the daily drop game alone (a benchmark of the ride's frames).
  void skipDailyGame() { playsDaily_ = false; }
  int dailyGamesPlayed() const { return daily_.gamesPlayed(); }
  // Buy upgrades on the menu between runs; `print` gets a line per purchase.
  void enableShopping(std::function<void(const std::string&)> print, ShopStrategy strategy = ShopStrategy::Cheapest) {
    shopper_.emplace(std::move(print), strategy);
  }
  // Buy gem skins and switch rider now and then on the menu between runs; `print` gets a line for each.
  void enableSkins(std::function<void(const std::string&)> print) { skinShopper_.emplace(seed_, std::move(print)); }

  // The bot's choice for a gear, exposed for tests of the skill mix.
  static ShiftChoice choose(zk::Random& random, float skill);

  // Set when the bot met the rate-us dialog and could not answer it; the bot then asks the game to quit.
  const std::string& rateUsFailure() const { return rateUsFailure_; }

  void update() override;

 private:
  void tap();
  bool closeWatchedVideo();  // true while a watched video is up
  static constexpr const char* kVideoCloseButton = "RewardedVideoPlayer/Panel/CloseButton";
  static constexpr float kVideoCloseDelay = 0.5f;  // seconds of real time
  float videoCloseDelay_ = kVideoCloseDelay;
  zk::Ref<zk::GameObject> videoClose_;
  // True while an alert is open (it is answered here; the rate-us dialog has its own answer).
  bool answerAlert();
  bool answerRateUsDialog();
  bool answerNoInternetPopUp();  // true while the no-internet popup is up
  // True while the bot is busy with the reward popup (deciding and pressing); false when there is none or the
  // bot waits for what it pressed.
  bool answerRewardPopup();
  // The first-launch tutorial: its launch hint, its gear hints and the upgrade it points at.
  bool followTutorial();
  void fail(const std::string& why, const char* what = "the reward popup cannot be answered");
  uint32_t seed_;
  zk::Random random_;
  float skill_;
  int runsWanted_;
  int runsDone_ = 0;
  float menuDelay_ = -1;
  float dialogDelay_ = -1;
  float popUpDelay_ = -1;
  int plannedGear_ = -1;
  float plannedTimer_ = 0;
  bool willMiss_ = false;
  std::optional<UpgradeShopper> shopper_;
  std::optional<SkinShopper> skinShopper_;
  int rateUsFrames_ = 0;  // frames the rate-us dialog has been open
  std::string rateUsRefusal_;
  std::string rateUsFailure_;
  // The reward popup's answers draw from their own stream, so the runs play as they did without the popup.
  zk::Random rewardRandom_;
  float rewardDelay_ = -1;  // a player's moment before pressing
  float tutorialDelay_ = -1;
  float rewardWait_ = 0;  // frame time since the popup showed or was pressed
  bool rewardPressed_ = false;
  int videoRewards_ = 0;
  float offlineCheckWait_ = 0;  // frame time spent on the menu waiting for the launch's offline check
  bool failed_ = false;
  // The daily drop game, on a stream of its own.
  DailyGamePlayer daily_{seed_ ^ 0x5eedda11u};
  bool playsDaily_ = true;
};

}  // namespace zarnok
