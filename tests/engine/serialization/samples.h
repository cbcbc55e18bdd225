#pragma once
// Stream samples: the copies under tests/fixtures/nrbf, which every clone has, and the large corpus in the
// design folder beside the repository ($ZK_SHARED_DIR, else ../shared), which only the corpus walk reads.
#include <gtest/gtest.h>

#include <cstdint>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/serialization/file_bytes.h"

namespace zk::nrbf::samples {

inline std::filesystem::path fixtures() { return std::filesystem::path(ZK_SOURCE_DIR) / "tests/fixtures/nrbf"; }

inline std::optional<std::filesystem::path> corpus() {
  const char* env = std::getenv("ZK_SHARED_DIR");
  std::filesystem::path base =
      env && *env ? std::filesystem::path(env) : std::filesystem::path(ZK_SOURCE_DIR "/../shared");
  auto samples = base / "nrbf-samples";
  std::error_code ec;
  if (!std::filesystem::is_directory(samples, ec)) return std::nullopt;
  return samples;
}

// CI sets ZK_REQUIRE_CORPUS=1 (scripts/test.sh), so the walk cannot pass there by not running.
inline bool corpusRequired() {
  const char* v = std::getenv("ZK_REQUIRE_CORPUS");
  return v && std::string_view(v) == "1";
}

inline ::testing::TestPartResult::Type missingCorpusResult() {
  return corpusRequired() ? ::testing::TestPartResult::kFatalFailure : ::testing::TestPartResult::kSkip;
}

inline const char* missingCorpusSummary() {
  return corpusRequired()
             ? "Failed: ZK_REQUIRE_CORPUS=1 and no nrbf-samples corpus found (set ZK_SHARED_DIR to the folder "
               "holding nrbf-samples/)"
             : "SKIPPED, CORPUS NOT FOUND: no nrbf-samples folder beside the repository; set ZK_SHARED_DIR to the "
               "folder holding nrbf-samples/ to walk the corpus";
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

// Ends the test as a loud skip (or a failure under ZK_REQUIRE_CORPUS=1) when the corpus is absent.
#define ZK_CORPUS_OR_SKIP(var)                                                                                    \
  auto var##Opt = ::zk::nrbf::samples::corpus();                                                                  \
  if (!var##Opt)                                                                                                  \
    return ::testing::internal::AssertHelper(::zk::nrbf::samples::missingCorpusResult(), __FILE__, __LINE__,      \
                                             ::zk::nrbf::samples::missingCorpusSummary()) = ::testing::Message(); \
  const std::filesystem::path var = *var##Opt
