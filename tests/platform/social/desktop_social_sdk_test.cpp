/*
 * Checks that social app events are appended as JSON lines to an event log that already has an
 * entry, and that each is marked with its source.
 */
#include "platform/social/desktop_social_sdk.h"

#include <gtest/gtest.h>

#include <fstream>
#include <nlohmann/json.hpp>
#include <string>
#include <vector>

#include "tests/support/world_fixture.h"

namespace zk::platform {
namespace {

class DesktopSocialSdkTest : public zk::testing::WorldFixture {
 protected:
  std::vector<nlohmann::json> lines() const {
    // Reads the whole file again on each call; a broken line makes parse throw.
    std::vector<nlohmann::json> out;
    std::ifstream in(dataDir() / "events.jsonl");
    for (std::string line; std::getline(in, line);) out.push_back(nlohmann::json::parse(line));
    return out;
  }
};

TEST_F(DesktopSocialSdkTest, AppEventsAreAppendedToTheEventLogMarkedAsSocial) {
  { std::ofstream(dataDir() / "events.jsonl") << R"({"event":"levelStart","time":1,"params":{"level":"1"}})" << '\n'; }
  // The clock is passed in and fixed, so the time can be compared exactly.
  DesktopSocialSdk sdk(dataDir() / "events.jsonl", [] { return int64_t(1718000000000); });
  sdk.logAppEvent("level_3_completed", std::nullopt, {{"content_id", "level_3_completed"}, {"success", "1"}});
  sdk.logAppEvent("ad_clicked", 2.5, {});
  const auto log = lines();
  ASSERT_EQ(log.size(), 3u) << "appended after what the publisher SDK wrote";
  // Compares parsed values, so key order and spacing do not matter. An event without a value still
  // carries valueToSum, as null.
  EXPECT_EQ(log[1], nlohmann::json::parse(R"({"event":"level_3_completed","time":1718000000000,"params":{
      "source":"social","valueToSum":null,"parameters":{"content_id":"level_3_completed","success":"1"}}})"));
  EXPECT_EQ(log[2]["params"]["valueToSum"], 2.5);
  EXPECT_EQ(log[2]["params"]["source"], "social");
}

}  // namespace
}  // namespace zk::platform
