// The game's flags: parsed and checked before anything starts, so a wrong flag costs the player one line and
// exit status 2, never a run that silently ignores what was asked.
#pragma once

#include <optional>
#include <string>

#include "game/content/app_options.h"

namespace zarnok {

struct CommandLine {
  std::optional<AppOptions> options;  // empty: do not start; print out and err, exit with exitCode
  int exitCode = 0;
  std::string out;  // the usage, when asked for
  std::string err;  // one line naming the refused flag, then the usage
};

CommandLine parseCommandLine(int argc, const char* const* argv);

}  // namespace zarnok
