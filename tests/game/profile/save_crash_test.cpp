#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <random>

#include "engine/core/atomic_write.h"
#include "game/profile/profile_data_serializer.h"
#include "tests/game/profile/profile_fixture.h"

namespace PlayerControl {
namespace {

namespace fs = std::filesystem;
using zk::AtomicWriteStep;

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

// Whether the live record is state n, member by member.
::testing::AssertionResult isState(std::int64_t n) {
  PlayerProfileData want;
  want.InitSyncProperties();
  applyState(want, n);
  PlayerProfileData& got = PlayerProfile::Instance()->Profile();
  if (got.HighScore() == want.HighScore() && got.SoftCurrency() == want.SoftCurrency() &&
      got.CurrentSkin() == want.CurrentSkin() && got.UnlockedSkins.items() == want.UnlockedSkins.items() &&
      got.GetLongValue("perfectLaunches") == want.GetLongValue("perfectLaunches"))
    return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << "the loaded record (best " << got.HighScore() << ") is not state " << n;
}

std::vector<fs::path> temporaries(const fs::path& dir) {
  std::vector<fs::path> out;
  for (const auto& e : fs::directory_iterator(dir))
    if (e.path().filename().string().find(".tmp-") != std::string::npos) out.push_back(e.path());
  return out;
}

using SaveCrashTest = testing::ProfileFixture;

// A child process saves a new state and is killed at one step of the write; the next launch must load the
// old state (killed before the rename) or the new one (after it), never a torn file, and sweep away the
// temporary file the kill left. Every step, a few seeds, both ways of saving (the end of a changing frame,
// a pause); the kill moment comes from the writer itself, not from a clock.
TEST_F(SaveCrashTest, AKillAtEveryStepOfASaveLeavesTheOldOrTheNewRecordWhole) {
  struct Step {
    AtomicWriteStep step;
    bool renamed;
  };
  const Step steps[] = {{AtomicWriteStep::AfterBytes, false},
                        {AtomicWriteStep::BeforeFileFlush, false},
                        {AtomicWriteStep::BeforeRename, false},
                        {AtomicWriteStep::BeforeFolderFlush, true}};
  const auto dir = savePath().parent_path();
  // The next launch, a while after the kill: it loads what the kill left and sweeps the temporary away.
  auto relaunch = [&] {
    std::error_code ec;
    if (fs::exists(dir, ec))
      for (const auto& t : temporaries(dir))
        fs::last_write_time(t, fs::file_time_type::clock::now() - std::chrono::hours(1));
    restart();
    makeProfile();
  };
  std::int64_t onDisk = -1;  // no save yet
  for (std::uint32_t seed : {11u, 2024u, 77777u}) {
    std::mt19937 rng(seed);
    for (const Step& s : steps) {
      SCOPED_TRACE(::testing::Message() << "seed " << seed << ", step " << int(s.step));
      relaunch();
      if (onDisk >= 0) {
        ASSERT_TRUE(fs::exists(savePath()));
        ASSERT_TRUE(isState(onDisk));
        EXPECT_TRUE(temporaries(dir).empty());
      } else {
        ASSERT_FALSE(fs::exists(savePath()));
      }

      const std::int64_t next = 1 + std::int64_t(rng() % 100000);
      const std::size_t bytes = rng() % 4096;  // a save is about 4 KB: often inside it, sometimes past its end
      const bool byPause = rng() % 2 == 0;
      pid_t child = fork();
      ASSERT_GE(child, 0);
      if (child == 0) {
        zk::log::setLevel(spdlog::level::off);
        applyState(PlayerProfile::Instance()->Profile(), next);
        zk::setAtomicWriteFault(zk::AtomicWriteFault{s.step, bytes, 1});
        if (byPause)
          world().sendApplicationPause(true);
        else
          step();
        _exit(0);  // not killed: the save never reached the step
      }
      int status = 0;
      ASSERT_EQ(waitpid(child, &status, 0), child);
      ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << "the save did not reach the step";
      if (s.renamed) onDisk = next;
    }
  }
  relaunch();
  EXPECT_TRUE(isState(onDisk));
  EXPECT_TRUE(temporaries(dir).empty());
}

}  // namespace
}  // namespace PlayerControl
