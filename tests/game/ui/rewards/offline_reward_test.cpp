// Offline earnings through the game's own pieces: the manager over a started profile and the time keeper on a
// fake device clock, the popup on the main menu. "Away" is a quit and a new launch on the same data directory, or
// a focus loss and return within one launch.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/atomic_write.h"
#include "engine/serialization/reader.h"
#include "engine/serialization/writer.h"
#include "engine/ui/label.h"
#include "game/ads/admob_manager.h"
#include "game/profile/profile_data_serializer.h"
#include "game/profile/save_file.h"
#include "game/profile/time_keeper.h"
#include "game/progression/offline_reward_manager.h"
#include "game/rewards/reward_system.h"
#include "game/run/vehicle.h"
#include "game/ui/rewards/offline_reward_popup.h"
#include "game/ui/rewards/reward_popup_layout.h"
#include "tests/game/ui/screens/menu_fixture.h"
#include "tests/support/shipped_settings.h"

namespace OfflineReward {
namespace {

using PlayerControl::PlayerProfile;
using PlayerControl::Vehicle;

constexpr int64_t kMinute = 60000;
constexpr int64_t kStart = 1703980800000;  // 2023-12-31 00:00 UTC
constexpr const char* kCollect = "OfflineRewardPopup/Root/Panel/CollectButton";
constexpr const char* kCollectWithVideo = "OfflineRewardPopup/Root/Panel/CollectWithVideoButton";

struct Tuning {
  int minimum = 10;
  int maxMinutes = 120;
  float initial = 10;
  float multiplier = 0;
};

class OfflineRewardTest : public UI::testing::MenuFixture {
 protected:
  void SetUp() override {
    MenuFixture::SetUp();
    prepare();
  }

  // The launch's pieces on the world made by the fixture or by a restart.
  void prepare() {
    PlayerControl::TimeKeeper::DeviceClock = [this] { return now; };
    settings_ = std::make_unique<zk::testing::ShippedSettings>();
    settings_->local("offlineMinimumMinutesForReward").IntValue = tuning.minimum;
    settings_->local("offlineRewardMaxMinutes").IntValue = tuning.maxMinutes;
    settings_->local("offlineEarningInitial").FloatValue = tuning.initial;
    settings_->local("offlineEarningMultiplier").FloatValue = tuning.multiplier;
    settings_->local("multiplierPerAds").FloatValue = 2.5f;
    settings_->local("doubleMultiplierPerAds").FloatValue = 0;
    make("AdmobManager")->addComponent<AdmobManager>();
    popup = UI::buildOfflineRewardPopup(menu, {});
    manager = make("OfflineRewardManager")->addComponent<OfflineRewardManager>();
    offers.clear();
    offerSub = OfflineRewardManager::NewRewardAvailable.Subscribe([this](const int64_t& r) { offers.push_back(r); });
    step();
  }

  // Quits and starts the game again `minutes` later; `running`: a run has started before the offline check.
  // `settles` false: the game is quit again before its offline check.
  void relaunchAfter(int64_t minutes, bool running = false, bool settles = true) {
    offerSub.dispose();
    restart();
    launch(minutes, running, settles);
  }
  // The first launch ever: no saves.
  void firstLaunch() {
    offerSub.dispose();
    restart();
    std::filesystem::remove_all(dataDir() / "PersistentData");
    std::filesystem::remove_all(dataDir() / "Persistence");
    launch(0, false, true);
  }
  void launch(int64_t minutes, bool running, bool settles) {
    makeProfile();
    step();
    world().beginBatch();
    menu = UI::createMainMenu(world(), {});
    world().endBatch();
    now += minutes * kMinute;
    prepare();
    if (running) Vehicle::StateChanged.Fire({Vehicle::State::Ready, Vehicle::State::Running});
    if (settles) settle();
  }
  // Leaves the game in the background for `minutes`.
  void awayFor(int64_t minutes, bool running = false) {
    if (running) Vehicle::StateChanged.Fire({Vehicle::State::Ready, Vehicle::State::Running});
    step();
    world().sendApplicationFocus(false);
    now += minutes * kMinute;
    world().sendApplicationFocus(true);
    settle();
  }
  // Past the manager's start-up wait and the time keeper's answers.
  void settle() { stepSeconds(OfflineRewardManager::InitializationDelay + 0.2f); }

  RewardPackage saved() const {
    auto file = PlayerControl::ReadSaveFile(dataDir() / "PersistentData" / "daily.dat");
    auto record = RewardPackage::FromDocument(file.document);
    return record.value_or(RewardPackage{-1, -1});
  }
  std::string label(const std::string& path) { return object(path)->getComponent<zk::ui::Label>()->text(); }
  void setVideo(bool available) {
    KovixSDK::Kovix::Instance()->DispatchCallback(available ? "AdAvailable" : "AdNotAvailable", "RewardVideo");
    step();
  }

  Tuning tuning;
  int64_t now = kStart;
  std::unique_ptr<zk::testing::ShippedSettings> settings_;
  UI::OfflineRewardPopup* popup = nullptr;
  OfflineRewardManager* manager = nullptr;
  std::vector<int64_t> offers;
  zk::rx::ScopedSubscription offerSub;
};

struct Away {
  int64_t minutes;
  bool relaunch = true;  // else the game only went to the background
  bool running = false;  // a run was in progress when the player came back
  bool settles = true;   // else the game was quit again at once, before its offline check
};

TEST_F(OfflineRewardTest, OffersTheAreaUnderARateFallingToZeroAtTheCap) {
  struct Case {
    const char* what;
    Tuning tuning;
    int upgradeLevel;
    std::vector<Away> absences;
    std::vector<int64_t> offers;
    int64_t totalMinutes;  // unclaimed at the end
  } const cases[] = {
      {"30 minutes: 30 x ((20 - 300/120) x 0.5)", {}, 0, {{30}}, {262}, 30},
      {"days away earn the cap, M x r / 2", {}, 0, {{3 * 24 * 60}}, {600}, 3 * 24 * 60},
      {"below the minimum, twice: those minutes are not added", {}, 0, {{9}, {9}}, {}, 0},
      {"two absences of 40 minutes: the second offer counts 80", {}, 0, {{40}, {40}}, {333, 533}, 80},
      {"back in the foreground after 30 more", {}, 0, {{40}, {30, false}}, {333, 495}, 70},
      {"a run in progress on return drops this absence and the 40 before", {}, 0, {{40}, {30, true, true}}, {333}, 0},
      {"and what came before is not offered again", {}, 0, {{40}, {30, true, true}, {30}}, {333, 262}, 30},
      {"the upgrade raises the rate: 10 + 0.25 x (10 x 2)", {10, 120, 10, 0.25f}, 2, {{30}}, {393}, 30},
      {"a quit before the check keeps what was unclaimed",
       {},
       0,
       {{40}, {0, true, false, false}, {30}},
       {333, 495},
       70},
      {"a rate of 0 offers 0", {10, 120, 0, 0}, 0, {{30}}, {0}, 30},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    tuning = c.tuning;
    firstLaunch();  // stores its moment, offers nothing
    for (int i = 0; i < c.upgradeLevel; i++) PlayerProfile::UpgradeAbility("offlineEarning");
    step();  // saved at the end of the frame
    std::vector<int64_t> all = offers;
    for (const Away& a : c.absences) {
      size_t from = offers.size();
      if (a.relaunch) {
        relaunchAfter(a.minutes, a.running, a.settles);
        from = 0;
      } else {
        awayFor(a.minutes, a.running);
      }
      all.insert(all.end(), offers.begin() + long(from), offers.end());
      EXPECT_EQ(popup->IsShown(), offers.size() > from && offers.back() > 0) << "after " << a.minutes << " min";
    }
    EXPECT_EQ(all, c.offers);
    EXPECT_EQ(saved().TotalMinutes, c.totalMinutes);
    EXPECT_EQ(saved().LastRewardDateTime, now);
  }
}

TEST_F(OfflineRewardTest, ClaimsGrantThePlainRewardOrTheVideoMultipleRoundedHalfToEven) {
  // M = 2 minutes at 7 a minute: 2 minutes away earn M x r / 2 = 7, and x2.5 makes 17.5.
  tuning = {1, 2, 7, 0};
  struct Case {
    const char* button;
    int64_t granted;
  } const cases[] = {{kCollect, 7}, {kCollectWithVideo, 18}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.button);
    firstLaunch();
    relaunchAfter(2);
    ASSERT_TRUE(popup->IsShown());
    EXPECT_EQ(label("OfflineRewardPopup/Root/Panel/Reward"), "7");
    EXPECT_EQ(label(std::string(kCollectWithVideo) + "/Amount"), "18") << "the amount the video pays";
    EXPECT_EQ(label(std::string(kCollectWithVideo) + "/Multiplier/Text"), "x2.5");
    EXPECT_EQ(manager->CurrentRewardWithAds(), 18);
    setVideo(true);
    const int64_t before = PlayerProfile::SoftCurrency();
    press(c.button);
    if (c.button == kCollectWithVideo) {
      EXPECT_TRUE(OfflineRewardManager::IgnoreFocusEvents);
      // The focus the video takes away and gives back is not leaving the game: nothing is computed again.
      world().sendApplicationFocus(false);
      now += 30 * kMinute;
      world().sendApplicationFocus(true);
      settle();
      EXPECT_EQ(offers, std::vector<int64_t>{7});
      AdmobManager::RewardedVideoWatched.Fire();
    }
    step(3);
    EXPECT_EQ(PlayerProfile::SoftCurrency() - before, c.granted);
    EXPECT_FALSE(popup->IsShown());
    EXPECT_FALSE(OfflineRewardManager::IgnoreFocusEvents);
    EXPECT_EQ(manager->CurrentReward, 0);
    EXPECT_EQ(saved().TotalMinutes, 0);
    // A second claim of the same offer pays nothing and counts no collection for the video multiplier.
    const int32_t watches = Rewards::RewardSystem::TotalVideosWatched();
    OfflineRewardManager::ClaimReward.Fire();
    step(3);
    EXPECT_EQ(PlayerProfile::SoftCurrency() - before, c.granted);
    EXPECT_EQ(Rewards::RewardSystem::TotalVideosWatched(), watches);
  }
}

TEST_F(OfflineRewardTest, ADismissedVideoPaysNothingAndEndsItsWaitSoALaterVideoPaysNothingEither) {
  firstLaunch();
  relaunchAfter(30);
  setVideo(true);
  const int64_t before = PlayerProfile::SoftCurrency();
  press(kCollectWithVideo);
  EXPECT_TRUE(popup->WaitingForVideo());
  AdmobManager::RewardedVideoClosed.Fire();
  step(3);
  EXPECT_TRUE(popup->IsShown()) << "the popup stays for another try";
  EXPECT_FALSE(popup->WaitingForVideo());
  EXPECT_FALSE(OfflineRewardManager::IgnoreFocusEvents);
  AdmobManager::RewardedVideoWatched.Fire();  // a video watched for something else
  step(3);
  EXPECT_EQ(PlayerProfile::SoftCurrency(), before);
  EXPECT_EQ(saved().TotalMinutes, 30);
}

TEST_F(OfflineRewardTest, WritesTheReferenceRecordAndCountsARefusedOneAsAFirstRun) {
  const RewardPackage reference{kStart, 95};
  auto bytes = zk::nrbf::write(reference.ToDocument());
  ASSERT_TRUE(bytes);
  EXPECT_TRUE(*bytes == PlayerControl::testing::fileBytes(PlayerControl::testing::goldenDir() / "offline-reward.dat"));
  auto read = zk::nrbf::read(*bytes);
  ASSERT_TRUE(read);
  EXPECT_EQ(RewardPackage::FromDocument(*read), reference);

  const auto file = dataDir() / "PersistentData" / "daily.dat";
  std::filesystem::create_directories(file.parent_path());
  ASSERT_TRUE(zk::writeFileAtomic(file, "garbage"));
  relaunchAfter(60);
  EXPECT_TRUE(offers.empty()) << "a refused record must not count from 1970";
  EXPECT_EQ(saved(), (RewardPackage{now, 0}));
  bool kept = false;
  for (const auto& e : std::filesystem::directory_iterator(file.parent_path()))
    kept |= e.path().filename().string().rfind("daily.dat.bad-", 0) == 0;
  EXPECT_TRUE(kept);
}

std::optional<int64_t> savedSoftCurrency(const std::filesystem::path& file) {
  auto record = PlayerControl::ProfileDataSerializer::Deserialize(PlayerControl::testing::fileBytes(file));
  if (!record || !*record) return std::nullopt;
  return (*record)->SoftCurrency();
}

TEST_F(OfflineRewardTest, TheClaimIsWrittenOnlyAfterTheProfileSaveThatHoldsIt) {
  const auto profilePath = dataDir() / "Persistence" / "LocalData.dat";
  // The claim's writes are the profile's, then the record's; a kill at each step of each.
  for (int write : {1, 2}) {
    for (auto step :
         {zk::AtomicWriteStep::AfterBytes, zk::AtomicWriteStep::BeforeRename, zk::AtomicWriteStep::BeforeFolderFlush}) {
      SCOPED_TRACE(::testing::Message() << "write " << write << ", step " << int(step));
      firstLaunch();
      relaunchAfter(30);
      ASSERT_TRUE(popup->IsShown());
      const int64_t balance = PlayerProfile::SoftCurrency();
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        zk::log::setLevel(spdlog::level::off);
        zk::setAtomicWriteFault(zk::AtomicWriteFault{step, 20, write});
        press(kCollect);
        this->step(3);
        _exit(0);
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status)) << "the claim made fewer writes";
      // Whatever the kill left: the record still holds the minutes (the next launch offers them again), or
      // the profile holds the coins.
      const int64_t minutes = saved().TotalMinutes;
      EXPECT_TRUE(minutes == 30 || minutes == 0) << minutes;
      if (minutes == 0) {
        EXPECT_EQ(savedSoftCurrency(profilePath).value_or(0), balance + 262) << "the claim is kept, the coins lost";
      }
    }
  }
}

TEST_F(OfflineRewardTest, AFailedProfileSaveLeavesTheRewardUnclaimedOnDisk) {
  firstLaunch();
  relaunchAfter(30);
  zk::setAtomicWriteFault(zk::AtomicWriteFault{zk::AtomicWriteStep::BeforeRename, 0, 1, false});
  press(kCollect);
  step(3);
  zk::setAtomicWriteFault(std::nullopt);
  EXPECT_EQ(saved().TotalMinutes, 30) << "the next launch must offer the reward again";
  EXPECT_TRUE(logs_.contains("daily.dat is not written"));
  // Later stores keep waiting behind the claim: written alone they would say "claimed" as well.
  const int64_t balance = PlayerProfile::SoftCurrency();
  world().sendApplicationFocus(false);
  step();
  EXPECT_EQ(saved().TotalMinutes, 0) << "the focus loss saved the profile, and the claim with it";
  EXPECT_EQ(savedSoftCurrency(dataDir() / "Persistence" / "LocalData.dat"), balance);
}

}  // namespace
}  // namespace OfflineReward
