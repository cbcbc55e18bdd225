// zarnok-balance: runs the balancing calculator on a parameter file and prints its log, or evaluates test
// formulas with the file's values.
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <fstream>
#include <iostream>
#include <sstream>
#include <utility>

#include "engine/core/log.h"
#include "engine/text/number_format.h"
#include "game/balance/real_runs.h"
#include "game/tools/calculator_params.h"
#include "game/tools/gameplay_calculator.h"
#include "game/tools/rich_text_terminal.h"

namespace {

using zarnok::GameplayCalculator;

// Asks about the terminal for the stream actually written to, so a redirected stdout and an stderr
// still on screen are each treated by their own kind.
void print(std::FILE* to, std::string_view text) {
  const std::string line = zarnok::richTextForTerminal(text, isatty(fileno(to)) != 0);
  std::fwrite(line.data(), 1, line.size(), to);
  std::fputc('\n', to);
}

// The parameters are floats: a double's 15 digits would show their rounding (g = 9.8100004196167).
std::string shown(double v) { return std::fabs(v) <= 3.4e38 ? zk::text::toString(float(v)) : zk::text::toString(v); }

// The calculator's jumps 1..n, as a prediction to set beside the real runs; empty when it cannot start.
std::vector<std::pair<double, int64_t>> calculatorJumps(GameplayCalculator& calculator, int n) {
  std::vector<std::pair<double, int64_t>> jumps;
  // Mutes the calculator for the prediction, so its messages do not mix with the figures printed
  // around it.
  calculator.setLog([](GameplayCalculator::LogLevel, std::string_view) {});
  if (!calculator.Init()) return jumps;
  for (int i = 0; i < n; i++) {
    // The caller advances the jump number, and purchases come before the jump, so that jump n is
    // made with the upgrades bought for it.
    calculator._currentJumpNumber += 1;
    calculator.SimulateUpgrade();
    // A jump that fails ends the prediction early. The list is then shorter than n, and the
    // lookups in main answer nothing for the later runs.
    if (!calculator.SimulateJump()) break;
    jumps.emplace_back(calculator._lastJumpDistance, calculator._lastJumpEarnedMoney);
  }
  return jumps;
}

// ONE_BY_ONE leaves the switch and shares the final return with values that match no case, so the
// function has a result for whatever it is given.
zarnok::ShopStrategy strategyOf(GameplayCalculator::UpgradeLogicType t) {
  switch (t) {
    case GameplayCalculator::UpgradeLogicType::START_SPEED_IMPORTANT:
      return zarnok::ShopStrategy::StartSpeedImportant;
    case GameplayCalculator::UpgradeLogicType::ACCEL_IMPORTANT:
      return zarnok::ShopStrategy::AccelImportant;
    case GameplayCalculator::UpgradeLogicType::ONE_BY_ONE:
      break;
  }
  return zarnok::ShopStrategy::OneByOne;
}

// "I/M" with 1 <= I <= M.
bool parseShard(const std::string& text, int& index, int& count) {
  char slash = 0;
  int i = 0, m = 0;
  // %c takes whatever character stands between the numbers, so the slash is checked separately.
  // '2/5' gives index 2 of 5, while '6/5' fails because the index exceeds the count.
  if (std::sscanf(text.c_str(), "%d%c%d", &i, &slash, &m) != 3 || slash != '/' || m < 1 || i < 1 || i > m) return false;
  // Written only after every test has passed, so a refused text leaves the caller's values alone.
  index = i;
  count = m;
  return true;
}

}  // namespace

// Picks one mode and returns from it: summaries of earlier runs come first, then real play, then
// test formulas, and the plain simulation last. When several are asked for, the earlier one in
// this order wins, except that --test together with --real is refused.
int main(int argc, char** argv) {
  CLI::App app{
      "Simulates a player who jumps, earns and buys start-speed and acceleration levels until the goal of the "
      "parameter file is reached, and prints every jump and purchase. Exit status: 0 goal reached (or every test "
      "formula evaluated), 1 not reached (jump limit, a formula that does not parse or gives no number), 2 a bad "
      "command line or parameter file."};
  std::string file;
  std::vector<std::string> tests;
  app.add_option("PARAMS", file,
                 "the parameter file (JSON, keys named as the calculator's fields; missing ones "
                 "keep their defaults)");
  // Each --test takes exactly one value. Without that limit a vector option would go on to swallow
  // the parameter file written after the formula.
  app.add_option("--test", tests,
                 "instead of simulating, evaluate this formula with the starting values (curSS, curACC, downDist, "
                 "cd, tts, distToTramp, trampSize, jumpAngle, g); at most two, as the calculator's two test "
                 "formulas. Without it, the file's _expression and _expression2 are shown after the simulation, "
                 "with its final values")
      ->allow_extra_args(false);
  bool real = false;
  Balance::RealRunOptions realOptions;
  std::string shard, outFile;
  app.add_flag("--real", real,
               "play the real game instead: autoplayed sessions headless, upgrades bought by the parameter file's "
               "strategy (ONE_BY_ONE without a file), one JSON line per run, then percentiles per run number with "
               "the calculator's figures beside them");
  app.add_option("--runs", realOptions.runs, "with --real: runs in all (default 100)")->check(CLI::Range(1, 10000000));
  app.add_option("--session-runs", realOptions.sessionRuns, "with --real: runs per fresh profile (default 20)")
      ->check(CLI::Range(1, 100000));
  app.add_option("--jobs", realOptions.jobs, "with --real: worker processes (default $JOBS, else the cores)")
      ->check(CLI::Range(1, 1024));
  app.add_option("--seed", realOptions.seed, "with --real: seed of session 0; session s plays seed + s (default 1)");
  app.add_option("--skill", realOptions.skill, "with --real: how well the bot shifts, 0..1 (default 0.7)")
      ->check(CLI::Range(0.0, 1.0));
  app.add_option("--shard", shard, "with --real: play the I-th of M slices of the sessions, I/M (default 1/1)");
  app.add_option("--out", outFile, "with --real: write the JSON lines to FILE");
  std::vector<std::string> summarise;
  // This one does take several names after a single flag, so a parameter file has to stand before
  // it on the command line.
  app.add_option("--summarise", summarise,
                 "instead of playing, summarise the JSON lines of earlier --real sweeps (the shards of one sweep, "
                 "say), with the calculator beside them when a parameter file is given");
  try {
    app.parse(argc, argv);
    // The checks CLI11 cannot express throw its own error types from inside the try block, so they
    // end in the same message, usage and status 2 as a syntax error.
    if (!shard.empty() && !parseShard(shard, realOptions.shardIndex, realOptions.shardCount))
      throw CLI::ValidationError("--shard", "expected I/M with 1 <= I <= M, not '" + shard + "'");
    if (real && !tests.empty()) throw CLI::ValidationError("--test", "not with --real");
    if (tests.size() > 2) throw CLI::ValidationError("--test", "at most two test formulas");
    // PARAMS is not marked as required because the other modes can do without it; it is demanded
    // only when none of them was chosen.
    if (file.empty() && tests.empty() && !real && summarise.empty()) throw CLI::RequiredError("PARAMS");
  } catch (const CLI::CallForHelp&) {
    std::cout << app.help();
    return 0;
  } catch (const CLI::ParseError& e) {
    std::cerr << "zarnok-balance: " << e.what() << "\n\n" << app.help();
    return 2;
  }

  GameplayCalculator calculator;
  if (!file.empty()) {
    // The loader's own log line would repeat the refusal printed here.
    zk::log::setLevel(spdlog::level::off);
    auto refused = zarnok::loadCalculatorParams(file, calculator);
    // Restored before the result is looked at, so logging is back on whether or not the file was
    // accepted.
    zk::log::setLevel(spdlog::level::info);
    if (refused) {
      std::cerr << "zarnok-balance: " << *refused << '\n';
      return 2;
    }
  }
  int errors = 0;
  // Counts errors as well as printing them; showTests compares the count before and after to learn
  // whether an evaluation failed.
  calculator.setLog([&errors](GameplayCalculator::LogLevel level, std::string_view text) {
    if (level == GameplayCalculator::LogLevel::Error) {
      errors++;
      // stdout may be buffered while stderr is not, so flushing first keeps an error below the
      // lines that led to it when both go to the same place.
      std::fflush(stdout);
      print(stderr, "<color=red>error:</color> " + std::string(text));
    } else {
      print(stdout, text);
    }
  });

  // The test formulas as the calculator's scene shows them each frame: before the simulation with --test,
  // after it for those of the parameter file.
  auto showTests = [&] {
    const int before = errors;
    calculator.TestCalculation();
    const std::pair<const std::string*, double> shownTests[] = {{&calculator._expression, calculator._result},
                                                                {&calculator._expression2, calculator._result2}};
    // Empty formulas are skipped. A result that is not a number is hidden when this evaluation
    // logged an error, since that already explains it, and is still shown when nothing was logged.
    for (const auto& [text, value] : shownTests)
      if (!text->empty() && (!std::isnan(value) || errors == before))
        print(stdout, *text + " = <color=cyan>" + shown(value) + "</color>");
    return errors == before;
  };

  if (!summarise.empty()) {
    std::vector<Balance::RunFigures> runs;
    for (const std::string& name : summarise) {
      std::ifstream in(name);
      // An unreadable file stops the whole summary with status 2, while a bad line inside a
      // readable file is only reported and skipped.
      if (!in) {
        std::cerr << "zarnok-balance: " << name << ": cannot read\n";
        return 2;
      }
      int lineNo = 0;
      for (std::string line; std::getline(in, line);) {
        lineNo++;
        if (line.empty()) continue;
        if (auto f = Balance::parseJsonLine(line))
          runs.push_back(*f);
        else
          std::cerr << "zarnok-balance: " << name << ":" << lineNo << ": not a run line, skipped\n";
      }
    }
    int longest = 0;
    // The highest run number found decides how many jumps to predict. With no runs it stays 0 and
    // nothing is simulated.
    for (const auto& f : runs) longest = std::max(longest, f.run);
    const auto jumps = file.empty() ? std::vector<std::pair<double, int64_t>>{} : calculatorJumps(calculator, longest);
    std::ostringstream summary;
    Balance::printSummary(summary, runs, [&](int run) -> std::optional<std::pair<double, int64_t>> {
      // Run numbers start at 1 and the vector at 0, so run 1 reads jumps[0]. A number outside the
      // prediction gives no figures to compare with.
      if (run < 1 || size_t(run) > jumps.size()) return std::nullopt;
      return jumps[size_t(run) - 1];
    });
    std::fputs(summary.str().c_str(), stdout);
    return runs.empty() ? 1 : 0;
  }

  if (real) {
    realOptions.out = outFile;
    // Without a parameter file the strategy keeps the default that RealRunOptions gives it.
    if (!file.empty()) realOptions.strategy = strategyOf(calculator._upgradeLogic.Type);
    zk::log::setLevel(spdlog::level::warn);  // the games' own logs would bury the figures
    // A steady clock is not moved by changes to the system time, so the measured duration cannot
    // jump.
    const auto started = std::chrono::steady_clock::now();
    const std::vector<Balance::RunFigures> runs = Balance::playReal(realOptions);
    const double wall = std::chrono::duration<double>(std::chrono::steady_clock::now() - started).count();
    // The run lines go to stdout only when no file was named for them.
    if (outFile.empty())
      for (const auto& f : runs) std::printf("%s\n", Balance::toJsonLine(f).c_str());
    // Each session begins with a fresh profile, so the prediction needs only as many jumps as one
    // session has runs.
    const auto jumps =
        file.empty() ? std::vector<std::pair<double, int64_t>>{} : calculatorJumps(calculator, realOptions.sessionRuns);
    // The rate is finished runs over elapsed time, so 100 runs in 20 seconds print as 5.00; an
    // elapsed time of zero prints 0 instead of dividing by it.
    std::printf("real game: seed %u, skill %g, shard %d/%d, %.1f s wall, %.2f runs per wall second\n", realOptions.seed,
                realOptions.skill, realOptions.shardIndex, realOptions.shardCount, wall,
                wall > 0 ? double(runs.size()) / wall : 0.0);
    std::ostringstream summary;
    Balance::printSummary(summary, runs, [&](int run) -> std::optional<std::pair<double, int64_t>> {
      if (run < 1 || size_t(run) > jumps.size()) return std::nullopt;
      return jumps[size_t(run) - 1];
    });
    std::fputs(summary.str().c_str(), stdout);
    return runs.empty() ? 1 : 0;
  }

  if (!tests.empty()) {
    calculator._expression = tests[0];
    // Cleared when only one formula was given, so that a second formula from the parameter file is
    // not evaluated in its place.
    calculator._expression2 = tests.size() > 1 ? tests[1] : "";
    calculator.ResetRun();
    return showTests() ? 0 : 1;
  }

  const auto outcome = calculator.StartSimulation();
  // Comes after the simulation so that the file's formulas see its final values. The exit status
  // follows the outcome alone.
  showTests();
  return outcome == GameplayCalculator::Outcome::GoalReached ? 0 : 1;
}
