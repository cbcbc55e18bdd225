/*
 * Checks that writeFileAtomic replaces a file whole or fails without leaving a temporary, and that
 * failures are counted, logged and summarised. The tests work in the fixture's data folder and
 * count its entries to spot leftovers. The last one covers removeStaleTemporaries, which clears
 * what a killed writer left behind and must spare fresh temporaries and files that merely look
 * similar.
 */
#include "engine/core/atomic_write.h"

#include <gtest/gtest.h>
#include <sys/stat.h>

#include <filesystem>
#include <fstream>

#include "engine/core/file_read.h"
#include "tests/support/world_fixture.h"

namespace zk {
namespace {

namespace fs = std::filesystem;

class AtomicWriteTest : public testing::WorldFixture {
 protected:
  // Counts direct children only, hidden ones included, so a dot-named temporary shows up but files
  // in subfolders do not.
  std::size_t entries(const fs::path& dir) const {
    return static_cast<std::size_t>(std::distance(fs::directory_iterator(dir), {}));
  }
};

// Holds a zero byte and bytes above 127, so a writer that stopped at a terminator or treated the
// data as text would fail the comparison.
const std::vector<std::uint8_t> kData{0, 1, 2, 250, 255};

TEST_F(AtomicWriteTest, WritesReplacesKeepsPermissionsAndLeavesNoTemporaryBehind) {
  const auto file = dataDir() / "save.dat";
  ASSERT_TRUE(writeFileAtomic(file, kData));
  EXPECT_EQ(readWholeFile(file), std::string(kData.begin(), kData.end()));
  struct stat st {};
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  // st_mode also carries the file type, so the mask keeps just the permission bits.
  EXPECT_EQ(st.st_mode & 0777, 0644u);

  ::chmod(file.c_str(), 0600);
  ASSERT_TRUE(writeFileAtomic(file, std::string_view("next")));
  EXPECT_EQ(readWholeFile(file), "next");
  ASSERT_EQ(::stat(file.c_str(), &st), 0);
  EXPECT_EQ(st.st_mode & 0777, 0600u);  // the replaced file keeps its permissions
  EXPECT_EQ(entries(dataDir()), 1u);
}

TEST_F(AtomicWriteTest, CreatesFoldersOnlyWhenAskedAndNamesTheTargetInErrors) {
  const auto file = dataDir() / "Persistence" / "deep" / "Alloc.dat";
  auto refused = writeFileAtomic(file, kData);
  ASSERT_FALSE(refused);
  // The error must name the file the caller asked for, not the temporary used on the way.
  EXPECT_NE(refused.error().find(file.string()), std::string::npos) << refused.error();
  ASSERT_TRUE(writeFileAtomic(file, kData, {.createDirectories = true}));
  EXPECT_EQ(readWholeFile(file)->size(), kData.size());

  // A folder in the way of the file, or a file in the way of the folder.
  const auto taken = dataDir() / "taken";
  fs::create_directory(taken);
  EXPECT_FALSE(writeFileAtomic(taken, kData));
  EXPECT_TRUE(fs::is_directory(taken));
  std::ofstream(dataDir() / "plain") << "x";
  EXPECT_FALSE(writeFileAtomic(dataDir() / "plain" / "f", kData, {.createDirectories = true}));
  EXPECT_EQ(entries(dataDir()), 3u);  // Persistence, taken, plain: no temporary left
}

TEST_F(AtomicWriteTest, FailuresAreCountedForTheProcessAndEachReasonIsLoggedOnce) {
  // The counters belong to the whole process and other tests add to them, so only differences are
  // compared.
  const SaveStats before = saveStats();
  std::ofstream(dataDir() / "plain") << "x";
  const auto blocked = dataDir() / "plain" / "cloud" / "player.json";
  for (int i = 0; i < 3; i++) EXPECT_FALSE(writeFileAtomic(blocked, kData, {.createDirectories = true}));
  EXPECT_FALSE(writeFileAtomic(dataDir() / "missing" / "prefs.json", kData));
  ASSERT_TRUE(writeFileAtomic(dataDir() / "ok.json", kData));

  const SaveStats after = saveStats();
  // Three blocked writes, one into a missing folder and one good write make 5 attempts, 4 of them
  // failures.
  EXPECT_EQ(after.writes - before.writes, 5u);
  EXPECT_EQ(after.failures - before.failures, 4u);
  EXPECT_EQ(logs_.count("plain/cloud"), 1u) << "identical failures log one line";
  EXPECT_EQ(logs_.count("missing/prefs.json"), 1u);
  const std::string summary = saveFailureSummary();
  EXPECT_EQ(summary.find('\n'), std::string::npos);
  // Failures are grouped by the folder that could not be made, not by the target file: "plain" is
  // a file, so creating "plain/cloud" below it fails the same way three times.
  EXPECT_NE(summary.find("plain/cloud: Not a directory (3x)"), std::string::npos) << summary;
  EXPECT_NE(summary.find("prefs.json: No such file or directory (1x)"), std::string::npos) << summary;
}

TEST_F(AtomicWriteTest, TheSweepRemovesOnlyOldTemporariesOfEitherForm) {
  // Five minutes is old enough for the sweep; the fresh temporary in the table keeps its current
  // time and must survive.
  const auto old = fs::file_time_type::clock::now() - std::chrono::minutes(5);
  struct Case {
    const char* name;
    bool old, removed;
  };
  const Case cases[] = {
      {".LocalData.dat.tmp-a1B2c3", true, true},   // left by a killed writer
      {"local-player.json.tmp-4242", true, true},  // the form the writer before this one used
      {".prefs.json.tmp-Zz9Yy8", false, false},    // another process may be writing it now
      {"LocalData.dat", true, false},
      {"notes.tmp-draft", true, false},
      {".x.tmp-abc", true, false},
  };
  for (const Case& c : cases) {
    const auto p = dataDir() / c.name;
    std::ofstream(p) << "x";
    if (c.old) fs::last_write_time(p, old);
  }
  // Age alone is not enough: the last three names are old too, but do not match either temporary
  // form. A folder that does not exist counts as 0 removed, not as an error.
  EXPECT_EQ(removeStaleTemporaries(dataDir()), 2);
  for (const Case& c : cases) EXPECT_EQ(fs::exists(dataDir() / c.name), !c.removed) << c.name;
  EXPECT_EQ(removeStaleTemporaries(dataDir() / "missing"), 0);
}

}  // namespace
}  // namespace zk
