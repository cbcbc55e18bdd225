/*
 * Checks preferences as a JSON file on disk: values written through one object are read back
 * through a second one on the same path. Unusable content, whether a whole damaged file or a
 * single number too big for its type, gives the caller's default and a log message. A damaged file
 * is first renamed or copied to a "prefs.json.bad-" name by the save that replaces it, not by the
 * load.
 */
#include <gtest/gtest.h>

#include <fstream>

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
    // The inner scope ends this object before the second one opens the file, so the values checked
    // below can only come from disk.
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
  // The stream is a temporary, closed at the end of this statement, so the text is on disk before
  // the next line reads it.
  std::ofstream(file) << "{ not json";
  Preferences p(file);
  EXPECT_EQ(p.getInt("x", 4), 4);
  EXPECT_TRUE(logs_.contains("damaged"));
  p.setInt("x", 1);
  EXPECT_TRUE(p.save());
  EXPECT_EQ(Preferences(file).getInt("x"), 1);
}

TEST_F(PreferencesTest, ADamagedFileIsKeptAsideBeforeTheFirstSaveRewritesIt) {
  auto file = dataDir() / "prefs.json";
  // Looks the directory up afresh on each call. A find from the end limited to position 0 matches
  // only names that start with the prefix.
  auto asideFiles = [&] {
    std::vector<std::filesystem::path> out;
    for (const auto& e : std::filesystem::directory_iterator(dataDir()))
      if (e.path().filename().string().rfind("prefs.json.bad-", 0) == 0) out.push_back(e.path());
    return out;
  };
  // Three kinds of damage: text that does not parse, valid JSON whose root is an array instead of
  // an object, and 5 MiB of spaces (5 << 20 bytes) holding no value at all.
  for (const std::string& damaged : {std::string("{ not json"), std::string("[1, 2]"), std::string(5 << 20, ' ')}) {
    SCOPED_TRACE(damaged.substr(0, 10));
    // Files set aside by the previous round would otherwise break the counts of this one.
    for (const auto& f : asideFiles()) std::filesystem::remove(f);
    std::ofstream(file, std::ios::trunc) << damaged;
    Preferences p(file);
    EXPECT_TRUE(asideFiles().empty()) << "nothing moves before a save";
    p.setInt("x", 1);
    ASSERT_TRUE(p.save());
    auto aside = asideFiles();
    ASSERT_EQ(aside.size(), 1u);
    EXPECT_EQ(readWholeFile(aside[0]), damaged);
    EXPECT_EQ(Preferences(file).getInt("x"), 1);
    p.setInt("x", 2);
    ASSERT_TRUE(p.save());
    EXPECT_EQ(asideFiles().size(), 1u) << "kept once";
  }
}

TEST_F(PreferencesTest, AStoredValueOutsideItsTypeIsRefusedNotWrapped) {
  auto file = dataDir() / "prefs.json";
  // Cut to 32 bits, 4294967296 would become 0 and -2147483649 would become 2147483647, both
  // plausible values. 1e300 fits a double but not a float, and 1e999 fits neither.
  std::ofstream(file) << R"({"big": {"i": 4294967296}, "low": {"i": -2147483649}, "max": {"i": 2147483647},
    "min": {"i": -2147483648}, "huge": {"f": 1e300}, "inf": {"f": 1e999}, "ok": {"f": 0.25}})";
  Preferences p(file);
  EXPECT_EQ(p.getInt("big", -1), -1);
  EXPECT_EQ(p.getInt("low", -1), -1);
  EXPECT_EQ(p.getInt("max"), 2147483647);
  // Written as a subtraction because 2147483648 alone does not fit an int.
  EXPECT_EQ(p.getInt("min"), -2147483647 - 1);
  EXPECT_EQ(p.getFloat("huge", -1), -1);
  EXPECT_EQ(p.getFloat("inf", -1), -1);
  EXPECT_EQ(p.getFloat("ok"), 0.25f);
  for (const char* key : {"'big'", "'low'", "'huge'", "'inf'"}) EXPECT_EQ(logs_.count(key), 1u) << key;
}

}  // namespace
}  // namespace zk
