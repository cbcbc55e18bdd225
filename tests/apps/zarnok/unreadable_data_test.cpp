// The game started by a user who cannot read its data files (this machine runs as root, where a chmod proves
// nothing, so the launch runs as nobody through setpriv): every file stays as it was, nothing is kept aside
// as if it were damaged, the runs are still played, and the launch does not report failed saves.
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <sstream>

#include "tests/support/command_run.h"

namespace {

namespace fs = std::filesystem;

using zk::testing::fileText;
using Launch = zk::testing::CommandRun;

Launch run(const fs::path& dir, const std::string& prefix) {
  return zk::testing::runCommand(
      prefix + ZARNOK_EXE " --headless --autoplay --runs 2 --seed 3 --data-dir " + dir.string(), dir.parent_path());
}

size_t linesWith(const std::string& log, const std::string& a, const std::string& b) {
  std::istringstream in(log);
  size_t n = 0;
  for (std::string line; std::getline(in, line);)
    n += line.find(a) != std::string::npos && line.find(b) != std::string::npos;
  return n;
}

TEST(UnreadableData, ALaunchThatCannotReadItsFilesLeavesThemAsTheyWere) {
  if (::access("/usr/bin/setpriv", X_OK) != 0 && std::system("command -v setpriv >/dev/null 2>&1") != 0)
    GTEST_SKIP() << "setpriv is not installed";
  if (::geteuid() != 0) GTEST_SKIP() << "switching to another user needs root";
  const fs::path base = fs::temp_directory_path() / ("zk-unreadable-" + std::to_string(::getpid()));
  fs::remove_all(base);
  fs::create_directories(base);
  const fs::path dir = base / "data";

  Launch first = run(dir, "");
  ASSERT_TRUE(WIFEXITED(first.status) && WEXITSTATUS(first.status) == 0) << first.err;
  // Folders anyone may write (so a rename would succeed), files only their owner may read.
  std::map<fs::path, std::string> before;
  fs::permissions(dir, fs::perms::all);
  for (const auto& e : fs::recursive_directory_iterator(dir)) {
    if (e.is_directory()) {
      fs::permissions(e.path(), fs::perms::all);
    } else {
      fs::permissions(e.path(), fs::perms::owner_read | fs::perms::owner_write);
      before[e.path()] = fileText(e.path());
    }
  }
  ASSERT_TRUE(before.count(dir / "Persistence" / "LocalData.dat"));
  ASSERT_TRUE(before.count(dir / "prefs.json"));

  Launch second = run(dir, "setpriv --reuid=65534 --regid=65534 --clear-groups ");
  ASSERT_TRUE(WIFEXITED(second.status)) << second.err;
  // Not writing a file that could not be read is the game's choice, not a failed save: no exit status 3.
  EXPECT_EQ(WEXITSTATUS(second.status), 0) << second.err;
  EXPECT_EQ(second.err.find("saves failed"), std::string::npos) << second.err;
  EXPECT_EQ(linesWith(second.out, "run 2", ""), 1u) << second.out << second.err;
  for (const auto& [file, bytes] : before) EXPECT_EQ(fileText(file), bytes) << file << " changed";
  for (const auto& e : fs::recursive_directory_iterator(dir))
    EXPECT_EQ(e.path().filename().string().find(".bad-"), std::string::npos) << e.path() << " was kept aside";
  EXPECT_EQ(linesWith(second.err, "LocalData.dat", "Permission denied"), 1u) << second.err;
  EXPECT_EQ(linesWith(second.err, "prefs.json", "Permission denied"), 1u) << second.err;
  fs::remove_all(base);
}

}  // namespace
