// The built game's saves as a player or a launcher meets them: killed with SIGKILL in the middle of a long
// autoplayed session it keeps what its earlier runs earned (the kill moment is "after K printed runs", the
// game's own progress, not a clock), and its exit status says whether every save succeeded.
#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "tests/support/save_inspector.h"

namespace {

namespace fs = std::filesystem;

struct RunLine {
  double distance = 0;
  std::int64_t reward = 0;
};

std::optional<RunLine> parseRunLine(const std::string& line) {
  int n = 0;
  RunLine r;
  long long reward = 0;
  if (std::sscanf(line.c_str(), "run %d: distance %lf m, reward %lld", &n, &r.distance, &reward) != 3)
    return std::nullopt;
  r.reward = reward;
  return r;
}

// Starts a 400-run session, reads its output until K run lines came, then kills it. Returns the K lines.
std::vector<RunLine> playAndKill(const fs::path& data, unsigned seed, int k) {
  int out[2];
  if (::pipe(out) != 0) return {};
  pid_t child = ::fork();
  if (child == 0) {
    ::dup2(out[1], STDOUT_FILENO);
    ::close(out[0]);
    ::close(out[1]);
    std::freopen("/dev/null", "w", stderr);
    const std::string seedText = std::to_string(seed);
    ::execl(ZARNOK_EXE, ZARNOK_EXE, "--headless", "--autoplay", "--no-shop", "--runs", "400", "--seed",
            seedText.c_str(), "--data-dir", data.c_str(), static_cast<char*>(nullptr));
    ::_exit(127);
  }
  ::close(out[1]);
  std::vector<RunLine> runs;
  FILE* in = ::fdopen(out[0], "r");
  char* buffer = nullptr;
  size_t size = 0;
  while (static_cast<int>(runs.size()) < k && ::getline(&buffer, &size, in) > 0)
    if (auto r = parseRunLine(buffer)) runs.push_back(*r);
  ::kill(child, SIGKILL);
  int status = 0;
  ::waitpid(child, &status, 0);
  std::free(buffer);
  std::fclose(in);
  EXPECT_TRUE(WIFSIGNALED(status)) << "the session ended before it was killed";
  return runs;
}

nlohmann::json readSave(const fs::path& data) { return zk::testing::readSave(data, ZARNOK_SAVE_EXE); }

std::int64_t member(const nlohmann::json& save, const char* name) { return zk::testing::saveMember(save, name); }

class KilledSession : public ::testing::TestWithParam<unsigned> {
 protected:
  void SetUp() override {
    std::string pattern = (fs::temp_directory_path() / "zk-kill-XXXXXX").string();
    data_ = ::mkdtemp(pattern.data());
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(data_, ec);
  }
  fs::path data_;
};

// Five launches on one data directory, each killed after K = 2..4 printed runs: the save holds at least
// what it held before the launch plus the currency of the first K-1 runs, and at least their best distance.
TEST_P(KilledSession, KeepsTheCurrencyAndTheBestDistanceOfEveryRunBeforeTheLastPrinted) {
  for (int launch = 0; launch < 5; launch++) {
    const unsigned seed = GetParam() * 10 + launch;
    const int k = 2 + int(seed % 3);
    SCOPED_TRACE(::testing::Message() << "seed " << seed << ", killed after " << k << " runs");
    const nlohmann::json before = readSave(data_);
    const auto runs = playAndKill(data_, seed, k);
    ASSERT_EQ(int(runs.size()), k);
    std::int64_t earned = 0, best = member(before, "_highScore");
    for (int i = 0; i + 1 < k; i++) {
      earned += runs[i].reward;
      best = std::max(best, std::int64_t(std::trunc(runs[i].distance)));
    }
    const nlohmann::json after = readSave(data_);
    ASSERT_TRUE(after.is_object() && after.contains("_softCurrency")) << "no readable save after the kill";
    EXPECT_GE(member(after, "_softCurrency"), member(before, "_softCurrency") + earned);
    EXPECT_GE(member(after, "_highScore"), best);
  }
}

// Every save fails when the data directory cannot be made (a file is in its way): the session still plays,
// then exits 3 after one line that counts the failures by reason.
TEST(SaveFailures, MakeTheGameExitThreeAfterOneSummaryLine) {
  std::string pattern = (fs::temp_directory_path() / "zk-nosave-XXXXXX").string();
  const fs::path dir = ::mkdtemp(pattern.data());
  std::FILE* touch = std::fopen((dir / "file").c_str(), "w");
  std::fclose(touch);
  const std::string cmd = std::string(ZARNOK_EXE) + " --headless --autoplay --runs 2 --seed 3 --data-dir '" +
                          (dir / "file" / "data").string() + "' 2>&1 >/dev/null";
  FILE* p = ::popen(cmd.c_str(), "r");
  std::vector<std::string> summary;
  char* buffer = nullptr;
  size_t size = 0;
  while (::getline(&buffer, &size, p) > 0)
    if (std::string_view(buffer).rfind("zarnok: ", 0) == 0) summary.emplace_back(buffer);
  std::free(buffer);
  const int status = ::pclose(p);
  fs::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 3);
  ASSERT_EQ(summary.size(), 1u);
  EXPECT_NE(summary[0].find("saves failed"), std::string::npos) << summary[0];
  EXPECT_NE(summary[0].find("Not a directory ("), std::string::npos) << summary[0];
}

// A session whose saves all succeed exits 0.
TEST(SaveFailures, NoneMeansExitZero) {
  std::string pattern = (fs::temp_directory_path() / "zk-save-XXXXXX").string();
  const fs::path dir = ::mkdtemp(pattern.data());
  const std::string cmd = std::string(ZARNOK_EXE) + " --headless --autoplay --runs 1 --seed 3 --data-dir '" +
                          dir.string() + "' >/dev/null 2>&1";
  const int status = std::system(cmd.c_str());
  fs::remove_all(dir);
  ASSERT_TRUE(WIFEXITED(status));
  EXPECT_EQ(WEXITSTATUS(status), 0);
}

// Four chains of five launches: twenty kill moments.
INSTANTIATE_TEST_SUITE_P(Seeds, KilledSession, ::testing::Values(1u, 2u, 3u, 4u));

}  // namespace
