/*
 * Turns the raw arguments into either checked AppOptions or the text and exit status to leave
 * with. CLI11 writes simple flags straight into the options; values that need a tailored refusal
 * are first caught as strings and then go through the small parsers here. One error string runs
 * through all the checks, and once it is filled the later ones are skipped, so the user sees the
 * first problem only. A help request and a refusal both return with the options unset, which tells
 * the caller not to start.
 */
#include "apps/zarnok/command_line.h"

#include <CLI/CLI.hpp>

#include <charconv>
#include <cmath>
#include <cstdint>
#include <string_view>
#include <system_error>
#include <utility>

namespace zarnok {
namespace {

// A billion frames is over six months at 60 fps: any longer count is a typo, not a session.
constexpr uint64_t kMaxFrames = 1'000'000'000;
// Low enough that an accepted count fits the int it is cast to in parseCommandLine.
constexpr uint64_t kMaxRuns = 1'000'000;
// Ten years either way: enough to come back from any absence a tester needs, far from overflowing milliseconds.
constexpr int64_t kMaxClockOffset = 315'360'000;

// Digits only, 1..max; the error names the flag and the range in plain numbers.
std::optional<uint64_t> countIn(std::string_view flag, const std::string& text, uint64_t max, std::string& error) {
  uint64_t value = 0;
  const char* end = text.data() + text.size();
  // Reading into an unsigned type makes from_chars refuse a minus sign; it also takes no plus sign
  // and no leading blanks.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // from_chars stops at the first character it cannot use, so '60x' yields 60 with ptr short of
  // end and is refused. A number too big for 64 bits comes back as an error code, and 0 falls to
  // the lower bound.
  if (text.empty() || ec != std::errc{} || ptr != end || value < 1 || value > max) {
    error = std::string(flag) + " must be a whole number from 1 to " + std::to_string(max) + ", not '" + text + "'";
    return std::nullopt;
  }
  return value;
}

// "WxH", each side 240..4096 pixels: smaller is unreadable, larger than any screen.
std::optional<std::pair<int, int>> sizeIn(const std::string& text, std::string& error) {
  int w = 0, h = 0;
  const char* begin = text.data();
  const char* end = begin + text.size();
  // For '720x1280' this reads 720 and leaves x.ptr on the 'x', from where the second number is
  // read.
  const auto x = std::from_chars(begin, end, w);
  // The test against end must come before the dereference: for '720' the pointer already stands
  // past the last character.
  bool ok = x.ec == std::errc{} && x.ptr != end && *x.ptr == 'x';
  if (ok) {
    const auto y = std::from_chars(x.ptr + 1, end, h);
    ok = y.ec == std::errc{} && y.ptr == end;
  }
  // The range test also catches negative sides, which from_chars accepts for an int.
  if (!ok || w < 240 || w > 4096 || h < 240 || h > 4096) {
    error = "--size must be WIDTHxHEIGHT with each side from 240 to 4096 pixels, not '" + text + "'";
    return std::nullopt;
  }
  return std::pair{w, h};
}

std::optional<int64_t> clockOffsetIn(const std::string& text, std::string& error) {
  int64_t value = 0;
  // from_chars understands '-' but not '+', so a leading plus is stepped over: '+60' gives 60. A
  // lone '+' is left in place and fails to parse.
  const char* begin = text.data() + (text.size() > 1 && text[0] == '+' ? 1 : 0);
  const char* end = text.data() + text.size();
  const auto [ptr, ec] = std::from_chars(begin, end, value);
  if (text.empty() || ec != std::errc{} || ptr != end || value < -kMaxClockOffset || value > kMaxClockOffset) {
    error = "--clock-offset must be a whole number of seconds from -" + std::to_string(kMaxClockOffset) + " to " +
            std::to_string(kMaxClockOffset) + ", not '" + text + "'";
    return std::nullopt;
  }
  return value;
}

std::optional<float> skillIn(const std::string& text, std::string& error) {
  float value = 0;
  const char* end = text.data() + text.size();
  // from_chars ignores the locale, so the decimal separator is a dot on every system. It also
  // accepts the words 'inf' and 'nan', hence the extra tests below.
  const auto [ptr, ec] = std::from_chars(text.data(), end, value);
  // !(0 <= v <= 1) also refuses NaN, which every ordered comparison lets through.
  if (text.empty() || ec != std::errc{} || ptr != end || !std::isfinite(value) || !(value >= 0.0f && value <= 1.0f)) {
    error = "--skill must be a number from 0 to 1, not '" + text + "'";
    return std::nullopt;
  }
  return value;
}

}  // namespace

CommandLine parseCommandLine(int argc, const char* const* argv) {
  AppOptions o;
  CLI::App cli{"Zarnok: ride the slide, shift the gears, fly."};
  // CLI11 keeps references to these strings and to the fields of o, and fills them during
  // cli.parse, so they have to stay alive until then.
  std::string dataDir, screenshot, script, framesText, runsText, skillText, sizeText, clockText;
  cli.add_flag("--headless", o.headless, "Run without a window (no rendering, no sound)");
  // The returned option pointer is kept to ask later whether the flag was given at all, which the
  // text alone cannot tell when its value is empty.
  auto* framesOpt = cli.add_option("--frames", framesText, "Advance a fixed 1/60 s per frame and exit after N frames")
                        ->type_name("N");
  cli.add_option("--seed", o.seed, "Seed of the game's random source (0: from the clock)");
  cli.add_option("--data-dir", dataDir, "Folder for saves, preferences and logs (default $XDG_DATA_HOME/zarnok)");
  cli.add_flag("--offline", o.offline, "Behave as if the network were unreachable");
  cli.add_flag("--no-videos", o.noVideos, "Never offer a rewarded video (every request finds none)");
  cli.add_flag("--autoplay", o.autoplay, "Let a bot play, tapping like a player");
  auto* runsOpt = cli.add_option("--runs", runsText, "With --autoplay: play N whole runs, then exit")->type_name("N");
  auto* noShopOpt = cli.add_flag("--no-shop", o.noShop, "With --autoplay: buy no upgrades between runs");
  auto* skinsOpt =
      cli.add_flag("--skins", o.skins, "With --autoplay: buy gem skins and switch rider now and then between runs");
  auto* skillOpt = cli.add_option("--skill", skillText, "With --autoplay: how well the bot shifts, 0..1 (default 0.7)")
                       ->type_name("S");
  auto* screenshotOpt = cli.add_option("--screenshot", screenshot, "With --frames: write the last frame as a PNG");
  auto* sizeOpt =
      cli.add_option("--size", sizeText, "Window (and screenshot) size in pixels, e.g. 720x1280")->type_name("WxH");
  cli.add_option("--script", script, "Play the timed taps, keys and screenshots of a JSON-lines file")
      ->type_name("FILE");
  cli.add_flag("--skip-tutorial", o.skipTutorial,
               "Play this launch without the first-launch tutorial (it is still offered next time)");
  cli.add_flag("--list-ui", o.listUi, "At the end, print the path of every pressable object on screen");
  auto* clockOpt = cli.add_option("--clock-offset", clockText,
                                  "Move the device clock and the server time ahead by SECONDS (negative: back)")
                       ->type_name("SECONDS");
  auto* debugPanelOpt =
      cli.add_flag("--debug-panel", o.debugPanel, "Open the debug panel at start (F1 opens and closes it)");

  CommandLine result;
  std::string error;
  try {
    cli.parse(argc, argv);
  } catch (const CLI::CallForHelp&) {
    // CallForHelp derives from ParseError, so its handler has to come first or a request for help
    // would be reported as an error. The exit code keeps its default of 0.
    result.out = cli.help();
    return result;
  } catch (const CLI::ParseError& e) {
    // Kept instead of returned, so that syntax errors and the refusals below leave through the
    // same exit with the usage attached.
    error = e.what();
  }
  if (error.empty() && *framesOpt) {
    // On failure countIn has filled error and o.frames keeps its default, which no longer matters
    // because the options are then not handed out.
    if (auto n = countIn("--frames", framesText, kMaxFrames, error)) o.frames = *n;
  }
  if (error.empty() && *runsOpt) {
    if (auto n = countIn("--runs", runsText, kMaxRuns, error)) o.runs = static_cast<int>(*n);
  }
  if (error.empty() && *skillOpt) {
    if (auto s = skillIn(skillText, error)) o.skill = *s;
  }
  if (error.empty() && *clockOpt) {
    if (auto s = clockOffsetIn(clockText, error)) o.clockOffsetSeconds = *s;
  }
  if (error.empty() && *sizeOpt) {
    if (auto size = sizeIn(sizeText, error)) o.windowSize = *size;
  }
  // Combinations are judged only after each value has parsed, because they depend on the final
  // state of several flags and not on their order on the command line.
  if (error.empty() && *sizeOpt && o.headless) error = "--size needs a window: --headless draws nothing";
  if (error.empty() && *runsOpt && !o.autoplay) error = "--runs needs --autoplay: only the bot plays whole runs";
  if (error.empty() && *noShopOpt && !o.autoplay) error = "--no-shop needs --autoplay: only the bot shops";
  if (error.empty() && *skinsOpt && !o.autoplay) error = "--skins needs --autoplay: only the bot shops";
  if (error.empty() && *skillOpt && !o.autoplay) error = "--skill needs --autoplay: it sets how well the bot shifts";
  if (error.empty() && *debugPanelOpt && o.headless) error = "--debug-panel needs a window: --headless draws nothing";
  if (error.empty() && *screenshotOpt && o.headless)
    error = "--screenshot needs a window: --headless draws nothing to write";
  if (!error.empty()) {
    result.exitCode = 2;
    result.err = "zarnok: " + error + "\n\n" + cli.help();
    return result;
  }
  // Reached only when nothing was refused. A flag that was not given passes on an empty string,
  // which main reads as no script in the case of --script.
  o.dataDir = dataDir;
  o.screenshot = screenshot;
  o.script = script;
  result.options = o;
  return result;
}

}  // namespace zarnok
