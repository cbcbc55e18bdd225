// The built game played by the bot for twenty runs: its good and perfect shifts release gems that fly to the
// tube, and the save keeps them.
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <string>

#include "tests/support/command_run.h"
#include "tests/support/save_inspector.h"

namespace {

namespace fs = std::filesystem;

TEST(GemScenario, TwentyAutoplayedRunsLeaveGemsInTheSave) {
  const fs::path data = fs::temp_directory_path() / ("zk-gems-" + std::to_string(::getpid()));
  fs::remove_all(data);
  fs::create_directories(data);
  const auto r = zk::testing::runCommand(
      std::string(ZARNOK_EXE) + " --headless --autoplay --runs 20 --frames 300000 --seed 7 --data-dir " + data.string(),
      data);
  ASSERT_TRUE(WIFEXITED(r.status) && WEXITSTATUS(r.status) == 0) << r.err;
  // A fresh profile holds no gems: every one in the save was collected on the way.
  EXPECT_GT(zk::testing::saveMember(zk::testing::readSave(data, ZARNOK_SAVE_EXE), "_hardCurrency"), 0);
  fs::remove_all(data);
}

}  // namespace
