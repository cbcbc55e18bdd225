// zarnok-balance: runs the balancing calculator on a parameter file and prints its log, or evaluates test
// formulas with the file's values.
#include <unistd.h>
#include <CLI/CLI.hpp>

#include <cmath>
#include <cstdio>
#include <iostream>
#include <utility>

#include "engine/core/log.h"
#include "engine/text/number_format.h"
#include "game/tools/calculator_params.h"
#include "game/tools/gameplay_calculator.h"
#include "game/tools/rich_text_terminal.h"

namespace {

using zarnok::GameplayCalculator;

void print(std::FILE* to, std::string_view text) {
  const std::string line = zarnok::richTextForTerminal(text, isatty(fileno(to)) != 0);
  std::fwrite(line.data(), 1, line.size(), to);
  std::fputc('\n', to);
}

// The parameters are floats: a double's 15 digits would show their rounding (g = 9.8100004196167).
std::string shown(double v) { return std::fabs(v) <= 3.4e38 ? zk::text::toString(float(v)) : zk::text::toString(v); }

}  // namespace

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
  app.add_option("--test", tests,
                 "instead of simulating, evaluate this formula with the starting values (curSS, curACC, downDist, "
                 "cd, tts, distToTramp, trampSize, jumpAngle, g); at most two, as the calculator's two test "
                 "formulas. Without it, the file's _expression and _expression2 are shown after the simulation, "
                 "with its final values")
      ->allow_extra_args(false);
  try {
    app.parse(argc, argv);
    if (tests.size() > 2) throw CLI::ValidationError("--test", "at most two test formulas");
    if (file.empty() && tests.empty()) throw CLI::RequiredError("PARAMS");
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
    zk::log::setLevel(spdlog::level::info);
    if (refused) {
      std::cerr << "zarnok-balance: " << *refused << '\n';
      return 2;
    }
  }
  int errors = 0;
  calculator.setLog([&errors](GameplayCalculator::LogLevel level, std::string_view text) {
    if (level == GameplayCalculator::LogLevel::Error) {
      errors++;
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
    for (const auto& [text, value] : shownTests)
      if (!text->empty() && (!std::isnan(value) || errors == before))
        print(stdout, *text + " = <color=cyan>" + shown(value) + "</color>");
    return errors == before;
  };

  if (!tests.empty()) {
    calculator._expression = tests[0];
    calculator._expression2 = tests.size() > 1 ? tests[1] : "";
    calculator.ResetRun();
    return showTests() ? 0 : 1;
  }

  const auto outcome = calculator.StartSimulation();
  showTests();
  return outcome == GameplayCalculator::Outcome::GoalReached ? 0 : 1;
}
