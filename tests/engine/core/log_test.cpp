/*
 * Checks that a run of identical messages is folded into one line plus a count, and that a capture
 * judges repeats only by what it has itself seen.
 */
#include "engine/core/log.h"

#include <gtest/gtest.h>

namespace zk::log {
namespace {

TEST(Log, AMessageRepeatedInARowIsWrittenOnceWithItsCount) {
  LogCapture logs;
  auto cloud = get("cloud");
  // The first of the 30 calls is written in full and the other 29 are only counted, so the count
  // line reads 29, not 30.
  for (int i = 0; i < 30; i++) cloud->error("cloud store: cannot create /data/cloud/p.json: Permission denied");
  cloud->warn("cloud store: cannot create /data/cloud/p.json: Permission denied");           // another level
  get("profile")->warn("cloud store: cannot create /data/cloud/p.json: Permission denied");  // another module
  get("profile")->warn("cloud store: cannot create /data/cloud/p.json: Permission denied");
  get("profile")->info("done");
  std::vector<std::string> lines;
  for (const Record& r : logs.records()) lines.push_back(r.module + " " + r.text);
  const std::string m = "cloud store: cannot create /data/cloud/p.json: Permission denied";
  // A run ends when level, module or text changes, and its count line comes before the line that
  // ended it. The single cloud warning has no count line, since nothing repeated it.
  EXPECT_EQ(lines,
            (std::vector<std::string>{"cloud " + m, "cloud " + m + " (repeated 29 more times)", "cloud " + m,
                                      "profile " + m, "profile " + m + " (repeated 1 more times)", "profile done"}));
}

TEST(Log, ACaptureSeesAMessageThatRepeatsOneLoggedBeforeIt) {
  get("t")->info("same");
  LogCapture logs;
  get("t")->info("same");
  const auto records = logs.records();
  ASSERT_EQ(records.size(), 1u);
  EXPECT_EQ(records[0].text, "same") << "written in full, not as a repeat of a line the capture never saw";
}

}  // namespace
}  // namespace zk::log
