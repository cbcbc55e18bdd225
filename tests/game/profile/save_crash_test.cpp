#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>
#include <thread>

#include "game/profile/profile_data_serializer.h"
#include "tests/game/profile/profile_fixture.h"

namespace PlayerControl {
namespace {

// State n of the record, set whole so it does not depend on what was loaded before.
void applyState(PlayerProfileData& p, std::int64_t n) {
  p.SetHighScore(n);
  p.SetSoftCurrency(n * 7919);
  p.SetCurrentSkin("skin_" + std::to_string(n % 5));
  std::vector<std::string> skins;
  for (std::int64_t k = 0; k <= n % 9; k++) skins.push_back("skin_" + std::to_string(k));
  p.UnlockedSkins = zk::nrbf::NetList<std::string>::fromCollection(std::move(skins));
  p.GetLongSyncProp("perfectLaunches")->Value = n * 3;
}

std::vector<std::uint8_t> expectedBytes(std::int64_t n) {
  PlayerProfileData p;
  p.InitSyncProperties();
  applyState(p, n);
  return *ProfileDataSerializer::Serialize(p);
}

using SaveCrashTest = testing::ProfileFixture;

// A child process saves new states as fast as it can; the parent kills it at random moments. Whatever
// moment the kill hits, the save on disk must be whole: one of the states that were written.
TEST_F(SaveCrashTest, AKillAtAnyMomentLeavesAWholeSave) {
  std::mt19937 rng(20240611);
  std::uniform_int_distribution<int> delayUs(200, 12000);
  const auto file = savePath();
  bool seen = false;
  std::int64_t last = 0;
  int kills = 0;
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(3);
  for (int round = 0; round < 60 && std::chrono::steady_clock::now() < deadline; round++) {
    pid_t child = fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
      restart();
      zk::log::setLevel(spdlog::level::off);
      makeProfile();  // loads the state the previous child left
      for (int i = 0; i < 1000000; i++) {
        applyState(PlayerProfile::Instance()->Profile(), PlayerProfile::HighScore() + 1);
        world().sendApplicationPause(true);
        step();
      }
      _exit(0);
    }
    std::this_thread::sleep_for(std::chrono::microseconds(delayUs(rng)));
    kill(child, SIGKILL);
    int status = 0;
    waitpid(child, &status, 0);
    if (WIFSIGNALED(status)) kills++;

    if (!std::filesystem::exists(file)) {
      ASSERT_FALSE(seen) << "the save vanished after round " << round;
      continue;
    }
    seen = true;
    auto bytes = testing::fileBytes(file);
    auto record = ProfileDataSerializer::Deserialize(bytes);
    ASSERT_TRUE(record) << "round " << round << ": " << record.error().describe();
    std::int64_t n = (*record)->HighScore();
    ASSERT_GE(n, last) << "round " << round << " went back to an older state";
    ASSERT_TRUE(bytes == expectedBytes(n)) << "round " << round << ": state " << n << " is not whole";
    last = n;
  }
  EXPECT_TRUE(seen);
  EXPECT_GT(kills, 10);
  EXPECT_GT(last, 0);
}

}  // namespace
}  // namespace PlayerControl
