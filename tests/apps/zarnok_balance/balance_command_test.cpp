/*
 * Runs the built balance tool as a child process and judges it by what a caller sees: exit status,
 * standard output and standard error. Tests write small parameter files into a scratch directory,
 * pass their paths on the command line and compare the text that comes back. Across the cases,
 * status 0 means success, 1 a calculation or formula that ended in an error, and 2 arguments or a
 * parameter file that were refused.
 */
#include <gtest/gtest.h>
#include <sys/wait.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>

#include "tests/support/command_run.h"

namespace {

namespace fs = std::filesystem;

struct BalanceCommand : ::testing::Test {
  // The process id keeps test processes running at the same time out of each other's files. Tests
  // within one process share the name, each starting empty because TearDown removes the directory.
  fs::path dir = fs::temp_directory_path() / ("zk-balance-" + std::to_string(::getpid()));
  void SetUp() override { fs::create_directories(dir); }
  void TearDown() override { fs::remove_all(dir); }

  std::string write(const std::string& name, const std::string& text) {
    std::ofstream(dir / name) << text;
    return (dir / name).string();
  }
  zk::testing::CommandRun run(const std::string& args) {
    auto r = zk::testing::runCommand(std::string(ZARNOK_BALANCE_EXE) + " " + args, dir);
    // Replaces the raw wait status with the exit code. A tool killed by a signal becomes -1, which
    // matches none of the expected 0, 1 or 2.
    r.status = WIFEXITED(r.status) ? WEXITSTATUS(r.status) : -1;
    return r;
  }
};

TEST_F(BalanceCommand, PrintsThePlainLogAndAnswersByTheOutcome) {
  const std::string shipped = std::string(ZK_SOURCE_DIR) + "/assets/balance/default.json";
  auto reached = run(shipped);
  EXPECT_EQ(reached.status, 0) << reached.err;
  EXPECT_NE(reached.out.find("\nУРААА!!! :) Я достиг цели!\n"), std::string::npos);
  EXPECT_EQ(reached.out.find('\x1b'), std::string::npos);  // not a terminal: no escapes
  EXPECT_EQ(reached.out.find("<color"), std::string::npos);
  EXPECT_EQ(reached.err, "");

  auto limit = run(write("limit.json", R"({"_jumpDistanceFormula": "1", "_jumpTimeFormula": "minJT",
                                           "_maxJumpsAmount": 3})"));
  EXPECT_EQ(limit.status, 1);
  EXPECT_EQ(limit.err, "error: Надоело прыгать =\\\n");

  // The formula lacks its right operand. Output must be empty here, so the formula has to fail
  // before any of the log is printed.
  auto broken = run(write("broken.json", R"({"_jumpDistanceFormula": "curSS *", "_jumpTimeFormula": "minJT"})"));
  EXPECT_EQ(broken.status, 1);
  EXPECT_NE(broken.err.find("\"curSS *\""), std::string::npos) << broken.err;
  EXPECT_EQ(broken.out, "");
}

TEST_F(BalanceCommand, RefusesABadParameterFileNamingTheKey) {
  auto r = run(write("typo.json", R"({"_startSpeedPar": {"StartVal": 20}})"));
  EXPECT_EQ(r.status, 2);
  EXPECT_NE(r.err.find("typo.json: _startSpeedPar.StartVal: unknown key"), std::string::npos) << r.err;
  EXPECT_EQ(r.out, "");

  EXPECT_EQ(run(write("bad.json", "{ not json")).status, 2);
  EXPECT_EQ(run("").status, 2);
}

TEST_F(BalanceCommand, TestEvaluatesFormulasWithTheFileValues) {
  // curSS takes StartValue, so 20 * 2 gives 40. downDist is 60 from the file, while g is not in it
  // and adds 9.81, giving 69.81.
  const std::string file = write("speed.json", R"({"_startSpeedPar": {"StartValue": 20}, "_downhillDist": 60})");
  auto r = run(file + " --test 'curSS * 2' --test 'downDist + g'");
  EXPECT_EQ(r.status, 0) << r.err;
  EXPECT_EQ(r.out, "curSS * 2 = 40\ndownDist + g = 69.81\n");

  // No parameter file is given: --test works without one.
  auto bad = run("--test 'curSS +'");
  EXPECT_EQ(bad.status, 1);
  EXPECT_NE(bad.err.find("\"curSS +\""), std::string::npos) << bad.err;
}

// The real game: the runs as JSON lines and the summary with the calculator's jumps beside them; a bad shard is
// refused before anything plays.
TEST_F(BalanceCommand, RealRunsPrintTheirLinesAndASummaryBesideTheCalculator) {
  const std::string shipped = std::string(ZK_SOURCE_DIR) + "/assets/balance/default.json";
  auto r = run(shipped + " --real --runs 2 --session-runs 1 --jobs 2 --seed 4");
  EXPECT_EQ(r.status, 0) << r.err;
  size_t lines = 0;
  for (size_t at = 0; (at = r.out.find("{\"seed\":", at)) != std::string::npos; at++) lines++;
  EXPECT_EQ(lines, 2u) << r.out;
  EXPECT_NE(r.out.find("2 runs in 2 sessions"), std::string::npos) << r.out;
  // Run 1 of each session beside the calculator's first jump (1169 m with the shipped file).
  EXPECT_NE(r.out.find("|       1169        934"), std::string::npos) << r.out;

  // The lines read back into the same summary.
  const std::string lines2 = write("runs.jsonl", r.out.substr(0, r.out.find("real game:")) + "not a line\n");
  auto summary = run(shipped + " --summarise " + lines2);
  EXPECT_EQ(summary.status, 0) << summary.err;
  EXPECT_NE(summary.out.find("2 runs in 2 sessions"), std::string::npos) << summary.out;
  EXPECT_NE(summary.err.find("runs.jsonl:3: not a run line"), std::string::npos) << summary.err;

  // Shards count from 1: 3/2 lies past the last, 0/2 before the first, and x is no fraction at
  // all.
  for (const char* bad : {"--real --shard 3/2", "--real --shard 0/2", "--real --shard x"}) {
    auto refused = run(bad);
    EXPECT_EQ(refused.status, 2) << bad;
    EXPECT_NE(refused.err.find("--shard"), std::string::npos) << refused.err;
  }
}

}  // namespace
