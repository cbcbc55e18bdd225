#pragma once
// Runs a shell command as a test would from a terminal and keeps what it printed, for tests of the built
// executables.
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace zk::testing {

inline std::string fileText(const std::filesystem::path& f) {
  std::ifstream in(f, std::ios::binary);
  std::ostringstream s;
  s << in.rdbuf();
  return s.str();
}

struct CommandRun {
  int status = -1;  // as std::system answers it (WIFEXITED, WEXITSTATUS)
  std::string out, err;
};

// Its output goes through files in `scratch`, a folder that exists.
inline CommandRun runCommand(const std::string& cmd, const std::filesystem::path& scratch) {
  const std::filesystem::path out = scratch / "out.txt", err = scratch / "err.txt";
  CommandRun r;
  r.status = std::system((cmd + " >" + out.string() + " 2>" + err.string()).c_str());
  r.out = fileText(out);
  r.err = fileText(err);
  return r;
}

}  // namespace zk::testing
