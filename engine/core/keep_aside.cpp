/*
 * Moves a file to an unused timestamped name beside it, or copies it if renaming fails; when both
 * fail, the rename's error is the one reported.
 */
#include "engine/core/keep_aside.h"

#include <ctime>

namespace zk {

namespace fs = std::filesystem;

fs::path keepAside(const fs::path& file, std::string* error) {
  char stamp[32];
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  gmtime_r(&now, &tm);
  std::strftime(stamp, sizeof stamp, "%Y%m%d-%H%M%S", &tm);
  std::error_code ec;
  fs::path aside = file.string() + ".bad-" + stamp;
  // Stamps resolve only to seconds, so a taken name gets -1, then -2.
  for (int i = 1; fs::exists(aside, ec); i++) aside = file.string() + ".bad-" + stamp + "-" + std::to_string(i);
  fs::rename(file, aside, ec);
  if (!ec) return aside;
  std::error_code copyEc;
  fs::copy_file(file, aside, copyEc);
  if (!copyEc) return aside;
  if (error) *error = ec.message();
  return {};
}

}  // namespace zk
