#pragma once
// Where the shared stream samples live: $ZK_SHARED_DIR, else the shared folder beside the repository.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <vector>

#include "engine/serialization/file_bytes.h"

namespace zk::nrbf::samples {

inline std::optional<std::filesystem::path> dir() {
  const char* env = std::getenv("ZK_SHARED_DIR");
  std::filesystem::path base =
      env && *env ? std::filesystem::path(env) : std::filesystem::path(ZK_SOURCE_DIR "/../shared");
  auto samples = base / "nrbf-samples";
  std::error_code ec;
  if (!std::filesystem::is_directory(samples, ec)) return std::nullopt;
  return samples;
}

inline std::vector<std::uint8_t> bytes(const std::filesystem::path& path) {
  auto r = readFileBytes(path);
  EXPECT_TRUE(r.ok()) << (r.ok() ? "" : r.error().message);
  return r.ok() ? std::move(r.value()) : std::vector<std::uint8_t>{};
}

// First differing byte and a little context, for readable failures on binary comparisons.
inline std::string firstDifference(const std::vector<std::uint8_t>& want, const std::vector<std::uint8_t>& got) {
  std::size_t i = 0;
  while (i < want.size() && i < got.size() && want[i] == got[i]) ++i;
  if (i == want.size() && i == got.size()) return "identical";
  auto hex = [&](const std::vector<std::uint8_t>& v) {
    std::string s;
    for (std::size_t k = i < 8 ? 0 : i - 8; k < v.size() && k < i + 16; ++k) {
      char b[4];
      std::snprintf(b, sizeof b, k == i ? "[%02x" : " %02x", v[k]);
      s += b;
      if (k == i) s += ']';
    }
    return s;
  };
  return "first difference at byte " + std::to_string(i) + " (sizes " + std::to_string(want.size()) + " vs " +
         std::to_string(got.size()) + ")\n  want:" + hex(want) + "\n  got: " + hex(got);
}

}  // namespace zk::nrbf::samples

#define ZK_SAMPLES_OR_SKIP(var)                                                           \
  auto var##Opt = ::zk::nrbf::samples::dir();                                             \
  if (!var##Opt) GTEST_SKIP() << "no nrbf-samples folder (set ZK_SHARED_DIR to shared/)"; \
  const std::filesystem::path var = *var##Opt
