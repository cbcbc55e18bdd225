// The game's flags: every refusal is one readable line plus the usage and exit status 2; what is accepted
// reaches the options unchanged.
#include "apps/zarnok/command_line.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// Runs the parser on arguments given without the program name, which is put in front as argv[0]
// the way a real process receives it.
zarnok::CommandLine parse(std::vector<std::string> args) {
  args.insert(args.begin(), "zarnok");
  std::vector<const char*> argv;
  // The pointers borrow from the strings in args, so the loop takes references and args must not
  // change from here until the parser returns.
  for (const auto& a : args) argv.push_back(a.c_str());
  return zarnok::parseCommandLine(static_cast<int>(argv.size()), argv.data());
}

// Without a newline, find gives npos and substr returns the whole text.
std::string firstLine(const std::string& text) { return text.substr(0, text.find('\n')); }

struct Refusal {
  std::vector<std::string> args;
  // Matched as a substring, so a case may give just the start of a long message.
  std::string names;  // what the one line must say
};

TEST(CommandLine, RefusesWithOneLineAndStatusTwo) {
  // Many values sit just outside a limit: 239 under the smallest side of 240, 4097 over 4096,
  // 1000000001 over the frame limit. Others have a valid start with something left over, such as
  // "720x1280x", "0.5x" and "3h", and must not be accepted for that start. The 23-digit frame
  // count does not fit in 64 bits, so it checks that overflow is refused and not wrapped. The bad
  // --skill and --runs values come with --autoplay, because without it the flag is refused for
  // another reason.
  const std::vector<Refusal> cases = {
      {{"--headless", "--frames", "10", "--screenshot", "a.png"}, "--screenshot needs a window"},
      {{"--runs", "3"}, "--runs needs --autoplay"},
      {{"--skill", "0.5"}, "--skill needs --autoplay"},
      {{"--no-shop"}, "--no-shop needs --autoplay"},
      {{"--skins"}, "--skins needs --autoplay"},
      {{"--size", "239x1280"}, "--size must be WIDTHxHEIGHT with each side from 240 to 4096 pixels, not '239x1280'"},
      {{"--size", "720x4097"}, "--size must be WIDTHxHEIGHT"},
      {{"--size", "720x"}, "--size must be WIDTHxHEIGHT"},
      {{"--size", "720x1280x"}, "--size must be WIDTHxHEIGHT"},
      {{"--size", "720"}, "--size must be WIDTHxHEIGHT"},
      {{"--headless", "--size", "720x1280"}, "--size needs a window"},
      {{"--headless", "--debug-panel"}, "--debug-panel needs a window"},
      {{"--autoplay", "--skill", "nan"}, "--skill must be a number from 0 to 1, not 'nan'"},
      {{"--autoplay", "--skill", "inf"}, "--skill must be a number from 0 to 1"},
      {{"--autoplay", "--skill", "1.01"}, "--skill must be a number from 0 to 1"},
      {{"--autoplay", "--skill", "-0.1"}, "--skill must be a number from 0 to 1"},
      {{"--autoplay", "--skill", "0.5x"}, "--skill must be a number from 0 to 1"},
      {{"--frames", "0"}, "--frames must be a whole number from 1 to 1000000000, not '0'"},
      {{"--frames", "12345678901234567890123"}, "--frames must be a whole number from 1"},
      {{"--frames", "1000000001"}, "--frames must be a whole number from 1"},
      {{"--frames", "-5"}, "--frames must be a whole number from 1"},
      {{"--frames", "2.5"}, "--frames must be a whole number from 1"},
      {{"--autoplay", "--runs", "0"}, "--runs must be a whole number from 1 to 1000000"},
      {{"--autoplay", "--runs", "99999999999"}, "--runs must be a whole number from 1"},
      {{"--clock-offset", "1.5"}, "--clock-offset must be a whole number of seconds from -315360000 to 315360000"},
      {{"--clock-offset", "315360001"}, "--clock-offset must be a whole number of seconds"},
      {{"--clock-offset", "3h"}, "--clock-offset must be a whole number of seconds"},
      {{"--no-such-flag"}, "no-such-flag"},
  };
  for (const auto& c : cases) {
    const zarnok::CommandLine cl = parse(c.args);
    const std::string line = firstLine(cl.err);
    // Names the failing case, since all of them share the checks below.
    SCOPED_TRACE(testing::PrintToString(c.args) + " -> " + line);
    EXPECT_FALSE(cl.options);
    EXPECT_EQ(cl.exitCode, 2);
    // The refusal must be on the first line; finding the text further down in the usage would
    // prove nothing.
    EXPECT_NE(line.find(c.names), std::string::npos);
    EXPECT_LT(line.size(), 120u) << "one short line, no range printed as a 309-digit number";
    EXPECT_NE(cl.err.find("--frames N"), std::string::npos) << "the usage follows the line";
  }
}

// Covers the inclusive ends of the ranges that the refusal cases step over, and checks that flags
// left out keep their unset values.
TEST(CommandLine, AcceptsTheDocumentedCombinations) {
  const zarnok::CommandLine shot = parse({"--frames", "1000000000", "--screenshot", "a.png", "--seed", "7"});
  // Stops the test here on a refusal, because the lines below dereference the options.
  ASSERT_TRUE(shot.options) << shot.err;
  EXPECT_EQ(shot.options->frames, 1'000'000'000u);
  EXPECT_EQ(shot.options->screenshot, "a.png");
  EXPECT_EQ(shot.options->seed, 7u);
  // A number that was not given stays an empty optional, which differs from a given zero.
  EXPECT_FALSE(shot.options->runs);
  EXPECT_FALSE(shot.options->windowSize);
  // Smallest width with largest height: both limits are accepted, and the order is width first.
  EXPECT_EQ(parse({"--size", "240x4096"}).options->windowSize, (std::pair{240, 4096}));
  EXPECT_FALSE(shot.options->debugPanel);
  EXPECT_TRUE(parse({"--debug-panel", "--frames", "10", "--screenshot", "a.png"}).options->debugPanel);

  // Takes the largest run count and the lowest skill together; the highest skill, 1, is parsed
  // separately below.
  const zarnok::CommandLine bot = parse({"--headless", "--autoplay", "--runs", "1000000", "--skill", "0"});
  ASSERT_TRUE(bot.options) << bot.err;
  EXPECT_EQ(bot.options->runs, 1'000'000);
  // Exact comparison is fine, as 0 and 1 are represented exactly in a float.
  EXPECT_EQ(bot.options->skill, 0.0f);
  EXPECT_FALSE(bot.options->noShop);
  EXPECT_TRUE(parse({"--autoplay", "--no-shop"}).options->noShop);
  EXPECT_FALSE(bot.options->skins);
  EXPECT_TRUE(parse({"--autoplay", "--skins"}).options->skins);
  EXPECT_FALSE(bot.options->noVideos);
  EXPECT_TRUE(parse({"--no-videos"}).options->noVideos);
  EXPECT_TRUE(bot.options->headless);
  EXPECT_FALSE(bot.options->frames);
  EXPECT_EQ(parse({"--autoplay", "--skill", "1"}).options->skill, 1.0f);
  EXPECT_TRUE(bot.err.empty());
  EXPECT_EQ(bot.options->clockOffsetSeconds, 0);
  // Covers an unsigned, a negative and an explicitly positive offset, the last at the upper limit.
  // If a text is refused, value_or supplies default options, so the case fails on its value
  // instead of reading an empty optional.
  for (auto [text, seconds] :
       {std::pair{"10800", 10800}, std::pair{"-3600", -3600}, std::pair{"+315360000", 315360000}})
    EXPECT_EQ(parse({"--clock-offset", text}).options.value_or(zarnok::AppOptions{}).clockOffsetSeconds, seconds)
        << text;

  // Help also yields no options, so a caller has to tell it from a refusal by exit code 0, and its
  // text goes to out and not err.
  const zarnok::CommandLine help = parse({"--help"});
  EXPECT_FALSE(help.options);
  EXPECT_EQ(help.exitCode, 0);
  EXPECT_NE(help.out.find("--screenshot"), std::string::npos);
}

}  // namespace
