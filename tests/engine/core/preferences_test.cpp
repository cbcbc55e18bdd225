#include <gtest/gtest.h>

#include <fstream>

#include "engine/core/atomic_file.h"
#include "engine/core/file_read.h"
#include "engine/core/log.h"
#include "engine/core/preferences.h"
#include "tests/support/world_fixture.h"

namespace zk {
namespace {

class PreferencesTest : public testing::WorldFixture {};

TEST_F(PreferencesTest, RoundTripsAndDefaults) {
  auto file = dataDir() / "p.json";
  {
    Preferences p(file);
    EXPECT_EQ(p.getInt("missing"), 0);
    EXPECT_EQ(p.getInt("missing", 7), 7);
    EXPECT_EQ(p.getString("missing"), "");
    p.setInt("i", 3);
    p.setFloat("f", 1.5f);
    p.setString("s", "hello");
    EXPECT_TRUE(p.save());
  }
  Preferences q(file);
  EXPECT_EQ(q.getInt("i"), 3);
  EXPECT_FLOAT_EQ(q.getFloat("f"), 1.5f);
  EXPECT_EQ(q.getString("s"), "hello");
  EXPECT_EQ(q.getFloat("i", 9), 9);  // a key of another type reads as the default
  q.deleteKey("i");
  EXPECT_FALSE(q.hasKey("i"));
}

TEST_F(PreferencesTest, DamagedFileReadsAsEmpty) {
  auto file = dataDir() / "p.json";
  std::ofstream(file) << "{ not json";
  Preferences p(file);
  EXPECT_EQ(p.getInt("x", 4), 4);
  EXPECT_TRUE(logs_.contains("damaged"));
  p.setInt("x", 1);
  EXPECT_TRUE(p.save());
  EXPECT_EQ(Preferences(file).getInt("x"), 1);
}

TEST_F(PreferencesTest, AtomicWriteLeavesNoTemporaryFiles) {
  auto file = dataDir() / "sub" / "f.bin";
  EXPECT_EQ(writeFileAtomically(file, "one"), "");
  EXPECT_EQ(writeFileAtomically(file, "two"), "");
  EXPECT_EQ(*readWholeFile(file), "two");
  int entries = 0;
  for ([[maybe_unused]] auto& e : std::filesystem::directory_iterator(file.parent_path())) entries++;
  EXPECT_EQ(entries, 1);
  EXPECT_NE(writeFileAtomically("/proc/zk-no/such", "x"), "");
}

}  // namespace
}  // namespace zk
