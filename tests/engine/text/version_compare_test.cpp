/*
 * Shows that versions are ordered as plain text, not as numbers: "1.10" sorts before "1.9" because
 * '1' precedes '9', and a prefix sorts before its longer form.
 */
#include "engine/text/version_compare.h"

#include <gtest/gtest.h>

namespace zk::text {
namespace {

TEST(VersionText, ComparesCharacterByCharacter) {
  EXPECT_LT(compareVersionText("1.10", "1.9"), 0);
  EXPECT_LT(compareVersionText("1.9", "1.9.1"), 0);
  EXPECT_GT(compareVersionText("2.0", "10.0"), 0);
  EXPECT_EQ(compareVersionText("1.2", "1.2"), 0);
  EXPECT_TRUE(versionTextGreater("1.3", "1.2"));
  EXPECT_FALSE(versionTextGreater("1.2", "1.2"));
  EXPECT_FALSE(versionTextGreater("1.10", "1.2"));
}

}  // namespace
}  // namespace zk::text
