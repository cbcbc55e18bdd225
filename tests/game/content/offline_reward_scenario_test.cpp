// Coming back three hours later: the bot plays a run and quits; the game starts again with the clock moved
// ahead by 10800 s (--clock-offset) and offers the offline earnings the shipped settings give for 180 minutes;
// the bot collects them, and the saves hold the coins and the claim. The device clock is fixed, so the time away
// is exactly the offset.
#include <gtest/gtest.h>
#include <unistd.h>

#include <cmath>
#include <filesystem>

#include "engine/core/log.h"
#include "engine/serialization/file_bytes.h"
#include "game/content/autoplay_bot.h"
#include "game/content/game_app.h"
#include "game/profile/player_profile.h"
#include "game/profile/profile_data_serializer.h"
#include "game/profile/save_file.h"
#include "game/progression/offline_reward_manager.h"
#include "game/settings/settings_asset_loader.h"
#include "game/ui/rewards/offline_reward_popup.h"

namespace {

namespace fs = std::filesystem;
using OfflineReward::OfflineRewardManager;

constexpr int64_t kStart = 1717228800000;  // 2024-06-01 08:00 UTC
constexpr int64_t kOffsetSeconds = 10800;

zarnok::AppOptions session(const fs::path& dir, uint32_t seed) {
  zarnok::AppOptions o;
  o.headless = true;
  o.autoplay = true;
  o.noShop = true;        // the offline-earning upgrade stays at level 0
  o.skipTutorial = true;  // the offer waits while a tutorial runs
  o.seed = seed;
  o.dataDir = dir;
  o.clock = [] { return kStart; };
  return o;
}

int64_t savedSoftCurrency(const fs::path& dir) {
  auto bytes = zk::nrbf::readFileBytes(dir / "Persistence" / "LocalData.dat");
  if (!bytes) return -1;
  auto record = PlayerControl::ProfileDataSerializer::Deserialize(*bytes);
  return record && *record ? (*record)->SoftCurrency() : -1;
}

// The area under the rate for `minutes`, from the shipped values, in plain doubles.
int64_t shippedReward(int64_t minutes) {
  auto assets = RuntimeSettings::LoadSettingsAssets(fs::path(ZK_SOURCE_DIR) / "assets" / "settings");
  assets.game->PushLocalDefaults();
  const double m = assets.game->LocalLookup.at("offlineRewardMaxMinutes").IntValue;
  const double r = assets.game->LocalLookup.at("offlineEarningInitial").FloatValue;
  const double c = std::min<double>(double(minutes), m);
  return int64_t(std::floor(c * (2 * r - c * r / m) / 2));
}

// Whether the bot takes the video is its seeded draw: it takes it with seed 11 and collects plainly with 12.
void comeBackThreeHoursLater(uint32_t seed, bool wantVideo) {
  const fs::path dir = fs::temp_directory_path() / ("zk-offline-scenario-" + std::to_string(::getpid()));
  fs::remove_all(dir);
  zk::log::LogCapture quiet;
  {
    zarnok::AppOptions o = session(dir, seed);
    o.runs = 1;
    o.frames = 60 * 120;
    zarnok::GameApp app(o);
    ASSERT_EQ(app.runHeadless([] { return true; }), 0);
    EXPECT_EQ(app.runsFinished(), 1);
  }
  const int64_t afterFirst = savedSoftCurrency(dir);
  ASSERT_GT(afterFirst, 0);

  int64_t offered = -1, offeredWithVideo = -1, balanceAtOffer = -1;
  bool video = false;
  {
    zarnok::AppOptions o = session(dir, seed);
    o.clockOffsetSeconds = kOffsetSeconds;
    o.frames = 60 * 12;  // the start, the offer and its collection; no run ends this soon
    zarnok::GameApp app(o);
    const int status = app.runHeadless([&] {
      UI::OfflineRewardPopup* popup = UI::OfflineRewardPopup::Instance();
      if (offered < 0 && popup && popup->IsShown()) {
        offered = OfflineRewardManager::Instance()->CurrentReward;
        offeredWithVideo = OfflineRewardManager::Instance()->CurrentRewardWithAds();
        balanceAtOffer = PlayerControl::PlayerProfile::SoftCurrency();
      }
      return true;
    });
    EXPECT_EQ(status, 0);
    auto* bot = app.world().findObjectOfType<zarnok::AutoplayBot>();
    ASSERT_NE(bot, nullptr);
    video = bot->videoRewards() > 0;
    EXPECT_EQ(bot->runsDone(), 0);
  }
  EXPECT_EQ(video, wantVideo);
  EXPECT_EQ(offered, shippedReward(kOffsetSeconds / 60));
  EXPECT_EQ(balanceAtOffer, afterFirst);
  EXPECT_EQ(savedSoftCurrency(dir), afterFirst + (video ? offeredWithVideo : offered)) << (video ? "video" : "plain");
  auto record = PlayerControl::ReadSaveFile(dir / "PersistentData" / "daily.dat");
  auto package = OfflineReward::RewardPackage::FromDocument(record.document);
  ASSERT_TRUE(package);
  EXPECT_EQ(package->TotalMinutes, 0) << "claimed";
  EXPECT_EQ(package->LastRewardDateTime, kStart + kOffsetSeconds * 1000);
  if (!::testing::Test::HasFailure()) fs::remove_all(dir);
}

TEST(OfflineRewardScenario, ComingBackThreeHoursLaterOffersTheFormulasAmountAndTheSaveHoldsItOnceCollected) {
  for (auto [seed, video] : {std::pair{11u, true}, std::pair{12u, false}}) {
    SCOPED_TRACE(video ? "with a video" : "plainly");
    comeBackThreeHoursLater(seed, video);
  }
}

}  // namespace
