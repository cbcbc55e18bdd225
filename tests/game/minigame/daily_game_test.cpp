// The daily drop game as the game builds it, over the main menu and a started profile, on a fake device clock
// with no network (the device clock decides).
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>

#include "engine/core/atomic_write.h"
#include "engine/physics2d_components/physics_root_2d.h"
#include "engine/physics2d_components/rigidbody_2d.h"
#include "engine/serialization/writer.h"
#include "engine/ui/label.h"
#include "game/ads/admob_manager.h"
#include "game/minigame/daily_game_layout.h"
#include "game/minigame/daily_reward_pop_up.h"
#include "game/minigame/daily_reward_time_pop_up.h"
#include "game/minigame/mini_game_mg1.h"
#include "game/minigame/zone_drop.h"
#include "game/profile/profile_data_serializer.h"
#include "game/profile/save_file.h"
#include "game/profile/time_keeper.h"
#include "game/rewards/daily_reward_manager.h"
#include "game/ui/header/daily_bonus.h"
#include "game/ui/header/notification_controller.h"
#include "game/ui/screens/branding_screen.h"
#include "tests/game/ui/screens/menu_fixture.h"
#include "tests/support/shipped_settings.h"

namespace MiniGame {
namespace {

using DailyReward::DailyRewardManager;
using Mode = MiniGameMg1::Mode;
using PlayerControl::PlayerProfile;

// In milliseconds, like the device clock: 24 × 3600 × 1000.
constexpr std::int64_t kDay = 86400000;
constexpr std::int64_t kNow = 1703980800000;  // 2023-12-31 00:00 UTC
constexpr const char* kBonus = "Screens/BrandingScreen/DailyBonus";

// Runs whole launches of the game against a data folder. boot() brings up the profile, the menu
// and the ads; build() then adds the daily game, optionally after writing a claim record for it to
// find. Time stands still unless a test changes `now`, while step() advances the simulation. The
// reward and the claim are checked both in memory and in the files on disk, and button presses go
// through the input system like real taps.
class DailyGameTest : public UI::testing::MenuFixture {
 protected:
  void SetUp() override {
    // Names the profile fixture's step directly; the menu is created by boot(), once the settings
    // below are in place.
    PlayerControl::testing::ProfileFixture::SetUp();
    // The zones pay 11, 22, 33, 44 and 55, all different, so an amount identifies its zone.
    for (int i = 1; i <= 5; ++i) settings.local("dropZoneReward" + std::to_string(i)).LongValue = 11 * i;
    settings.local("multiplierPerAds").FloatValue = 2;
    settings.local("doubleMultiplierPerAds").FloatValue = 0;
    boot();
  }
  // One launch on the data folder as it is: the profile, the menu, the videos; the daily game comes with build().
  void boot() {
    RuntimeSettings::Settings::Assign(settings.assets.game.get(), settings.assets.ui.get(),
                                      settings.assets.monetization.get(), settings.assets.abilities.get(),
                                      settings.assets.pickups.get());
    // The clock reads the member at each call, so assigning `now` moves the game's time at once.
    PlayerControl::TimeKeeper::DeviceClock = [this] { return now; };
    makeProfile();
    step();
    world().beginBatch();
    menu = UI::createMainMenu(world(), {});
    world().endBatch();
    make("AdmobManager")->addComponent<AdmobManager>();
    step();
    // A launch begins with no video to play; a test that needs one calls setVideo(true).
    setVideo(false);
  }
  // Keeps the data folder, so the new launch finds the profile and the claim the last one saved.
  void relaunch() {
    restart();
    boot();
  }
  // A launch as if the game had never been played.
  void freshLaunch() {
    now = kNow;
    restart();
    // Removed between restart() and boot(), so the new launch finds neither a profile nor a claim
    // record.
    std::filesystem::remove_all(dataDir() / "Persistence");
    boot();
  }
  // The daily game of this launch, after a claim at `lastUsed` (none: a first launch).
  void build(std::optional<std::int64_t> lastUsed = std::nullopt, uint32_t seed = 1) {
    if (lastUsed) {
      // The record has to be on disk before buildDailyGame, which takes the last claim from it.
      ASSERT_TRUE(PlayerControl::WriteSaveFile(recordPath(), DailyRewardManager::ToDocument({*lastUsed})));
    }
    game = buildDailyGame(world(), {}, seed);
    step();
  }
  void setVideo(bool available) {
    KovixSDK::Kovix::Instance()->DispatchCallback(available ? "AdAvailable" : "AdNotAvailable", "RewardVideo");
    step();
  }
  // Signals reach their listeners in the next frame, and a claim or a launch takes a chain of them.
  void settle() { step(4); }
  void launch() {
    DailyRewardManager::LaunchMiniGame.Fire();
    settle();
  }
  // Drops the ball and runs the board until the game finishes; the seconds it took.
  float dropAndFinish() {
    EXPECT_EQ(game.board->CurrentMode(), Mode::ReadyToPlay);
    game.board->TapClick();
    return runUntilFinished();
  }
  float runUntilFinished() {
    float t = 0;
    // The 30 s cap keeps a board that never finishes from hanging the test; the mode check after
    // the loop then fails.
    while (game.board->CurrentMode() == Mode::Running && t < 30) {
      step();
      t += kFrame;
    }
    EXPECT_EQ(game.board->CurrentMode(), Mode::Finish);
    return t;
  }
  zk::Vector2 ball() const { return game.board->ballBody->position(); }
  // The reward of the zone whose box holds the ball.
  std::int64_t rewardUnderBall() const {
    for (ZoneDrop* z : game.board->zones)
      if (z->Contains(ball())) return z->BaseReward();
    ADD_FAILURE() << "the ball rests in no zone, at x " << ball().x;
    // No zone pays a negative amount, so the comparison that follows fails as well.
    return -1;
  }
  std::filesystem::path recordPath() const { return dataDir() / "Persistence" / "DData.dat"; }
  // A missing or unreadable file and a document that is no claim record all give nullopt, which
  // compares unequal to any time.
  std::optional<std::int64_t> savedLastUse() const {
    auto file = PlayerControl::ReadSaveFile(recordPath());
    if (file.status != PlayerControl::SaveFileRead::Status::Read) return std::nullopt;
    auto record = DailyRewardManager::FromDocument(file.document);
    return record ? std::optional(record->LastTimeUsed) : std::nullopt;
  }
  std::string bonusText() {
    return object(std::string(kBonus) + "/CountPanel/Time")->getComponent<zk::ui::Label>()->text();
  }
  bool countShown() { return object(std::string(kBonus) + "/CountPanel")->activeSelf(); }
  bool badgeShown() { return object(kBonus)->getComponent<UI::NotificationController>()->SignShown(); }
  zk::GameObject* onBoardCanvas(const std::string& path) {
    zk::Transform* t = game.canvas->transform().find(path);
    return t ? t->gameObject() : nullptr;
  }
  void pressOnBoard(const std::string& path) {
    zk::GameObject* o = onBoardCanvas(path);
    ASSERT_NE(o, nullptr) << path;
    // Canvas units times the scale factor give the screen position that the input expects. Because
    // this is a real tap, a button that is hidden or covered would not get it.
    world().input().feedTap(o->transformAs<zk::ui::RectTransform>()->canvasPosition() * game.canvas->scaleFactor());
    step();
  }

  zk::testing::ShippedSettings settings;
  std::int64_t now = kNow;
  DailyGame game;
};

TEST_F(DailyGameTest, TheRecordIsWrittenByteForByteAsTheReferenceFile) {
  const auto golden = PlayerControl::testing::goldenDir() / "daily-reward.dat";
  auto read = PlayerControl::ReadSaveFile(golden);
  ASSERT_EQ(read.status, PlayerControl::SaveFileRead::Status::Read) << read.error;
  auto record = DailyRewardManager::FromDocument(read.document);
  ASSERT_TRUE(record);
  EXPECT_EQ(record->LastTimeUsed, kNow);
  // Writing back the record that was just read must give the same bytes, so the field values and
  // the layout of the document are both held to the reference file.
  auto bytes = zk::nrbf::write(DailyRewardManager::ToDocument(*record));
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(*bytes == PlayerControl::testing::fileBytes(golden));
}

TEST_F(DailyGameTest, TheButtonCountsDownInWholeHoursOfTheDayAndTurnsReadyWhenTheIntervalIsOver) {
  // The hours shown are those left modulo 24: a 26-hour timer just claimed reads 02:00:00. One
  // second after a claim 24 h has 23:59:59 left, and one millisecond past the interval reads zero
  // and is ready.
  struct Case {
    const char* what;
    std::int64_t timer, sinceClaim;
    const char* text;
    bool ready;
  } const cases[] = {
      {"a second after a claim", kDay, 1000, "23:59:59", false},
      {"a 26-hour timer just claimed", 26 * 3600000LL, 0, "02:00:00", false},
      {"the interval just over", kDay, kDay + 1, "00:00:00", true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshLaunch();
    settings.local("dailyTimer").LongValue = c.timer;
    build(kNow - c.sinceClaim);
    step();
    EXPECT_TRUE(object(kBonus)->getComponent<UI::DailyBonus>()->IsShown());
    EXPECT_EQ(bonusText(), c.text);
    EXPECT_EQ(countShown(), !c.ready);
    EXPECT_EQ(badgeShown(), c.ready);
    EXPECT_EQ(game.manager->ReadyNow(), c.ready);
  }
}

TEST_F(DailyGameTest, TheButtonStaysHiddenWhenTheGameIsSwitchedOff) {
  settings.local("miniGameEnabled").BoolValue = false;
  build();
  // Shows the screen and gives it a second, so that the button is hidden because of the setting
  // and not because its screen has not appeared yet.
  UI::BrandingScreen::Instance()->Show();
  stepSeconds(1);
  EXPECT_FALSE(object(kBonus)->getComponent<UI::DailyBonus>()->IsShown());
}

TEST_F(DailyGameTest, AZoneRewardIsPaidPlainOrDoubledAndTheTimerThenRuns) {
  struct Case {
    const char* button;
    std::int64_t factor;
  } const cases[] = {{"CollectButton", 1}, {"CollectWithVideoButton", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    freshLaunch();
    build();
    // The button that doubles the reward needs a video on offer; the plain one works either way.
    setVideo(true);
    launch();
    EXPECT_TRUE(game.board->gameObject()->activeInHierarchy());
    EXPECT_FALSE(menu.canvas->enabled()) << "the board switches the menu off";
    EXPECT_TRUE(game.canvas->enabled());
    stepSeconds(0.4f);  // swinging
    dropAndFinish();
    const std::int64_t reward = rewardUnderBall();
    EXPECT_EQ(game.board->LastWinZone(), reward);
    ASSERT_TRUE(game.rewardPopUp->IsShown());
    EXPECT_EQ(onBoardCanvas("RewardPopUp/Root/Panel/Reward")->getComponent<zk::ui::Label>()->text(),
              std::to_string(reward));
    const std::int64_t before = PlayerProfile::SoftCurrency();
    pressOnBoard(std::string("RewardPopUp/Root/Panel/") + c.button);
    // Pressing the video button is not enough for the double payment; it waits for the signal that
    // the video was watched.
    if (c.factor == 2) AdmobManager::RewardedVideoWatched.Fire();
    settle();
    // The factor 2 is the multiplierPerAds set in SetUp.
    EXPECT_EQ(PlayerProfile::SoftCurrency() - before, reward * c.factor);
    EXPECT_EQ(savedLastUse(), kNow);
    EXPECT_FALSE(game.rewardPopUp->IsShown());
    EXPECT_FALSE(game.board->gameObject()->activeInHierarchy());
    EXPECT_TRUE(menu.canvas->enabled());
    // One second into the interval the button must read 24 h less 1 s, which shows the claim took
    // the clock's time.
    now += 1000;
    settle();
    EXPECT_EQ(bonusText(), "23:59:59");
    EXPECT_FALSE(game.manager->ReadyNow());
  }
}

TEST_F(DailyGameTest, TapsDuringTheFallAndBehindTheTimePopupDoNothing) {
  build();
  launch();
  game.board->TapClick();
  stepSeconds(0.5f);
  const zk::Vector2 falling = ball();
  // Tried both ways, through the tap zone on the canvas and by a direct call, as either could
  // restart a ball in flight.
  pressOnBoard("Board/TapZone");
  game.board->TapClick();
  EXPECT_EQ(game.board->CurrentMode(), Mode::Running);
  step(5);
  EXPECT_LT(ball().y, falling.y) << "the ball falls on, not put back";

  game.board->QuitTheGame();
  game.board->ClickOnPlayTimePopUp();
  step();
  // With the time popup in front the board is in its Start mode, where a tap must not drop the
  // ball.
  game.board->TapClick();
  EXPECT_EQ(game.board->CurrentMode(), Mode::Start);
}

TEST_F(DailyGameTest, EveryRestingPlaceOnTheFloorLiesInAZoneAndTheSameSeedGivesTheSameZone) {
  build();
  launch();  // a hidden board has no colliders
  zk::PhysicsRoot2D* root = game.board->board;
  // A ball resting on the floor, its centre one radius up, anywhere between the walls.
  const float radius = 25 / root->pixelsPerMetre, floorY = -750 / root->pixelsPerMetre;
  for (float x = -5 + radius; x <= 5 - radius; x += 0.01f) {
    bool inside = false;
    for (ZoneDrop* z : game.board->zones) inside |= z->Contains({x, floorY + radius});
    ASSERT_TRUE(inside) << "x " << x;
  }
  std::int64_t first[3] = {};
  for (int round = 0; round < 2; ++round)
    for (uint32_t seed : {1u, 2u, 3u}) {
      SCOPED_TRACE("seed " + std::to_string(seed));
      restart();
      // Each run gets a new world and the same settings, so the seed is the only thing that
      // differs between runs of one round.
      SetUp();
      build(std::nullopt, seed);
      launch();
      EXPECT_LT(dropAndFinish(), MiniGameMg1::MaxFallSeconds) << "at rest before the time limit";
      const std::int64_t won = rewardUnderBall();
      EXPECT_EQ(game.board->LastWinZone(), won);
      // The first round stores what each seed won and the second compares with it; in the first
      // the check below holds by itself.
      if (round == 0) first[seed - 1] = won;
      EXPECT_EQ(won, first[seed - 1]);
    }
}

TEST_F(DailyGameTest, ABallThatNeverSettlesFinishesTenSecondsAfterTheDropInTheZoneUnderIt) {
  build();
  launch();
  stepSeconds(0.3f);
  game.board->TapClick();
  game.board->ballBody->setGravityScale(0);  // floats above the pins for good
  const float took = runUntilFinished();
  EXPECT_NEAR(took, MiniGameMg1::MaxFallSeconds, 0.05f);
  const float x = ball().x;
  std::int64_t under = -1;
  // The ball hangs above the zones' boxes, so Contains() would find none. The zone is picked by x
  // alone, as the board has to do when time runs out.
  for (ZoneDrop* z : game.board->zones)
    if (x >= z->MinX() && x <= z->MaxX()) under = z->BaseReward();
  EXPECT_EQ(game.board->LastWinZone(), under);
  EXPECT_TRUE(game.rewardPopUp->IsShown());
}

TEST_F(DailyGameTest, AWatchedVideoSkipsTheWaitAndADismissedOneSkipsNothingNowOrLater) {
  // In the second case the popup's own video is closed early and some other video is watched
  // later. That later signal must not be taken for the one this popup was waiting for.
  struct Case {
    const char* what;
    std::function<void()> video;
    bool skipped;
  } const cases[] = {
      {"watched", [] { AdmobManager::RewardedVideoWatched.Fire(); }, true},
      {"dismissed, then another video watched elsewhere",
       [] {
         AdmobManager::RewardedVideoClosed.Fire();
         AdmobManager::RewardedVideoWatched.Fire();
       },
       false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    freshLaunch();
    // Claimed one hour ago, so 23 of the 24 hours are left on the popup.
    build(kNow - 3600000);
    launch();
    EXPECT_TRUE(DailyRewardTimePopUp::ActiveNow);
    EXPECT_EQ(game.board->CurrentMode(), Mode::Start);
    EXPECT_EQ(onBoardCanvas("TimePopUp/Root/Panel/Time")->getComponent<zk::ui::Label>()->text(), "23:00:00");
    pressOnBoard("TimePopUp/Root/Panel/GetItNowButton");
    EXPECT_FALSE(game.timePopUp->WaitingForVideo()) << "no video to play: the press is ignored";
    setVideo(true);
    // Called to take away the events gathered so far; the list read further down then holds only
    // what the press and the video caused.
    tracked();
    pressOnBoard("TimePopUp/Root/Panel/GetItNowButton");
    c.video();
    settle();
    EXPECT_EQ(game.board->CurrentMode(), c.skipped ? Mode::ReadyToPlay : Mode::Start);
    EXPECT_EQ(DailyRewardTimePopUp::ActiveNow, !c.skipped);
    // A skip puts the last use back to 0, far enough in the past for the wait to be over;
    // otherwise the old claim stands.
    EXPECT_EQ(game.manager->Container().LastTimeUsed, c.skipped ? 0 : kNow - 3600000);
    const auto events = tracked();
    auto has = [&](const char* name) {
      for (const auto& e : events)
        if (e.find(name) != std::string::npos) return true;
      return false;
    };
    EXPECT_EQ(has("miniGameTimerSkip"), c.skipped);
    EXPECT_EQ(has("miniGameStart"), c.skipped);
  }
}

// The profile on disk, or none.
std::optional<std::int64_t> savedSoftCurrency(const std::filesystem::path& file) {
  auto record = PlayerControl::ProfileDataSerializer::Deserialize(PlayerControl::testing::fileBytes(file));
  // Both a failed read and a read that yields no profile count as nothing saved.
  if (!record || !*record) return std::nullopt;
  return (*record)->SoftCurrency();
}

TEST_F(DailyGameTest, TheClaimIsRecordedOnlyOnceTheProfileOnDiskHoldsTheReward) {
  build();
  launch();
  dropAndFinish();
  step(2);  // the saves of the launch are behind us
  const std::int64_t reward = game.board->LastWinZone();
  const std::int64_t before = savedSoftCurrency(savePath()).value_or(0);
  // The claim's writes, the profile's and the record's, whichever order they come in: a kill at each.
  for (int write : {1, 2}) {
    SCOPED_TRACE("killed in write " + std::to_string(write));
    // The claim is made in a child process that dies in the middle of it. The parent's world never
    // claims, so the second round starts from the same unclaimed board.
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      zk::log::setLevel(spdlog::level::off);
      zk::setAtomicWriteFault(zk::AtomicWriteFault{zk::AtomicWriteStep::BeforeRename, 0, write});
      pressOnBoard("RewardPopUp/Root/Panel/CollectButton");
      settle();
      // Reached only when the fault did not strike. _exit ends the child without running the
      // parent's test teardown or exit handlers a second time.
      _exit(0);
    }
    int status = 0;
    ASSERT_EQ(waitpid(child, &status, 0), child);
    // Death by a signal proves the chosen write took place; a normal exit means the claim never
    // got that far.
    ASSERT_TRUE(WIFSIGNALED(status)) << "the claim made fewer writes";
    // Only a recorded claim demands the reward on disk. The opposite state, the reward saved and
    // the claim not, is accepted, since the player loses nothing.
    if (savedLastUse() == kNow) {
      EXPECT_GE(savedSoftCurrency(savePath()).value_or(0), before + reward) << "claimed, and the reward lost";
    }
  }
}

TEST_F(DailyGameTest, ASecondStartTheSameDayOffersNoDailyGame) {
  build();
  launch();
  dropAndFinish();
  pressOnBoard("RewardPopUp/Root/Panel/CollectButton");
  settle();
  ASSERT_EQ(savedLastUse(), kNow);
  now += 3 * 3600000;
  relaunch();
  // No time is passed in, so the game has to work from the record that the claim itself saved.
  // Three hours later 24 - 3 = 21 hours remain.
  build();
  EXPECT_FALSE(game.manager->ReadyNow());
  EXPECT_EQ(bonusText(), "21:00:00");
  launch();
  EXPECT_EQ(game.board->CurrentMode(), Mode::Start);
  EXPECT_TRUE(DailyRewardTimePopUp::ActiveNow);
  // Going back from the popup must close the board and bring the menu's canvas back, with no ball
  // dropped.
  pressOnBoard("TimePopUp/Root/Panel/BackButton");
  settle();
  EXPECT_FALSE(DailyRewardTimePopUp::ActiveNow);
  EXPECT_FALSE(game.board->gameObject()->activeInHierarchy());
  EXPECT_TRUE(menu.canvas->enabled());
}

}  // namespace
}  // namespace MiniGame
